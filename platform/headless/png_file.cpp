#include "platform/headless/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace platform {
namespace {

// libpng reports errors by a long jump back into the writer; nothing with a destructor may live
// between the setjmp and the calls that can fail.
bool WriteRows(std::FILE* file, int width, int height, const std::uint8_t* rgb) {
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
  png_init_io(png, file);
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

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
  if (width <= 0 || height <= 0) return false;
  if (rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = WriteRows(file, width, height, rgb.data());
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  std::remove(path.c_str());
  return false;
}

bool WritePng(const std::string& path, const RasterCanvas& canvas) {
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
  return WritePng(path, width, height, rgb);
}

}  // namespace platform
