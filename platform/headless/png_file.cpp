#include "platform/headless/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "platform/core/whole_file.h"

namespace platform {
namespace {

// libpng reports errors by a long jump back into the writer; nothing with a destructor may live
// between the setjmp and the calls that can fail.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
  bytes->append(reinterpret_cast<const char*>(data), length);
}
void NoFlush(png_structp) {}

// The picture encoded into `bytes`, which the checked writer then puts on the disk whole.
bool EncodeRows(std::string& bytes, int width, int height, const std::uint8_t* rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(rgb + static_cast<size_t>(y) * static_cast<size_t>(width) * 3));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string* error) {
  if (width <= 0 || height <= 0) return false;
  if (rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) return false;
  std::string bytes;
  if (!EncodeRows(bytes, width, height, rgb.data())) return false;
  return WriteWholeBinaryFile(path, bytes, error);
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
  return WritePng(path, width, height, rgb, nullptr);
}

bool WritePng(const std::string& path, const RasterCanvas& canvas) { return WritePng(path, canvas, nullptr); }

bool WritePng(const std::string& path, const RasterCanvas& canvas, std::string* error) {
  // The whole raster, whatever viewport is set.
  int width = 0, height = 0;
  canvas.RasterSize(width, height);
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgb p = canvas.Pixel(x, y);
      rgb.push_back(p.r);
      rgb.push_back(p.g);
      rgb.push_back(p.b);
    }
  return WritePng(path, width, height, rgb, error);
}

}  // namespace platform
