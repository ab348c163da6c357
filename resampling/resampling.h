// Resampling with replacement for the bootstraps of both programs. Each bootstrap derives the
// stream of resample i from its seed and i alone, so any number of threads gives the same draws;
// intervals are percentiles interpolated linearly between the nearest sorted values.
#pragma once
#include <cstdint>
#include <vector>

namespace resampling {

// splitmix64: a small generator whose every seed starts a good stream, cheap enough to seed one
// per resample.
std::uint64_t SplitMix(std::uint64_t& state);

// A whole number 0 .. bound - 1 (bound at least 1), without the bias of a plain remainder.
int Draw(std::uint64_t& state, int bound);

struct PercentileInterval {
  bool defined = false;  // at least one value
  int values = 0;        // the finite values it was taken from
  double low = 0, high = 0;
};

// The central `level` interval (0.95: the 2.5 % and 97.5 % points) of the finite values.
PercentileInterval Percentiles(std::vector<double> values, double level);

// Student's t distribution of `df` degrees of freedom: P(T <= t), and its quantile p (0 < p < 1).
double StudentT(double t, double df);
double StudentTQuantile(double p, double df);

// The percentiles of a bootstrap over n units spread like the statistic over n - 1 degrees of
// freedom too narrowly: the expanded percentile interval takes the share whose normal quantile is
// sqrt(n / (n - 1)) times Student's t quantile of `level` with n - 1 degrees of freedom (for n = 10
// and 0.95: 0.983). `level` itself for fewer than two units.
double ExpandedLevel(double level, int units);

}  // namespace resampling
