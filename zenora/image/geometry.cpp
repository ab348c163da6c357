/*
 * Turns a pixel's offset from the disc centre into a ring, a distance and an azimuth, and sorts
 * azimuths into sectors and bins. The functions keep no state. Rings and sectors are open below
 * and closed above, while the azimuth bins are closed below.
 */
#include "zenora/image/geometry.h"

#include <cmath>

namespace zenora {

RingRadii RingRadiusBounds(int ring, int ringCount, const LensProjection& lens) {
  return {lens.RingBound(ring, ringCount), lens.RingBound(ring + 1, ringCount)};
}

double PixelRadius(std::int64_t dx, std::int64_t dy) {
  const double squared = static_cast<double>(dx) * static_cast<double>(dx) +
                         static_cast<double>(dy) * static_cast<double>(dy);
  return squared == 0.0 ? 0.0 : std::sqrt(squared);
}

int RingOfPixel(std::int64_t dx, std::int64_t dy, int ringCount, const LensProjection& lens) {
  if (ringCount <= 0) return -1;
  const double r = PixelRadius(dx, dy);
  for (int j = 0; j < ringCount; ++j) {
    const RingRadii radii = RingRadiusBounds(j, ringCount, lens);
    // A radius equal to a shared bound goes to the inner ring: with bounds 0, 100 and 200, r = 100
    // is in ring 0.
    if (static_cast<double>(radii.lower) < r && r <= static_cast<double>(radii.upper)) return j;
  }
  return -1;
}

double RingCentralAngle(int ring, int ringCount) {
  const double width = 90.0 / ringCount;
  return ring * width + width / 2.0;
}

double PixelAzimuth(std::int64_t dx, std::int64_t dy) {
  // The arctangent of the quotient over 1: a row through the centre (dy = 0) gives +-pi/2 from
  // an infinite quotient, the centre itself 0 / 0.
  const double a = std::atan2(static_cast<double>(dx) / static_cast<double>(dy), 1.0);
  // The quotient loses the quadrant, so the signs of dx and dy restore it: offset (-1, -1) gives a
  // = 45 degrees, hence 360 - 45 = 315.
  if (dx >= 0 && dy >= 0) return 180.0 - a * kRadToDeg;
  if (dx >= 0) return -a * kRadToDeg;
  if (dy >= 0) return 180.0 - a * kRadToDeg;
  return 360.0 - a * kRadToDeg;
}

int AzimuthSector(double azimuth, int sectorWidth) {
  if (sectorWidth <= 0) return 0;
  const int sectors = 360 / sectorWidth;
  const double w = sectorWidth;
  // The negated tests also catch NaN. If the width does not divide 360, the remainder lands here
  // too: width 7 gives 51 sectors, so azimuths above 357 go to sector 0.
  if (!(azimuth > 0.0) || !(azimuth <= sectors * w)) return 0;
  // A first guess from the quotient, then the defining comparisons settle it exactly.
  int k = static_cast<int>(azimuth / w);
  // Azimuth 360 with width 5 gives 72, one past the end, and becomes 71; azimuth 10 gives 2 and is
  // stepped down to 1, because sector 1 includes its upper bound.
  if (k >= sectors) k = sectors - 1;
  while (k > 0 && k * w >= azimuth) --k;
  while (k + 1 < sectors && (k + 1) * w < azimuth) ++k;
  return (k * w < azimuth && azimuth <= (k + 1) * w) ? k : 0;
}

int AzimuthBin(double azimuth) {
  const double t = azimuth * 0.025;
  if (!(t >= 0.0)) return 0;
  // An azimuth of 360 gives about 9 and belongs in the last bin, 8.
  if (t >= kAzimuthBins) return kAzimuthBins - 1;
  return static_cast<int>(t);
}

}  // namespace zenora
