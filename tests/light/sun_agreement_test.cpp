// The photo analyser's sun, placed from its decimal site options, against the transect program's
// solar zenith angle for the same site and clock times; and the azimuth against the spherical
// relation it must satisfy (to 1e-4 degrees: the program's degree factor is not quite 180/pi).
#include <gtest/gtest.h>

#include <cmath>

#include "ombralwin/solar/solar_zenith.h"
#include "solar/solar_position.h"
#include "zenora/app/command_line.h"

namespace {

struct Site {
  double latDeg, latMin, lonDeg, lonMin, refDeg;
  const char *latHemisphere, *lonHemisphere, *refHemisphere;
};

double Signed(double deg, double min, const char* hemisphere, const char* negative) {
  const double value = deg + min / 60.0;
  return std::string(hemisphere) == negative ? -value : value;
}

TEST(SunAgreement, PhotoSunMatchesTheTransectZenithToAHundredthOfADegree) {
  const Site sites[] = {{45, 0, 75, 0, 75, "North", "West", "West"},
                        {33, 52, 151, 12, 150, "South", "East", "East"},
                        {60, 10, 10, 45, 15, "North", "East", "East"},
                        {3, 7, 60, 2, 60, "South", "West", "West"}};
  const int dates[][2] = {{1, 15}, {3, 21}, {6, 21}, {9, 30}, {12, 21}};
  const int clock[][2] = {{6, 30}, {9, 0}, {12, 0}, {14, 45}, {18, 10}};
  for (const Site& site : sites) {
    ombral::SiteSettings transect;
    transect.latitudeDeg = site.latDeg;
    transect.latitudeMin = site.latMin;
    transect.longitudeDeg = site.lonDeg;
    transect.longitudeMin = site.lonMin;
    transect.refLongitudeDeg = site.refDeg;
    transect.latHemisphere = site.latHemisphere;
    transect.longHemisphere = site.lonHemisphere;
    transect.refHemisphere = site.refHemisphere;
    transect.summerTime = 0;

    zenora::LightOptions options;
    options.latitude = Signed(site.latDeg, site.latMin, site.latHemisphere, "South");
    options.longitude = Signed(site.lonDeg, site.lonMin, site.lonHemisphere, "West");
    options.referenceLongitude = Signed(site.refDeg, 0, site.refHemisphere, "West");
    options.from = options.to = "2026-01-01";
    std::string error;
    const std::optional<zenora::LightSettings> light = zenora::LightSettingsFrom(options, error);
    ASSERT_TRUE(light) << error;

    for (const auto& date : dates)
      for (const auto& time : clock) {
        ombral::SegmentTime at;
        at.month = date[0];
        at.day = date[1];
        at.hour = time[0];
        at.minute = time[1];
        const double expected = ombral::ZenithAtTime(transect, at) * ombral::kRadToDeg;
        const double actual =
            solar::SunAt(light->site, solar::DayOfYear(date[0], date[1]), time[0], time[1]).zenith * solar::kRadToDeg;
        EXPECT_NEAR(actual, expected, 0.01) << site.latDeg << " " << date[0] << "-" << date[1] << " " << time[0]
                                            << ":" << time[1];
      }
  }
}

// The start-up site's hand value: 45 N, 75 W, reference 75 W, 21 June 12:00 gives 21.55 degrees.
TEST(SunAgreement, StartUpSiteAtNoon) {
  const solar::SunPosition sun = solar::SunAt({45, false, 75, 75, false}, 172, 12, 0);
  EXPECT_NEAR(sun.zenith * solar::kRadToDeg, 21.55, 0.005);
}

// cos(azimuth) = (sin d - sin(lat) cos z) / (cos(lat) sin z), with the declination d of the day;
// morning suns stand east (azimuth below 180), afternoon ones west. A southern site sees its
// noon sun in the north.
TEST(SunAgreement, AzimuthSatisfiesTheSphericalRelation) {
  const double day = 172;  // 21 June
  const double x = day * 0.0172;
  const double d = 0.006918 - 0.399912 * std::cos(x) + 0.070257 * std::sin(x) - 0.006758 * std::cos(2 * x) +
                   0.000907 * std::sin(2 * x) - 0.002697 * std::cos(3 * x) + 0.00148 * std::sin(3 * x);
  const double lat = 45 * solar::kDegToRad;
  for (int hour = 6; hour <= 18; hour += 2) {
    const solar::SunPosition sun = solar::SunAt({45, false, 75, 75, false}, 172, hour, 0);
    const double cosAz = (std::sin(d) - std::sin(lat) * sun.cosZenith) / (std::cos(lat) * std::sin(sun.zenith));
    const double az = std::acos(std::clamp(cosAz, -1.0, 1.0)) * solar::kRadToDeg;
    // The relation fixes the angle from the north; the side is east before solar noon (12:01.5).
    EXPECT_NEAR(sun.azimuth <= 180 ? sun.azimuth : 360 - sun.azimuth, az, 1e-4) << hour;  // the degree factor
    EXPECT_EQ(sun.azimuth < 180, hour <= 12) << hour;
  }
  const solar::SunPosition south = solar::SunAt({33, true, -151, -151, false}, solar::DayOfYear(12, 21), 12, 0);
  EXPECT_TRUE(south.azimuth < 10 || south.azimuth > 350) << south.azimuth;
  const solar::SunPosition morning = solar::SunAt({33, true, -151, -151, false}, solar::DayOfYear(12, 21), 8, 0);
  EXPECT_GT(morning.azimuth, 0);
  EXPECT_LT(morning.azimuth, 180);
}

}  // namespace
