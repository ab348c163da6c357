#include "solar/solar_position.h"

#include <algorithm>
#include <cmath>

namespace solar {
namespace {

constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr double kRightAngle = 1.5707963267948966;
constexpr double kFullCircle = 360.0;

}  // namespace

long long DayOfYear(int month, int day) {
  long long n = 0;
  for (int m = 1; m < month && m <= 12; ++m) n += kMonthLengths[m - 1];
  return n + day;
}

SunPosition SunAt(const SolarSite& site, long long dayOfYear, long long hour, long long minute) {
  // The southern hemisphere is handled by shifting the season half a year; the latitude keeps
  // its positive value.
  long long n = dayOfYear;
  if (site.southern) {
    n += 183;
    if (n > kDaysInYear) n -= kDaysInYear;
  }
  // Clock time as hhmm; summer time runs one hour ahead of the reference time.
  long long c = 100LL * hour + minute;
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
  const double solarTime = (site.referenceWest - site.longitudeWest) * 0.06666666666666667 + t + e;
  // Declination.
  const double d = 0.006918 - 0.399912 * std::cos(x) + 0.070257 * std::sin(x) - 0.006758 * std::cos(2 * x) +
                   0.000907 * std::sin(2 * x) - 0.002697 * std::cos(3 * x) + 0.00148 * std::sin(3 * x);
  // Hour angle and the cosine of the zenith angle.
  const double phi = site.latitude * kDegToRad;
  const double w = (solarTime - 12) * kRadPerHour;
  const double mu = std::cos(w) * std::cos(phi) * std::cos(d) + std::sin(d) * std::sin(phi);

  SunPosition sun;
  sun.cosZenith = mu;
  // The arctangent form keeps the sign of mu: a sun below the horizon gives a negative angle.
  // Rounding can push |mu| a hair past 1; the root is then taken as 0.
  sun.zenith = mu == 0 ? kRightAngle : std::atan(std::sqrt(std::max(0.0, 1 - mu * mu)) / mu);
  // Azimuth from the south, positive to the west, turned to count from the north. A southern
  // site was computed as its northern mirror: north and south swap back, east and west stay.
  const double fromSouth = std::atan2(std::sin(w), std::cos(w) * std::sin(phi) - std::tan(d) * std::cos(phi));
  double azimuth = fromSouth * kRadToDeg + 180.0;
  if (site.southern) azimuth = 180.0 - azimuth;
  azimuth = std::fmod(azimuth, kFullCircle);
  if (azimuth < 0) azimuth += kFullCircle;
  sun.azimuth = azimuth;
  return sun;
}

}  // namespace solar
