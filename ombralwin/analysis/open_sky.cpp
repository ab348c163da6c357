#include "ombralwin/analysis/open_sky.h"

#include <algorithm>
#include <cmath>

#include "resampling/resampling.h"

namespace ombral {
namespace {

// Linear between the sorted values, at position q (k - 1).
double Quantile(const std::vector<double>& sorted, double q) {
  const double at = q * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<size_t>(at);
  if (below + 1 >= sorted.size()) return sorted.back();
  return sorted[below] + (at - static_cast<double>(below)) * (sorted[below + 1] - sorted[below]);
}

// The upper tail of the standard normal: P(Z > z).
double UpperTail(double z) { return 0.5 * std::erfc(z / std::sqrt(2.0)); }

}  // namespace

OpenSkyNoise MeasureOpenSky(const std::vector<double>& readings, double reference) {
  OpenSkyNoise noise;
  if (!(reference > 0)) return noise;
  std::vector<double> band;
  for (double x : readings)
    if (x >= reference * (1 - kOpenSkyBand) && x <= reference) band.push_back(x);
  if (static_cast<int>(band.size()) < kMinOpenSkyReadings) return noise;
  std::sort(band.begin(), band.end());
  const double level = Quantile(band, 0.5);
  double squares = 0;
  int k = 0;
  for (double x : band)
    if (x >= level) {
      squares += (x - level) * (x - level);
      ++k;
    }
  const double deviation = std::sqrt(squares / std::max(k, 1));
  if (!(level > 0) || !(deviation > 0) || 2 * k < kMinOpenSkyReadings) return noise;
  noise.measured = true;
  noise.readings = 2 * k;
  noise.deviations = k;
  noise.relativeNoise = deviation / level;
  return noise;
}

double LargestNormalError(double u, int n) {
  // The tail beyond the largest of n errors: 1 - u^(1/n), without the loss of 1 - (nearly 1).
  const double tail = -std::expm1(std::log(u) / std::max(n, 1));
  // UpperTail falls from 1 to 0: halve [-40, 40] until it is a point (far below a double's step).
  double low = -40, high = 40;
  for (int i = 0; i < 200 && high - low > 1e-12; ++i) {
    const double mid = 0.5 * (low + high);
    (UpperTail(mid) > tail ? low : high) = mid;
  }
  return 0.5 * (low + high);
}

double DrawOpenSky(const OpenSkyNoise& noise, double reference, std::uint64_t& state) {
  if (!noise.measured) return reference;
  // Uniform draws in (0, 1): 53 random bits, offset by half a step so neither end is met.
  const auto uniform = [&state] {
    return (static_cast<double>(resampling::SplitMix(state) >> 11) + 0.5) * 0x1.0p-53;
  };
  // X / k by the Wilson-Hilferty cube of a normal draw, close for the tens of deviations and more
  // a measured noise has.
  const double k = noise.deviations, spread = std::sqrt(2 / (9 * k));
  const double cube = std::max(1 - 2 / (9 * k) + LargestNormalError(uniform(), 1) * spread, 1e-3);
  const double noiseDrawn = noise.relativeNoise / std::sqrt(cube * cube * cube);
  return reference / (1 + noiseDrawn * LargestNormalError(uniform(), noise.readings));
}

}  // namespace ombral
