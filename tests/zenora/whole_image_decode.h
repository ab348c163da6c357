// The whole-image decoders, kept for the tests, the benchmarks and nothing else: a photograph
// decoded at once into red-green-blue pixels, by a second road through the libraries (TurboJPEG's
// whole-image decompression; libpng reading the file from memory, all rows at once). The
// program decodes JPEG and PNG row by row into its working and red images
// (zenora/image/image_decode_channels.h); the tests check that road against this one byte for
// byte and status for status, and the benchmarks measure it against this one. BMP and Targa
// are decoded whole by the program itself, so they come from its own decoders here.
#pragma once
#include <png.h>
#include <turbojpeg.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "zenora/image/image_decode.h"
#include "zenora/image/image_decode_formats.h"

namespace zenora::reference {
namespace whole_detail {

// The accurate integer IDCT and smooth chroma upsampling, as the reference libjpeg settings; any
// warning refuses the file; the scan limit guards against progressive files built to take
// unbounded time.
inline constexpr int kJpegFlags = TJFLAG_ACCURATEDCT | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

inline DecodeStatus DecodeJpeg(const std::vector<std::uint8_t>& bytes, RgbImage& image) {
  tjhandle handle = tjInitDecompress();
  if (handle == nullptr) return DecodeStatus::kUnsupported;
  int width = 0, height = 0, subsampling = 0, colourSpace = 0;
  const auto length = static_cast<unsigned long>(bytes.size());
  DecodeStatus status = DecodeStatus::kOk;
  if (tjDecompressHeader3(handle, bytes.data(), length, &width, &height, &subsampling, &colourSpace) != 0) {
    status = DecodeStatus::kCorrupt;
  } else if (colourSpace == TJCS_CMYK || colourSpace == TJCS_YCCK) {
    status = DecodeStatus::kUnsupported;  // no conversion from CMYK or YCCK to RGB
  } else {
    status = detail::PrepareRgbImage(width, height, image);
  }
  if (status == DecodeStatus::kOk &&
      tjDecompress2(handle, bytes.data(), length, image.pixels.data(), width, width * 3, height, TJPF_RGB,
                    kJpegFlags) != 0) {
    status = DecodeStatus::kCorrupt;
  }
  tjDestroy(handle);
  return status;
}

struct MemoryStream {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position;
};

inline void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* stream = static_cast<MemoryStream*>(png_get_io_ptr(png));
  if (count > stream->size - stream->position) png_error(png, "truncated file");
  std::memcpy(out, stream->data + stream->position, count);
  stream->position += count;
}
inline void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
inline void OnPngWarning(png_structp, png_const_charp) {}

// Every colour type and bit depth to 8-bit RGB, alpha dropped, 16-bit samples scaled with
// rounding; the size limit checked before any row is allocated. The objects with destructors
// live in the caller, so the longjmp of a libpng error skips none.
inline DecodeStatus ReadPng(png_structp png, png_infop info, RgbImage& image, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return DecodeStatus::kCorrupt;
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
  if (static_cast<std::int64_t>(width) * height > kMaxDecodedPixels) return DecodeStatus::kTooLarge;
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (bitDepth == 16) png_set_scale_16(png);
  png_set_strip_alpha(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_channels(png, info) != 3 || png_get_bit_depth(png, info) != 8 ||
      png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 3) {
    return DecodeStatus::kUnsupported;
  }
  const DecodeStatus sized = detail::PrepareRgbImage(width, height, image);
  if (sized != DecodeStatus::kOk) return sized;
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.pixels.data() + static_cast<std::size_t>(y) * width * 3;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return DecodeStatus::kOk;
}

inline DecodeStatus DecodePng(const std::vector<std::uint8_t>& bytes, RgbImage& image) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  DecodeStatus status = DecodeStatus::kUnsupported;
  if (info != nullptr) {
    MemoryStream stream{bytes.data(), bytes.size(), 0};
    png_set_read_fn(png, &stream, ReadFromMemory);
    std::vector<png_bytep> rows;
    status = ReadPng(png, info, image, rows);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return status;
}

}  // namespace whole_detail

// Decodes `path` whole, choosing the decoder from the file's first bytes, with the formats and
// refusals of the program's decoder (DecodeImageChannels). The buffer of `image` is reused when
// it is large enough; on failure `image` is left empty.
inline DecodeStatus DecodeImageFile(const std::string& path, RgbImage& image) {
  std::vector<std::uint8_t> bytes;
  detail::ImageFile file;
  DecodeStatus status = file.Open(path);
  if (status == DecodeStatus::kOk) status = file.ReadAll(bytes);
  if (status == DecodeStatus::kOk) {
    switch (detail::ImageFile::KindOf(bytes.data(), bytes.size())) {
      case detail::ImageKind::kJpeg: status = whole_detail::DecodeJpeg(bytes, image); break;
      case detail::ImageKind::kPng: status = whole_detail::DecodePng(bytes, image); break;
      case detail::ImageKind::kOther: status = detail::DecodeBmpOrTargaFile(bytes, image); break;
    }
  }
  if (status != DecodeStatus::kOk) {
    image.width = 0;
    image.height = 0;
    image.pixels.clear();  // keeps the capacity for the next image
  }
  return status;
}

}  // namespace zenora::reference
