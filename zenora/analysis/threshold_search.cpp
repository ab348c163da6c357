/*
 * Derives a dark and a bright threshold for each ring from the grey-level histogram of a pass. One
 * loop finds the peaks of the rings, two more turn them into a mean and a spread, and the last
 * pulls each ring toward the others and applies the margins. The thresholds are overwritten in
 * place, so the loops cannot be merged: the statistics need the unadjusted peaks of every ring.
 */
#include "zenora/analysis/threshold_search.h"

#include <algorithm>
#include <cmath>

namespace zenora {
namespace {

// The first grey level in first..last with the strictly largest count, or `keep` when every
// count is 0. `peakCount` receives that count (0 when no peak was found).
int FindPeak(const RingHistogram& h, int ring, int first, int last, int keep, float& peakCount) {
  peakCount = 0.0f;
  int peak = keep;
  for (int g = first; g <= last; ++g) {
    const float c = h[static_cast<std::size_t>(g)][static_cast<std::size_t>(ring)];
    // The comparison is strict, so of two levels with equal counts the lower one stays the peak.
    if (c > peakCount) {
      peakCount = c;
      peak = g;
    }
  }
  return peak;
}

// Truncation toward zero; thresholds typed far outside 0..255 saturate instead of overflowing.
int Truncate(double v) {
  // The negated test also catches NaN, which becomes 0; the cast below is undefined for NaN and
  // for values outside int.
  if (!(v > -2147483648.0)) return v != v ? 0 : -2147483647 - 1;
  if (!(v < 2147483647.0)) return 2147483647;
  return static_cast<int>(v);
}

int Shift(int v, int by) {
  // The sum is formed in 64 bits, so it cannot overflow before it is clamped.
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(v) + by, -2147483647LL - 1, 2147483647LL));
}

}  // namespace

void SearchThresholds(const RingHistogram& h, int ringCount, Thresholds& minThreshold, Thresholds& maxThreshold) {
  const int n = std::clamp(ringCount, 0, kMaxRings);
  if (n == 0) return;
  for (int k = 0; k < n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    float darkCount = 0.0f;
    float brightCount = 0.0f;
    minThreshold[i] = FindPeak(h, k, 1, 74, minThreshold[i], darkCount);
    maxThreshold[i] = FindPeak(h, k, 90, 254, maxThreshold[i], brightCount);
    // With a peak of 40 pixels at 150 and 41 pixels at 255, the maximum becomes 255.
    if (maxThreshold[i] < 180 && static_cast<float>(static_cast<int>(brightCount)) < h[255][i]) maxThreshold[i] = 255;
  }

  double sumMin = 0.0, sumMax = 0.0;
  for (int k = 0; k < n; ++k) {
    sumMin += minThreshold[static_cast<std::size_t>(k)];
    sumMax += maxThreshold[static_cast<std::size_t>(k)];
  }
  const double meanMin = sumMin / n;
  const double meanMax = sumMax / n;
  double squaresMin = 0.0, squaresMax = 0.0;
  for (int k = 0; k < n; ++k) {
    const double dMin = minThreshold[static_cast<std::size_t>(k)] - meanMin;
    const double dMax = maxThreshold[static_cast<std::size_t>(k)] - meanMax;
    squaresMin += dMin * dMin;
    squaresMax += dMax * dMax;
  }
  // N divides outside the root. Dark peaks 10, 10, 10, 50 have mean 20 and squares 1200, so the
  // spread is 8.66 and the upper limit 41.65: the 50 becomes 41.
  const double spreadMin = std::sqrt(squaresMin) / n;
  const double spreadMax = std::sqrt(squaresMax) / n;

  for (int k = 0; k < n; ++k) {
    int& lo = minThreshold[static_cast<std::size_t>(k)];
    int& hi = maxThreshold[static_cast<std::size_t>(k)];
    if (lo > meanMin + 2.5 * spreadMin) lo = Truncate(meanMin + 2.5 * spreadMin);
    if (lo < meanMin - 2.5 * spreadMin) lo = Truncate(meanMin - 2.5 * spreadMin);
    if (hi > meanMax + 2.5 * spreadMax) hi = Truncate(meanMax + 2.5 * spreadMax);
    if (hi < meanMax - 2.5 * spreadMax) hi = Truncate(meanMax - 2.5 * spreadMax);
    if (hi + 55.0 < meanMax) hi = Truncate(meanMax);
    lo = Shift(lo, 60);
    hi = Shift(hi, -30);
    // The margins can cross: peaks 70 and 100 become 130 and 70, and the minimum then drops to 40.
    if (lo > hi) lo = Shift(hi, -30);
    if (lo < 0) lo = 0;
    if (hi > 255) hi = 255;
  }
}

}  // namespace zenora
