#include "ombralwin/solar/solar_zenith.h"

#include <algorithm>
#include <cmath>

#include "platform/core/cformat.h"

namespace ombral {
namespace {

constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr double kPerMinute = 0.016666666666666666;
constexpr double kPerSecond = 0.0002777777777777778;
constexpr double kRightAngle = 1.5707963267948966;

int ClampTimeIndex(int i) { return std::clamp(i, 0, kMaxSegments + 1); }

}  // namespace

long long DayOfYear(int month, int day) {
  long long n = 0;
  for (int m = 1; m < month && m <= 12; ++m) n += kMonthLengths[m - 1];
  return n + day;
}

bool HasClosingTime(const TransectDataSet& data) {
  // The reader keeps a closing marker as the entry just past the counted ones.
  const size_t end = static_cast<size_t>(std::max(data.readingCount, 0));
  return data.readings.size() > end && data.readings[end] == kSegmentMarker;
}

double ZenithAtTime(const SiteSettings& site, const SegmentTime& time) {
  // Day of the year. Marker fields are whatever the file held (the reader makes no range test),
  // so every sum below is taken in 64 bits, where no 32-bit field can overflow it.
  long long n = DayOfYear(time.month, time.day);
  // Position in degrees.
  const double lat = site.latitudeDeg + site.latitudeMin * kPerMinute + site.latitudeSec * kPerSecond;
  double lon = site.longitudeDeg + site.longitudeMin * kPerMinute + site.longitudeSec * kPerSecond;
  double ref = site.refLongitudeDeg + site.refLongitudeMin * kPerMinute;
  // The southern hemisphere is handled by shifting the season half a year; the latitude
  // keeps its positive value.
  if (site.latHemisphere == "South") {
    n += 183;
    if (n > 365) n -= 365;
  }
  // Longitudes count positive to the west.
  if (site.longHemisphere == "East") lon = -lon;
  if (site.refHemisphere == "East") ref = -ref;
  // Clock time as hhmm; summer time runs one hour ahead of the reference time.
  long long c = 100LL * time.hour + time.minute;
  if (site.summerTime) c -= 100;
  // Day angle and equation of time (hours), terms added left to right.
  const double x = static_cast<double>(n) * 0.0172;
  const double e = (0.000075 + 0.001868 * std::cos(x) - 0.032077 * std::sin(x) - 0.014615 * std::cos(2 * x) -
                    0.040849 * std::sin(2 * x)) *
                   kHoursPerRad;
  // Decimal hours: the two digits after the point are minutes.
  const double h = static_cast<double>(c) * 0.01;
  const double whole = std::trunc(h);
  const double t = whole + (h - whole) * 1.6666666666666665;
  // Solar time.
  const double solarTime = (ref - lon) * 0.06666666666666667 + t + e;
  // Declination.
  const double d = 0.006918 - 0.399912 * std::cos(x) + 0.070257 * std::sin(x) - 0.006758 * std::cos(2 * x) +
                   0.000907 * std::sin(2 * x) - 0.002697 * std::cos(3 * x) + 0.00148 * std::sin(3 * x);
  // Hour angle and the cosine of the zenith angle.
  const double phi = lat * kDegToRad;
  const double w = (solarTime - 12) * kRadPerHour;
  const double mu = std::cos(w) * std::cos(phi) * std::cos(d) + std::sin(d) * std::sin(phi);
  // The arctangent form keeps the sign of mu: a sun below the horizon gives a negative
  // angle. Rounding can push |mu| a hair past 1; the root is then taken as 0.
  if (mu == 0) return kRightAngle;
  return std::atan(std::sqrt(std::max(0.0, 1 - mu * mu)) / mu);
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

  // The zenith text.
  const char* name = zenoraMode ? "VZA" : "SZA";
  if (site.forceZenith)
    out.label = platform::Format("%s:   %5.2f\xB0", name, out.solarZenith * kRadToDeg);
  else
    out.label = platform::Format("%s: %5.2f\xB0 - %5.2f\xB0", name, out.z0 * kRadToDeg, out.z1 * kRadToDeg);
  return out;
}

}  // namespace ombral
