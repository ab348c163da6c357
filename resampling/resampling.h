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

}  // namespace resampling
