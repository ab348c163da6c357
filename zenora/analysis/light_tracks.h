// The sun's track of one day over the photograph, for drawing on the classified picture.
#pragma once
#include <cstdint>
#include <vector>

#include "zenora/analysis/light_regime.h"
#include "zenora/image/lens_projection.h"

namespace zenora {

struct TrackPoint {
  int minute = 0;  // of the day, on the clock
  double zenithDegrees = 0;
  double imageAzimuth = 0;  // clockwise from the top of the image
};

// The sun at every time step of `date` with the sun above the horizon.
std::vector<TrackPoint> SunTrack(const LightSettings& settings, const CalendarDate& date);

struct ImagePixel {
  std::int64_t x = 0, y = 0;
};

// The pixel of a direction through the photo's lens (equidistant: the distance from the centre is
// the zenith angle x P / 180), the azimuth clockwise from the top (rounded to the nearest pixel).
ImagePixel PixelOfDirection(double zenithDegrees, double imageAzimuth, int centreX, int centreY,
                            const LensProjection& lens);

}  // namespace zenora
