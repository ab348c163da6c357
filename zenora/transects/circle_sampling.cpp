#include "zenora/transects/circle_sampling.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "zenora/transects/circle_walk.h"

namespace zenora {
namespace detail {

std::int64_t FloorSqrt(std::int64_t value) {
  auto n = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
  while (n > 0 && n * n > value) --n;
  while ((n + 1) * (n + 1) <= value) ++n;
  return n;
}

std::int64_t CeilSqrt(std::int64_t value) {
  std::int64_t n = FloorSqrt(value);
  return n * n == value ? n : n + 1;
}

CCircleWalk::CCircleWalk(const SeriesInput& input)
    : width_(input.width),
      height_(input.height),
      available_(static_cast<std::int64_t>(input.workImage.size())),
      cx_(input.centreX),
      cy_(input.centreY),
      lens_(input.pixels180, input.lens) {
  // Without a disc size there is no zenith angle; an image view shorter than its size is read
  // only as far as it goes.
  if (input.pixels180 <= 0 || width_ <= 0 || height_ <= 0) return;
  if (!(input.fromAngle >= 0.0f) || !(input.toAngle <= 90.0f)) return;
  // Half a pixel in degrees of zenith at each whole circle.
  for (int c = 0; c < SamplingTable::kRows; ++c) halfPixel_[static_cast<std::size_t>(c)] = lens_.HalfPixelAngle(c);
  lowest_ = input.fromAngle;
  beyond_ = input.toAngle + 1.0f;  // single precision, as the field is

  const int firstCircle = static_cast<int>(input.fromAngle);
  const int lastCircle = std::min(SamplingTable::kRows - 1, static_cast<int>(beyond_) + 1);
  for (int c = firstCircle; c <= lastCircle; ++c) {
    const double h = halfPixel_[static_cast<std::size_t>(c)];
    const double low = lens_.Radius(c - h) - 1e-6, high = lens_.Radius(c + h) + 1e-6;
    if (high > 2.0e9) break;  // beyond any disc of an int pixels180: squares stay in 64 bits
    const double inner2 = low > 0 ? std::floor(low * low * (1 - 1e-12)) - 1 : 0.0;
    const double outer2 = std::ceil(high * high * (1 + 1e-12)) + 1;
    bands_.push_back({c, static_cast<std::int64_t>(std::max(inner2, 0.0)), static_cast<std::int64_t>(outer2)});
  }
}

}  // namespace detail

std::optional<int> NearestHalfDown(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  double whole = std::floor(x);
  if (x - whole > 0.5) whole += 1.0;
  if (whole < static_cast<double>(INT_MIN) || whole > static_cast<double>(INT_MAX)) return std::nullopt;
  return static_cast<int>(whole);
}

void SampleCircles(const SeriesInput& input, SamplingTable& table) {
  // Each pixel is visited at most once, through its own circle's band, and along the rows of that
  // band in increasing x: so a later pixel replaces an earlier one at the same place just as a
  // walk over every pixel would, circle after circle or all circles at once.
  const detail::CCircleWalk walk(input);
  for (const detail::CCircleWalk::Band& band : walk.Bands())
    walk.Walk(band, [&](int position, std::size_t pixel) { table.Set(band.circle, position, input.workImage[pixel]); });
}

}  // namespace zenora
