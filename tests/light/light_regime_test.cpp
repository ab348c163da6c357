// The light under the canopy from sky cells with a known gap fraction, against hand calculations.
#include <gtest/gtest.h>

#include <cmath>

#include "zenora/analysis/light_regime.h"

namespace zenora {
namespace {

constexpr int kSectors = 72;  // 5-degree sectors

// Ten rings x 72 sectors of 100 pixels each, every cell canopy unless set otherwise.
struct Photo {
  RingAnalysisTables tables;
  Photo() {
    for (int k = 0; k < kMaxRings; ++k) {
      tables.ringPixelCount[static_cast<size_t>(k)] = 100.0 * kSectors;
      for (int s = 0; s < kSectors; ++s) tables.sectorPixelCount[static_cast<size_t>(k)][static_cast<size_t>(s)] = 100;
    }
  }
  void SetCell(int ring, int sector, double gap) {
    const double before = tables.sectorGapSum[static_cast<size_t>(ring)][static_cast<size_t>(sector)];
    tables.sectorGapSum[static_cast<size_t>(ring)][static_cast<size_t>(sector)] = 100 * gap;
    tables.ringGapSum[static_cast<size_t>(ring)] += 100 * gap - before;
  }
  void SetAll(double gap) {
    for (int k = 0; k < kMaxRings; ++k)
      for (int s = 0; s < kSectors; ++s) SetCell(k, s, gap);
  }
  SkyCells Cells() const { return {&tables, kMaxRings, kAzimuthSectorWidth}; }
};

// 45 N, 75 W on its own meridian: the transect program's start-up site.
LightSettings MidLatitudeJune(SkyModel sky) {
  LightSettings s;
  s.site = {45, false, 75, 75, false};
  s.from = {2026, 6, 21};
  s.to = {2026, 6, 21};
  s.sky = sky;
  return s;
}

TEST(LightRegime, WholeSkyOrWholeCanopyUnderBothSkies) {
  for (const SkyModel sky : {SkyModel::kUniformOvercast, SkyModel::kStandardOvercast}) {
    for (const double gap : {1.0, 0.0}) {
      Photo photo;
      photo.SetAll(gap);
      const LightResult r = ComputeLight(photo.Cells(), MidLatitudeJune(sky));
      SCOPED_TRACE(testing::Message() << "gap " << gap << " sky " << static_cast<int>(sky));
      EXPECT_NEAR(r.openness, gap, 1e-12);
      EXPECT_NEAR(r.indirect, gap, 1e-12);
      ASSERT_TRUE(r.directDefined);
      EXPECT_NEAR(r.direct, gap, 1e-12);
      EXPECT_NEAR(r.global, gap, 1e-12);
      ASSERT_EQ(r.days.size(), 1u);
      // 45 N at the solstice: about 15 h 20 min of day.
      EXPECT_NEAR(r.days[0].sunUpMinutes, 920, 10);
      EXPECT_DOUBLE_EQ(r.days[0].sunfleckMinutes, gap * r.days[0].sunUpMinutes);
    }
  }
}

// One sky cell: ring 4 (27 to 36 degrees), sector 11 (image azimuth 50 to 55, the north-west sky
// with north up, where a mid-latitude June sun never stands that high).
//   openness = (cos 27 - cos 36) / 72                          = (0.891007 - 0.809017) / 72
//   UOC      = (sin^2 36 - sin^2 27) / 2 / (72 x 1/2)          = (0.345492 - 0.206107) / 72
//   SOC      = [(cos^2 a - cos^2 b)/2 + 2 (cos^3 a - cos^3 b)/3] / 3 / (72 x 7/18)
//   direct 0, global = d x indirect.
TEST(LightRegime, OneSkyCellGivesTheHandValuesUnderBothSkies) {
  struct Case {
    SkyModel sky;
    double indirect;
  };
  for (const Case c : {Case{SkyModel::kUniformOvercast, 0.0019358906799828177},
                       Case{SkyModel::kStandardOvercast, 0.0022412151502613675}}) {
    Photo photo;
    photo.SetCell(3, 10, 1.0);
    LightSettings settings = MidLatitudeJune(c.sky);
    settings.diffuseFraction = 0.3;
    const LightResult r = ComputeLight(photo.Cells(), settings);
    EXPECT_NEAR(r.openness, 0.0011387434696308396, 1e-12);
    EXPECT_NEAR(r.indirect, c.indirect, 1e-12);
    ASSERT_TRUE(r.directDefined);
    EXPECT_EQ(r.direct, 0);
    EXPECT_NEAR(r.global, 0.3 * c.indirect, 1e-12);
    EXPECT_EQ(r.days[0].sunfleckMinutes, 0);
  }
}

// A single time step at noon (a step of 720 minutes samples 00:00 and 12:00). At 45 N, 75 W on
// 21 June the noon sun stands at 21.55 degrees, a little east of south (solar time 11:58.5), so
// with north up it lies at image azimuth 180 and a bit: ring 3 (18 to 27), sector 37 (180 to 185).
// Only that cell open: direct = 1 (its one step), sunfleck = 720 minutes, global = (1 - d) + d x
// UOC of the cell, UOC = (sin^2 27 - sin^2 18) / 72 = 0.0015363315. North turned to the image's
// right (90) puts the sun at image azimuth 270 and a bit, in the canopy: direct 0.
TEST(LightRegime, NoonSunThroughOneCellAndTheNorthOfThePhoto) {
  const solar::SunPosition noon = solar::SunAt({45, false, 75, 75, false}, solar::DayOfYear(6, 21), 12, 0);
  EXPECT_NEAR(noon.zenith * solar::kRadToDeg, 21.55, 0.005);
  EXPECT_GT(noon.azimuth, 175);
  EXPECT_LT(noon.azimuth, 180);

  Photo photo;
  photo.SetCell(2, 36, 1.0);
  LightSettings settings = MidLatitudeJune(SkyModel::kUniformOvercast);
  settings.timeStepMinutes = 720;
  LightResult r = ComputeLight(photo.Cells(), settings);
  ASSERT_TRUE(r.directDefined);
  EXPECT_DOUBLE_EQ(r.direct, 1);
  EXPECT_NEAR(r.indirect, 0.0015363315422394046, 1e-12);
  EXPECT_NEAR(r.global, 0.5 + 0.5 * 0.0015363315422394046, 1e-12);
  EXPECT_EQ(r.days[0].sunUpMinutes, 720);
  EXPECT_EQ(r.days[0].sunfleckMinutes, 720);

  settings.northAzimuth = 90;
  r = ComputeLight(photo.Cells(), settings);
  EXPECT_EQ(r.direct, 0);
  EXPECT_EQ(r.days[0].sunfleckMinutes, 0);
}

// Seen from below, east lies counterclockwise of north on the photo.
TEST(LightRegime, SunAzimuthOnThePhoto) {
  struct Case {
    double sun, north, image;
  };
  for (const Case c : {Case{0, 0, 0}, Case{90, 0, 270}, Case{180, 0, 180}, Case{270, 0, 90}, Case{90, 90, 0},
                       Case{180, 90, 270}, Case{10, 350, 340}, Case{350, 0, 10}}) {
    EXPECT_DOUBLE_EQ(ImageAzimuthOfSun(c.sun, c.north), c.image) << c.sun << " " << c.north;
  }
}

// The east half of the photo open (image azimuths 180 to 360 with north up): the sun's track is
// symmetric about solar noon, so the direct factor is a half and so are the sunfleck minutes;
// the same half under a southern sky as well.
TEST(LightRegime, EastHalfOpenLetsHalfTheBeamThrough) {
  Photo photo;
  for (int k = 0; k < kMaxRings; ++k)
    for (int s = 36; s < kSectors; ++s) photo.SetCell(k, s, 1.0);
  for (const solar::SolarSite site : {solar::SolarSite{45, false, 75, 75, false}, solar::SolarSite{33, true, -151, -151, false}}) {
    LightSettings settings = MidLatitudeJune(SkyModel::kUniformOvercast);
    settings.site = site;
    settings.timeStepMinutes = 1;
    const LightResult r = ComputeLight(photo.Cells(), settings);
    EXPECT_NEAR(r.openness, 0.5, 1e-12);
    EXPECT_NEAR(r.direct, 0.5, 0.01);
    EXPECT_NEAR(r.days[0].sunfleckMinutes, r.days[0].sunUpMinutes / 2, 5);
  }
}

TEST(LightRegime, CellsTheDiscDoesNotShowAreLeftOut) {
  Photo photo;
  photo.SetAll(1.0);
  // Ring 10's north sectors cut off by the image's edge; a sun there reads its ring's fraction.
  for (int s = 0; s < 10; ++s) {
    photo.SetCell(9, s, 0);
    photo.tables.sectorPixelCount[9][static_cast<size_t>(s)] = 0;
    photo.tables.ringPixelCount[9] -= 100;
  }
  const LightResult r = ComputeLight(photo.Cells(), MidLatitudeJune(SkyModel::kStandardOvercast));
  EXPECT_EQ(r.cellsWithoutPixels, 10);
  EXPECT_NEAR(r.openness, 1, 1e-12);
  EXPECT_NEAR(r.indirect, 1, 1e-12);
  EXPECT_DOUBLE_EQ(GapFractionAt(photo.Cells(), 85, 20), 1.0);
  EXPECT_EQ(GapFractionAt(photo.Cells(), 90, 20), 0);
}

// A full-frame photo holds no pixel of rings 9 and 10 (zenith 72 to 90 degrees). The sun standing
// there is left out of the direct factor, not counted as shade: an all-sky photo keeps every factor
// 1. By hand, on 21 June at 45 N (declination 23.44): the sun is below 18 degrees of elevation
// for H from 87.55 to 115.70 degrees of hour angle, 1.88 h each side of noon, about 225 minutes.
TEST(LightRegime, TheSunInRingsWithoutPixelsIsLeftOutNotShade) {
  Photo photo;
  photo.SetAll(1.0);
  const LightResult whole = ComputeLight(photo.Cells(), MidLatitudeJune(SkyModel::kUniformOvercast));
  for (int k = 8; k < 10; ++k) {
    photo.tables.ringPixelCount[static_cast<size_t>(k)] = 0;
    photo.tables.ringGapSum[static_cast<size_t>(k)] = 0;
    for (int s = 0; s < kSectors; ++s) {
      photo.tables.sectorPixelCount[static_cast<size_t>(k)][static_cast<size_t>(s)] = 0;
      photo.tables.sectorGapSum[static_cast<size_t>(k)][static_cast<size_t>(s)] = 0;
    }
  }
  const LightResult cut = ComputeLight(photo.Cells(), MidLatitudeJune(SkyModel::kUniformOvercast));
  EXPECT_EQ(whole.sunMinutesUnseen, 0);
  EXPECT_NEAR(cut.sunMinutesUnseen, 225, 6);
  ASSERT_TRUE(cut.directDefined);
  EXPECT_DOUBLE_EQ(cut.direct, 1.0);
  EXPECT_DOUBLE_EQ(cut.global, 1.0);
  EXPECT_EQ(cut.days[0].sunUpMinutes, whole.days[0].sunUpMinutes);
  EXPECT_EQ(cut.days[0].sunfleckMinutes, whole.days[0].sunUpMinutes - cut.sunMinutesUnseen);
  EXPECT_FALSE(ShowsRingAt(photo.Cells(), 80));
  EXPECT_TRUE(ShowsRingAt(photo.Cells(), 71.9));
}

TEST(LightRegime, PolarNightLeavesTheDirectFactorUndefined) {
  Photo photo;
  photo.SetAll(1.0);
  LightSettings settings = MidLatitudeJune(SkyModel::kUniformOvercast);
  settings.site.latitude = 80;
  settings.from = {2026, 12, 20};
  settings.to = {2027, 1, 2};
  const LightResult r = ComputeLight(photo.Cells(), settings);
  EXPECT_FALSE(r.directDefined);
  ASSERT_EQ(r.days.size(), 14u);
  EXPECT_EQ(r.days.back().date.year, 2027);
  EXPECT_EQ(r.days.back().sunUpMinutes, 0);
}

TEST(LightRegime, DaysInPeriod) {
  EXPECT_EQ(DaysInPeriod({2026, 1, 1}, {2026, 12, 31}), 365);
  EXPECT_EQ(DaysInPeriod({2028, 2, 28}, {2028, 3, 1}), 3);
  EXPECT_EQ(DaysInPeriod({2026, 3, 2}, {2026, 3, 1}), 0);
  EXPECT_EQ(DaysInPeriod({2026, 2, 30}, {2026, 3, 1}), 0);
}

}  // namespace
}  // namespace zenora
