/*
 * Draws lines, rectangles, pixel rows and text into an in-memory RGB raster. Callers use
 * coordinates relative to the current area; each call adds the area's origin and limits the result
 * to the clip rectangle, which is kept in raster coordinates with inclusive edges. SetViewport
 * sets the area outright, while EnterArea and LeaveArea nest smaller ones on a stack. Lines,
 * rectangles and bitmap glyphs all end in Fill, whereas pixel rows and anti-aliased glyphs do
 * their own clipping.
 */
#include "platform/headless/raster_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/core/line_raster.h"
#include "platform/headless/bitmap_font.h"

namespace platform {

// Negative sizes become 0. Since the clip edges are inclusive, a width of 100 gives clipRight_ 99
// and a width of 0 gives -1, an empty clip.
RasterCanvas::RasterCanvas(int width, int height, Rgb background)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      viewWidth_(width_), viewHeight_(height_),
      clipRight_(width_ - 1), clipBottom_(height_ - 1),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), background) {}

void RasterCanvas::SetTextDrawing(bool on, Rgb colour) {
  drawText_ = on;
  textColour_ = colour;
}

// Drops any entered areas, so a LeaveArea still to come does nothing. The view keeps its full size
// when it overhangs the raster: left 90 and width 20 on a 100-pixel raster leave viewWidth_ 20 but
// clipRight_ 99.
void RasterCanvas::SetViewport(int left, int top, int width, int height) {
  areas_.clear();
  viewLeft_ = left;
  viewTop_ = top;
  viewWidth_ = std::max(0, width);
  viewHeight_ = std::max(0, height);
  clipLeft_ = std::max(0, left);
  clipTop_ = std::max(0, top);
  clipRight_ = std::min(width_ - 1, left + viewWidth_ - 1);
  clipBottom_ = std::min(height_ - 1, top + viewHeight_ - 1);
}

RasterCanvas::Area RasterCanvas::AreaNow() const {
  return {viewLeft_, viewTop_, viewWidth_, viewHeight_, clipLeft_, clipTop_, clipRight_, clipBottom_};
}

void RasterCanvas::SetArea(const Area& a) {
  viewLeft_ = a.left;
  viewTop_ = a.top;
  viewWidth_ = a.width;
  viewHeight_ = a.height;
  clipLeft_ = a.clipLeft;
  clipTop_ = a.clipTop;
  clipRight_ = a.clipRight;
  clipBottom_ = a.clipBottom;
}

// Takes edges relative to the current area, with right and bottom exclusive. Inside an area
// starting at 10, left 5 and right 25 give an inner area at 15, 20 wide, ending at pixel 34. The
// clip is intersected with the outer one, so nested areas can only narrow it.
void RasterCanvas::EnterArea(int left, int top, int right, int bottom) {
  const Area outer = AreaNow();
  areas_.push_back(outer);
  Area inner{outer.left + left, outer.top + top, std::max(0, right - left), std::max(0, bottom - top), 0, 0, 0, 0};
  inner.clipLeft = std::max(outer.clipLeft, inner.left);
  inner.clipTop = std::max(outer.clipTop, inner.top);
  inner.clipRight = std::min(outer.clipRight, inner.left + inner.width - 1);
  inner.clipBottom = std::min(outer.clipBottom, inner.top + inner.height - 1);
  SetArea(inner);
}

void RasterCanvas::LeaveArea() {
  if (areas_.empty()) return;
  SetArea(areas_.back());
  areas_.pop_back();
}

int RasterCanvas::TextWidth(const std::string& latin1, int pointSize) const {
  // Measures with the same font that Text draws with; the two choices have to stay in step or
  // layouts will not fit their texts.
  if (font_) return font_->TextWidth(latin1, FontPixelSize(pointSize));
  return platform::TextWidth(latin1, TextScale(pointSize));
}

int RasterCanvas::TextHeight(int pointSize) const {
  if (font_) return font_->LineHeight(FontPixelSize(pointSize));
  return kCellHeight * TextScale(pointSize);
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

// Takes area coordinates; paints only within the clip.
void RasterCanvas::Fill(int left, int top, int right, int bottom, Rgb colour) {
  // The sum is made in 64 bits because adding the view origin to an extreme coordinate could
  // overflow int. A rectangle wholly outside the clip ends up with its edges crossed, and the
  // loops then do nothing.
  left = static_cast<int>(std::max<long long>(static_cast<long long>(left) + viewLeft_, clipLeft_));
  top = static_cast<int>(std::max<long long>(static_cast<long long>(top) + viewTop_, clipTop_));
  right = static_cast<int>(std::min<long long>(static_cast<long long>(right) + viewLeft_, clipRight_));
  bottom = static_cast<int>(std::min<long long>(static_cast<long long>(bottom) + viewTop_, clipBottom_));
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
}

void RasterCanvas::StrokeLine(int x0, int y0, int x1, int y1) {
  const int low = PenLow(penWidth_), high = PenHigh(penWidth_);
  // Each run of the line is a rectangle, widened here by the pen's offsets on both sides and
  // clipped again by Fill.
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
  // Right and bottom are exclusive here but inclusive in Fill: left 10 and right 20 paint columns
  // 10 to 19.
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
  if (rasterY < clipTop_ || rasterY > clipBottom_) return;
  // Clip in 64 bits: x + count may pass INT_MAX.
  const long long first = std::max<long long>(x, 0);
  // The end is exclusive from here on, hence the + 1 on the inclusive clipRight_ below.
  const long long last = std::min<long long>(static_cast<long long>(x) + count, viewWidth_);
  const long long rasterFirst = std::max<long long>(first + viewLeft_, clipLeft_);
  const long long rasterLast = std::min<long long>(last + viewLeft_, static_cast<long long>(clipRight_) + 1);
  if (rasterFirst >= rasterLast) return;
  // Maps raster columns back to source indices. With x = -3, count 10 and an unclipped view 5 wide
  // at raster column 20, columns 20 to 24 take source pixels 3 to 7.
  std::copy(pixels + (rasterFirst - viewLeft_ - x), pixels + (rasterLast - viewLeft_ - x),
            pixels_.begin() + static_cast<std::ptrdiff_t>(rasterY * width_ + rasterFirst));
}

void RasterCanvas::Text(int x, int y, const std::string& latin1, int pointSize) {
  // Kept even when nothing is drawn, so the texts of a picture can be read back; the position is
  // relative to the current area.
  texts_.push_back({x, y, latin1});
  if (font_) font_->Rasterise(latin1, x, y, FontPixelSize(pointSize), [&](int px, int py, int alpha) { Blend(px, py, alpha); });
  else if (drawText_) DrawText(x, y, latin1, TextScale(pointSize));
}

void RasterCanvas::Blend(int x, int y, int alpha) {
  const long long rx = static_cast<long long>(x) + viewLeft_, ry = static_cast<long long>(y) + viewTop_;
  if (rx < clipLeft_ || rx > clipRight_ || ry < clipTop_ || ry > clipBottom_) return;
  Rgb& p = pixels_[static_cast<size_t>(ry) * static_cast<size_t>(width_) + static_cast<size_t>(rx)];
  auto mix = [alpha](std::uint8_t under, std::uint8_t over) {
    // Adding 127 rounds to the nearest value. Black over white at alpha 128 gives (255 * 127 +
    // 127) / 255 = 127, and alpha 255 gives exactly the text colour.
    return static_cast<std::uint8_t>((under * (255 - alpha) + over * alpha + 127) / 255);
  };
  p = {mix(p.r, textColour_.r), mix(p.g, textColour_.g), mix(p.b, textColour_.b)};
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

// Takes raster coordinates and ignores viewport and clip, so the whole picture can be read while
// an area is set. Outside the raster it returns a default Rgb.
Rgb RasterCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

}  // namespace platform
