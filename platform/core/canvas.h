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
  // This default leaves the current position at (left, top); the platform canvases keep it.
  virtual void Rectangle(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right == left || bottom == top) return;
    FillWhiteRect(left, top, right, bottom);
    MoveTo(left, top);
    LineTo(right - 1, top);
    LineTo(right - 1, bottom - 1);
    LineTo(left, bottom - 1);
    LineTo(left, top);
  }
  virtual void SetPixel(int x, int y, Rgb colour) = 0;
  virtual void Text(int x, int y, const std::string& latin1, int pointSize) = 0;  // face "Arial"
};

}  // namespace platform
