/*
 * Stretches an image's grey levels along a power curve through a 256-entry map: one pass finds the
 * extremes, and a second replaces each pixel.
 */
#include "zenora/image/gamma_back.h"

#include <algorithm>
#include <cmath>

namespace zenora {

GreyLevelMap GammaBackMap(int smallest, int largest, double gamma) {
  GreyLevelMap map{};
  for (int v = 0; v < 256; ++v) map[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v);
  // Without this exit, equal levels would make range 0 and v / range a division by zero.
  if (largest <= smallest) return map;
  const double range = largest - smallest;
  const auto corrected = [&](int v) { return range * std::pow(v / range, gamma); };
  const double low = corrected(smallest);
  const double high = corrected(largest);
  for (int v = smallest; v <= largest; ++v) {
    // For levels 50..150 and gamma 2, range is 100, so level 100 gives (100 - 25) / (225 - 25) *
    // 255 = 95.6, stored as 96.
    const double stretched = (corrected(v) - low) / (high - low) * 255.0;
    map[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(std::clamp(std::lround(stretched), 0L, 255L));
  }
  return map;
}

void ApplyGammaBack(std::uint8_t* pixels, std::size_t count, double gamma) {
  if (gamma == 1.0 || count == 0) return;
  // These are iterators into pixels, so both are dereferenced before the loop overwrites the
  // buffer.
  const auto [low, high] = std::minmax_element(pixels, pixels + count);
  const GreyLevelMap map = GammaBackMap(*low, *high, gamma);
  for (std::size_t i = 0; i < count; ++i) pixels[i] = map[pixels[i]];
}

}  // namespace zenora
