// Sampling of the photograph along zenith circles: position rounding, and the band sampler
// against the plain pixel-by-pixel rule.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/zenora/lens_test_support.h"
#include "tests/zenora/transects_test_support.h"
#include "zenora/image/geometry.h"
#include "zenora/transects/circle_sampling.h"

namespace zenora {
namespace {

using transects_test::TestImage;

TEST(TransectsSampling, PositionsRoundToTheNearestWithHalvesGoingDown) {
  // Azimuth 0.01 degree is position 0.5 and goes to 0; 0.011 degree goes to 1.
  EXPECT_EQ(NearestHalfDown(0.01 * 50), 0);
  EXPECT_EQ(NearestHalfDown(0.011 * 50), 1);
  struct Case {
    double x;
    int expected;
  };
  const Case cases[] = {{0.0, 0}, {0.4999, 0}, {1.5, 1}, {2.5, 2}, {2.5000001, 3}, {17999.5, 17999}, {17999.51, 18000}};
  for (const Case& c : cases) EXPECT_EQ(NearestHalfDown(c.x), c.expected) << c.x;
  EXPECT_EQ(NearestHalfDown(std::nan("")), std::nullopt);
  EXPECT_EQ(NearestHalfDown(1e300), std::nullopt);
}

// The plain rule, pixel by pixel over the whole image: for the equidistant lens written out as
// r x 180 / P and half a pixel 0.5 x 180 / P, for another lens through its projection.
void ReferenceSample(const SeriesInput& in, SamplingTable& table) {
  const double beyond = in.toAngle + 1.0f;
  const LensProjection lens(in.pixels180, in.lens);
  auto half = [&](int circle) { return in.lens == nullptr ? 0.5 * 180 / in.pixels180 : lens.HalfPixelAngle(circle); };
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      const long long dx = x - in.centreX, dy = y - in.centreY;
      const long long d2 = dx * dx + dy * dy;
      const double r = d2 == 0 ? 0.0 : std::sqrt(static_cast<double>(d2));
      const double zen = in.lens == nullptr ? r * 180 / in.pixels180 : lens.ZenithAngle(r);
      if (!(in.fromAngle <= zen && zen < beyond)) continue;
      const int zi = static_cast<int>(zen);
      int circle;
      if (zen - zi < half(zi))
        circle = zi;
      else if ((zi + 1) - zen < half(zi + 1))
        circle = zi + 1;
      else
        continue;
      const std::optional<int> i = NearestHalfDown(PixelAzimuth(dx, dy) * 50);
      if (i && *i >= 0 && *i < SamplingTable::kPositions) table.Set(circle, *i, in.workImage[y * in.width + x]);
    }
}

TEST(TransectsSampling, RowSpansStoreExactlyWhatThePixelRuleStores) {
  struct Case {
    const char* name;
    int width, height, centreX, centreY, pixels180;
    float fromAngle, toAngle;
    const LensCurve* lens = nullptr;  // none: the equidistant lens
  };
  const Case cases[] = {
      {"tiny disc, one pixel is 9 degrees", 21, 21, 10, 10, 20, 10.0f, 80.0f},
      {"odd diameter, whole range with the centre pixel", 64, 48, 31, 23, 61, 0.0f, 90.0f},
      {"centre in the corner, fractional start", 40, 30, 0, 0, 57, 10.7f, 80.0f},
      {"centre outside the image", 50, 50, -5, 60, 90, 5.0f, 54.0f},
      {"disc larger than the image, circle 91 reached", 300, 200, 150, 100, 400, 0.0f, 90.0f},
      {"fine circles, narrow range", 257, 255, 128, 127, 251, 44.3f, 46.0f},
      {"thin image far below the centre", 3, 6000, 2, 5999, 24000, 0.0f, 90.0f},
      {"a lens that is not equidistant", 64, 48, 31, 23, 61, 0.0f, 90.0f, &lens_test::kSpreadZenith},
      {"another lens, disc larger than the image", 300, 200, 150, 100, 400, 0.0f, 90.0f, &lens_test::kSpreadZenith},
  };
  for (const Case& c : cases) {
    TestImage image(c.width, c.height, c.centreX, c.centreY, c.pixels180,
                    [](int x, int y) { return (x * 7 + y * 13) % 256; });
    image.input.fromAngle = c.fromAngle;
    image.input.toAngle = c.toAngle;
    image.input.lens = c.lens;
    SamplingTable fast, reference;
    SampleCircles(image.input, fast);
    ReferenceSample(image.input, reference);
    int stored = 0, differing = 0;
    for (int row = 0; row < SamplingTable::kRows; ++row)
      for (int i = 0; i < SamplingTable::kPositions; ++i) {
        if (reference.At(row, i) != SamplingTable::kEmpty) ++stored;
        if (fast.At(row, i) != reference.At(row, i)) ++differing;
      }
    EXPECT_GT(stored, 0) << c.name;
    EXPECT_EQ(differing, 0) << c.name;
  }
}

TEST(TransectsSampling, EachCircleLiesWhereTheLensPutsItsZenithAngle) {
  // Every pixel holds its distance from the centre, rounded: circle 45 of a disc of radius 100
  // holds distances near 50 with the equidistant lens, near 62.5 with r / R = x (3 - x) / 2.
  struct Case {
    const LensCurve* lens;
    int nearest, farthest;
  };
  for (const Case& c : {Case{nullptr, 50, 50}, Case{&lens_test::kSpreadZenith, 62, 63}}) {
    TestImage image(201, 201, 100, 100, 200, [](int x, int y) {
      return static_cast<int>(std::lround(std::hypot(x - 100.0, y - 100.0)));
    });
    image.input.fromAngle = 0.0f;
    image.input.toAngle = 90.0f;
    image.input.lens = c.lens;
    SamplingTable table;
    SampleCircles(image.input, table);
    int stored = 0;
    for (int i = 0; i < SamplingTable::kPositions; ++i) {
      const int value = table.At(45, i);
      if (value == SamplingTable::kEmpty) continue;
      ++stored;
      ASSERT_GE(value, c.nearest) << i;
      ASSERT_LE(value, c.farthest) << i;
    }
    EXPECT_GT(stored, 300);
  }
}

TEST(TransectsSampling, AzimuthJustBelow360IsStoredAt17999OrDropped) {
  // One pixel straight up and one column left of a far centre, on circle 45: 359.9857 degrees
  // is position 17999.28; 359.9905 degrees is position 17999.52, i.e. 18000, which is not kept.
  struct Case {
    int centreY, pixels180;
    bool stored;
  };
  const Case cases[] = {{4000, 16000, true}, {6000, 24000, false}};
  for (const Case& c : cases) {
    TestImage image(1, 1, 1, c.centreY, c.pixels180, [](int, int) { return 77; });
    SamplingTable table;
    SampleCircles(image.input, table);
    EXPECT_EQ(table.At(45, 17999), c.stored ? 77 : SamplingTable::kEmpty) << c.centreY;
    for (int i = 0; i < 17999; ++i) ASSERT_EQ(table.At(45, i), SamplingTable::kEmpty);
  }
}

TEST(TransectsSampling, LaterPixelsReplaceEarlierOnesAtTheSamePosition) {
  // A row 6000 pixels above the centre with 24000 pixels for 180 degrees lies on circle 45.
  // Straight up (x 1000) and one column right (x 1001, azimuth 0.0095 degree, position 0.48)
  // share position 0: the later pixel of the row is kept.
  TestImage image(2001, 1, 1000, 6000, 24000, [](int x, int) { return x % 256; });
  SamplingTable table;
  SampleCircles(image.input, table);
  EXPECT_EQ(table.At(45, 0), 1001 % 256);
  EXPECT_EQ(table.At(45, 1), 1003 % 256);  // 1002 and 1003 both round to 1
}

TEST(TransectsSampling, ImpossibleGeometryStoresNothing) {
  struct Case {
    int width, height, pixels180;
  };
  const Case cases[] = {{21, 21, 0}, {21, 21, -20}, {0, 21, 20}, {21, 0, 20}};
  for (const Case& c : cases) {
    TestImage image(std::max(c.width, 1), std::max(c.height, 1), 10, 10, c.pixels180, [](int, int) { return 5; });
    image.input.width = c.width;
    image.input.height = c.height;
    SamplingTable table;
    SampleCircles(image.input, table);
    for (int row = 0; row < SamplingTable::kRows; ++row)
      for (int i = 0; i < SamplingTable::kPositions; ++i) ASSERT_EQ(table.At(row, i), SamplingTable::kEmpty);
  }
}

TEST(TransectsSampling, AnImageViewShorterThanItsSizeIsReadOnlyAsFarAsItGoes) {
  TestImage image(21, 21, 10, 10, 20, [](int, int) { return 9; });
  image.input.workImage = std::span<const std::uint8_t>(image.pixels.data(), 21 * 5);  // five rows
  SamplingTable table;
  SampleCircles(image.input, table);
  TestImage full(21, 5, 10, 10, 20, [](int, int) { return 9; });
  SamplingTable reference;
  ReferenceSample(full.input, reference);
  for (int row = 0; row < SamplingTable::kRows; ++row)
    for (int i = 0; i < SamplingTable::kPositions; ++i) ASSERT_EQ(table.At(row, i), reference.At(row, i));
}

}  // namespace
}  // namespace zenora
