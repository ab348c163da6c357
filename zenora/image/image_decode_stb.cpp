// BMP and Targa through stb_image. stb_image reads zeros past the end of its input instead of
// failing, so the length of the pixel data is checked here first: a cut file is refused.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

#include <cstdlib>
#include <cstring>

#include "zenora/image/image_decode_formats.h"

namespace zenora::detail {
namespace {

std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Uncompressed BMP (stb_image refuses the RLE and embedded JPEG/PNG kinds): the pixel rows,
// padded to 4 bytes, start at the offset of the file header.
bool BmpDataComplete(const std::uint8_t* data, std::size_t size) {
  if (size < 26) return false;
  const std::uint32_t offset = Le32(data + 10);
  const std::uint32_t headerSize = Le32(data + 14);
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t bitsPerPixel = 0;
  if (headerSize == 12) {
    width = Le16(data + 18);
    height = Le16(data + 20);
    bitsPerPixel = Le16(data + 24);
  } else {
    if (size < 30) return false;
    width = static_cast<std::int32_t>(Le32(data + 18));
    height = static_cast<std::int32_t>(Le32(data + 22));
    bitsPerPixel = Le16(data + 28);
  }
  if (height < 0) height = -height;  // top-down rows
  if (width <= 0 || height <= 0 || bitsPerPixel == 0 || bitsPerPixel > 32) return false;
  if (width * height > kMaxDecodedPixels) return true;  // refused as too large by the caller
  const std::int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
  return static_cast<std::int64_t>(size) >= std::int64_t{offset} + rowBytes * height;
}

// Targa: an 18-byte header, an identifier, an optional colour map, then the pixels, raw or
// run-length packed (types 9, 10, 11). The packets are walked to find where the pixels end.
bool TargaDataComplete(const std::uint8_t* data, std::size_t size) {
  if (size < 18) return false;
  const std::uint32_t imageType = data[2];
  const std::uint32_t mapLength = Le16(data + 5);
  const std::uint32_t mapEntryBytes = (data[7] + 7u) / 8u;
  const std::int64_t width = Le16(data + 12);
  const std::int64_t height = Le16(data + 14);
  const std::uint32_t pixelBytes = (data[16] + 7u) / 8u;
  if (width == 0 || height == 0 || pixelBytes == 0) return false;
  std::int64_t position =
      18 + std::int64_t{data[0]} + (data[1] == 1 ? mapLength * mapEntryBytes : 0);
  const std::int64_t pixels = width * height;
  const auto end = static_cast<std::int64_t>(size);
  if (imageType < 8) return end >= position + pixels * pixelBytes;
  for (std::int64_t done = 0; done < pixels;) {
    if (position >= end) return false;
    const std::uint8_t packet = data[position++];
    const std::int64_t count = (packet & 0x7F) + 1;
    position += (packet & 0x80) != 0 ? pixelBytes : count * pixelBytes;
    done += count;
  }
  return position <= end;
}

}  // namespace

DecodeStatus DecodeBmpOrTarga(const std::uint8_t* data, std::size_t size, RgbImage& image) {
  if (size > static_cast<std::size_t>(INT32_MAX)) return DecodeStatus::kTooLarge;
  const auto length = static_cast<int>(size);
  int width = 0;
  int height = 0;
  int channels = 0;
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    return DecodeStatus::kUnsupported;
  }
  // stb_image gives the height of a top-down BMP as a negative number: the size is judged by the
  // magnitudes, or a 34-byte file declaring 45 x -8716510 pixels would be decoded into 1.2 GB.
  const std::int64_t pixels = std::abs(std::int64_t{width}) * std::abs(std::int64_t{height});
  if (pixels > kMaxDecodedPixels) return DecodeStatus::kTooLarge;
  const bool isBmp = size >= 2 && data[0] == 'B' && data[1] == 'M';
  if (!(isBmp ? BmpDataComplete(data, size) : TargaDataComplete(data, size))) {
    return DecodeStatus::kCorrupt;
  }
  stbi_uc* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 3);
  if (decoded == nullptr) return DecodeStatus::kCorrupt;
  DecodeStatus status = PrepareRgbImage(width, height, image);
  if (status == DecodeStatus::kOk) std::memcpy(image.pixels.data(), decoded, image.pixels.size());
  stbi_image_free(decoded);
  return status;
}

}  // namespace zenora::detail
