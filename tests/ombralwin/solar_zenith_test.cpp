#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "ombralwin/solar/solar_zenith.h"
#include "tests/ombralwin/process_test_support.h"

namespace ombral {
namespace {

constexpr double kTolDeg = 0.005;  // the labels show two decimals

SiteSettings StartUpSite() {
  SiteSettings s;  // 45 N, 75 W, reference 75 W, summer time on
  return s;
}

SiteSettings ReferenceTimeSite() {
  SiteSettings s = StartUpSite();
  s.summerTime = 0;
  s.referenceTime = 1;
  return s;
}

double Deg(double radians) { return radians * kRadToDeg; }

// One segment walked from 10:30 to 10:40 on 15 July (its end marker is the closing marker).
TransectDataSet OneSegmentWalk() {
  TransectDataSet d = test::MakeDataSet({std::vector<int>(20, 100)}, {{2005, 7, 15, 10, 30, 0}, {2005, 7, 15, 10, 40, 0}});
  d.chosenFlags[1] = 1;
  return d;
}

TEST(SolarZenithTest, NoonAtMidsummerGivesTheWorkedAngle) {
  // 21 June (day 172) at 12:00 reference time, 45 N 75 W on its own meridian.
  EXPECT_EQ(DayOfYear(6, 21), 172);
  const double z = Deg(ZenithAtTime(ReferenceTimeSite(), {2005, 6, 21, 12, 0, 0}));
  EXPECT_NEAR(z, 21.55, kTolDeg);
  // An hour later on summer time is the same solar time.
  EXPECT_DOUBLE_EQ(ZenithAtTime(StartUpSite(), {2005, 6, 21, 13, 0, 0}), ZenithAtTime(ReferenceTimeSite(), {2005, 6, 21, 12, 0, 0}));
}

TEST(SolarZenithTest, LabelShowsBothPassesEndFirst) {
  struct Case {
    const char* name;
    SiteSettings site;
    const char* label;
  } cases[] = {
      {"reference time", ReferenceTimeSite(), "SZA: 29.35\xB0 - 30.62\xB0"},
      {"summer time", StartUpSite(), "SZA: 37.96\xB0 - 39.56\xB0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TransectDataSet d = OneSegmentWalk();
    const SolarZenith sun = ComputeSolarZenith(c.site, d, false);
    EXPECT_EQ(sun.label, c.label);
    // Pass 0 is the end of the segment (10:40), pass 1 its start (10:30); the run uses the mean.
    EXPECT_DOUBLE_EQ(sun.z0, ZenithAtTime(c.site, {2005, 7, 15, 10, 40, 0}));
    EXPECT_DOUBLE_EQ(sun.z1, ZenithAtTime(c.site, {2005, 7, 15, 10, 30, 0}));
    EXPECT_DOUBLE_EQ(sun.solarZenith, (sun.z1 + sun.z0) * 0.5);
  }
}

TEST(SolarZenithTest, AdjacentSegmentsShareTheirMarker) {
  TransectDataSet d = test::MakeDataSet({std::vector<int>(20, 100), std::vector<int>(20, 100), std::vector<int>(20, 100)},
                                        test::MarkerTimes(4, 10, 0, 10));
  d.chosenFlags[2] = d.chosenFlags[3] = 1;
  const SolarZenith sun = ComputeSolarZenith(ReferenceTimeSite(), d, false);
  // The end of segment 2 and the start of segment 3 are both marker 2 (10:20).
  EXPECT_DOUBLE_EQ(sun.z0, sun.z1);
  EXPECT_DOUBLE_EQ(sun.z0, ZenithAtTime(ReferenceTimeSite(), {2005, 7, 15, 10, 20, 0}));
}

TEST(SolarZenithTest, SouthernSiteShiftsTheSeasonByHalfAYear) {
  SiteSettings south = ReferenceTimeSite();
  south.latHemisphere = "South";
  // The southern day is n + 183, less 365 once it passes 365: the northern date of the same day.
  struct Case {
    const char* what;
    int month, day;            // southern date
    int northMonth, northDay;  // the northern date of the shifted day
  } cases[] = {
      {"21 December: 355 + 183 - 365 = 173", 12, 21, 6, 22},
      {"1 July (day 182): 365, not wrapped", 7, 1, 12, 31},
      {"2 July (day 183): 366 wraps to 1", 7, 2, 1, 1},
      {"1 January: 184", 1, 1, 7, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(ZenithAtTime(south, {2005, c.month, c.day, 11, 0, 0}),
                     ZenithAtTime(ReferenceTimeSite(), {2005, c.northMonth, c.northDay, 11, 0, 0}));
  }
  // Only the exact text "South" shifts.
  SiteSettings lower = ReferenceTimeSite();
  lower.latHemisphere = "south";
  EXPECT_DOUBLE_EQ(ZenithAtTime(lower, {2005, 12, 21, 11, 0, 0}), ZenithAtTime(ReferenceTimeSite(), {2005, 12, 21, 11, 0, 0}));
}

TEST(SolarZenithTest, EasternLongitudesCountNegative) {
  // A site 30 E on a 30 E meridian sees the sun as a site 30 W on a 30 W meridian does.
  SiteSettings east = ReferenceTimeSite(), west = ReferenceTimeSite();
  east.longitudeDeg = east.refLongitudeDeg = 30;
  east.longHemisphere = east.refHemisphere = "East";
  west.longitudeDeg = west.refLongitudeDeg = 30;
  EXPECT_DOUBLE_EQ(ZenithAtTime(east, {2005, 7, 15, 9, 0, 0}), ZenithAtTime(west, {2005, 7, 15, 9, 0, 0}));
  // With only the site east of its meridian, the clock runs behind the sun.
  SiteSettings mixed = west;
  mixed.longHemisphere = "East";
  EXPECT_NE(ZenithAtTime(mixed, {2005, 7, 15, 9, 0, 0}), ZenithAtTime(west, {2005, 7, 15, 9, 0, 0}));
}

TEST(SolarZenithTest, HalfPastMidnightOnSummerTimeTruncatesTowardZero) {
  // 00:30 summer time: c = -70, h = -0.7, H = 0, t = -1.1667 h; one day of hour angle later
  // that is 22:50 on reference time (truncating toward minus infinity would give 23:30 instead).
  const double z = ZenithAtTime(StartUpSite(), {2005, 7, 15, 0, 30, 0});
  EXPECT_NEAR(z, ZenithAtTime(ReferenceTimeSite(), {2005, 7, 15, 22, 50, 0}), 1e-6);
  EXPECT_GT(std::fabs(z - ZenithAtTime(ReferenceTimeSite(), {2005, 7, 15, 23, 30, 0})), 1e-3);
  EXPECT_LT(z, 0);  // the sun is below the horizon
}

TEST(SolarZenithTest, ForcedAngleReplacesTheComputedOne) {
  TransectDataSet d = OneSegmentWalk();
  SiteSettings s = StartUpSite();
  s.forceZenith = 1;
  s.forcedZenithAngle = 57;
  const SolarZenith sza = ComputeSolarZenith(s, d, false);
  EXPECT_EQ(sza.solarZenith, 57 * 0.017453292222222222);
  EXPECT_EQ(sza.label, "SZA:   57.00\xB0");
  EXPECT_EQ(ComputeSolarZenith(s, d, true).label, "VZA:   57.00\xB0");
  s.forceZenith = 0;
  EXPECT_EQ(ComputeSolarZenith(s, d, true).label.substr(0, 5), "VZA: ");
}

TEST(SolarZenithTest, SunBelowTheHorizonAtTheStartKeepsTheEndAngle) {
  // A walk from 04:00 to 06:00: the sun rises in between, so pass 1 (the start) is negative and
  // the run uses pass 0 alone.
  TransectDataSet d =
      test::MakeDataSet({std::vector<int>(20, 100)}, {{2005, 7, 15, 4, 0, 0}, {2005, 7, 15, 6, 30, 0}});
  d.chosenFlags[1] = 1;
  const SolarZenith sun = ComputeSolarZenith(ReferenceTimeSite(), d, false);
  ASSERT_LE(sun.z1, 0);
  ASSERT_GT(sun.z0, 0);
  EXPECT_DOUBLE_EQ(sun.solarZenith, sun.z0);
  // Both below the horizon: the angle of pass 0 with its sign dropped.
  TransectDataSet night =
      test::MakeDataSet({std::vector<int>(20, 100)}, {{2005, 7, 15, 1, 0, 0}, {2005, 7, 15, 2, 0, 0}});
  night.chosenFlags[1] = 1;
  const SolarZenith dark = ComputeSolarZenith(ReferenceTimeSite(), night, false);
  EXPECT_LT(dark.z0, 0);
  EXPECT_DOUBLE_EQ(dark.solarZenith, -dark.z0);
}

TEST(SolarZenithTest, LastSegmentWithoutClosingMarkerUsesItsOpeningTime) {
  // The end time of the walk was never read: whatever sits in that slot must not be used.
  TransectDataSet d = test::MakeDataSet({std::vector<int>(20, 100), std::vector<int>(20, 100)}, test::MarkerTimes(2, 10, 30, 10),
                                        /*closingMarker=*/false);
  d.segmentTime[2] = {1999, 1, 1, 23, 59, 0};  // left over from an earlier file
  d.chosenFlags[2] = 1;
  const SolarZenith sun = ComputeSolarZenith(ReferenceTimeSite(), d, false);
  EXPECT_DOUBLE_EQ(sun.z0, ZenithAtTime(ReferenceTimeSite(), {2005, 7, 15, 10, 40, 0}));
  EXPECT_DOUBLE_EQ(sun.z1, sun.z0);
  // With the closing marker the end time is that marker's.
  TransectDataSet closed = test::MakeDataSet({std::vector<int>(20, 100), std::vector<int>(20, 100)}, test::MarkerTimes(3, 10, 30, 10));
  closed.chosenFlags[2] = 1;
  EXPECT_DOUBLE_EQ(ComputeSolarZenith(ReferenceTimeSite(), closed, false).z0,
                   ZenithAtTime(ReferenceTimeSite(), {2005, 7, 15, 10, 50, 0}));
}

TEST(SolarZenithTest, DayOfYearStaysInsideTheMonthTable) {
  struct Case {
    int month, day, expected;
  } cases[] = {{1, 5, 5}, {0, 5, 5}, {-3, 5, 5}, {3, 1, 60}, {12, 31, 365}, {13, 1, 366}, {99, 1, 366}};
  for (const Case& c : cases) EXPECT_EQ(DayOfYear(c.month, c.day), c.expected) << c.month << "/" << c.day;
}

TEST(SolarZenithTest, AbsurdMarkerFieldsGiveAFiniteAngleWithoutOverflow) {
  // The reader keeps such fields as written (10:2147483647:00, 99999999:30:00); the clock value
  // 100 * hour + minute and the day of the year must not wrap (the sanitizer build traps on it).
  struct Case {
    const char* name;
    SegmentTime time;
  } cases[] = {
      {"minute at the int limit", {2005, 7, 15, 10, INT_MAX, 0}},
      {"hour of eight digits", {2005, 7, 15, 99999999, 30, 0}},
      {"both at the int limit", {2005, 7, 15, INT_MAX, INT_MAX, 0}},
      {"both at the lower limit", {2005, 7, 15, INT_MIN, INT_MIN, 0}},
      {"day at the int limit", {2005, 12, INT_MAX, 10, 30, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const SiteSettings& site : {StartUpSite(), ReferenceTimeSite()}) {
      const double z = ZenithAtTime(site, c.time);
      EXPECT_TRUE(std::isfinite(z));
      EXPECT_LE(std::fabs(z), 1.5707963267948966);
    }
    TransectDataSet d = test::MakeDataSet({std::vector<int>(20, 100)}, {c.time, c.time});
    d.chosenFlags[1] = 1;
    const SolarZenith sun = ComputeSolarZenith(StartUpSite(), d, false);
    EXPECT_EQ(sun.label.find("nan"), std::string::npos) << sun.label;
    EXPECT_EQ(sun.label.find("inf"), std::string::npos) << sun.label;
  }
  // The clock value is taken exactly: minutes past 59 carry into the hours as the formula says
  // (10:90 is 11:30), and a minute of 2147483647 on hour 10 is the clock value 2147484647.
  EXPECT_NEAR(ZenithAtTime(ReferenceTimeSite(), {2005, 7, 15, 10, 90, 0}),
              ZenithAtTime(ReferenceTimeSite(), {2005, 7, 15, 11, 30, 0}), 1e-12);
  EXPECT_DOUBLE_EQ(ZenithAtTime(ReferenceTimeSite(), {2005, 7, 15, 10, INT_MAX, 0}),
                   ZenithAtTime(ReferenceTimeSite(), {2005, 7, 15, 21474846, 47, 0}));
}

}  // namespace
}  // namespace ombral
