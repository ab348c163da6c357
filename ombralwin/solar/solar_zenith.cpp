#include "ombralwin/solar/solar_zenith.h"

#include <algorithm>

#include "solar/solar_position.h"

namespace ombral {
namespace {

constexpr double kPerMinute = 0.016666666666666666;
constexpr double kPerSecond = 0.0002777777777777778;

int ClampTimeIndex(int i) { return std::clamp(i, 0, kMaxSegments + 1); }

}  // namespace

long long DayOfYear(int month, int day) { return solar::DayOfYear(month, day); }

bool HasClosingTime(const TransectDataSet& data) {
  // The reader keeps a closing marker as the entry just past the counted ones.
  const size_t end = static_cast<size_t>(std::max(data.readingCount, 0));
  return data.readings.size() > end && data.readings[end] == kSegmentMarker;
}

double ZenithAtTime(const SiteSettings& site, const SegmentTime& time) {
  // Position in degrees.
  const double lat = site.latitudeDeg + site.latitudeMin * kPerMinute + site.latitudeSec * kPerSecond;
  double lon = site.longitudeDeg + site.longitudeMin * kPerMinute + site.longitudeSec * kPerSecond;
  double ref = site.refLongitudeDeg + site.refLongitudeMin * kPerMinute;
  // Longitudes count positive to the west.
  if (site.longHemisphere == "East") lon = -lon;
  if (site.refHemisphere == "East") ref = -ref;
  const solar::SolarSite place{lat, site.latHemisphere == "South", lon, ref, site.summerTime != 0};
  // Marker fields are whatever the file held (the reader makes no range test): the solar code
  // takes them in 64 bits, where no 32-bit field can overflow.
  return solar::SunAt(place, DayOfYear(time.month, time.day), time.hour, time.minute).zenith;
}

SolarZenith ComputeSolarZenith(const SiteSettings& site, const TransectDataSet& data, bool zenoraMode) {
  SolarZenith out;
  // First and last chosen numbers (flag 0 counts: a typed "0" sets it).
  const int count = std::clamp(data.segmentCount, 0, kMaxSegments);
  int first = -1, last = -1;
  for (int j = 0; j <= count; ++j)
    if (data.chosenFlags[static_cast<size_t>(j)]) {
      if (first < 0) first = j;
      last = j;
    }
  if (first < 0) first = last = 1;  // callers guarantee a choice; stay inside the tables anyway

  // Pass 0 at the marker that ends the first chosen segment, pass 1 at the marker that opens
  // the last one. When the first chosen segment is the last one and the file had no closing
  // marker, its end time was never read: the segment's opening time stands in for it.
  int endIndex = first;
  if (endIndex >= data.segmentCount && !HasClosingTime(data)) endIndex = first - 1;
  const int startIndex = last - 1;
  out.z0 = ZenithAtTime(site, data.segmentTime[static_cast<size_t>(ClampTimeIndex(endIndex))]);
  out.z1 = ZenithAtTime(site, data.segmentTime[static_cast<size_t>(ClampTimeIndex(startIndex))]);

  // The mean of the two (the end alone when the start is below the horizon), or the forced angle.
  out.solarZenith = out.z1 > 0 ? (out.z1 + out.z0) * 0.5 : out.z0;
  if (out.solarZenith < 0) out.solarZenith = -out.solarZenith;
  if (site.forceZenith) out.solarZenith = site.forcedZenithAngle * kDegToRad;
  out.forced = site.forceZenith != 0;
  out.zenoraMode = zenoraMode;
  return out;
}

}  // namespace ombral
