#include "zenora/analysis/auto_threshold.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zenora {

namespace {

// Counts and level sums fit 64 bits for every image the program holds (120 million pixels of
// level 255 sum to 3.1e10; products of a count and a sum stay below 4e18).
struct Totals {
  std::int64_t count = 0;
  std::int64_t sum = 0;
};

Totals TotalsUpTo(const GreyHistogram& h, int last) {
  Totals t;
  for (int g = 0; g <= last; ++g) {
    t.count += static_cast<std::int64_t>(h[static_cast<std::size_t>(g)]);
    t.sum += static_cast<std::int64_t>(h[static_cast<std::size_t>(g)]) * g;
  }
  return t;
}

bool HasTwoLevels(const GreyHistogram& h) {
  return std::count_if(h.begin(), h.end(), [](std::uint64_t n) { return n > 0; }) >= 2;
}

// floor((S0 / n0 + S1 / n1) / 2) in integers.
int Intermean(const Totals& low, const Totals& high) {
  const std::int64_t numerator = low.sum * high.count + high.sum * low.count;
  const std::int64_t denominator = 2 * low.count * high.count;
  return static_cast<int>(numerator / denominator);  // both positive: division rounds down
}

}  // namespace

GreyHistogram CountDiscHistogram(const PassImage& image, int centreX, int centreY, int pixels180) {
  GreyHistogram h{};
  const auto p = static_cast<std::int64_t>(pixels180);
  const std::int64_t disc = p * p / 4;  // s <= P^2 / 4 in integers
  for (int y = 0; y < image.height; ++y) {
    const std::int64_t dy = static_cast<std::int64_t>(y) - centreY;
    if (dy * dy > disc) continue;
    auto m = static_cast<std::int64_t>(std::sqrt(static_cast<double>(disc - dy * dy)));
    while (m > 0 && m * m > disc - dy * dy) --m;
    while ((m + 1) * (m + 1) <= disc - dy * dy) ++m;
    const std::int64_t x0 = std::max<std::int64_t>(0, centreX - m);
    const std::int64_t x1 = std::min<std::int64_t>(image.width - 1, centreX + m);
    const std::uint8_t* row = image.work + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
    for (std::int64_t x = x0; x <= x1; ++x) ++h[row[x]];
  }
  return h;
}

std::optional<int> OtsuThreshold(const GreyHistogram& h) {
  if (!HasTwoLevels(h)) return std::nullopt;
  const Totals all = TotalsUpTo(h, kGreyLevelCount - 1);
  std::optional<int> best;
  double bestVariance = -1;
  Totals low;
  for (int t = 0; t < kGreyLevelCount - 1; ++t) {
    low.count += static_cast<std::int64_t>(h[static_cast<std::size_t>(t)]);
    low.sum += static_cast<std::int64_t>(h[static_cast<std::size_t>(t)]) * t;
    const std::int64_t highCount = all.count - low.count;
    if (low.count == 0 || highCount == 0) continue;
    // N^2 times the between-class variance: (N S0 - n0 S)^2 / (n0 n1); the difference is exact.
    const auto d = static_cast<double>(all.count * low.sum - low.count * all.sum);
    const double variance = d * d / (static_cast<double>(low.count) * static_cast<double>(highCount));
    if (variance > bestVariance) {
      bestVariance = variance;
      best = t;
    }
  }
  return best;
}

std::optional<int> RidlerThreshold(const GreyHistogram& h) {
  if (!HasTwoLevels(h)) return std::nullopt;
  const Totals all = TotalsUpTo(h, kGreyLevelCount - 1);
  int t = static_cast<int>(all.sum / all.count);
  std::vector<int> seen;
  while (std::find(seen.begin(), seen.end(), t) == seen.end()) {
    seen.push_back(t);
    const Totals low = TotalsUpTo(h, t);
    const Totals high{all.count - low.count, all.sum - low.sum};
    const int next = Intermean(low, high);
    if (next == t) return t;
    t = next;
  }
  // A cycle: its lowest threshold.
  const auto start = std::find(seen.begin(), seen.end(), t);
  return *std::min_element(start, seen.end());
}

}  // namespace zenora
