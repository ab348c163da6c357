// PNG through libpng: every colour type and bit depth becomes 8-bit RGB, alpha is dropped; row by
// row into the working image and the saturation mask (an interlaced image whole first).
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "zenora/image/image_decode_formats.h"

namespace zenora::detail {
namespace {

// Errors leave through longjmp to the setjmp in DecodeBandRows; warnings are not printed.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

struct PngReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

// Reads the header and sets the transforms that turn every colour type and bit depth into 8-bit
// RGB; refuses an oversized image before libpng or we allocate anything for its rows.
DecodeStatus SetRgbTransforms(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
  png_read_info(png, info);
  int bitDepth = 0;
  int colourType = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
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
  return DecodeStatus::kOk;
}

// The whole image into `image`, all passes of an interlaced one included.
DecodeStatus ReadWholeImage(png_structp png, png_uint_32 width, png_uint_32 height, RgbImage& image,
                            std::vector<png_bytep>& rows) {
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

// Row by row into the target; an interlaced image whole into `whole`, then reduced. All objects
// with destructors live in the callers, so the longjmp of a libpng error skips none.
DecodeStatus DecodeBandRows(png_structp png, png_infop info, ChannelTarget& target,
                            std::vector<std::uint8_t>& row, RgbImage& whole,
                            std::vector<png_bytep>& wholeRows) {
  if (setjmp(png_jmpbuf(png))) return DecodeStatus::kCorrupt;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  const DecodeStatus transforms = SetRgbTransforms(png, info, width, height);
  if (transforms != DecodeStatus::kOk) return transforms;
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    const DecodeStatus read = ReadWholeImage(png, width, height, whole, wholeRows);
    if (read != DecodeStatus::kOk) return read;
    const DecodeStatus sized = target.Prepare(width, height);
    if (sized != DecodeStatus::kOk) return sized;
    ReduceRgbPixels(whole.pixels.data(), static_cast<std::size_t>(width) * height, target.channels,
                    target.workImage.data(), target.SaturatedRow(0));
    return DecodeStatus::kOk;
  }
  // Every row is read (the compressed stream runs through them all); only those of the region
  // chosen are reduced, and only its columns.
  const auto imageWidth = static_cast<int>(width);
  const auto imageHeight = static_cast<int>(height);
  const DecodeStatus checked = ChannelTarget::CheckSize(imageWidth, imageHeight);
  if (checked != DecodeStatus::kOk) return checked;
  const ImageRegion box = target.ChosenRegion(imageWidth, imageHeight);
  const DecodeStatus sized = target.Prepare(box.width, box.height);
  if (sized != DecodeStatus::kOk) return sized;
  target.held = box;
  target.imageWidth = imageWidth;
  target.imageHeight = imageHeight;
  row.resize(static_cast<std::size_t>(width) * 3);
  const std::size_t skipBytes = static_cast<std::size_t>(box.left) * 3;
  for (int y = 0; y < imageHeight; ++y) {
    png_read_row(png, row.data(), nullptr);
    if (y < box.top || y >= box.top + box.height) continue;
    ReduceRgbPixels(row.data() + skipBytes, static_cast<std::size_t>(box.width), target.channels,
                    target.WorkRow(y - box.top), target.SaturatedRow(y - box.top));
  }
  png_read_end(png, nullptr);
  return DecodeStatus::kOk;
}

bool CreateReadState(PngReadState& state) {
  state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (state.png == nullptr) return false;
  state.info = png_create_info_struct(state.png);
  return state.info != nullptr;
}

// Reads from the open file: a short read is an error.
void ReadFromFile(png_structp png, png_bytep out, png_size_t count) {
  auto* file = static_cast<std::FILE*>(png_get_io_ptr(png));
  if (std::fread(out, 1, count, file) != count) png_error(png, "truncated file");
}

}  // namespace

DecodeStatus DecodePngRows(std::FILE* file, ChannelTarget& target, std::vector<std::uint8_t>& rows,
                           RgbImage& whole) {
  PngReadState state;
  if (!CreateReadState(state)) return DecodeStatus::kUnsupported;
  png_set_read_fn(state.png, file, ReadFromFile);
  std::vector<png_bytep> wholeRows;
  return DecodeBandRows(state.png, state.info, target, rows, whole, wholeRows);
}

}  // namespace zenora::detail
