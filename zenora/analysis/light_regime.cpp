/*
 * Turns the gap fractions of the sky cells into openness, the indirect and direct site factors and
 * daily sunfleck minutes. ComputeLight first sums over the ring and sector cells for openness and
 * the indirect factor, then steps the sun through the period and looks up the gap where it stands.
 * The helpers share the clamped ring and sector counts, which bound the table indices. The sky
 * integrals take radians, while the lookups take degrees.
 */
#include "zenora/analysis/light_regime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "zenora/image/geometry.h"

namespace zenora {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kFullCircle = 360.0;
constexpr double kHorizon = 90.0;

// Builds the date without checking it; DaysInPeriod tests ok() before it does day arithmetic.
std::chrono::year_month_day ToChrono(const CalendarDate& date) {
  return std::chrono::year_month_day{std::chrono::year{date.year},
                                     std::chrono::month{static_cast<unsigned>(date.month)},
                                     std::chrono::day{static_cast<unsigned>(date.day)}};
}

// Integrals over one sky cell of zenith angles a..b (radians), per radian of azimuth: the solid
// angle, and the two overcast skies' radiance on a horizontal surface.
double SolidAngle(double a, double b) { return std::cos(a) - std::cos(b); }
// cos t sin t dt.
double UniformOvercast(double a, double b) { return (std::sin(b) * std::sin(b) - std::sin(a) * std::sin(a)) / 2; }
// (1 + 2 cos t) / 3 cos t sin t dt.
double StandardOvercast(double a, double b) {
  // With c = cos t the integrand becomes a polynomial in c, hence the leading minus. Over 0..pi/2
  // the integral is (1/2 + 2/3) / 3 = 7/18, against 1/2 for the uniform sky.
  const auto antiderivative = [](double t) {
    const double c = std::cos(t);
    return -(c * c / 2 + 2 * c * c * c / 3) / 3;
  };
  return antiderivative(b) - antiderivative(a);
}

// The flag keeps a cell the photograph does not show apart from a closed canopy, as both have a
// gap of 0.
struct CellGap {
  bool hasPixels = false;
  double gap = 0;
};

// Needs cells.tables to be set and indices below RingCount and SectorCount. The early return also
// avoids dividing by zero.
CellGap CellGapOf(const SkyCells& cells, int ring, int sector) {
  const double pixels = cells.tables->sectorPixelCount[static_cast<size_t>(ring)][static_cast<size_t>(sector)];
  if (pixels <= 0) return {};
  return {true, cells.tables->sectorGapSum[static_cast<size_t>(ring)][static_cast<size_t>(sector)] / pixels};
}

// The inner max prevents a division by zero, and the clamp keeps the count within the table's
// columns.
int SectorCount(const SkyCells& cells) { return std::clamp(360 / std::max(cells.sectorWidth, 1), 1, kMaxSectors); }
int RingCount(const SkyCells& cells) { return std::clamp(cells.ringCount, 1, kMaxRings); }

}  // namespace

// With north at the top (0) and the sun in the east (90), fmod gives -90, which wraps to 270: the
// left edge of the picture.
double ImageAzimuthOfSun(double sunAzimuth, double northAzimuth) {
  // Seen from below, the compass turns the other way round: east counterclockwise of north.
  double azimuth = std::fmod(northAzimuth - sunAzimuth, kFullCircle);
  if (azimuth < 0) azimuth += kFullCircle;
  return azimuth;
}

namespace {

// Ten rings are 9 degrees wide, so 47 degrees falls in index 5. The min catches a quotient that
// rounds up to the ring count just below 90. Callers check the range first.
int RingAt(const SkyCells& cells, double zenithDegrees) {
  const int rings = RingCount(cells);
  return std::min(rings - 1, static_cast<int>(zenithDegrees / (kHorizon / rings)));
}

}  // namespace

bool ShowsRingAt(const SkyCells& cells, double zenithDegrees) {
  // Written as a negated range so that NaN is refused too, before it can become an index.
  if (!(zenithDegrees >= 0 && zenithDegrees < kHorizon)) return false;
  return cells.tables->ringPixelCount[static_cast<size_t>(RingAt(cells, zenithDegrees))] > 0;
}

double GapFractionAt(const SkyCells& cells, double zenithDegrees, double imageAzimuth) {
  if (!(zenithDegrees >= 0 && zenithDegrees < kHorizon)) return 0;
  const int ring = RingAt(cells, zenithDegrees);
  const int sector = std::min(SectorCount(cells) - 1, AzimuthSector(imageAzimuth, cells.sectorWidth));
  const CellGap cell = CellGapOf(cells, ring, sector);
  if (cell.hasPixels) return cell.gap;
  const double pixels = cells.tables->ringPixelCount[static_cast<size_t>(ring)];
  return pixels > 0 ? cells.tables->ringGapSum[static_cast<size_t>(ring)] / pixels : 0;
}

int DaysInPeriod(const CalendarDate& from, const CalendarDate& to) {
  const auto first = ToChrono(from), last = ToChrono(to);
  if (!first.ok() || !last.ok()) return 0;
  const long long span = (std::chrono::sys_days{last} - std::chrono::sys_days{first}).count();
  // Both ends count, so 1 to 3 January has a span of 2 and gives 3 days. The cap lies one above
  // kMaxLightDays, which lets a caller tell a period that is too long from one that just fits.
  return span < 0 ? 0 : static_cast<int>(std::min<long long>(span + 1, kMaxLightDays + 1));
}

LightResult ComputeLight(const SkyCells& cells, const LightSettings& settings) {
  LightResult result;
  const int rings = RingCount(cells), sectors = SectorCount(cells);

  // Openness and the indirect site factor: every cell the photograph shows, weighed by its solid
  // angle or by the sky's radiance on a horizontal surface (the azimuth width is common to all).
  double sky = 0, hemisphere = 0, diffuse = 0, diffuseOpen = 0;
  const double ringWidth = kHorizon / rings * kRadiansPerDegree;
  for (int k = 0; k < rings; ++k) {
    const double a = k * ringWidth, b = (k + 1) * ringWidth;
    const double solid = SolidAngle(a, b);
    const double radiance =
        settings.sky == SkyModel::kStandardOvercast ? StandardOvercast(a, b) : UniformOvercast(a, b);
    for (int s = 0; s < sectors; ++s) {
      const CellGap cell = CellGapOf(cells, k, s);
      if (!cell.hasPixels) {
        ++result.cellsWithoutPixels;
        continue;
      }
      sky += cell.gap * solid;
      hemisphere += solid;
      diffuse += cell.gap * radiance;
      diffuseOpen += radiance;
    }
  }
  result.openness = hemisphere > 0 ? sky / hemisphere : 0;
  result.indirect = diffuseOpen > 0 ? diffuse / diffuseOpen : 0;

  // The direct beam on a horizontal surface at every time step with the sun up, through the
  // canopy and without it.
  const int step = std::clamp(settings.timeStepMinutes, 1, kMinutesPerDay);
  const int dayCount = std::min(DaysInPeriod(settings.from, settings.to), kMaxLightDays);
  double beam = 0, beamOpen = 0;
  std::chrono::sys_days day{ToChrono(settings.from)};
  for (int i = 0; i < dayCount; ++i, day += std::chrono::days{1}) {
    const std::chrono::year_month_day date{day};
    DailyLight daily;
    daily.date = {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                  static_cast<int>(static_cast<unsigned>(date.day()))};
    const long long dayOfYear = solar::DayOfYear(daily.date.month, daily.date.day);
    for (int minute = 0; minute < kMinutesPerDay; minute += step) {
      const solar::SunPosition sun = solar::SunAt(settings.site, dayOfYear, minute / 60, minute % 60);
      // Night steps add nothing to either sum; the negated test skips NaN as well.
      if (!(sun.cosZenith > 0)) continue;
      const double zenith = sun.zenith * solar::kRadToDeg;
      if (zenith < kHorizon && !ShowsRingAt(cells, zenith)) {
        daily.sunUpMinutes += step;
        result.sunMinutesUnseen += step;
        continue;
      }
      const double gap = GapFractionAt(cells, zenith, ImageAzimuthOfSun(sun.azimuth, settings.northAzimuth));
      const double mu = std::min(sun.cosZenith, 1.0);
      // The beam crosses 1 / mu times the zenith air mass. With a transmissivity of 0.6 and mu =
      // 0.5 this is 0.5 x 0.36 = 0.18. No solar constant is needed, since it would cancel in beam
      // / beamOpen.
      const double open = mu * std::pow(settings.transmissivity, 1 / mu);
      beamOpen += open;
      beam += open * gap;
      daily.sunUpMinutes += step;
      // A 2-minute step behind a gap of 0.3 adds 0.6 minutes.
      daily.sunfleckMinutes += step * gap;
    }
    result.days.push_back(daily);
  }
  result.directDefined = beamOpen > 0;
  if (result.directDefined) {
    result.direct = beam / beamOpen;
    const double d = settings.diffuseFraction;
    result.global = (1 - d) * result.direct + d * result.indirect;
  }
  return result;
}

}  // namespace zenora
