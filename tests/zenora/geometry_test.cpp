// Hemisphere geometry, camera presets, known image sizes and the ring list.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "zenora/image/camera.h"
#include "zenora/image/geometry.h"
#include "zenora/image/ring_list.h"
#include "tests/zenora/lens_test_support.h"

namespace zenora {
namespace {

TEST(KnownSizes, EveryRowIsRecognisedWithItsMessageAndGeometry) {
  struct Row {
    std::int64_t count;
    const char* message;
    CameraGeometry geometry;
    float from, to;
  };
  const Row rows[] = {
      {4915200, "Assuming digital camera image 2560x1920 pixels (CoolPix 5000)", {2560, 1920, 1416, 1305, 1006}, 10, 80},
      {3145728, "Assuming digital camera image 2048x1536 pixels (CoolPix 990/995)", {2048, 1536, 1450, 1020, 790}, 10, 80},
      {2785280, "Assuming digital camera image 2048x1360 pixels (CoolPix 990/995)", {2048, 1360, 1500, 1024, 720}, 10, 80},
      {3871488, "Assuming digital camera image 2272*1704 pixels (CoolPix 4500)", {2272, 1704, 1590, 1120, 902}, 10, 80},
      {3871744, "Assuming digital camera image 2272*1704 pixels (CoolPix 4500)", {2272, 1704, 1590, 1120, 902}, 10, 80},
      {6016000, "Assuming digital camera image 3008*2000 pixels (Nikon D50)", {3008, 2000, 3333, 1504, 1000}, 5, 54},
      {1920000, "Assuming Pov-Ray Output 1600*1200 pixels (1.9 MP)", {1600, 1200, 1200, 800, 600}, 10, 80},
      {7680000, "Assuming Pov-Ray Output 3200*2400 pixels (7.7 MP)", {3200, 2400, 2400, 1600, 1200}, 10, 80},
      {12000000, "Assuming Pov-Ray Output 4000*3000 pixels (12MP)", {4000, 3000, 3000, 2000, 1500}, 10, 80},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    const GeometryDecision raw = DecideRawGeometry(row.count);
    ASSERT_TRUE(raw.message.has_value());
    EXPECT_EQ(*raw.message, row.message);
    EXPECT_EQ(raw.geometry.imageWidth, row.geometry.imageWidth);
    EXPECT_EQ(raw.geometry.imageHeight, row.geometry.imageHeight);
    EXPECT_EQ(raw.geometry.pixels180, row.geometry.pixels180);
    EXPECT_EQ(raw.geometry.centreX, row.geometry.centreX);
    EXPECT_EQ(raw.geometry.centreY, row.geometry.centreY);
    EXPECT_EQ(raw.fromAngle, row.from);
    EXPECT_EQ(raw.toAngle, row.to);
    // A decoded image of that shape is recognised as the same row.
    const GeometryDecision decoded =
        DecideLibraryGeometry(row.geometry.imageWidth, row.geometry.imageHeight, 1, 1);
    ASSERT_TRUE(decoded.message.has_value());
    EXPECT_EQ(*decoded.message, row.message);
    EXPECT_EQ(decoded.geometry.centreX, row.geometry.centreX);
    EXPECT_EQ(decoded.geometry.pixels180, row.geometry.pixels180);
  }
}

TEST(KnownSizes, UnknownSizesGetACentredDiscAsWideAsTheImage) {
  // A decoded portrait has the 2560 x 1920 pixel count but not its shape.
  const GeometryDecision portrait = DecideLibraryGeometry(1920, 2560, 1920, 2560);
  EXPECT_FALSE(portrait.message.has_value());
  EXPECT_EQ(portrait.geometry.pixels180, 1920);
  EXPECT_EQ(portrait.geometry.centreX, 960);
  EXPECT_EQ(portrait.geometry.centreY, 1280);

  const GeometryDecision jpeg = DecideLibraryGeometry(1000, 800, 1000, 800);
  EXPECT_FALSE(jpeg.message.has_value());
  EXPECT_EQ(jpeg.geometry.imageWidth, 1000);
  EXPECT_EQ(jpeg.geometry.centreX, 500);
  EXPECT_EQ(jpeg.geometry.centreY, 400);
  EXPECT_EQ(jpeg.geometry.pixels180, 1000);
  EXPECT_EQ(jpeg.fromAngle, 10.0f);
  EXPECT_EQ(jpeg.toAngle, 80.0f);

  struct Raw {
    std::int64_t bytes;
    int side;
  };
  for (const Raw r : {Raw{1000000, 1000}, Raw{1000001, 1000}, Raw{999999, 999}, Raw{0, 0}, Raw{1, 1}}) {
    SCOPED_TRACE(r.bytes);
    const GeometryDecision d = DecideRawGeometry(r.bytes);
    ASSERT_TRUE(d.message.has_value());
    EXPECT_EQ(*d.message, "Assuming a square image");
    EXPECT_EQ(d.geometry.imageWidth, r.side);
    EXPECT_EQ(d.geometry.imageHeight, r.side);
    EXPECT_EQ(d.geometry.pixels180, r.side);
    EXPECT_EQ(d.geometry.centreX, r.side / 2);
    EXPECT_EQ(d.geometry.centreY, r.side / 2);
  }
}

TEST(CameraPresets, ComboOrderAndRows) {
  const auto presets = CameraPresets();
  ASSERT_EQ(presets.size(), 6u);
  const char* names[] = {"CoolPix 990", "CoolPix 4500", "CoolPix 5000", "CoolPix 5700", "Nikon D100/DX",
                         "Nikon D50/DX ED 10.5 mm"};
  for (std::size_t i = 0; i < presets.size(); ++i) EXPECT_STREQ(presets[i].name, names[i]);
  EXPECT_EQ(presets[1].geometry.centreX, 1135);  // differs from the known-size row on purpose
  EXPECT_EQ(presets[1].geometry.centreY, 860);
  EXPECT_FALSE(presets[3].setsAngles);  // CoolPix 5700 leaves the zenith range alone
  EXPECT_EQ(presets[4].fromAngle, 5.0f);
  EXPECT_EQ(presets[4].toAngle, 30.0f);
  EXPECT_EQ(presets[4].geometry.pixels180, 6076);
}

TEST(CameraPresets, APlacedGeometryNamesItsPreset) {
  // Every size the pick recognises, and presets chosen exactly: the very geometry first, else
  // the first preset of the size, else none.
  struct Case {
    CameraGeometry geometry;
    int preset;
  };
  const std::vector<Case> cases = {
      {{2560, 1920, 1416, 1305, 1006}, 2},  // recognised "(CoolPix 5000)", ahead of the 5700 of the same size
      {{2560, 1920, 1520, 1290, 975}, 3},   // the CoolPix 5700 preset
      {{2048, 1536, 1450, 1020, 790}, -1},  // "(CoolPix 990/995)" of a size no preset has
      {{2048, 1360, 1500, 1024, 720}, 0},
      {{2272, 1704, 1590, 1120, 902}, 1},   // recognised with its own centre: still the CoolPix 4500
      {{3008, 2000, 3333, 1504, 1000}, 5},  // "(Nikon D50)": the 10.5 mm preset, not the D100 of the size
      {{3008, 2000, 6076, 1504, 1000}, 4},
      {{3008, 2000, 2000, 1500, 1000}, 4},  // a size of two presets, neither geometry: the first
      {{1600, 1200, 1200, 800, 600}, -1},   // a rendered image
      {{1000, 1000, 500, 0, 0}, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PresetOfGeometry(c.geometry), c.preset) << c.geometry.imageWidth << "x" << c.geometry.imageHeight << " "
                                                      << c.geometry.pixels180;
  for (std::size_t i = 0; i < CameraPresets().size(); ++i)
    EXPECT_EQ(PresetOfGeometry(CameraPresets()[i].geometry), static_cast<int>(i)) << CameraPresets()[i].name;
}

TEST(RingGeometry, RingOfAPixelUsesIntegerBoundsWithTheOuterBoundIncluded) {
  struct Case {
    int dx, dy, ring;
  };
  const Case cases[] = {
      {30, 40, 0},    // r = 50 exactly: 0 < 50 <= 50
      {36, 35, 1},    // r = 50.21
      {300, 401, -1}, // r = 500.8, outside the disc
      {300, 400, 9},  // r = 500, on the outer bound
      {0, 0, -1},     // the centre pixel
      {1, 0, 0},
      {60, 80, 1},    // r = 100: still ring 1
      {0, -101, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(RingOfPixel(c.dx, c.dy, 10, LensProjection(1000)), c.ring) << c.dx << "," << c.dy;
  // Integer divisions: 1416 / 20 = 70.8 becomes 70.
  EXPECT_EQ(RingRadiusBounds(0, 10, LensProjection(1416)).upper, 70);
  EXPECT_EQ(RingRadiusBounds(9, 10, LensProjection(1416)).lower, 637);
  EXPECT_EQ(RingRadiusBounds(9, 10, LensProjection(1416)).upper, 708);
  EXPECT_EQ(RingOfPixel(0, 5, 10, LensProjection(-1000)), -1);  // a negative diameter holds no pixel
  EXPECT_DOUBLE_EQ(LensProjection(1000).ZenithAngle(500), 90.0);
  EXPECT_DOUBLE_EQ(RingCentralAngle(0, 10), 4.5);
  EXPECT_DOUBLE_EQ(RingCentralAngle(9, 10), 85.5);
  EXPECT_DOUBLE_EQ(RingCentralAngle(2, 7), 2 * (90.0 / 7) + 90.0 / 14);
}

TEST(LensProjection, TheEquidistantLensKeepsTheProgramsOwnArithmetic) {
  // Bit for bit the expressions the results files were always computed with: r x 180 / P,
  // c x P / 180, 0.5 x 180 / P, and the integer ring bounds (j x P) / (2N).
  for (const int p : {1, 7, 9, 61, 140, 1000, 1416, 3333, 6076, 24000, -40}) {
    const LensProjection lens(p);
    const double pd = p;
    for (const double r : {0.0, 0.5, 1.0, 49.999, 70.8, 353.3, 707.99, 1e4 + 0.3}) EXPECT_EQ(lens.ZenithAngle(r), r * 180.0 / p);
    for (int c = 0; c <= 91; ++c) EXPECT_EQ(lens.Radius(c), c * pd / 180) << p << " " << c;
    EXPECT_EQ(lens.HalfPixelAngle(37), 0.5 * 180 / pd);
    for (int n = 1; n <= kMaxRings; ++n)
      for (int j = 0; j <= n; ++j) EXPECT_EQ(lens.RingBound(j, n), static_cast<std::int64_t>(j) * p / (2 * n)) << p;
  }
  ASSERT_FALSE(KnownLenses().empty());
  EXPECT_EQ(KnownLenses()[0].name, "equidistant");
  EXPECT_EQ(KnownLenses()[0].curve, nullptr);
}

TEST(LensProjection, ACurveMovesTheRingBoundsTheZenithAnglesAndTheHalfPixel) {
  // r / R = x (3 - x) / 2 on a disc of radius 500: the bound at 9 degrees lies at
  // 500 x 0.1 x 2.9 / 2 = 72.5, at 45 degrees at 312.5, at 90 degrees at 500.
  const LensProjection lens(1000, &lens_test::kSpreadZenith);
  EXPECT_EQ(lens.RingBound(1, 10), 72);
  EXPECT_EQ(lens.RingBound(5, 10), 312);
  EXPECT_EQ(lens.RingBound(10, 10), 500);
  EXPECT_EQ(lens.RingBound(0, 10), 0);
  EXPECT_NEAR(lens.ZenithAngle(312.5), 45.0, 1e-12);
  EXPECT_NEAR(lens.Radius(45.0), 312.5, 1e-12);
  EXPECT_NEAR(lens.ZenithAngle(lens.Radius(80.0)), 80.0, 1e-12);
  // Half a pixel in degrees: 0.5 x 90 / (R x slope), the slope (3 - 2x) / 2 being 1.5 at the
  // zenith and 0.5 at the horizon.
  EXPECT_NEAR(lens.HalfPixelAngle(10.0), 0.5 * 90 / (500 * (3 - 2 * 10.0 / 90) / 2), 1e-6);
  EXPECT_NEAR(lens.HalfPixelAngle(80.0), 0.5 * 90 / (500 * (3 - 2 * 80.0 / 90) / 2), 1e-6);
  // A pixel 60 from the centre: ring 1 of the equidistant lens (bounds 50, 100), ring 0 here.
  EXPECT_EQ(RingOfPixel(60, 0, 10, LensProjection(1000)), 1);
  EXPECT_EQ(RingOfPixel(60, 0, 10, lens), 0);
  EXPECT_EQ(RingOfPixel(300, 400, 10, lens), 9);   // r = 500, the outer bound
  EXPECT_EQ(RingOfPixel(300, 401, 10, lens), -1);  // beyond the disc
}

TEST(RingGeometry, AzimuthFollowsTheQuadrantRulesAndTheProgramsConstant) {
  struct Case {
    int dx, dy;
    double azimuth;
  };
  const Case cases[] = {
      {0, -5, 0.0},                 // straight up
      {0, 5, 180.0},                // straight down
      {5, 0, 89.9999984647655},     // right: the constant is not exactly 180 / pi
      {-5, 0, 270.0000015352345},   // left
      {3, -3, 45.00000076761725},   // up right
      {3, 3, 134.99999923238275},   // down right
      {-3, 3, 225.00000076761725},  // down left
      {-3, -3, 314.9999992323827},  // up left
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(PixelAzimuth(c.dx, c.dy), c.azimuth) << c.dx << "," << c.dy;
  EXPECT_TRUE(std::isnan(PixelAzimuth(0, 0)));
}

TEST(RingGeometry, SectorsAndBinsOnTheirBoundaries) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double azimuth;
    int sector, bin;
  };
  const Case cases[] = {
      {0.0, 0, 0},  // fits no sector: counted in sector 0
      {1e-9, 0, 0},
      {5.0, 0, 0},  // k w < az <= (k + 1) w
      {std::nextafter(5.0, 6.0), 1, 0},
      {39.999999, 7, 0},
      {40.0, 7, 1},  // bins are truncated, sectors include their upper edge
      {89.9999984647655, 17, 2},
      {180.0, 35, 4},
      {270.0000015352345, 54, 6},
      {359.99, 71, 8},
      {360.0, 71, 8},
      {nan, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AzimuthSector(c.azimuth, 5), c.sector) << c.azimuth;
    EXPECT_EQ(AzimuthBin(c.azimuth), c.bin) << c.azimuth;
  }
}

std::vector<int> Entries(const RingList& list) {
  std::vector<int> v;
  for (int i = 0; i < list.Count(); ++i) v.push_back(list[i]);
  return v;
}

TEST(RingListParser, ReadsRangesListsAndTwoCharacterTokens) {
  struct Case {
    const char* text;
    std::vector<int> entries;
  };
  const Case cases[] = {
      {"1-9", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"1-2,3,5", {1, 2, 3, 5}},
      {"10", {10}},
      {"3-1", {3, 1}},          // a backward range adds nothing in between
      {"123", {12, 3}},         // tokens have at most two characters
      {"2,2", {2, 2}},          // a ring listed twice weighs twice
      {"", {}},
      {"1-3-5", {1, 2, 3, 4, 5}},
      {"-4", {4}},              // a range opened before any number is no range
      {"1, 4", {1, 4}},
      {"0-11", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const Case& c : cases) EXPECT_EQ(Entries(ParseRingList(c.text)), c.entries) << '"' << c.text << '"';
  const RingList list = ParseRingList("2,1,2");
  EXPECT_EQ(list.First(), 2);
  EXPECT_EQ(list.Last(), 2);
  EXPECT_EQ(list.Occurrences(2), 2);
}

TEST(RingListParser, LongListsStayWithinTheListsCapacity) {
  // The densest 60-character text: ranges of a hundred numbers back to back.
  std::string dense = "0-99";
  while (dense.size() + 5 <= 60) dense += "-0-99";
  const RingList full = ParseRingList(dense);
  EXPECT_FALSE(full.Truncated());
  EXPECT_GT(full.Count(), 1000);
  std::string huge;
  for (int i = 0; i < 1000; ++i) huge += "0-99,";
  const RingList cut = ParseRingList(huge);
  EXPECT_TRUE(cut.Truncated());
  EXPECT_EQ(cut.Count(), kRingListCapacity);
  EXPECT_EQ(cut.Last(), (kRingListCapacity - 1) % 100);
}

}  // namespace
}  // namespace zenora
