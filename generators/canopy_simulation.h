// A simulated light transect under a canopy of known structure.
//
// Foliage elements of a known width cast shadows on the transect line (walked across the sun's
// direction, so a shadow is as long as its element is wide). Their centres fall at random: either
// evenly along the whole line (a random canopy) or only inside crowns, stretches of random length
// that cover a given share of the line (a clumped canopy with the same mean foliage density). The
// element density is set so that a random canopy lets through exp(-0.5 LAI / cos(zenith)) of the
// direct beam. The sun's disc blurs every shadow edge over the penumbra width; a reading is the
// shade PPFD plus the direct beam on the visible share of the sun, with multiplicative sensor
// noise. Everything follows from the options and the seed alone: the generator and the
// distributions are written out here rather than taken from the standard library, whose engines
// and distributions differ between implementations.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/cformat.h"

namespace canopy_sim {

struct CanopyParams {
  double lai = 3.0;              // leaf area index of the simulated canopy
  double elementWidth = 30.0;    // mm
  double zenithDeg = 35.0;       // sun zenith angle, degrees
  bool crowns = false;           // clumped into crowns
  double crownSize = 2.0;        // mean crown length along the line, m
  double crownCover = 0.5;       // share of the line under crowns
  int segments = 10;
  int readingsPerSegment = 1000;
  double markerSpacing = 10.0;   // m
  double penumbra = 10.0;        // mm
  double above = 1800.0;         // open-sky PPFD
  double shade = 100.0;          // PPFD in full shade
  double noise = 0.005;          // relative standard deviation of the sensor
  std::uint64_t seed = 1;
  int year = 2005, month = 7, day = 15, hour = 10, minute = 30, second = 0;
  int minutesPerSegment = 1;
  bool closingMarker = true;
};

struct Stamp {
  int year, month, day, hour, minute, second;
};

struct SimulatedTransect {
  std::vector<std::vector<int>> segments;  // readings of each segment
  std::vector<Stamp> markers;              // opening marker of each segment, then the closing one
  double gapFraction = 0;                  // share of the line in direct sun (before penumbra)
};

// splitmix64: small, fast and fully specified.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uniform() { return (Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double Exponential(double mean) { return -mean * std::log(1.0 - Uniform()); }
  double Normal() {
    const double u1 = 1.0 - Uniform(), u2 = Uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
  }

 private:
  std::uint64_t state_;
};

inline Stamp AddMinutes(Stamp t, int minutes) {
  long long s = t.hour * 3600LL + t.minute * 60LL + t.second + minutes * 60LL;
  t.day += static_cast<int>(s / 86400);  // walks are shorter than a month
  s %= 86400;
  t.hour = static_cast<int>(s / 3600);
  t.minute = static_cast<int>(s / 60 % 60);
  t.second = static_cast<int>(s % 60);
  return t;
}

inline SimulatedTransect Simulate(const CanopyParams& p) {
  SimulatedTransect out;
  Random random(p.seed);
  const int segments = std::max(p.segments, 0);
  const int perSegment = std::max(p.readingsPerSegment, 1);
  const double step = p.markerSpacing * 1000.0 / perSegment;             // mm between readings
  const double resolution = std::clamp(step / 4.0, 0.25, 1.0);            // mm per cell
  const double length = segments * p.markerSpacing * 1000.0;              // mm
  const size_t cells = static_cast<size_t>(std::ceil(length / resolution)) + 1;

  // Foliage density: a random canopy transmits exp(-0.5 LAI / cos(zenith)) = exp(-density * width).
  const double cosZenith = std::cos(p.zenithDeg * 0.017453292519943295);
  const double width = std::max(p.elementWidth, 0.1);
  const double density = 0.5 * p.lai / std::max(cosZenith, 0.01) / width;  // elements per mm

  // Crowns: alternating crown and open stretches with exponential lengths.
  std::vector<std::pair<double, double>> crowns;
  if (p.crowns) {
    const double cover = std::clamp(p.crownCover, 0.01, 1.0);
    const double crownMean = p.crownSize * 1000.0;
    const double openMean = crownMean * (1.0 - cover) / cover;
    double x = -random.Uniform() * (crownMean + openMean);
    while (x < length) {
      const double c = random.Exponential(crownMean);
      crowns.push_back({x, x + c});
      x += c + (openMean > 0 ? random.Exponential(openMean) : 0.0);
    }
  } else {
    crowns.push_back({-width, length + width});
  }
  double covered = 0;
  for (const auto& c : crowns) covered += std::min(c.second, length) - std::max(c.first, 0.0);
  const double inside = covered > 0 ? density * length / covered : 0.0;  // same mean density

  // Shadows as cover counts on the fine grid (a difference array).
  std::vector<int> edges(cells + 1, 0);
  auto cell = [&](double x) {
    return static_cast<size_t>(std::clamp(x / resolution, 0.0, static_cast<double>(cells)));
  };
  for (const auto& c : crowns) {
    if (inside <= 0) break;
    double x = c.first + random.Exponential(1.0 / inside);
    while (x < c.second) {
      ++edges[cell(x - width / 2)];
      --edges[cell(x + width / 2)];
      x += random.Exponential(1.0 / inside);
    }
  }
  // Sunlit cells, then their running sum for the penumbra's box average.
  std::vector<double> sunSum(cells + 1, 0.0);
  int cover = 0;
  size_t sunlit = 0;
  for (size_t i = 0; i < cells; ++i) {
    cover += edges[i];
    const bool sun = cover <= 0;
    sunlit += sun;
    sunSum[i + 1] = sunSum[i] + (sun ? 1.0 : 0.0);
  }
  out.gapFraction = cells > 0 ? static_cast<double>(sunlit) / static_cast<double>(cells) : 0.0;
  const double half = std::max(p.penumbra, resolution) / 2;
  auto visibleSun = [&](double x) {
    const size_t a = cell(x - half), b = std::max(cell(x + half), a + 1);
    const size_t hi = std::min(b, cells);
    const size_t lo = std::min(a, hi - 1);
    return (sunSum[hi] - sunSum[lo]) / static_cast<double>(hi - lo);
  };

  Stamp t{p.year, p.month, p.day, p.hour, p.minute, p.second};
  for (int s = 0; s < segments; ++s) {
    out.markers.push_back(t);
    t = AddMinutes(t, p.minutesPerSegment);
    std::vector<int> readings;
    readings.reserve(static_cast<size_t>(perSegment));
    for (int i = 0; i < perSegment; ++i) {
      const double x = (s * static_cast<double>(perSegment) + i + 0.5) * step;
      double v = p.shade + (p.above - p.shade) * visibleSun(x);
      v *= 1.0 + p.noise * random.Normal();
      int value = static_cast<int>(std::lround(std::clamp(v, 0.0, 9998.0)));
      readings.push_back(value);
    }
    out.segments.push_back(std::move(readings));
  }
  if (p.closingMarker && segments > 0) out.markers.push_back(t);
  return out;
}

// The transect file: marker lines "9999 2005-07-15 10:30:00" and reading lines "%04d 0000 0000".
inline std::string TransectFileText(const SimulatedTransect& t) {
  std::string text;
  auto marker = [&](const Stamp& m) {
    text += platform::Format("9999 %04d-%02d-%02d %02d:%02d:%02d\n", m.year, m.month, m.day, m.hour, m.minute, m.second);
  };
  for (size_t s = 0; s < t.segments.size(); ++s) {
    marker(t.markers[s]);
    for (int v : t.segments[s]) text += platform::Format("%04d 0000 0000\n", v);
  }
  if (t.markers.size() > t.segments.size()) marker(t.markers.back());
  return text;
}

}  // namespace canopy_sim
