#include "platform/qt/image_canvas.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "platform/core/line_raster.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {
namespace {
QRgb ToQRgb(Rgb c) { return qRgb(c.r, c.g, c.b); }
}  // namespace

ImageCanvas::ImageCanvas(QSize area, QRect region, QColor background)
    : area_(area), region_(region.intersected(QRect(QPoint(0, 0), area))), background_(background) {}

void ImageCanvas::Ensure() {
  if (!image_.isNull() || region_.isEmpty()) return;
  image_ = QImage(region_.size(), QImage::Format_RGB32);
  image_.fill(background_);
  bits_ = reinterpret_cast<QRgb*>(image_.bits());
  stride_ = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
}

void ImageCanvas::ResetState() {
  penWidth_ = 1;
  pen_ = qRgb(0, 0, 0);
  curX_ = curY_ = 0;
}

void ImageCanvas::Fill(int left, int top, int right, int bottom, QRgb colour) {
  left = std::max(left, region_.left());
  top = std::max(top, region_.top());
  right = std::min(right, region_.right());
  bottom = std::min(bottom, region_.bottom());
  if (left > right || top > bottom) return;
  Ensure();
  const int ox = region_.left(), oy = region_.top();
  for (int y = top; y <= bottom; ++y) {
    QRgb* row = bits_ + static_cast<qsizetype>(y - oy) * stride_;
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
  LineRuns(x0, y0, x1, y1, PenClip(area_.width(), area_.height(), penWidth_),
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
  if (!region_.contains(x, y)) return;
  Ensure();
  bits_[static_cast<qsizetype>(y - region_.top()) * stride_ + (x - region_.left())] = ToQRgb(colour);
}

void ImageCanvas::DrawRgbRow(int x, int y, const Rgb* pixels, int count) {
  if (count <= 0 || y < region_.top() || y > region_.bottom()) return;
  const long long first = std::max<long long>(x, region_.left());
  const long long last = std::min<long long>(static_cast<long long>(x) + count - 1, region_.right());
  if (first > last) return;
  Ensure();
  QRgb* row = bits_ + static_cast<qsizetype>(y - region_.top()) * stride_;
  const int ox = region_.left();
  for (long long i = first; i <= last; ++i) row[i - ox] = ToQRgb(pixels[i - x]);
}

void ImageCanvas::Text(int x, int y, const std::string& latin1, int pointSize) {
  // Left-top aligned at (x, y) in black on a transparent background; the face falls back to the
  // system's metric equivalent of Arial where Arial itself is missing.
  if (region_.isEmpty()) return;
  Ensure();
  {
    QPainter painter(&image_);
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0));
    painter.translate(-region_.topLeft());
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), ToQString(latin1));
  }
  bits_ = reinterpret_cast<QRgb*>(image_.bits());
}

}  // namespace platform::qt
