/*
 * Turns the sums that the classification pass gathered into angles, gap fractions, PAIe, G and LX
 * values, and a one-line summary. ComputeRingResults works ring by ring, then goes over the rings
 * again for G, which needs the finished means. Every estimate follows the same form, 2 cos(theta)
 * ln(1 / gap fraction). The tables must already hold the pass's sums; PAIe values are written back
 * into them, and AddRunningSums adds a finished result to their batch totals, so it should run
 * once per image.
 */
#include "zenora/analysis/ring_results.h"

#include <algorithm>
#include <cmath>

#include "platform/core/cformat.h"
#include "zenora/image/geometry.h"

namespace zenora {
namespace {

// The sector estimates of one ring: LX over all sectors, LXc over the sectors whose canopy is
// less than 90 % saturated.
void SectorEstimates(const RingAnalysisTables& t, int k, double c, int sectors, RingResult& r) {
  const auto ki = static_cast<std::size_t>(k);
  double sum = 0.0, corrected = 0.0;
  int qualifying = 0;
  for (int s = 0; s < sectors; ++s) {
    const auto si = static_cast<std::size_t>(s);
    const double g = t.sectorGapSum[ki][si];
    const double n = t.sectorPixelCount[ki][si];
    const double q = t.sectorSaturatedCount[ki][si];
    if (g > 0) {
      sum += 2 * c * std::log(n / g);
    } else if (n > 0) {
      sum += 2 * c * std::log(n / 0.5);  // an empty-gap sector counts as half a gap pixel
    }
    // A sector without pixels fails this test (0 < 0), so no logarithm sees n = 0. Passing it also
    // keeps n - q above zero.
    if (q < 0.9 * n) {
      ++qualifying;
      corrected += g > 0 ? 2 * c * std::log((n - q) / g) : 2 * c * std::log(n / 0.5);
    }
  }
  // Divides by all sectors, so one without pixels adds 0 to the sum yet still counts here.
  r.lx = sum / sectors;
  r.qualifyingSectors = qualifying;
  r.lxCorrected = qualifying > 0 ? corrected / qualifying : kNoCorrectedLx;
}

// A ring equal to the mean gives 0.5; a mean of zero or less gives 0 instead of a division by
// zero.
double Relative(double paie, double estimate) { return estimate > 0 ? paie / (2 * estimate) : 0.0; }

}  // namespace

PassResults ComputeRingResults(RingAnalysisTables& t, int ringCount, const RingList& list, int sectorWidth,
                               bool fullFrame) {
  PassResults out;
  out.fullFrame = fullFrame;
  const int n = std::clamp(ringCount, 1, kMaxRings);
  out.ringCount = n;
  // Whole sectors only: a width of 45 gives 8, a width of 50 gives 7.
  const int sectors = std::clamp(360 / std::max(sectorWidth, 1), 1, kMaxSectors);
  const double delta = 90.0 / n;
  // s1/s2 is the sine-weighted mean over rings with pixels, m1/m2 the same over the listed ones.
  double s1 = 0, s2 = 0, m1 = 0, m2 = 0;
  for (int k = 0; k < n; ++k) {
    const auto ki = static_cast<std::size_t>(k);
    RingResult& r = out.rings[ki];
    // Mid-ring angle: with 9 rings delta is 10, so k = 6 gives 65 degrees.
    r.theta = k * delta + delta / 2;
    const double c = std::cos(r.theta * kDegToRad);
    const double sn = std::sin(r.theta * kDegToRad);
    r.hasPixels = t.ringPixelCount[ki] > 0;
    if (r.hasPixels) {
      // Keeps the fraction above zero, so the logarithm below stays finite.
      const double gap = t.ringGapSum[ki] == 0.0 ? kEmptyGapSum : t.ringGapSum[ki];
      r.gapFraction = gap / t.ringPixelCount[ki];
      r.paie = 2 * c * std::log(1 / r.gapFraction);
      s1 += r.paie * sn;
      s2 += sn;
      for (int i = 0; i < list.Count(); ++i) {
        // List entries count from 1; a ring listed twice weighs twice.
        if (list[i] == k + 1) {
          m1 += r.paie * sn;
          m2 += sn;
        }
      }
    }
    t.ringPaie[ki] = r.paie;
    SectorEstimates(t, k, c, sectors, r);
  }

  out.overallDefined = s2 > 0;
  out.paie = out.overallDefined ? s1 / s2 : 0.0;
  out.partialDefined = m2 > 0;
  out.paiePartial = out.partialDefined ? m1 / m2 : 0.0;
  for (int k = 0; k < n; ++k) {
    RingResult& r = out.rings[static_cast<std::size_t>(k)];
    r.g = Relative(r.paie, out.paie);
    r.gPartial = out.partialDefined ? Relative(r.paie, out.paiePartial) : r.g;
  }

  if (out.partialDefined) {
    if (out.paie > 0) {
      int first = list.First(), last = list.Last();
      // The range shown shrinks to listed rings that have pixels: of 9 rings, list 5, 6, 7, 8 with
      // ring 8 empty prints 40.0 to 70.0.
      if (fullFrame) {
        // partialDefined: at least one entry names a ring with pixels.
        const auto holdsPixels = [&](int entry) {
          return entry >= 1 && entry <= n && out.rings[static_cast<std::size_t>(entry - 1)].hasPixels;
        };
        int i = 0;
        while (!holdsPixels(list[i])) ++i;
        first = list[i];
        i = list.Count() - 1;
        while (!holdsPixels(list[i])) --i;
        last = list[i];
      }
      out.summary = platform::Format("PAIe (Miller %2.1f to %2.1f deg.): %7.3f", (first - 1) * delta, last * delta,
                                     out.paiePartial);
    } else if (out.paiePartial > 0) {
      out.summary = platform::Format("PAIe =>%7.3f", out.paiePartial);
    } else {
      out.summary = "Error Computing PAIe";
    }
  } else if (out.overallDefined) {
    out.summary = platform::Format("PAIe:%7.3f ", out.paie);
  } else {
    out.summary = "Error Computing PAIe";
  }
  return out;
}

std::vector<int> RingsWithoutPixels(const PassResults& results) {
  std::vector<int> rings;
  for (int k = 0; k < results.ringCount; ++k)
    if (!results.rings[static_cast<std::size_t>(k)].hasPixels) rings.push_back(k + 1);
  return rings;
}

void AddRunningSums(const PassResults& r, RingAnalysisTables& t) {
  double lx = 0.0, lxc = 0.0;
  if (r.ringCount >= 7) {
    lx = r.rings[6].lx;
    lxc = r.rings[6].lxCorrected;
  }
  // A full-frame photo whose seventh ring the frame cut away has no LX: it adds no 0 to the mean.
  if (!(r.fullFrame && r.ringCount >= 7 && !r.rings[6].hasPixels)) {
    t.batchLxSum += lx;
    t.batchLxCount += 1;
  }
  // The marker for "no qualifying sector" must stay out of the mean, so this count can lag behind
  // batchImageCount.
  if (lxc != kNoCorrectedLx) {
    t.batchLxCorrectedSum += lxc;
    t.batchLxCorrectedCount += 1;
  }
  t.batchImageCount += 1;
}

}  // namespace zenora
