/*
 * Computes the per-column and per-row fractions of the decimated view and the tops of the two
 * offset sliders' ranges, as pure arithmetic on the arguments.
 */
#include "zenora/paint/decimation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zenora {
namespace {
int ClampToRangeTop(std::int64_t top) { return static_cast<int>(std::clamp<std::int64_t>(top, 0, 2147483647)); }
}  // namespace

Decimation DecimationFractions(int pixels180, int imageWidth, double viewScale, int viewWidth, int viewHeight) {
  Decimation d;
  d.m = pixels180 < imageWidth ? pixels180 : imageWidth;
  if (!(viewScale > 0.0) || viewWidth <= 0 || viewHeight <= 0) return d;  // also a scale that is not a number
  // The cap is tested before the cast, since converting a huge or infinite scale to int is
  // undefined.
  d.n = viewScale > kMaxRepeatDivisor ? kMaxRepeatDivisor : std::max(1, static_cast<int>(std::ceil(viewScale)));
  const double cells = static_cast<double>(d.m) / d.n;
  d.fx = 1.0 - cells / viewWidth;
  d.fy = 1.0 - cells / viewHeight;
  return d;
}

int HorizontalOffsetRangeTop(int pixels180, int viewWidth) {
  return ClampToRangeTop(static_cast<std::int64_t>(pixels180) - viewWidth);
}

int VerticalOffsetRangeTop(int pixels180, int viewHeight) {
  // Summed in 64 bits: 900 in a 600-pixel view gives 900 + 100 - 600 = 400.
  return ClampToRangeTop(static_cast<std::int64_t>(pixels180) + pixels180 / 9 - viewHeight);
}

}  // namespace zenora
