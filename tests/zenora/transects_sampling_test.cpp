// Sampling of the photograph along zenith circles: position rounding, and the band sampler
// against the plain pixel-by-pixel rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "tests/zenora/lens_test_support.h"
#include "tests/zenora/transects_test_support.h"
#include "zenora/image/geometry.h"
#include "zenora/transects/circle_plan.h"
#include "zenora/transects/circle_sampling.h"
#include "zenora/transects/transect_series.h"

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

namespace zenora {
namespace {

// Every circle of `table` that `plan` holds read through the plan from `image` (the levels the
// transect files are written from), compared with the
// table SampleCircles fills from that image: same positions, same grey levels; and the circles
// left out of the plan hold nothing. The number of positions compared.
int ExpectPlanReadsAsTheTable(const CCirclePlan& plan, const std::vector<int>& circles,
                              std::span<const std::uint8_t> image, const SamplingTable& table, const char* name) {
  std::vector<std::uint8_t> levels;
  plan.ReadLevels(image, levels);
  int compared = 0;
  for (int z = 0; z < SamplingTable::kRows; ++z) {
    const std::span<const CCirclePlan::Sample> samples = plan.Circle(z);
    if (std::find(circles.begin(), circles.end(), z) == circles.end()) {
      EXPECT_TRUE(samples.empty()) << name << ", circle " << z;
      continue;
    }
    std::vector<std::int32_t> row(SamplingTable::kPositions, SamplingTable::kEmpty);
    int previous = -1;
    std::size_t k = plan.Offset(z);
    for (const CCirclePlan::Sample& s : samples) {
      EXPECT_GT(s.position, previous) << name << ", circle " << z;  // increasing, each position once
      previous = s.position;
      EXPECT_EQ(levels[k], image[s.pixel]) << name << ", circle " << z;  // the levels read are the samples'
      row[static_cast<std::size_t>(s.position)] = levels[k++];
    }
    for (int i = 0; i < SamplingTable::kPositions; ++i)
      if (row[static_cast<std::size_t>(i)] != table.At(z, i)) {
        ADD_FAILURE() << name << ": circle " << z << " position " << i << " reads " << row[static_cast<std::size_t>(i)]
                      << " instead of " << table.At(z, i);
        return compared;
      }
    compared += static_cast<int>(samples.size());
  }
  return compared;
}

TEST(TransectsSamplingPlan, APlanMadeFromTheGeometryReadsEveryPhotoAsItsOwnSampling) {
  struct Case {
    const char* name;
    int width, height, centreX, centreY, pixels180;
    float fromAngle, toAngle;
    const LensCurve* lens = nullptr;  // none: the equidistant lens
    int viewRows = -1;                // rows of the image view; -1: all
  };
  std::vector<Case> cases = {
      {"centred disc", 161, 121, 80, 60, 110, 10.0f, 80.0f},
      {"off-centre disc", 200, 150, 71, 83, 96, 0.0f, 90.0f},
      {"full frame: the disc wider than the frame's diagonal", 160, 120, 80, 60, 230, 0.0f, 90.0f},
      {"a disc past the image's left and bottom edges", 120, 100, 20, 85, 150, 5.3f, 88.0f},
      {"centre outside the image", 90, 60, -7, 70, 200, 0.0f, 90.0f},
      {"an image view shorter than its size", 161, 121, 80, 60, 110, 0.0f, 90.0f, nullptr, 40},
      {"another lens, disc larger than the image", 200, 150, 100, 75, 260, 0.0f, 90.0f, &lens_test::kSpreadZenith},
      {"pixels sharing a position, the later one read", 2001, 1, 1000, 6000, 24000, 45.0f, 46.0f},
  };
  for (const NamedLens& lens : KnownLenses())
    if (lens.curve) cases.push_back({"a known lens", 181, 141, 92, 66, 130, 0.0f, 90.0f, lens.curve});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The plan is made from a photo of that geometry whose pixels are all 0; it then reads two
    // other photos of the geometry.
    TestImage blank(c.width, c.height, c.centreX, c.centreY, c.pixels180, [](int, int) { return 0; });
    TestImage first(c.width, c.height, c.centreX, c.centreY, c.pixels180, [](int x, int y) { return (x * 7 + y * 13) % 256; });
    TestImage second(c.width, c.height, c.centreX, c.centreY, c.pixels180, [](int x, int y) { return (x * y + 3 * x) % 251; });
    for (TestImage* image : {&blank, &first, &second}) {
      image->input.fromAngle = c.fromAngle;
      image->input.toAngle = c.toAngle;
      image->input.lens = c.lens;
      if (c.viewRows >= 0) image->input.workImage = image->input.workImage.first(static_cast<std::size_t>(c.width * c.viewRows));
    }
    // Every circle of the range (91 included), and the circles of a series of step 7.
    std::vector<int> every;
    for (int z = static_cast<int>(c.fromAngle); z < SamplingTable::kRows; ++z) every.push_back(z);
    const std::vector<int> stepped = SeriesCircles(c.fromAngle, c.toAngle, 7.0);
    const CCirclePlan everyPlan(blank.input, every), steppedPlan(blank.input, stepped);
    EXPECT_TRUE(everyPlan.Fits(first.input, every));
    for (const TestImage* image : {&first, &second}) {
      SamplingTable table;
      SampleCircles(image->input, table);
      EXPECT_GT(ExpectPlanReadsAsTheTable(everyPlan, every, image->input.workImage, table, c.name), 0);
      EXPECT_GT(ExpectPlanReadsAsTheTable(steppedPlan, stepped, image->input.workImage, table, c.name), 0);
    }
  }
}

TEST(TransectsSamplingPlan, TheRunsPlansAreSharedByGeometryAndRemadeForAnother) {
  // Five sizes of photo, one more than the run keeps, then the same sizes again from the last:
  // the four still held give the plans made for them, the first is made anew; each plan reads its
  // photo as its own sampling does.
  CCirclePlans plans;
  const std::vector<int> circles = {10, 30, 50, 70};
  constexpr int kSizes = static_cast<int>(CCirclePlans::kMaxPlans) + 1;
  std::vector<std::shared_ptr<const CCirclePlan>> made;
  auto ask = [&](int size) {
    TestImage image(100 + 10 * size, 90, 50, 45, 100, [=](int x, int y) { return (x + 3 * y + size) % 256; });
    std::shared_ptr<const CCirclePlan> plan = plans.For(image.input, circles);
    EXPECT_TRUE(plan->Fits(image.input, circles));
    SamplingTable table;
    SampleCircles(image.input, table);
    EXPECT_GT(ExpectPlanReadsAsTheTable(*plan, circles, image.input.workImage, table, "shared plan"), 0);
    return plan;
  };
  for (int size = 0; size < kSizes; ++size) made.push_back(ask(size));
  for (int size = kSizes - 1; size >= 1; --size) EXPECT_EQ(ask(size), made[static_cast<std::size_t>(size)]) << size;
  EXPECT_NE(ask(0), made[0]);
  // Another set of circles or another range is another plan.
  TestImage image(100, 90, 50, 45, 100, [](int, int) { return 1; });
  const auto plan = plans.For(image.input, circles);
  EXPECT_NE(plans.For(image.input, std::vector<int>{10, 30}), plan);
  image.input.toAngle = 60.0f;
  EXPECT_FALSE(plan->Fits(image.input, circles));
}

}  // namespace
}  // namespace zenora
