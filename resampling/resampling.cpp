/*
 * Draws random indices for resampling and turns the resampled statistics into an interval.
 * SplitMix advances the caller's 64-bit state and Draw maps its output to an index; no other state
 * is kept, so threads that each hold their own state do not disturb one another. Percentiles works
 * on its own copy of the values. ExpandedLevel widens a level for few units by inverting StudentT,
 * which rests on IncompleteBeta, and its result can serve as the level given to Percentiles.
 */
#include "resampling/resampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace resampling {

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

int Draw(std::uint64_t& state, int bound) {
  const std::uint64_t range = static_cast<std::uint64_t>(bound);
  // The largest multiple of range that fits: draws at or above it are repeated, so each remainder
  // is equally likely. For bound 10 the remainder is 5 and the top six values are redrawn.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t x;
  do x = SplitMix(state);
  while (x >= limit);
  return static_cast<int>(x % range);
}

PercentileInterval Percentiles(std::vector<double> values, double level) {
  // NaN has to go before the sort, whose ordering it would break.
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); }),
               values.end());
  PercentileInterval out;
  out.values = static_cast<int>(values.size());
  if (values.empty()) return out;
  std::sort(values.begin(), values.end());
  auto quantile = [&](double q) {
    // Four values at level 0.5: q = 0.25 gives pos 0.75, three quarters of the way from the first
    // value to the second.
    const double pos = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(pos));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (pos - static_cast<double>(below)) * (values[above] - values[below]);
  };
  out.defined = true;
  out.low = quantile((1 - level) / 2);
  out.high = quantile((1 + level) / 2);
  return out;
}

namespace {

// The regularised incomplete beta I_x(a, b) by its continued fraction (modified Lentz), taken on
// the side where it converges fast; `y` is 1 - x, given apart so that an x near 1 keeps its digits.
double IncompleteBeta(double x, double y, double a, double b) {
  if (x <= 0) return 0;
  if (y <= 0) return 1;
  // The swapped x lies below its own threshold, so this recurses at most once.
  if (x > (a + 1) / (a + b + 2)) return 1 - IncompleteBeta(y, x, b, a);
  const double front =
      std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log(y)) / a;
  constexpr double kTiny = 1e-300;
  double c = 1, d = 1 - (a + b) * x / (a + 1);
  d = 1 / (std::fabs(d) < kTiny ? kTiny : d);
  double f = d;
  for (int m = 1; m <= 300; ++m) {
    for (int half = 0; half < 2; ++half) {
      const double numerator = half == 0 ? m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m))
                                         : -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1));
      d = 1 + numerator * d;
      d = 1 / (std::fabs(d) < kTiny ? kTiny : d);
      c = 1 + numerator / c;
      if (std::fabs(c) < kTiny) c = kTiny;
      f *= c * d;
    }
    if (std::fabs(c * d - 1) < 1e-15) break;
  }
  return front * f;
}

}  // namespace

double StudentT(double t, double df) {
  // P(|T| > |t|) / 2 = I_x(df / 2, 1 / 2) / 2 with x = df / (df + t^2).
  const double tail = 0.5 * IncompleteBeta(df / (df + t * t), t * t / (df + t * t), df / 2, 0.5);
  return t > 0 ? 1 - tail : tail;
}

double StudentTQuantile(double p, double df) {
  // StudentT rises with t: halve an interval wide enough for any p a double can hold near 0 or 1.
  double low = -1e6, high = 1e6;
  // Near zero about 65 halvings take the width from 2e6 to 1e-13; farther out the tolerance is
  // relative.
  for (int i = 0; i < 200 && high - low > 1e-13 * std::max(1.0, std::fabs(low)); ++i) {
    const double mid = 0.5 * (low + high);
    (StudentT(mid, df) < p ? low : high) = mid;
  }
  return 0.5 * (low + high);
}

double ExpandedLevel(double level, int units) {
  // A single unit would divide by zero below.
  if (units < 2) return level;
  const double n = units;
  const double z = std::sqrt(n / (n - 1)) * StudentTQuantile((1 + level) / 2, n - 1);
  return std::erf(z / std::sqrt(2.0));
}

}  // namespace resampling
