// The canvas handed to paint handlers on Qt. It draws into an image by the Windows pixel rules
// (lines exclude their end point, rectangles their right and bottom edges), with the same line
// rasteriser as the headless RasterCanvas, and the widget then shows the image. QPainter's own
// rules differ (its lines include the end point, its outlined rectangles cover one more pixel),
// so QPainter is used only for text.
#pragma once
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

#include "platform/core/canvas.h"

namespace platform::qt {

class ImageCanvas : public platform::Canvas {
 public:
  // A surface of `area` pixels of which `region` is painted now (the rest is clipped away). The
  // image is made, filled with `background`, on the first drawing call only.
  ImageCanvas(QSize area, QRect region, QColor background);

  int Width() const override { return current_.width(); }
  int Height() const override { return current_.height(); }
  void SetPen(int width, Rgb colour) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void FillWhiteRect(int left, int top, int right, int bottom) override;
  void SetPixel(int x, int y, Rgb colour) override;
  void DrawRgbRow(int x, int y, const Rgb* pixels, int count) override;
  void Text(int x, int y, const std::string& latin1, int pointSize) override;
  void SetTextColour(Rgb colour) override { textColour_ = colour; }
  int TextWidth(const std::string& latin1, int pointSize) const override;
  int TextHeight(int pointSize) const override;
  void EnterArea(int left, int top, int right, int bottom) override;
  void LeaveArea() override;

  // A fresh drawing state, as a new device context: a black one-pixel pen at (0, 0).
  void ResetState();
  bool Painted() const { return !image_.isNull(); }
  const QImage& image() const { return image_; }
  QRect region() const { return region_; }

 private:
  void Ensure();
  // Paints area pixels left..right, top..bottom (inclusive), clipped to the region.
  void Fill(int left, int top, int right, int bottom, QRgb colour);
  void StrokeLine(int x0, int y0, int x1, int y1) override;

  // Area coordinates (x, y) are surface pixels (x + current_.left(), y + current_.top()); drawing
  // stays inside clip_ (surface pixels) and the region.
  struct AreaState {
    QRect current, clip;
  };
  QSize area_;
  QRect region_;
  QRect current_;
  QRect clip_;
  std::vector<AreaState> areas_;
  Rgb textColour_{0, 0, 0};
  QColor background_;
  QImage image_;
  QRgb* bits_ = nullptr;
  qsizetype stride_ = 0;  // pixels per image row
  int penWidth_ = 1;
  QRgb pen_ = qRgb(0, 0, 0);
  int curX_ = 0, curY_ = 0;
};

}  // namespace platform::qt
