// Gamma back-correction of the working image, undoing the tone curve a camera applies to its
// JPEG images: before thresholding each grey level v becomes (M - m) (v / (M - m))^G, with m and
// M the smallest and largest level of the image, and the result is stretched linearly so that
// the image's smallest value becomes 0 and its largest 255, rounded to a whole level.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace zenora {

inline constexpr double kLowestGammaBack = 0.1;
inline constexpr double kHighestGammaBack = 5.0;

using GreyLevelMap = std::array<std::uint8_t, 256>;

// The map of the levels m..M (levels outside keep their value). With m == M there is nothing to
// stretch: every level maps to itself.
GreyLevelMap GammaBackMap(int smallest, int largest, double gamma);

// Applies the map of the image's own smallest and largest levels to `count` pixels in place.
// A gamma of 1 changes nothing and is not applied.
void ApplyGammaBack(std::uint8_t* pixels, std::size_t count, double gamma);

}  // namespace zenora
