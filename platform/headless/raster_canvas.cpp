#include "platform/headless/raster_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/core/line_raster.h"
#include "platform/headless/bitmap_font.h"

namespace platform {

RasterCanvas::RasterCanvas(int width, int height, Rgb background)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      viewWidth_(width_), viewHeight_(height_),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), background) {}

void RasterCanvas::SetTextDrawing(bool on, Rgb colour) {
  drawText_ = on;
  textColour_ = colour;
}

void RasterCanvas::SetViewport(int left, int top, int width, int height) {
  viewLeft_ = left;
  viewTop_ = top;
  viewWidth_ = std::max(0, width);
  viewHeight_ = std::max(0, height);
}

void RasterCanvas::ClearViewport() { SetViewport(0, 0, width_, height_); }

void RasterCanvas::SetPen(int width, Rgb colour) {
  penWidth_ = std::max(1, width);
  pen_ = colour;
}

void RasterCanvas::MoveTo(int x, int y) {
  curX_ = x;
  curY_ = y;
}

// Takes viewport coordinates.
void RasterCanvas::Fill(int left, int top, int right, int bottom, Rgb colour) {
  left = std::max(left, 0) + viewLeft_;
  top = std::max(top, 0) + viewTop_;
  right = std::min(right, viewWidth_ - 1) + viewLeft_;
  bottom = std::min(bottom, viewHeight_ - 1) + viewTop_;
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
  LineRuns(x0, y0, x1, y1, PenClip(viewWidth_, viewHeight_, penWidth_),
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
  if (x < 0 || y < 0 || x >= viewWidth_ || y >= viewHeight_) return;
  Fill(x, y, x, y, colour);
}

// Takes viewport coordinates, like every other drawing call.
void RasterCanvas::DrawRgbRow(int x, int y, const Rgb* pixels, int count) {
  if (y < 0 || y >= viewHeight_ || count <= 0) return;
  const long long rasterY = static_cast<long long>(y) + viewTop_;
  if (rasterY < 0 || rasterY >= height_) return;
  // Clip in 64 bits: x + count may pass INT_MAX.
  const long long first = std::max<long long>(x, 0);
  const long long last = std::min<long long>(static_cast<long long>(x) + count, viewWidth_);
  const long long rasterFirst = std::max<long long>(first + viewLeft_, 0);
  const long long rasterLast = std::min<long long>(last + viewLeft_, width_);
  if (rasterFirst >= rasterLast) return;
  std::copy(pixels + (rasterFirst - viewLeft_ - x), pixels + (rasterLast - viewLeft_ - x),
            pixels_.begin() + static_cast<std::ptrdiff_t>(rasterY * width_ + rasterFirst));
}

void RasterCanvas::Text(int x, int y, const std::string& latin1, int pointSize) {
  texts_.push_back({x, y, latin1});
  if (drawText_) DrawText(x, y, latin1, TextScale(pointSize));
}

void RasterCanvas::DrawText(int x, int y, const std::string& latin1, int scale) {
  int penX = x, penY = y;
  for (char ch : latin1) {
    if (ch == '\n') {
      penX = x;
      penY += kCellHeight * scale;
      continue;
    }
    if (ch == '\r') continue;
    const std::uint8_t* columns = GlyphColumns(static_cast<unsigned char>(ch));
    for (int col = 0; col < kGlyphWidth; ++col)
      for (int row = 0; row < kGlyphHeight; ++row)
        if (columns[col] & (1u << row))
          Fill(penX + col * scale, penY + row * scale, penX + (col + 1) * scale - 1, penY + (row + 1) * scale - 1,
               textColour_);
    penX += kCellWidth * scale;
  }
}

Rgb RasterCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

}  // namespace platform
