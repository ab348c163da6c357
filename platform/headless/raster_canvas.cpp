#include "platform/headless/raster_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

RasterCanvas::RasterCanvas(int width, int height, Rgb background)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), background) {}

void RasterCanvas::SetPen(int width, Rgb colour) {
  penWidth_ = std::max(1, width);
  pen_ = colour;
}

void RasterCanvas::MoveTo(int x, int y) {
  curX_ = x;
  curY_ = y;
}

void RasterCanvas::Plot(int x, int y) {
  int half = (penWidth_ - 1) / 2;
  for (int dy = -half; dy < penWidth_ - half; ++dy)
    for (int dx = -half; dx < penWidth_ - half; ++dx) SetPixel(x + dx, y + dy, pen_);
}

void RasterCanvas::LineTo(int x, int y) {
  int x0 = curX_, y0 = curY_;
  int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  while (x0 != x || y0 != y) {
    Plot(x0, y0);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  curX_ = x;
  curY_ = y;
}

void RasterCanvas::FillWhiteRect(int left, int top, int right, int bottom) {
  for (int y = std::max(0, top); y < std::min(bottom, height_); ++y)
    for (int x = std::max(0, left); x < std::min(right, width_); ++x)
      pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = Rgb{255, 255, 255};
}

void RasterCanvas::SetPixel(int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
}

void RasterCanvas::Text(int x, int y, const std::string& latin1, int pointSize) {
  (void)pointSize;
  texts_.push_back({x, y, latin1});
}

Rgb RasterCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

}  // namespace platform
