#include "platform/headless/raster_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/core/line_raster.h"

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

void RasterCanvas::Fill(int left, int top, int right, int bottom, Rgb colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_ - 1);
  bottom = std::min(bottom, height_ - 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
}

void RasterCanvas::StrokeLine(int x0, int y0, int x1, int y1) {
  const int low = PenLow(penWidth_), high = PenHigh(penWidth_);
  LineRuns(x0, y0, x1, y1, PenClip(width_, height_, penWidth_),
           [&](int l, int t, int r, int b) { Fill(l + low, t + low, r + high, b + high, pen_); });
}

void RasterCanvas::LineTo(int x, int y) {
  StrokeLine(curX_, curY_, x, y);
  curX_ = x;
  curY_ = y;
}

void RasterCanvas::FillWhiteRect(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  Fill(left, top, right - 1, bottom - 1, Rgb{255, 255, 255});
}

void RasterCanvas::SetPixel(int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
}

void RasterCanvas::DrawRgbRow(int x, int y, const Rgb* pixels, int count) {
  if (y < 0 || y >= height_ || count <= 0) return;
  // Clip in 64 bits: x + count may pass INT_MAX.
  const long long first = std::max<long long>(x, 0);
  const long long last = std::min<long long>(static_cast<long long>(x) + count, width_);
  if (first >= last) return;
  std::copy(pixels + (first - x), pixels + (last - x),
            pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(first)));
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
