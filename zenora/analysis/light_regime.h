// The light under the canopy from a classified photograph: canopy openness, the indirect (diffuse)
// site factor under an overcast sky, the direct site factor along the sun's tracks over a period,
// their global blend and the daily sunfleck minutes.
//
// The photograph enters through its sky cells, the zenith rings x azimuth sectors of the analysis
// pass: each cell's gap fraction is its gap weight sum over its pixel count (sky 1, canopy 0, a
// mixed pixel its fraction). The sun is looked up in the cell it stands in.
#pragma once
#include <vector>

#include "solar/solar_position.h"
#include "zenora/analysis/ring_tables.h"

namespace zenora {

enum class SkyModel { kUniformOvercast, kStandardOvercast };

inline constexpr int kMinutesPerDay = 1440;
// The longest period one run steps through (ten years of days).
inline constexpr int kMaxLightDays = 3660;

struct CalendarDate {
  int year = 2026, month = 1, day = 1;
};

struct LightSettings {
  solar::SolarSite site;
  CalendarDate from, to;  // both days included
  SkyModel sky = SkyModel::kUniformOvercast;
  double transmissivity = 0.6;   // of the clear atmosphere at the zenith
  double diffuseFraction = 0.5;  // share of the diffuse light in the global light
  int timeStepMinutes = 2;       // 1 .. kMinutesPerDay
  // Where north lies in the photograph, as an azimuth clockwise from the top of the image. The
  // photograph looks up at the sky, so east lies 90 degrees counterclockwise of north.
  double northAzimuth = 0;
};

// The sky cells of an analysis pass.
struct SkyCells {
  const RingAnalysisTables* tables = nullptr;
  int ringCount = kMaxRings;
  int sectorWidth = kAzimuthSectorWidth;  // degrees; 360 / sectorWidth sectors
};

struct DailyLight {
  CalendarDate date;
  double sunUpMinutes = 0;     // time steps with the sun above the horizon
  double sunfleckMinutes = 0;  // the same steps, each weighed by the gap fraction at the sun
};

struct LightResult {
  double openness = 0;  // sky fraction of the hemisphere, by solid angle (0..1)
  double indirect = 0;  // indirect site factor under the chosen sky
  bool directDefined = false;  // false when the sun never rose during the period
  double direct = 0;
  double global = 0;  // (1 - d) direct + d indirect; defined with direct
  int cellsWithoutPixels = 0;  // sky cells the photograph does not show, left out of the sums
  // Minutes with the sun up in a ring the photograph holds no pixel of (a full-frame photo cuts
  // the low rings away): left out of the direct factor rather than counted as shade, and no
  // sunfleck minutes.
  int sunMinutesUnseen = 0;
  std::vector<DailyLight> days;
};

// Gap fraction of the cell holding the direction (zenith angle in degrees, azimuth clockwise from
// the top of the image): the cell's own, or its ring's when the cell holds no pixel (0 when the
// ring holds none either). A zenith angle of 90 or more is not on the photograph: 0.
double GapFractionAt(const SkyCells& cells, double zenithDegrees, double imageAzimuth);

// Whether the photograph holds pixels of the ring at this zenith angle (degrees, below 90).
bool ShowsRingAt(const SkyCells& cells, double zenithDegrees);

// The sun's azimuth (clockwise from north) as an azimuth of the photograph.
double ImageAzimuthOfSun(double sunAzimuth, double northAzimuth);

// Number of days from `from` to `to`, both included; 0 when `to` comes before `from` or either
// is not a date of the calendar.
int DaysInPeriod(const CalendarDate& from, const CalendarDate& to);

LightResult ComputeLight(const SkyCells& cells, const LightSettings& settings);

}  // namespace zenora
