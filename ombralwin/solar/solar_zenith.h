// The solar zenith angle of the chosen segments: evaluated at two marker times (the end of the
// first chosen segment and the start of the last one), with the site's position, the time zone's
// reference meridian and summer time; or the angle the user forced.
#pragma once
#include <string>

#include "ombralwin/solar/site_settings.h"
#include "solar/solar_position.h"
#include "ombralwin/transect/transect_data.h"

namespace ombral {

// The program's own angle constants (slightly off pi/180 and 180/pi; results depend on them).
// The solar code itself is shared with the photo analyser (solar/solar_position.h).
inline constexpr double kDegToRad = solar::kDegToRad;
inline constexpr double kRadToDeg = solar::kRadToDeg;
inline constexpr double kRadPerHour = solar::kRadPerHour;
inline constexpr double kHoursPerRad = solar::kHoursPerRad;

struct SolarZenith {
  double z0 = 0;           // pass 0 (radians; negative when the sun is below the horizon)
  double z1 = 0;           // pass 1
  double solarZenith = 0;  // the angle the run uses (radians, never negative)
  bool forced = false;     // the angle is the site's forced one
  bool zenoraMode = false; // a view zenith angle (a photo's series), not the sun's
};

// The zenith angle at one marker time (radians): latitude, longitude and reference meridian from
// the site, the hemisphere texts latHemisphere/longHemisphere/refHemisphere as Process set them.
// A time whose fields lie outside the clock (minute 2147483647, hour 99999999) is kept by the
// reader as it was written; the formula is evaluated on it exactly as on any other time, in 64-bit
// integers and doubles that no field can overflow, so such a time gives a finite angle between
// -90 and 90 degrees (whatever hour angle its clock value stands for), the same every run, and
// every ordinary time gives the angle it always gave.
double ZenithAtTime(const SiteSettings& site, const SegmentTime& time);

// Day of the year without leap years: month 1 or below gives the day alone; a month above 12
// counts the whole year before the day (the month table has 12 entries and is never overrun).
// 64-bit, so that any day a marker holds adds without overflow.
long long DayOfYear(int month, int day);

// True when the data set's last file ended with a closing marker, so that segmentTime[segmentCount]
// holds the end time of the walk.
bool HasClosingTime(const TransectDataSet& data);

// ComputeSolarZenith: the two passes over the chosen segments (flag 0 counts in the chosen list,
// as typed lists can set it), their mean, the forced angle; the label is the writers'. The caller has
// read the fields back and set the hemisphere texts; at least one segment is chosen.
SolarZenith ComputeSolarZenith(const SiteSettings& site, const TransectDataSet& data, bool zenoraMode);

}  // namespace ombral
