// The automatic thresholds: a dark and a bright peak per ring, pulled toward the other rings'
// peaks and moved inward by fixed margins.
#pragma once
#include "zenora/analysis/ring_pass.h"

namespace zenora {

// Reads ringHistogram (rings 0..ringCount-1) and replaces the thresholds of those rings:
// - dark peak: the first g in 1..74 with the largest count (a ring whose 74 counts are all 0
//   keeps its minimum); bright peak the same over 90..254 into the maximum, which becomes 255
//   when it is below 180 and its count is below the count at 255;
// - means and spreads of the peaks over the rings (spread = sqrt of the sum of squares, / N);
// - per ring, in order: clamp to mean +- 2.5 spreads, lift a maximum more than 55 below the
//   mean to the mean, add 60 to the minimum and take 30 from the maximum, keep the minimum 30
//   below a smaller maximum, and clip to 0..255. Every assignment truncates toward zero.
void SearchThresholds(const RingHistogram& ringHistogram, int ringCount, Thresholds& minThreshold,
                      Thresholds& maxThreshold);

}  // namespace zenora
