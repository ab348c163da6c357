// The sun's position for a site, a day of the year and a clock time, by the transect program's
// own formulas (equation of time and declination as truncated Fourier series, no leap years).
// Both programs use it: the transect analyser for the solar zenith angle of its segments, the
// photo analyser for the sun's track over a hemispherical photograph.
#pragma once

namespace solar {

// The program's own angle constants (slightly off pi/180 and 180/pi; results depend on them).
inline constexpr double kDegToRad = 0.017453292222222222;
inline constexpr double kRadToDeg = 57.295780490442965;
inline constexpr double kRadPerHour = 0.2617993833333333;   // hour angle: 15 degrees per hour
inline constexpr double kHoursPerRad = 3.8197186993628645;  // equation of time: 12 / pi
inline constexpr int kDaysInYear = 365;

// A site. Latitude in degrees and kept positive: a southern site is marked by `southern` and
// computed as a northern site half a year later. Longitudes count positive to the west.
struct SolarSite {
  double latitude = 45;
  bool southern = false;
  double longitudeWest = 75;
  double referenceWest = 75;  // the meridian of the clock time
  bool summerTime = false;    // the clock runs one hour ahead of the reference time
};

struct SunPosition {
  // Zenith angle in radians as the arctangent form gives it: negative when the sun is below the
  // horizon, a right angle when it is on it.
  double zenith = 0;
  double cosZenith = 0;  // above 0 exactly when the sun is above the horizon
  // Azimuth in degrees, clockwise from north (90 east), 0 <= azimuth < 360.
  double azimuth = 0;
};

// Day of the year without leap years: month 1 or below gives the day alone; a month above 12
// counts the whole year before the day (the month table has 12 entries and is never overrun).
// 64-bit, so that any day a transect marker holds adds without overflow.
long long DayOfYear(int month, int day);

// The sun at clock hour:minute of day `dayOfYear`. The clock fields are taken in 64 bits and
// evaluated by the formula whatever their range, so any value gives a finite position.
SunPosition SunAt(const SolarSite& site, long long dayOfYear, long long hour, long long minute);

}  // namespace solar
