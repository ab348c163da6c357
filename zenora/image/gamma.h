// The gamma-stretched grey level and the mixed-pixel fraction built on it.
#pragma once
#include <array>

namespace zenora {

inline constexpr int kGreyLevels = 256;
using GreyLevelTable = std::array<double, kGreyLevels>;

// G(v) = 255 x (v / 255)^gamma in double precision; G(0) = 0 and G(255) = 255 for any gamma > 0.
double GammaLevel(int v, double gamma);

// The mixed-pixel fraction on a scale: scale x (G(v) - G(min)) / (G(max) - G(min)) (the product
// taken first) for every grey level v, each entry computed with exactly that expression, so a
// lookup gives the same double as evaluating it per pixel. The analysis reads the fraction itself
// (scale 1, where the product changes no bit) for min < v < max; the transect output its gap
// reading (kTransectGapScale), which may lie outside 0..1000 and is clipped by the writer.
// When G(max) equals G(min) (max == min) the quotient would be a division by zero; the table
// then holds the scale above min and 0 elsewhere: finite, still the whole scale at max, and what
// clipping the infinite (or undefined) quotient gives.
GreyLevelTable MixedFractionTable(int min, int max, double gamma, double scale = 1.0);

// The scale of the transect output's gap readings: 0..1000.
inline constexpr double kTransectGapScale = 1000.0;

}  // namespace zenora
