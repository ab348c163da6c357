// PNG through libpng: every colour type and bit depth becomes 8-bit RGB, alpha is dropped.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "zenora/image/image_decode_formats.h"

namespace zenora::detail {
namespace {

struct MemoryStream {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* stream = static_cast<MemoryStream*>(png_get_io_ptr(png));
  if (count > stream->size - stream->position) png_error(png, "truncated file");
  std::memcpy(out, stream->data + stream->position, count);
  stream->position += count;
}

// Errors leave through longjmp to the setjmp in DecodeRows; warnings are not printed.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

struct PngReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

// All objects with destructors live in the caller, so the longjmp of a libpng error skips none.
DecodeStatus DecodeRows(png_structp png, png_infop info, RgbImage& image,
                        std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return DecodeStatus::kCorrupt;
  png_read_info(png, info);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colourType = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
  // Refuse an oversized image before libpng or we allocate anything for its rows.
  if (static_cast<std::int64_t>(width) * height > kMaxDecodedPixels) return DecodeStatus::kTooLarge;

  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  // 16-bit samples are scaled with rounding (v * 255 / 65535), not truncated to the high byte.
  if (bitDepth == 16) png_set_scale_16(png);
  png_set_strip_alpha(png);  // also the alpha that a tRNS chunk would add
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_channels(png, info) != 3 || png_get_bit_depth(png, info) != 8 ||
      png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 3) {
    return DecodeStatus::kUnsupported;
  }

  const DecodeStatus sized = PrepareRgbImage(width, height, image);
  if (sized != DecodeStatus::kOk) return sized;
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    rows[y] = image.pixels.data() + static_cast<std::size_t>(y) * width * 3;
  }
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return DecodeStatus::kOk;
}

}  // namespace

DecodeStatus DecodePng(const std::uint8_t* data, std::size_t size, RgbImage& image) {
  PngReadState state;
  state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (state.png == nullptr) return DecodeStatus::kUnsupported;
  state.info = png_create_info_struct(state.png);
  if (state.info == nullptr) return DecodeStatus::kUnsupported;
  MemoryStream stream{data, size, 0};
  png_set_read_fn(state.png, &stream, ReadFromMemory);
  std::vector<png_bytep> rows;
  return DecodeRows(state.png, state.info, image, rows);
}

}  // namespace zenora::detail
