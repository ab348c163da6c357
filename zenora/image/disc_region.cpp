#include "zenora/image/disc_region.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "zenora/image/geometry.h"

namespace zenora {
namespace {

// The transects sample pixels up to (not including) this zenith angle.
constexpr double kTransectReachDeg = 91.0;
// A reach past this cannot come from a disc the image could hold: the whole image is read.
constexpr double kReachLimit = 1.0e9;

}  // namespace

std::optional<ImageRegion> DiscRegion(int centreX, int centreY, const LensProjection& lens, int width, int height) {
  if (lens.Pixels180() <= 0 || width <= 0 || height <= 0) return std::nullopt;
  double reach = lens.Radius(kTransectReachDeg);
  for (int rings = 1; rings <= kMaxRings; ++rings)
    reach = std::max(reach, static_cast<double>(lens.RingBound(rings, rings)));
  if (!(reach >= 0.0 && reach < kReachLimit)) return std::nullopt;
  const auto r = static_cast<std::int64_t>(std::ceil(reach)) + kDiscRegionMargin;
  const std::int64_t left = std::max<std::int64_t>(0, centreX - r);
  const std::int64_t top = std::max<std::int64_t>(0, centreY - r);
  const std::int64_t right = std::min<std::int64_t>(width, std::int64_t{centreX} + r + 1);
  const std::int64_t bottom = std::min<std::int64_t>(height, std::int64_t{centreY} + r + 1);
  if (right <= left || bottom <= top) return std::nullopt;
  return ImageRegion{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                     static_cast<int>(bottom - top)};
}

}  // namespace zenora
