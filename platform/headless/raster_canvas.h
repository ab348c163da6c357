// A Canvas over an RGB raster, for tests and for images drawn without a toolkit.
#pragma once
#include <vector>

#include "platform/core/canvas.h"

namespace platform {

class RasterCanvas : public Canvas {
 public:
  RasterCanvas(int width, int height, Rgb background = {255, 255, 255});
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetPen(int width, Rgb colour) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;  // Bresenham, end point excluded
  void FillWhiteRect(int left, int top, int right, int bottom) override;
  void SetPixel(int x, int y, Rgb colour) override;
  void DrawRgbRow(int x, int y, const Rgb* pixels, int count) override;
  void Text(int x, int y, const std::string& latin1, int pointSize) override;  // records only

  Rgb Pixel(int x, int y) const;
  struct TextItem {
    int x, y;
    std::string text;
  };
  const std::vector<TextItem>& texts() const { return texts_; }

 private:
  // Paints the pixels left..right, top..bottom (inclusive), clipped to the raster.
  void Fill(int left, int top, int right, int bottom, Rgb colour);
  void StrokeLine(int x0, int y0, int x1, int y1) override;
  int width_, height_;
  std::vector<Rgb> pixels_;
  int penWidth_ = 1;
  Rgb pen_{0, 0, 0};
  int curX_ = 0, curY_ = 0;
  std::vector<TextItem> texts_;
};

}  // namespace platform
