// Decoding of JPEG, PNG, BMP and Targa files into 8-bit red-green-blue pixels.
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

// Decodes `path`, choosing the decoder from the file's first bytes (not its extension). The
// buffer of `image` is reused when it is large enough. On failure `image` is left empty.
// Accepted: JPEG (grey or colour, not CMYK), every PNG, BMP (uncompressed 1 to 32 bits, bit
// fields, run-length 4 and 8 bits) and Targa (colour-mapped, true-colour, grey, raw or
// run-length; its origin bit sets the row order). A file cut short, or one that its decoder
// reports as damaged (for JPEG: any decoder warning), is refused with kCorrupt rather than shown
// half grey.
// 16-bit PNG samples are scaled with rounding (v x 255 / 65535).
DecodeStatus DecodeImageFile(const std::string& path, RgbImage& image);

}  // namespace zenora
