// The gamma-stretched grey level and the mixed-pixel fraction built on it.
#pragma once
#include <array>

namespace zenora {

inline constexpr int kGreyLevels = 256;
using GreyLevelTable = std::array<double, kGreyLevels>;

// G(v) = 255 x (v / 255)^gamma in double precision; G(0) = 0 and G(255) = 255 for any gamma > 0.
double GammaLevel(int v, double gamma);

// F(v) = (G(v) - G(min)) / (G(max) - G(min)) for every grey level v, each entry computed with
// exactly that expression, so a lookup gives the same double as evaluating it per pixel.
// The classification reads F only for min < v < max. When G(max) equals G(min) (max == min) the
// quotient would be a division by zero; the table then holds 1 above min and 0 elsewhere, so it
// stays finite and still reads 1 at max.
GreyLevelTable MixedFractionTable(int min, int max, double gamma);

// The gap reading of the transect output, 1000 x (G(v) - G(min)) / (G(max) - G(min)) (the
// product taken first), for every grey level. Entries may lie outside 0..1000; the writer clips
// them. With G(max) equal to G(min) the table holds 1000 above min and 0 elsewhere: the values
// that clipping the infinite (or undefined) quotient gives.
GreyLevelTable TransectGapTable(int min, int max, double gamma);

}  // namespace zenora
