// Drawing surface handed to paint handlers. Coordinates are pixels of the painted area, the
// Windows rules apply: a line excludes its end point, a rectangle excludes its right and bottom.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace platform {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetPen(int width, Rgb colour) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void FillWhiteRect(int left, int top, int right, int bottom) = 0;
  // A rectangle filled white and outlined with the current pen (the outline runs along the
  // rectangle's inner edge for a one-pixel pen); the current position stays where it was.
  void Rectangle(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right == left || bottom == top) return;
    FillWhiteRect(left, top, right, bottom);
    StrokeLine(left, top, right - 1, top);
    StrokeLine(right - 1, top, right - 1, bottom - 1);
    StrokeLine(right - 1, bottom - 1, left, bottom - 1);
    StrokeLine(left, bottom - 1, left, top);
  }
  virtual void SetPixel(int x, int y, Rgb colour) = 0;
  // Pixels (x, y) .. (x + count - 1, y), exactly as count SetPixel calls would paint them (those
  // off the surface are skipped). Images are drawn a row at a time through this: the canvases
  // override it with one clipped copy instead of a call per pixel.
  virtual void DrawRgbRow(int x, int y, const Rgb* pixels, int count) {
    for (int i = 0; i < count; ++i) SetPixel(x + i, y, pixels[i]);
  }
  virtual void Text(int x, int y, const std::string& latin1, int pointSize) = 0;  // face "Arial"

  // The colour of the texts drawn from now on (black until set).
  virtual void SetTextColour(Rgb colour) = 0;
  // The size of a one-line text in the face Text draws with: its advance width, and the height of
  // a line (ascent plus descent) at the point size.
  virtual int TextWidth(const std::string& latin1, int pointSize) const = 0;
  virtual int TextHeight(int pointSize) const = 0;

  // Confines drawing to the rectangle left..right - 1, top..bottom - 1 of the current area, whose
  // top left corner becomes (0, 0) and whose size Width() and Height() report, until the matching
  // LeaveArea. Areas nest; each lies within the one around it (nothing spills past either).
  virtual void EnterArea(int left, int top, int right, int bottom) = 0;
  virtual void LeaveArea() = 0;

 protected:
  // A line with the current pen from (x0, y0) up to, not including, (x1, y1); the current
  // position does not move.
  virtual void StrokeLine(int x0, int y0, int x1, int y1) = 0;
};

}  // namespace platform
