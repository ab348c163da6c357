// A Canvas that writes what is drawn on it as SVG: the same calls a raster canvas takes, kept as
// vector primitives. Lines become lines of the pen's width through the pixel centres, white
// rectangles and pixel runs become rectangles, texts become SVG text in the picture font (the
// metrics the layout measured are those of that font), and areas become clipped groups.
#pragma once
#include <string>
#include <vector>

#include "platform/core/canvas.h"

namespace platform {

class SvgCanvas : public Canvas {
 public:
  SvgCanvas(int width, int height, Rgb background = {255, 255, 255});
  int Width() const override { return areas_.back().width; }
  int Height() const override { return areas_.back().height; }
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

  // The whole document, UTF-8, with every open area closed.
  std::string Document() const;

 private:
  void StrokeLine(int x0, int y0, int x1, int y1) override;
  void Rect(double x, double y, double w, double h, Rgb fill);
  struct Area {
    int width, height;
  };
  int width_, height_;
  std::vector<Area> areas_;
  std::string body_;
  int clips_ = 0;
  int penWidth_ = 1;
  Rgb pen_{0, 0, 0};
  Rgb textColour_{0, 0, 0};
  int curX_ = 0, curY_ = 0;
};

// Writes the document whole or not at all.
bool WriteSvg(const std::string& path, const SvgCanvas& canvas, std::string* error = nullptr);

}  // namespace platform
