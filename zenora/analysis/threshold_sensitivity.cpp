/*
 * Recomputes the PAIe estimates for three threshold shifts by weighting the stored histogram anew
 * and handing the resulting ring sums to ComputeRingResults. A single set of tables serves all
 * three rounds.
 */
#include "zenora/analysis/threshold_sensitivity.h"

#include <algorithm>
#include <memory>

#include "zenora/analysis/ring_results.h"

namespace zenora {

ThresholdSensitivity ComputeThresholdSensitivity(const SensitivityInput& in) {
  ThresholdSensitivity out;
  const int n = std::clamp(in.ringCount, 1, kMaxRings);
  // Only the ring sums matter to PAIe: the sector tables stay empty.
  auto tables = std::make_unique<RingAnalysisTables>();
  // This order is the order of out.estimates: with a shift of 5, thresholds 100 and 180 are tried
  // as 95/175, 100/180 and 105/185.
  const int shifts[] = {-in.shift, 0, in.shift};
  for (std::size_t i = 0; i < out.estimates.size(); ++i) {
    const int shift = shifts[i];
    for (int k = 0; k < n; ++k) {
      const auto ki = static_cast<std::size_t>(k);
      const RingWeights weights = MakeRingWeights(in.minThreshold[ki] + shift, in.maxThreshold[ki] + shift, in.gamma);
      double gap = 0, pixels = 0;
      for (int g = 0; g < kGreyLevelCount; ++g) {
        const double count = (*in.ringHistogram)[static_cast<std::size_t>(g)][ki];
        pixels += count;
        gap += count * weights.weight[static_cast<std::size_t>(g)];
      }
      // Assigned, not added to, so nothing of the previous shift remains in the reused tables.
      tables->ringGapSum[ki] = gap;
      tables->ringPixelCount[ki] = pixels;
    }
    const PassResults r = ComputeRingResults(*tables, n, in.ringList, in.sectorWidth);
    out.estimates[i] = {shift, r.overallDefined, r.paie, r.partialDefined, r.paiePartial};
  }
  return out;
}

}  // namespace zenora
