/*
 * Draws into an image that holds only region_ of a larger surface. Coordinates go from the current
 * area to surface pixels by adding current_'s corner, are clipped to clip_, and reach the image by
 * subtracting region_'s corner. Ensure() creates the image at the first call that gets past the
 * clip tests, and from then on bits_ and stride_ give direct access to its pixels. EnterArea and
 * LeaveArea save and restore the area and its clip as a pair.
 */
#include "platform/qt/image_canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "platform/core/line_raster.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {
namespace {
QRgb ToQRgb(Rgb c) { return qRgb(c.r, c.g, c.b); }
// Measuring and drawing both take their font from here, so text comes out at the size that was
// reported. Qt accepts only positive point sizes, so others become 8.
QFont TextFont(int pointSize) {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(pointSize > 0 ? pointSize : 8);
  return font;
}
}  // namespace

int ImageCanvas::TextWidth(const std::string& latin1, int pointSize) const {
  return QFontMetrics(TextFont(pointSize)).horizontalAdvance(ToQString(latin1));
}

int ImageCanvas::TextHeight(int pointSize) const { return QFontMetrics(TextFont(pointSize)).height(); }

// The clip starts as the region cut to the surface and is only ever narrowed from there, so a
// pixel inside clip_ is also inside the image.
ImageCanvas::ImageCanvas(QSize area, QRect region, QColor background)
    : area_(area), region_(region.intersected(QRect(QPoint(0, 0), area))), current_(QPoint(0, 0), area),
      clip_(region_), background_(background) {}

void ImageCanvas::EnterArea(int left, int top, int right, int bottom) {
  areas_.push_back({current_, clip_});
  // The area keeps its full size even where it is clipped: 10 to 60 in a region 40 wide reports a
  // width of 50, while the clip covers only 10 to 39.
  current_ = QRect(current_.left() + left, current_.top() + top, std::max(0, right - left), std::max(0, bottom - top));
  clip_ = clip_.intersected(current_);
}

void ImageCanvas::LeaveArea() {
  if (areas_.empty()) return;
  current_ = areas_.back().current;
  clip_ = areas_.back().clip;
  areas_.pop_back();
}

void ImageCanvas::Ensure() {
  // An empty region leaves bits_ null. Callers test the clip first, and that is empty too in this
  // case.
  if (!image_.isNull() || region_.isEmpty()) return;
  image_ = QImage(region_.size(), QImage::Format_RGB32);
  image_.fill(background_);
  bits_ = reinterpret_cast<QRgb*>(image_.bits());
  // Counted in pixels rather than bytes, since bits_ points to whole pixels.
  stride_ = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
}

void ImageCanvas::ResetState() {
  // Only the pen and the current position are reset; the text colour, the entered areas and the
  // image stay.
  penWidth_ = 1;
  pen_ = qRgb(0, 0, 0);
  curX_ = curY_ = 0;
}

void ImageCanvas::Fill(int left, int top, int right, int bottom, QRgb colour) {
  if (clip_.isEmpty()) return;
  // QRect's right and bottom are inclusive, like the arguments. In an area at 10 with a clip of 10
  // to 39, columns 25 to 35 become 35 to 45 and are cut to 35 to 39.
  left = static_cast<int>(std::max<long long>(static_cast<long long>(left) + current_.left(), clip_.left()));
  top = static_cast<int>(std::max<long long>(static_cast<long long>(top) + current_.top(), clip_.top()));
  right = static_cast<int>(std::min<long long>(static_cast<long long>(right) + current_.left(), clip_.right()));
  bottom = static_cast<int>(std::min<long long>(static_cast<long long>(bottom) + current_.top(), clip_.bottom()));
  if (left > right || top > bottom) return;
  Ensure();
  const int ox = region_.left(), oy = region_.top();
  for (int y = top; y <= bottom; ++y) {
    QRgb* row = bits_ + static_cast<qsizetype>(y - oy) * stride_;
    // The end of std::fill is exclusive, hence the extra one.
    std::fill(row + (left - ox), row + (right - ox) + 1, colour);
  }
}

void ImageCanvas::SetPen(int width, Rgb colour) {
  penWidth_ = std::max(1, width);
  pen_ = ToQRgb(colour);
}

void ImageCanvas::MoveTo(int x, int y) {
  curX_ = x;
  curY_ = y;
}

void ImageCanvas::StrokeLine(int x0, int y0, int x1, int y1) {
  const int low = PenLow(penWidth_), high = PenHigh(penWidth_);
  // Each run of the line is widened by the pen's reach on both sides and clipped in Fill. The
  // current position is left alone here; LineTo moves it.
  LineRuns(x0, y0, x1, y1, PenClip(current_.width(), current_.height(), penWidth_),
           [&](int l, int t, int r, int b) { Fill(l + low, t + low, r + high, b + high, pen_); });
}

void ImageCanvas::LineTo(int x, int y) {
  StrokeLine(curX_, curY_, x, y);
  curX_ = x;
  curY_ = y;
}

void ImageCanvas::FillWhiteRect(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  Fill(left, top, right - 1, bottom - 1, qRgb(255, 255, 255));
}

void ImageCanvas::SetPixel(int x, int y, Rgb colour) {
  x += current_.left();
  y += current_.top();
  if (!clip_.contains(x, y)) return;
  Ensure();
  bits_[static_cast<qsizetype>(y - region_.top()) * stride_ + (x - region_.left())] = ToQRgb(colour);
}

void ImageCanvas::DrawRgbRow(int x, int y, const Rgb* pixels, int count) {
  x += current_.left();
  y += current_.top();
  if (count <= 0 || y < clip_.top() || y > clip_.bottom()) return;
  const long long first = std::max<long long>(x, clip_.left());
  // With x = -3, count 10 and a clip of 0 to 39, columns 0 to 6 are drawn, starting with
  // pixels[3].
  const long long last = std::min<long long>(static_cast<long long>(x) + count - 1, clip_.right());
  if (first > last) return;
  Ensure();
  QRgb* row = bits_ + static_cast<qsizetype>(y - region_.top()) * stride_;
  const int ox = region_.left();
  for (long long i = first; i <= last; ++i) row[i - ox] = ToQRgb(pixels[i - x]);
}

void ImageCanvas::Text(int x, int y, const std::string& latin1, int pointSize) {
  // Left-top aligned at (x, y) in black on a transparent background; the face falls back to the
  // system's metric equivalent of Arial where Arial itself is missing.
  if (clip_.isEmpty()) return;
  Ensure();
  {
    // The inner block ends the painter before the image's bits are asked for again.
    QPainter painter(&image_);
    painter.setFont(TextFont(pointSize));
    painter.setPen(QColor(textColour_.r, textColour_.g, textColour_.b));
    // After this shift the painter takes surface coordinates, so the clip rectangle and the text
    // position must follow it. drawText wants the baseline, so the ascent is added to the top.
    painter.translate(-region_.topLeft());
    painter.setClipRect(clip_);
    painter.drawText(QPoint(x + current_.left(), y + current_.top() + painter.fontMetrics().ascent()), ToQString(latin1));
  }
  // Painting may detach an image whose data is shared with a copy, which would leave the old
  // pointer aimed at the wrong pixels.
  bits_ = reinterpret_cast<QRgb*>(image_.bits());
}

}  // namespace platform::qt
