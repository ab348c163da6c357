// The open sky a run's reference reading stands for. Unless PPFD Above is forced, the reference
// is the brightest reading of the transect: the open-sky PPFD plus the largest of the sensor's
// errors over every open-sky reading, so it lies above the open sky by a few times the noise and
// biases the gap fraction low. The resampling carries that: it measures the noise on the open-sky
// readings and lets each resample stand on an open sky drawn from what the reference tells of it.
#pragma once
#include <cstdint>
#include <vector>

namespace ombral {

// Readings within this share below the reference are taken as candidates for the open sky.
inline constexpr double kOpenSkyBand = 0.1;
// Fewer open-sky readings than this say too little of the noise: the reference is kept as it is.
inline constexpr int kMinOpenSkyReadings = 20;

struct OpenSkyNoise {
  bool measured = false;     // the reference is the brightest reading and its noise could be measured
  int readings = 0;          // n: the open-sky readings the reference is the largest of
  int deviations = 0;        // k: the readings above the level the noise was measured on
  double relativeNoise = 0;  // s: the readings' standard deviation over their level
};

// The open-sky readings are those in the band below the reference; their level is their median m
// (penumbra readings fall only below it). Above m lie the upper half of the open-sky readings
// alone, k of them: the root mean square of their x - m is the noise's standard deviation, and n
// is 2k.
OpenSkyNoise MeasureOpenSky(const std::vector<double>& readings, double reference);

// The largest of n standard normal errors, from one uniform draw u in (0, 1): the quantile
// u^(1/n) of a normal error, taken from its upper tail for precision.
double LargestNormalError(double u, int n);

// An open sky the reference can stand for: R / (1 + s' Z), Z the largest of n normal errors and
// s' = s / sqrt(X / k), X a chi-square draw of k degrees of freedom (what k deviations tell of
// the noise), both drawn from `state`; the reference itself when the noise was not measured.
double DrawOpenSky(const OpenSkyNoise& noise, double reference, std::uint64_t& state);

}  // namespace ombral
