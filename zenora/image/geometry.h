// Hemisphere geometry: how a pixel maps to a zenith ring, a zenith angle and an azimuth.
//
// The disc of the sky hemisphere is described by its centre (image column and row, row 0 at the
// top) and by the number of pixels spanning 180 degrees of view (its diameter); how the zenith
// angle grows with the distance from the centre is the lens's (zenora/image/lens_projection.h).
#pragma once
#include <cstdint>

#include "zenora/image/lens_projection.h"

namespace zenora {

// Degree/radian factors of the program, computed with pi taken as 3.1415926 (not pi/180 and
// 180/pi): a pixel straight to the right of the centre lies at 89.9999985 degrees.
inline constexpr double kDegToRad = 0.017453292222222222;
inline constexpr double kRadToDeg = 57.295780490442965;

inline constexpr int kMaxRings = 10;
inline constexpr int kAzimuthSectorWidth = 5;
inline constexpr int kMaxSectors = 72;  // 360 / kAzimuthSectorWidth
inline constexpr int kAzimuthBins = 9;  // 40-degree bins

// Integer radius bounds of ring j: the ring holds the pixels with lower < r <= upper.
struct RingRadii {
  std::int64_t lower = 0;
  std::int64_t upper = 0;
};

// The lens's bounds j and j + 1 of N rings of equal zenith width; for the equidistant lens
// lower_j = (j x P) / (2N), upper_j = ((j + 1) x P) / (2N), integer divisions in 64 bits.
RingRadii RingRadiusBounds(int ring, int ringCount, const LensProjection& lens);

// Distance of a pixel offset from the centre, in double precision (0 at the centre).
double PixelRadius(std::int64_t dx, std::int64_t dy);

// Ring index 0..N-1 of the pixel at offset (dx, dy) from the centre, or -1 for the centre pixel
// and for pixels outside the disc. This is the per-pixel definition; the analysis finds the same
// rings row by row in integers.
int RingOfPixel(std::int64_t dx, std::int64_t dy, int ringCount, const LensProjection& lens);

// Central zenith angle of ring j in degrees: j x (90 / N) + 90 / (2N).
double RingCentralAngle(int ring, int ringCount);

// Azimuth in degrees, clockwise from the top of the image (0 up, 180 down), by the program's
// quadrant rules on the arctangent of dx / dy. Not a number at the centre itself.
double PixelAzimuth(std::int64_t dx, std::int64_t dy);

// The sector k of width w with k x w < az <= (k + 1) x w; an azimuth that fits no sector
// (exactly 0, or not a number) counts in sector 0.
int AzimuthSector(double azimuth, int sectorWidth);

// The 40-degree bin: az x 0.025 truncated toward zero (0..8); 0 for an undefined azimuth.
int AzimuthBin(double azimuth);

}  // namespace zenora
