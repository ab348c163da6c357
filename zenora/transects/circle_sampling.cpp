#include "zenora/transects/circle_sampling.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "zenora/image/geometry.h"
#include "zenora/image/lens_projection.h"

namespace zenora {
namespace {

// Largest n with n * n <= value (value >= 0).
std::int64_t FloorSqrt(std::int64_t value) {
  auto n = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
  while (n > 0 && n * n > value) --n;
  while ((n + 1) * (n + 1) <= value) ++n;
  return n;
}

// Smallest n with n * n >= value (value >= 0).
std::int64_t CeilSqrt(std::int64_t value) {
  std::int64_t n = FloorSqrt(value);
  return n * n == value ? n : n + 1;
}

}  // namespace

std::optional<int> NearestHalfDown(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  double whole = std::floor(x);
  if (x - whole > 0.5) whole += 1.0;
  if (whole < static_cast<double>(INT_MIN) || whole > static_cast<double>(INT_MAX)) return std::nullopt;
  return static_cast<int>(whole);
}

void SampleCircles(const SeriesInput& input, SamplingTable& table) {
  const int width = input.width;
  const int height = input.height;
  // Without a disc size there is no zenith angle; an image view shorter than its size is read
  // only as far as it goes.
  if (input.pixels180 <= 0 || width <= 0 || height <= 0) return;
  if (!(input.fromAngle >= 0.0f) || !(input.toAngle <= 90.0f)) return;
  const std::int64_t available = static_cast<std::int64_t>(input.workImage.size());

  const LensProjection lens(input.pixels180, input.lens);
  // Half a pixel in degrees of zenith at each whole circle.
  std::array<double, SamplingTable::kRows> halfPixel{};
  for (int c = 0; c < SamplingTable::kRows; ++c) halfPixel[static_cast<std::size_t>(c)] = lens.HalfPixelAngle(c);
  const double lowest = input.fromAngle;
  const double beyond = input.toAngle + 1.0f;  // single precision, as the field is
  const std::int64_t cx = input.centreX;
  const std::int64_t cy = input.centreY;

  // The exact rule for one pixel: its zenith angle, its circle (within half a pixel of a whole
  // degree) and the position of its azimuth; stored only when that circle is `circle`.
  auto sample = [&](std::int64_t x, std::int64_t y, int circle) {
    const std::int64_t dx = x - cx, dy = y - cy;
    const double zen = lens.ZenithAngle(PixelRadius(dx, dy));
    if (!(lowest <= zen && zen < beyond)) return;
    const int zi = static_cast<int>(zen);  // 0..90: beyond is at most 91
    int onCircle;
    if (zen - zi < halfPixel[static_cast<std::size_t>(zi)])
      onCircle = zi;
    else if ((zi + 1) - zen < halfPixel[static_cast<std::size_t>(zi) + 1])
      onCircle = zi + 1;
    else
      return;
    if (onCircle != circle) return;
    const std::optional<int> position = NearestHalfDown(PixelAzimuth(dx, dy) * 50);
    // Position 18000 (within 0.01 degree below 360) is not stored; neither is the centre,
    // whose azimuth is undefined.
    if (!position || *position < 0 || *position >= SamplingTable::kPositions) return;
    table.Set(circle, *position, input.workImage[static_cast<std::size_t>(y * width + x)]);
  };

  // A pixel lies on circle c only within half a pixel of the lens's radius at c degrees. Each
  // circle's band of dx² + dy², widened slightly against rounding, is walked as spans of each row, and
  // only pixels that the exact rule puts on that circle are stored there: each pixel is stored at
  // most once, and along a row of one circle in increasing x, so a later pixel replaces an earlier
  // one at the same place just as a walk over every pixel would.
  const int firstCircle = static_cast<int>(input.fromAngle);
  const int lastCircle = std::min(SamplingTable::kRows - 1, static_cast<int>(beyond) + 1);
  struct Band {
    int circle;
    std::int64_t inner2, outer2;
  };
  std::vector<Band> bands;
  for (int c = firstCircle; c <= lastCircle; ++c) {
    const double h = halfPixel[static_cast<std::size_t>(c)];
    const double low = lens.Radius(c - h) - 1e-6, high = lens.Radius(c + h) + 1e-6;
    if (high > 2.0e9) break;  // beyond any disc of an int pixels180: squares stay in 64 bits
    const double inner2 = low > 0 ? std::floor(low * low * (1 - 1e-12)) - 1 : 0.0;
    const double outer2 = std::ceil(high * high * (1 + 1e-12)) + 1;
    bands.push_back({c, static_cast<std::int64_t>(std::max(inner2, 0.0)), static_cast<std::int64_t>(outer2)});
  }
  if (bands.empty()) return;

  const auto reachAll = static_cast<std::int64_t>(FloorSqrt(bands.back().outer2));
  const std::int64_t firstRow = std::max<std::int64_t>(0, cy - reachAll);
  const std::int64_t lastRow = std::min<std::int64_t>({height - 1, cy + reachAll, available / width});
  for (std::int64_t y = firstRow; y <= lastRow; ++y) {
    const std::int64_t dy = y - cy;
    const std::int64_t dy2 = dy * dy;
    // Columns of the row that the view of the image covers.
    const std::int64_t lastColumn = std::min<std::int64_t>(width - 1, available - y * width - 1);
    auto walk = [&](std::int64_t x0, std::int64_t x1, int circle) {
      x0 = std::max<std::int64_t>(x0, 0);
      x1 = std::min<std::int64_t>(x1, lastColumn);
      for (std::int64_t x = x0; x <= x1; ++x) sample(x, y, circle);
    };
    for (const Band& band : bands) {
      if (dy2 > band.outer2) continue;
      const std::int64_t reach = FloorSqrt(band.outer2 - dy2);  // |dx| <= reach
      const std::int64_t hole = band.inner2 > dy2 ? CeilSqrt(band.inner2 - dy2) : 0;  // |dx| >= hole
      if (hole == 0) {
        walk(cx - reach, cx + reach, band.circle);
      } else if (hole <= reach) {
        walk(cx - reach, cx - hole, band.circle);
        walk(cx + hole, cx + reach, band.circle);
      }
    }
  }
}

}  // namespace zenora
