// Encoders for the synthetic photographs: JPEG (TurboJPEG), PNG (libpng) and headerless raw.
#pragma once
#include <png.h>
#include <turbojpeg.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/whole_file.h"

namespace hemiphoto {

struct JpegOptions {
  int quality = 90;
  bool subsample420 = true;  // else 4:4:4
};

// Written whole through the programs' own writer, so a full disk leaves no cut photo behind.
inline bool WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
  return platform::WriteWholeBinaryFile(path, bytes, nullptr);
}

// Encodes 3-byte RGB pixels, top row first, into `jpeg`.
inline bool EncodeJpeg(const std::uint8_t* rgb, int width, int height, const JpegOptions& options,
                       std::vector<std::uint8_t>& jpeg) {
  tjhandle handle = tjInitCompress();
  if (handle == nullptr) return false;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int status = tjCompress2(handle, rgb, width, width * 3, height, TJPF_RGB, &buffer, &size,
                                 options.subsample420 ? TJSAMP_420 : TJSAMP_444, options.quality,
                                 TJFLAG_ACCURATEDCT);
  if (status == 0) jpeg.assign(buffer, buffer + size);
  tjFree(buffer);
  tjDestroy(handle);
  return status == 0;
}

inline bool WriteJpeg(const std::string& path, const std::uint8_t* rgb, int width, int height,
                      const JpegOptions& options) {
  std::vector<std::uint8_t> jpeg;
  return EncodeJpeg(rgb, width, height, options, jpeg) &&
         WriteBytes(path, jpeg.data(), jpeg.size());
}

namespace detail {

inline void AppendPngBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}
inline void FlushNothing(png_structp) {}

// Every libpng object lives in WritePng; this frame only holds plain values across setjmp.
inline bool WritePngRows(png_structp png, png_infop info, std::vector<std::uint8_t>* encoded,
                         const std::uint8_t* rgb, int width, int height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, encoded, AppendPngBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, rgb + static_cast<std::size_t>(y) * width * 3);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace detail

inline bool WritePng(const std::string& path, const std::uint8_t* rgb, int width, int height) {
  std::vector<std::uint8_t> encoded;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const bool made = info != nullptr && detail::WritePngRows(png, info, &encoded, rgb, width, height);
  png_destroy_write_struct(&png, &info);
  return made && WriteBytes(path, encoded.data(), encoded.size());
}

// Raw files hold one grey byte per pixel: the blue channel, the analyser's default channel.
inline bool WriteRawBlue(const std::string& path, const std::uint8_t* rgb, int width, int height) {
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = rgb[i * 3 + 2];
  return WriteBytes(path, grey.data(), grey.size());
}

}  // namespace hemiphoto
