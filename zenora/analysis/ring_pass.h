// The two pixel passes of an analysis: the histogram pass that the automatic thresholds read, and
// the classification pass that turns grey levels into per-ring and per-sector gap sums.
//
// Both visit the image row by row and each row from left to right, so every sum receives its
// terms in the same order as a plain loop over the pixels would add them; they differ from such
// a loop only in finding the rings and sectors of a row by spans instead of per pixel, and in
// taking the mixed-pixel fraction from per-ring tables.
#pragma once
#include <array>
#include <cstdint>

#include "zenora/analysis/pass_input.h"
#include "zenora/analysis/ring_tables.h"

namespace zenora {

using Thresholds = std::array<int, kMaxRings>;

// Integer counts behind the single-precision histograms, reused from pass to pass. Counting in
// integers keeps a grey level's count exact past the 2^24 where a float stops growing by one.
struct PassScratch {
  std::array<std::array<std::uint32_t, kGreyLevelCount>, kMaxRings> ringCounts{};  // [k][g]
  std::array<std::array<std::uint32_t, kGreyLevelCount>, kMaxRings> ringCountsOdd{};
  std::array<std::array<std::array<std::uint32_t, kGreyLevelCount>, 2>, kMaxRings> ringCountsMore{};
  std::array<std::array<std::uint32_t, kGreyLevelCount>, 4> outsideCounts{};
};

// The histogram pass: ringHistogram[g][k] := number of pixels of ring k with grey level g, for
// k < ringCount (the other rings are left alone). scratch.ringCounts keeps the integer counts.
void CountRingHistograms(const PassImage& image, const PassGeometry& geometry, PassScratch& scratch,
                         RingHistogram& ringHistogram, const RowTick& tick);

struct ClassifyRequest {
  PassImage image;
  PassGeometry geometry;
  Thresholds minThreshold{};
  Thresholds maxThreshold{};
  double gamma = 1.0;
  ViewWindow window;
  // The histogram pass of this same pass left scratch.ringCounts for these pixels and rings.
  bool ringCountsReady = false;
  // Off: the view matrices are left untouched (nothing shows them).
  bool fillView = true;
  // Off: the pixels outside the rings are not counted and imageHistogram is left all zero: only a
  // chart of the whole image's grey levels reads it.
  bool countImageHistogram = true;
};

// The classification pass. The caller clears the sums, the histograms and the view matrices; the
// pass sets imageHistogram and ringHistogram (rings < ringCount), adds to the ring and sector
// sums, the saturated counts and ring7AzimuthHistogram, and fills the view matrices (when asked).
void ClassifyPixels(const ClassifyRequest& request, PassScratch& scratch, RingAnalysisTables& tables,
                    ViewMatrix& viewValues, ViewMatrix& viewRing, const RowTick& tick);

// Weight a pixel of grey level g adds to its ring's gap sum: 1 at or above the maximum, the
// mixed fraction F(g) strictly between the thresholds, 0 at or below the minimum. Thresholds
// typed outside 0..255 enter F clamped to the grey levels (G of a negative level is undefined
// for a fractional gamma); a fraction that is still not finite (a gamma of 0 or less, which the
// gamma edit refuses) counts as 0.
struct RingWeights {
  enum Kind : std::uint8_t { kCanopy, kMixed, kGap };
  std::array<double, kGreyLevelCount> weight{};
  std::array<Kind, kGreyLevelCount> kind{};
};
RingWeights MakeRingWeights(int minThreshold, int maxThreshold, double gamma);

}  // namespace zenora
