// The saturation mask by its definition, for the tests: a bit per pixel, set when the pixel's red
// byte exceeds 250, written one pixel at a time; and a mask read back as one byte (0 or 1) per
// pixel, so that masks compare and cut out as byte planes do.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zenora/image/saturation_mask.h"

namespace zenora::reference {

inline SaturationMask SaturationOf(const std::uint8_t* red, std::size_t count) {
  SaturationMask mask(MaskWordsFor(count), 0);
  for (std::size_t i = 0; i < count; ++i)
    if (red[i] > 250) mask[i / 64] |= MaskWord{1} << (i % 64);
  return mask;
}

inline SaturationMask SaturationOf(const std::vector<std::uint8_t>& red) { return SaturationOf(red.data(), red.size()); }

// The red bytes of an RGB pixel store turned into the mask's 0/1 bytes.
inline std::vector<std::uint8_t> SaturatedRedBytes(const std::vector<std::uint8_t>& rgb) {
  std::vector<std::uint8_t> bits(rgb.size() / 3);
  for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = rgb[i * 3] > 250 ? 1 : 0;
  return bits;
}

// The first `count` bits of `mask` as bytes 0 and 1. Empty when the mask is not exactly the
// words of `count` pixels or a bit past the last pixel is set: no mask of the program may be.
inline std::vector<std::uint8_t> MaskBytes(const SaturationMask& mask, std::size_t count) {
  if (mask.size() != MaskWordsFor(count)) return {};
  if (count % 64 != 0 && (mask.back() >> (count % 64)) != 0) return {};
  std::vector<std::uint8_t> bits(count);
  for (std::size_t i = 0; i < count; ++i) bits[i] = IsSaturated(mask.data(), i) ? 1 : 0;
  return bits;
}

}  // namespace zenora::reference
