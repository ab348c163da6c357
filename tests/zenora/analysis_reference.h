// A plain per-pixel implementation of the two analysis passes, written straight from the
// definitions (ring by square root, azimuth by arctangent, the mixed fraction by pow, every view
// counter per pixel), against which the span-based passes are checked bit for bit.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tests/zenora/saturation_reference.h"
#include "zenora/analysis/ring_pass.h"
#include "zenora/image/gamma.h"
#include "zenora/image/geometry.h"

namespace zenora::reference {

// Goes through an image pixel by pixel, adding up grey-level histograms, gap weights, sector
// counts and a sampled view without any shortcut. Both passes place a pixel with RingOfPixel from
// its offset to the centre, and a negative ring means it lies outside. The classifying pass asks
// MixedFraction for levels strictly between a ring's two thresholds. Tables are added to and not
// cleared, so they must start at zero to hold the totals of one image.
inline void CountRingHistograms(const PassImage& image, const PassGeometry& geometry, RingHistogram& h) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const int k = RingOfPixel(x - geometry.centreX, y - geometry.centreY, geometry.ringCount, geometry.Lens());
      if (k >= 0) h[image.work[static_cast<std::size_t>(y) * image.width + x]][static_cast<std::size_t>(k)] += 1.0f;
    }
}

// The thresholds are clamped before the gamma curve, g is not. At gamma 1 with thresholds 100 and
// 200, g = 150 gives 50 / 100 = 0.5.
inline double MixedFraction(int g, int minThreshold, int maxThreshold, double gamma) {
  const int lo = std::clamp(minThreshold, 0, 255);
  const int hi = std::clamp(maxThreshold, 0, 255);
  const double f = (GammaLevel(g, gamma) - GammaLevel(lo, gamma)) / (GammaLevel(hi, gamma) - GammaLevel(lo, gamma));
  // Thresholds that share one gamma level divide by zero; the infinite or undefined quotient
  // becomes 0, so the pixel adds no gap weight.
  return std::isfinite(f) ? f : 0.0;
}

inline void Classify(const ClassifyRequest& q, RingAnalysisTables& t, ViewMatrix& values, ViewMatrix& rings) {
  const PassImage& im = q.image;
  const int n = q.geometry.ringCount;
  const std::int64_t left = std::max<std::int64_t>(q.window.left, 0);
  const std::int64_t right = std::min<std::int64_t>(q.window.right, im.width - 1);
  const std::int64_t top = std::max<std::int64_t>(q.window.top, 0);
  const std::int64_t bottom = std::min<std::int64_t>(q.window.bottom, im.height - 1);
  const double scale = q.window.scale;
  std::int64_t rowCounter = 0;
  int v = 0;
  for (int y = 0; y < im.height; ++y) {
    std::int64_t columnCounter = 0;
    int e = 0;
    for (int x = 0; x < im.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * im.width + x;
      const int g = im.work[i];
      const bool saturated = im.saturated != nullptr && IsSaturated(im.saturated, i);
      t.imageHistogram[static_cast<std::size_t>(g)] += 1.0f;
      const std::int64_t dx = x - q.geometry.centreX;
      const std::int64_t dy = y - q.geometry.centreY;
      const int k = RingOfPixel(dx, dy, n, q.geometry.Lens());
      if (k >= 0) {
        const auto ki = static_cast<std::size_t>(k);
        const double az = PixelAzimuth(dx, dy);
        const auto s = static_cast<std::size_t>(AzimuthSector(az, q.geometry.sectorWidth));
        const auto b = static_cast<std::size_t>(AzimuthBin(az));
        // Written before the window test, so pixels between samples touch the cell too. The
        // sampled pixel writes last, because e and then v move on after it.
        if (e < kViewCells && v < kViewCells) rings[e][v] = k;
        t.ringHistogram[static_cast<std::size_t>(g)][ki] += 1.0f;
        if (k == 6) t.ring7AzimuthHistogram[static_cast<std::size_t>(g)][b] += 1;
        if (g >= q.maxThreshold[ki]) {
          t.ringGapSum[ki] += 1;
          t.sectorGapSum[ki][s] += 1;
        } else if (g > q.minThreshold[ki]) {
          const double f = MixedFraction(g, q.minThreshold[ki], q.maxThreshold[ki], q.gamma);
          t.ringGapSum[ki] += f;
          t.sectorGapSum[ki][s] += f;
        } else if (saturated) {
          t.sectorSaturatedCount[ki][s] += 1;
        }
        t.ringPixelCount[ki] += 1;
        t.sectorPixelCount[ki][s] += 1;
      }
      if (y >= top && y <= bottom && x >= left && x <= right) {
        ++columnCounter;
        if (x == left) ++rowCounter;
        // The counters must exceed scale, not just reach it: scale 1 and scale 1.5 both sample
        // every second row and column.
        if (static_cast<double>(rowCounter) > scale) {
          if (static_cast<double>(columnCounter) > scale) {
            if (e < kViewCells && v < kViewCells) {
              values[e][v] = k >= 0 ? g : kViewOutsideRings;
              if (k < 0) rings[e][v] = n - 1;
            }
            ++e;
            columnCounter = 0;
          }
          // In whole numbers this holds at right - 1 and at right. Clearing rowCounter at the
          // first keeps the second from advancing v again.
          if (right - x < 1.1) {
            rowCounter = 0;
            ++v;
          }
        }
      }
    }
  }
}

}  // namespace zenora::reference
