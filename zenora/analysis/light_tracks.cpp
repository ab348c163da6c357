/*
 * Lists the sun's positions over one day in photograph coordinates and turns such a direction into
 * a pixel.
 */
#include "zenora/analysis/light_tracks.h"

#include <cmath>

namespace zenora {

std::vector<TrackPoint> SunTrack(const LightSettings& settings, const CalendarDate& date) {
  std::vector<TrackPoint> track;
  // A step below 1 would keep the loop from advancing.
  const int step = settings.timeStepMinutes < 1 ? 1 : settings.timeStepMinutes;
  const long long dayOfYear = solar::DayOfYear(date.month, date.day);
  for (int minute = 0; minute < kMinutesPerDay; minute += step) {
    const solar::SunPosition sun = solar::SunAt(settings.site, dayOfYear, minute / 60, minute % 60);
    if (!(sun.cosZenith > 0)) continue;
    track.push_back({minute, sun.zenith * solar::kRadToDeg, ImageAzimuthOfSun(sun.azimuth, settings.northAzimuth)});
  }
  return track;
}

ImagePixel PixelOfDirection(double zenithDegrees, double imageAzimuth, int centreX, int centreY,
                            const LensProjection& lens) {
  // With a radius of 100, azimuth 0 lands 100 rows above the centre and azimuth 90 lands 100
  // columns to its right.
  const double r = lens.Radius(zenithDegrees);
  const double a = imageAzimuth * solar::kDegToRad;
  // Image rows grow downwards: the top of the image is -y.
  return {centreX + std::llround(r * std::sin(a)), centreY - std::llround(r * std::cos(a))};
}

}  // namespace zenora
