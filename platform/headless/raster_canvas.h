// A Canvas over an RGB raster, for tests and for images drawn without a toolkit.
//
// Texts are recorded; with SetTextDrawing they are also drawn in the built-in bitmap font, and
// with SetFont in the picture font (anti-aliased over what lies beneath).
// A viewport turns a part of the raster into the canvas (a framed control of a dialog painted
// into a picture of the whole dialog): drawing coordinates start at its top left corner, and
// nothing is drawn outside it. Pixel() always reads the whole raster.
#pragma once
#include <vector>

#include "platform/core/canvas.h"
#include "platform/headless/picture_font.h"

namespace platform {

class RasterCanvas : public Canvas {
 public:
  RasterCanvas(int width, int height, Rgb background = {255, 255, 255});
  int Width() const override { return viewWidth_; }
  int Height() const override { return viewHeight_; }
  void SetPen(int width, Rgb colour) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;  // Bresenham, end point excluded
  void FillWhiteRect(int left, int top, int right, int bottom) override;
  void SetPixel(int x, int y, Rgb colour) override;
  void DrawRgbRow(int x, int y, const Rgb* pixels, int count) override;
  // Records the text; draws it too when text drawing is on ((x, y) is its top left corner).
  void Text(int x, int y, const std::string& latin1, int pointSize) override;

  void SetTextColour(Rgb colour) override { textColour_ = colour; }
  int TextWidth(const std::string& latin1, int pointSize) const override;
  int TextHeight(int pointSize) const override;
  void EnterArea(int left, int top, int right, int bottom) override;
  void LeaveArea() override;

  void SetTextDrawing(bool on, Rgb colour = {0, 0, 0});
  // Texts drawn in this face from now on (none: the bitmap font, when text drawing is on).
  void SetFont(const PictureFont* font) { font_ = font; }
  void SetViewport(int left, int top, int width, int height);
  void ClearViewport();

  Rgb Pixel(int x, int y) const;
  void RasterSize(int& width, int& height) const {
    width = width_;
    height = height_;
  }
  struct TextItem {
    int x, y;
    std::string text;
  };
  const std::vector<TextItem>& texts() const { return texts_; }

 private:
  // Paints the pixels left..right, top..bottom (inclusive), clipped to the raster.
  void Fill(int left, int top, int right, int bottom, Rgb colour);
  void Blend(int x, int y, int alpha);  // the text colour over pixel (x, y) of the area
  struct Area {
    int left, top, width, height;    // origin and size in raster pixels
    int clipLeft, clipTop, clipRight, clipBottom;  // raster pixels, inclusive
  };
  Area AreaNow() const;
  void SetArea(const Area& area);
  void StrokeLine(int x0, int y0, int x1, int y1) override;
  void DrawText(int x, int y, const std::string& latin1, int scale);
  int width_, height_;
  int viewLeft_ = 0, viewTop_ = 0, viewWidth_, viewHeight_;
  int clipLeft_ = 0, clipTop_ = 0, clipRight_ = -1, clipBottom_ = -1;
  std::vector<Area> areas_;  // the areas around the current one
  const PictureFont* font_ = nullptr;
  bool drawText_ = false;
  Rgb textColour_{0, 0, 0};
  std::vector<Rgb> pixels_;
  int penWidth_ = 1;
  Rgb pen_{0, 0, 0};
  int curX_ = 0, curY_ = 0;
  std::vector<TextItem> texts_;
};

}  // namespace platform
