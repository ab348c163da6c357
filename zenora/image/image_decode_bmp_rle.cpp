// Run-length packed paletted BMP (8 and 4 bits per pixel), which stb_image does not read.
#include <array>
#include <cstring>

#include "zenora/image/image_decode_formats.h"

namespace zenora::detail {
namespace {

std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;

}  // namespace

bool IsRunLengthBmp(const std::uint8_t* data, std::size_t size) {
  if (size < 34 || data[0] != 'B' || data[1] != 'M' || Le32(data + 14) < 40) return false;
  const std::uint32_t compression = Le32(data + 30);
  return compression == kRle8 || compression == kRle4;
}

DecodeStatus DecodeRunLengthBmp(const std::uint8_t* data, std::size_t size, RgbImage& image) {
  if (size < 54) return DecodeStatus::kCorrupt;
  const std::uint32_t offset = Le32(data + 10);
  const std::uint32_t headerSize = Le32(data + 14);
  const std::int64_t width = static_cast<std::int32_t>(Le32(data + 18));
  const std::int64_t height = static_cast<std::int32_t>(Le32(data + 22));  // rows bottom-up
  const std::uint32_t bits = Le16(data + 28);
  const std::uint32_t compression = Le32(data + 30);
  if (width <= 0 || height <= 0) return DecodeStatus::kCorrupt;
  if (width * height > kMaxDecodedPixels) return DecodeStatus::kTooLarge;
  if ((compression == kRle8 && bits != 8) || (compression == kRle4 && bits != 4)) {
    return DecodeStatus::kCorrupt;
  }

  // The palette (blue, green, red, unused) follows the header; indices past it show entry 0.
  std::uint32_t colours = Le32(data + 46);
  if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
  const std::size_t paletteStart = 14 + static_cast<std::size_t>(headerSize);
  if (paletteStart + colours * 4 > size || offset >= size) return DecodeStatus::kCorrupt;
  std::array<std::array<std::uint8_t, 3>, 256> palette{};
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::uint8_t* entry = data + paletteStart + i * 4;
    palette[i] = {entry[2], entry[1], entry[0]};
  }

  const DecodeStatus sized = PrepareRgbImage(width, height, image);
  if (sized != DecodeStatus::kOk) return sized;
  // Pixels that the runs skip over (delta and early end-of-line codes) show palette entry 0.
  for (std::size_t i = 0; i < image.pixels.size(); i += 3) {
    std::memcpy(image.pixels.data() + i, palette[0].data(), 3);
  }

  std::int64_t x = 0;
  std::int64_t y = 0;  // counted from the bottom row
  auto put = [&](std::uint32_t index) {
    if (x < width && y < height) {
      std::memcpy(image.pixels.data() + ((height - 1 - y) * width + x) * 3, palette[index].data(),
                  3);
    }
    ++x;
  };
  std::size_t p = offset;
  while (true) {
    if (p + 2 > size) return DecodeStatus::kCorrupt;  // cut before the end-of-bitmap code
    const std::uint32_t count = data[p];
    const std::uint32_t value = data[p + 1];
    p += 2;
    if (count > 0) {  // a run of one index (RLE4: two alternating indices)
      for (std::uint32_t i = 0; i < count; ++i) {
        put(compression == kRle8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
      }
    } else if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return DecodeStatus::kOk;
    } else if (value == 2) {  // move right and up
      if (p + 2 > size) return DecodeStatus::kCorrupt;
      x += data[p];
      y += data[p + 1];
      p += 2;
    } else {  // `value` literal indices, padded to an even number of bytes
      const std::size_t bytes = compression == kRle8 ? value : (value + 1) / 2;
      if (p + bytes > size) return DecodeStatus::kCorrupt;
      for (std::uint32_t i = 0; i < value; ++i) {
        put(compression == kRle8 ? data[p + i]
                                 : (i % 2 == 0 ? data[p + i / 2] >> 4 : data[p + i / 2] & 0x0F));
      }
      p += bytes + (bytes & 1);
    }
    if (y > height) return DecodeStatus::kCorrupt;  // codes beyond the last row
  }
}

}  // namespace zenora::detail
