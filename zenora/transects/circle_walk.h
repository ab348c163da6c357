// The walk over the pixels of the whole zenith circles, shared by the sampling of one photo and
// by the sampling plan a batch makes once for all its photos: both visit the very pixels, in the
// very order, with the very arithmetic.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "zenora/image/geometry.h"
#include "zenora/image/lens_projection.h"
#include "zenora/transects/circle_sampling.h"
#include "zenora/transects/sampling_table.h"
#include "zenora/transects/series_input.h"

namespace zenora {

namespace detail {

// Largest n with n * n <= value (value >= 0).
std::int64_t FloorSqrt(std::int64_t value);
// Smallest n with n * n >= value (value >= 0).
std::int64_t CeilSqrt(std::int64_t value);

// The circles of the range fromAngle <= zenith < toAngle + 1 of one geometry, each with its band
// of dx² + dy². A pixel lies on circle c only within half a pixel of the lens's radius at c
// degrees; the band, widened slightly against rounding, holds every such pixel, and only those
// that the exact rule puts on c are visited.
class CCircleWalk {
 public:
  struct Band {
    int circle;
    std::int64_t inner2, outer2;
  };

  // Reads the geometry of `input` (its size, the view's length, centre, disc and lens, the range);
  // never its pixels.
  explicit CCircleWalk(const SeriesInput& input);

  // In increasing circle; none when the geometry has no zenith angle.
  const std::vector<Band>& Bands() const { return bands_; }

  // Calls visit(position, pixel) for every pixel that the exact rule puts on band.circle, row by
  // row and left to right, `pixel` being y * width + x (always within the view of the image).
  // Positions may repeat: a later pixel replaces an earlier one.
  template <class Visit>
  void Walk(const Band& band, Visit&& visit) const;

 private:
  int width_ = 0, height_ = 0;
  std::int64_t available_ = 0;
  std::int64_t cx_ = 0, cy_ = 0;
  LensProjection lens_;
  std::array<double, SamplingTable::kRows> halfPixel_{};
  double lowest_ = 0, beyond_ = 0;
  std::vector<Band> bands_;
};

template <class Visit>
void CCircleWalk::Walk(const Band& band, Visit&& visit) const {
  const int circle = band.circle;
  // The exact rule for one pixel: its zenith angle, its circle (within half a pixel of a whole
  // degree) and the position of its azimuth; visited only when that circle is band.circle.
  auto sample = [&](std::int64_t x, std::int64_t y) {
    const std::int64_t dx = x - cx_, dy = y - cy_;
    const double zen = lens_.ZenithAngle(PixelRadius(dx, dy));
    if (!(lowest_ <= zen && zen < beyond_)) return;
    const int zi = static_cast<int>(zen);  // 0..90: beyond is at most 91
    int onCircle;
    if (zen - zi < halfPixel_[static_cast<std::size_t>(zi)])
      onCircle = zi;
    else if ((zi + 1) - zen < halfPixel_[static_cast<std::size_t>(zi) + 1])
      onCircle = zi + 1;
    else
      return;
    if (onCircle != circle) return;
    const std::optional<int> position = NearestHalfDown(PixelAzimuth(dx, dy) * 50);
    // Position 18000 (within 0.01 degree below 360) is not stored; neither is the centre,
    // whose azimuth is undefined.
    if (!position || *position < 0 || *position >= SamplingTable::kPositions) return;
    visit(*position, static_cast<std::size_t>(y * width_ + x));
  };

  const std::int64_t reachAll = FloorSqrt(band.outer2);
  const std::int64_t firstRow = std::max<std::int64_t>(0, cy_ - reachAll);
  const std::int64_t lastRow = std::min<std::int64_t>({height_ - 1, cy_ + reachAll, available_ / width_});
  for (std::int64_t y = firstRow; y <= lastRow; ++y) {
    const std::int64_t dy = y - cy_;
    const std::int64_t dy2 = dy * dy;
    if (dy2 > band.outer2) continue;
    // Columns of the row that the view of the image covers.
    const std::int64_t lastColumn = std::min<std::int64_t>(width_ - 1, available_ - y * width_ - 1);
    auto walk = [&](std::int64_t x0, std::int64_t x1) {
      x0 = std::max<std::int64_t>(x0, 0);
      x1 = std::min<std::int64_t>(x1, lastColumn);
      for (std::int64_t x = x0; x <= x1; ++x) sample(x, y);
    };
    const std::int64_t reach = FloorSqrt(band.outer2 - dy2);                          // |dx| <= reach
    const std::int64_t hole = band.inner2 > dy2 ? CeilSqrt(band.inner2 - dy2) : 0;  // |dx| >= hole
    if (hole == 0) {
      walk(cx_ - reach, cx_ + reach);
    } else if (hole <= reach) {
      walk(cx_ - reach, cx_ - hole);
      walk(cx_ + hole, cx_ + reach);
    }
  }
}

}  // namespace detail
}  // namespace zenora
