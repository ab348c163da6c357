// The per-format decoders behind DecodeImageFile. Each decodes an encoded file held in memory into
// `image` and leaves `image` untouched on failure (DecodeImageFile empties it).
#pragma once
#include <cstddef>
#include <cstdint>

#include "zenora/image/image_decode.h"

namespace zenora::detail {

DecodeStatus DecodeJpeg(const std::uint8_t* data, std::size_t size, RgbImage& image);
DecodeStatus DecodePng(const std::uint8_t* data, std::size_t size, RgbImage& image);
// BMP and Targa. Targa has no signature, so this is the decoder of last resort.
DecodeStatus DecodeBmpOrTarga(const std::uint8_t* data, std::size_t size, RgbImage& image);

// Run-length packed paletted BMP, which the general BMP decoder refuses.
bool IsRunLengthBmp(const std::uint8_t* data, std::size_t size);
DecodeStatus DecodeRunLengthBmp(const std::uint8_t* data, std::size_t size, RgbImage& image);

// Checks the size against kMaxDecodedPixels before anything is allocated, then sizes the pixel
// buffer to width x height x 3 bytes, keeping its capacity when it is already large enough.
DecodeStatus PrepareRgbImage(std::int64_t width, std::int64_t height, RgbImage& image);

}  // namespace zenora::detail
