// The decoded colour image and the decoders' verdicts (the decoding itself:
// zenora/image/image_decode_channels.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zenora {

// Three bytes per pixel (red, green, blue), rows top to bottom without padding, pixels as stored
// in the file (no rotation from metadata). Grey and paletted images are expanded, 16-bit samples
// reduced to 8 bits, alpha dropped.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// The decoders refuse images larger than this, before allocating anything for them.
inline constexpr std::int64_t kMaxDecodedPixels = 120'000'000;

enum class DecodeStatus { kOk, kCannotOpen, kUnsupported, kCorrupt, kTooLarge };

}  // namespace zenora
