// How the decimated view spreads the cells of the view matrices over the image view, and the
// ranges the full-resolution scroll sliders get when they are let go.
#pragma once

namespace zenora {

// The largest repeat divisor: a view scale above it counts as this.
inline constexpr int kMaxRepeatDivisor = 50;

struct Decimation {
  int m = 0;         // pixels180 when below the image width, else the image width
  int n = 0;         // smallest whole number 1..50 not below the view scale (0: no scale yet)
  double fx = 0.0;   // added per view column; a cell is drawn again each time the sum passes 1
  double fy = 0.0;   // the same per view row
};

// fx = 1 - (m / n) / viewWidth and fy = 1 - (m / n) / viewHeight, in double precision (m / n is
// the number of distinct cells along the disc, a ratio, not an integer division). Both stay 0
// when the view scale is 0 or less (no pass has run) or the view has no pixel.
Decimation DecimationFractions(int pixels180, int imageWidth, double viewScale, int viewWidth, int viewHeight);

// Top of the horizontal offset slider's range: pixels180 - viewWidth; of the vertical one:
// pixels180 + pixels180 / 9 - viewHeight (integer division). A disc smaller than the view gives
// 0 rather than a range that ends below its start.
int HorizontalOffsetRangeTop(int pixels180, int viewWidth);
int VerticalOffsetRangeTop(int pixels180, int viewHeight);

}  // namespace zenora
