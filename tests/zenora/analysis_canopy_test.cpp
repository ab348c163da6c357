// The canopy summary: its indices against a hand calculation on a small table of gap fractions,
// its cells against counts made by hand on a small disc and against the per-pixel definition,
// and the whole chain against photographs drawn with a known plant area index and clumping.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "generators/hemiphoto_draw.h"
#include "zenora/analysis/canopy_cells.h"
#include "zenora/analysis/canopy_summary.h"
#include "zenora/image/channels.h"
#include "zenora/image/image_decode.h"

namespace zenora {
namespace {

constexpr double kExact = 1e-12;

CanopyRingCells Ring(double from, double to, std::vector<CanopyCell> cells) {
  CanopyRingCells ring;
  ring.zenithFrom = from;
  ring.zenithTo = to;
  ring.sectors = std::move(cells);
  return ring;
}

// Four rings of four sectors, each cell {sky, pixels}. Ring 2 has a cell without sky (it counts
// as the saturated 4.53e-5), ring 3 a cell without pixels (left out: three sectors), ring 4 no
// pixel at all (left out of every sum).
//
//   ring   mid   P_i1  P_i2  P_i3  P_i4      Pbar_i        Omega1_i      Omega2_i
//   0-20   10    0.8   0.6   0.7   0.5       0.65          0.698232288   0.581120713
//   20-40  30    0.5   0.2   0.4   4.53e-5   0.275011325   0.615209330   0.475121529
//   40-60  50    0.3   0.05  0.1   -         0.15          0.743291799   0.640022374
//   60-80  70    -     -     -     -
//
// w = sin(mid) / (sin 10 + sin 30 + sin 50). By hand (double precision throughout):
//   Le = 2 sum -ln(Pbar) w cos = 2.1765926226949528,  L = 3.576786207385704,
//   LX = 0.60853305075950803, LXG1 = 0.69337438200594836, LXG2 = 0.57564850158348846,
//   DIFN = 27.735601367314882 %. The fit of ln Pbar = -L' K(mid, x) has its least residual at
//   x = 0.2707 (scanned in steps of 1e-4); the bisection ends on the bracket whose midpoint
//   0.269189 rounds to x = 0.27, and MTA = 90 (0.1 + 0.9 exp(-0.135)) = 79.77, i.e. 80.
CanopyCellTable HandTable() {
  CanopyCellTable table;
  table.rings.push_back(Ring(0, 20, {{80, 100}, {60, 100}, {70, 100}, {50, 100}}));
  table.rings.push_back(Ring(20, 40, {{50, 100}, {20, 100}, {40, 100}, {0, 100}}));
  table.rings.push_back(Ring(40, 60, {{30, 100}, {5, 100}, {10, 100}, {0, 0}}));
  table.rings.push_back(Ring(60, 80, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}));
  return table;
}

TEST(CanopySummary, IndicesEqualTheHandCalculation) {
  const CanopySummary s = SummariseCanopy(HandTable());
  ASSERT_EQ(s.rings.size(), 4u);
  EXPECT_EQ(s.ringsUsed, 3);
  EXPECT_NEAR(s.rings[0].gapFraction, 0.65, kExact);
  EXPECT_NEAR(s.rings[1].gapFraction, 0.275011325, kExact);
  EXPECT_NEAR(s.rings[2].gapFraction, 0.15, kExact);
  EXPECT_EQ(s.rings[1].sectorGapFractions[3], kSaturatedGapFraction);
  EXPECT_FALSE(s.rings[2].sectorGapFractions[3].has_value());
  EXPECT_EQ(s.rings[3].pixelCount, 0);
  EXPECT_EQ(s.rings[0].pixelCount, 400);
  EXPECT_DOUBLE_EQ(s.rings[1].zenithMid, 30.0);
  EXPECT_NEAR(*s.le, 2.1765926226949528, kExact);
  EXPECT_NEAR(*s.l, 3.576786207385704, kExact);
  EXPECT_NEAR(*s.lx, 0.60853305075950803, kExact);
  EXPECT_NEAR(*s.lxg1, 0.69337438200594836, kExact);
  EXPECT_NEAR(*s.lxg2, 0.57564850158348846, kExact);
  EXPECT_NEAR(*s.difn, 27.735601367314882, kExact);
  EXPECT_NEAR(*s.ellipsoidalX, 0.27, kExact);
  EXPECT_NEAR(*s.ellipsoidalX, 0.2707, kEllipsoidalXResolution);
  EXPECT_EQ(*s.mta, 80);
}

TEST(CanopySummary, RingClumpingOfSortedWeights) {
  // n = 2, P = {0.2, 0.8}: LXG1 weights 2/3, 1/3; LXG2 weights 3/4, 1/4.
  EXPECT_NEAR(RingClumping({0.2, 0.8}, false), std::log(2.0 / 3 * 0.8 + 1.0 / 3 * 0.2) / std::log(1.0 / 3 * 0.8 + 2.0 / 3 * 0.2), kExact);
  EXPECT_NEAR(RingClumping({0.2, 0.8}, true), std::log(0.75 * 0.8 + 0.25 * 0.2) / std::log(0.25 * 0.8 + 0.75 * 0.2), kExact);
  // Equal gap fractions clump nothing; open sky is no clumping either.
  EXPECT_NEAR(RingClumping({0.3, 0.3, 0.3}, false), 1.0, kExact);
  EXPECT_EQ(RingClumping({1.0, 1.0}, true), 1.0);
}

TEST(CanopySummary, EllipsoidalParameterOfAnExactFit) {
  // Five rings whose ln P = -1.2 K(mid, x) exactly: the bisection finds x to 0.01.
  for (const double truth : {0.5, 1.0, 2.0, 4.0}) {
    CanopyCellTable table;
    for (int i = 0; i < 5; ++i) {
      const double mid = 7.5 + 15 * i;
      const double p = std::exp(-1.2 * EllipsoidalExtinction(mid, truth));
      table.rings.push_back(Ring(mid - 7.5, mid + 7.5, {{p * 1e6, 1e6}, {p * 1e6, 1e6}}));
    }
    const CanopySummary s = SummariseCanopy(table);
    ASSERT_TRUE(s.ellipsoidalX) << truth;
    EXPECT_NEAR(*s.ellipsoidalX, truth, kEllipsoidalXResolution) << truth;
    EXPECT_EQ(*s.mta, static_cast<int>(std::lround(90 * (0.1 + 0.9 * std::exp(-0.5 * *s.ellipsoidalX)))));
    EXPECT_NEAR(*s.lx, 1.0, kExact);  // no sector differs from another
  }
}

TEST(CanopySummary, UndefinedValuesWithoutPixelsOrSlope) {
  CanopyCellTable none;
  none.rings.push_back(Ring(0, 75, {{0, 0}}));
  const CanopySummary empty = SummariseCanopy(none);
  EXPECT_FALSE(empty.le || empty.l || empty.lx || empty.difn || empty.ellipsoidalX || empty.mta);

  CanopyCellTable open;
  open.rings.push_back(Ring(0, 30, {{10, 10}}));
  open.rings.push_back(Ring(30, 60, {{10, 10}}));
  const CanopySummary sky = SummariseCanopy(open);
  EXPECT_EQ(*sky.le, 0.0);
  EXPECT_FALSE(sky.lx);  // 0 / 0
  EXPECT_FALSE(sky.ellipsoidalX);
  EXPECT_EQ(*sky.difn, 100.0);
  EXPECT_EQ(*sky.lxg1, 1.0);
}

// ---- cells ----------------------------------------------------------------------------------

struct Grey {
  int width, height;
  std::vector<std::uint8_t> work;
  PassImage View() const { return {work.data(), nullptr, width, height}; }
};

SkyWeights OneThreshold(int centreX, int centreY, int pixels180, int threshold) {
  SkyWeights w;
  w.pass = {centreX, centreY, pixels180, 10, kAzimuthSectorWidth};
  for (auto& table : w.ring)
    for (int g = 0; g < kGreyLevelCount; ++g) table[static_cast<std::size_t>(g)] = g > threshold ? 1.0 : 0.0;
  return w;
}

// A 21 x 21 image, centre (10, 10), pixels180 20 (R = 10); two rings 0-45-90 (rounded radii 0, 5,
// 10) and four sectors. Sky (255) right of the centre column, canopy (0) elsewhere.
//
// By hand: ring 1 holds the distances rounding to 0..5, i.e. dx^2 + dy^2 <= 30: the centre, 5
// pixels on each axis ray and 19 in each open quadrant. Sector 1 (0, 90] takes the centre, the
// rays up (0) and right (90) and its quadrant: 30; sector 2 (90, 180] the ray down and its
// quadrant: 24; sector 3 the ray left: 24; sector 4 its quadrant: 19. Ring 2 holds 30 < s <= 100
// (the disc stops at R = 10 before the rounded bound 110): 5 more per ray and 50 per quadrant,
// so 60, 55, 55, 50. Sky: the right ray and the quadrants of sectors 1 and 2.
TEST(CanopyCells, CountsMadeByHandOnASmallDisc) {
  Grey im{21, 21, std::vector<std::uint8_t>(21 * 21, 0)};
  for (int y = 0; y < 21; ++y)
    for (int x = 11; x < 21; ++x) im.work[static_cast<std::size_t>(y) * 21 + x] = 255;
  const CanopyLayout layout{0, 90, 2, 4};
  const CanopyCellTable t = CountCanopyCells(im.View(), layout, OneThreshold(10, 10, 20, 128));
  ASSERT_EQ(t.rings.size(), 2u);
  EXPECT_EQ(t.rings[0].innerRadius, 0);
  EXPECT_EQ(t.rings[0].outerRadius, 5);
  EXPECT_EQ(t.rings[1].outerRadius, 10);
  const double pixels[2][4] = {{30, 24, 24, 19}, {60, 55, 55, 50}};
  const double sky[2][4] = {{24, 19, 0, 0}, {55, 50, 0, 0}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(t.rings[i].sectors[j].pixels, pixels[i][j]) << i << "," << j;
      EXPECT_EQ(t.rings[i].sectors[j].sky, sky[i][j]) << i << "," << j;
    }
}

TEST(CanopyCells, SectorsAreHalfOpenClockwiseFromTheTop) {
  struct Case {
    int dx, dy, sectors, sector;
  };
  const Case cases[] = {
      {0, -5, 4, 0},  {5, 0, 4, 0},  {5, 5, 4, 1},   {0, 5, 4, 1},  {-5, 0, 4, 2},
      {-5, -5, 4, 3}, {-1, -9, 4, 3}, {0, 0, 4, 0},  {1, -1, 8, 0}, {2, -1, 8, 1},
      {1, -1000, 8, 0}, {-1, -1000, 8, 7}, {3, -4, 3, 0}, {0, 1, 3, 1}, {-1, 1, 3, 1}, {-5, 1, 3, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(CanopySector(c.dx, c.dy, c.sectors), c.sector) << c.dx << "," << c.dy;
}

TEST(CanopyCells, RunsEqualThePerPixelWalk) {
  struct Case {
    int width, height, cx, cy, p180;
    CanopyLayout layout;
  };
  const Case cases[] = {
      {120, 90, 60, 45, 80, {0, 75, 5, 8}},     {120, 90, 61, 44, 81, {0, 90, 7, 7}},
      {100, 100, 30, 70, 150, {10, 60, 3, 36}},  // the disc overflows the image
      {64, 64, 0, 0, 100, {55, 60, 1, 8}},       // the hinge ring, centre in a corner
      {200, 150, 99, 75, 140, {0, 90, 18, 72}},  {41, 41, 20, 20, 40, {0, 90, 90, 360}},
  };
  std::mt19937 random(7);
  for (const Case& c : cases) {
    Grey im{c.width, c.height, std::vector<std::uint8_t>(static_cast<std::size_t>(c.width) * c.height)};
    for (auto& g : im.work) g = static_cast<std::uint8_t>(random() % 256);
    SkyWeights weights;
    weights.pass = {c.cx, c.cy, c.p180, 10, kAzimuthSectorWidth};
    for (int k = 0; k < kMaxRings; ++k)
      for (int g = 0; g < kGreyLevelCount; ++g) weights.ring[k][g] = (g * (k + 3) % 17) / 16.0;
    const CanopyCellTable fast = CountCanopyCells(im.View(), c.layout, weights);
    const CanopyCellTable slow = CountCanopyCellsPerPixel(im.View(), c.layout, weights);
    ASSERT_EQ(fast.rings.size(), slow.rings.size());
    for (std::size_t i = 0; i < fast.rings.size(); ++i)
      for (std::size_t j = 0; j < fast.rings[i].sectors.size(); ++j) {
        EXPECT_EQ(fast.rings[i].sectors[j].pixels, slow.rings[i].sectors[j].pixels) << c.p180 << " " << i << "," << j;
        EXPECT_EQ(fast.rings[i].sectors[j].sky, slow.rings[i].sectors[j].sky) << c.p180 << " " << i << "," << j;
      }
  }
}

// ---- drawn photographs ----------------------------------------------------------------------

CanopySummary SummaryOfDrawn(const hemiphoto::Options& o) {
  const hemiphoto::Photo photo = hemiphoto::Draw(o);
  PlaneBytes work;
  SaturationMask saturated;
  ReduceChannels(RgbImage{o.width, o.height, photo.rgb}, false, false, true, work, saturated);
  // Sky (blue 188..240) above the middle of the sky and leaf (22) levels.
  const Grey im{o.width, o.height, {work.begin(), work.end()}};
  return SummariseCanopy(CountCanopyCells(im.View(), CanopyLayout{}, OneThreshold(o.centreX, o.centreY, o.pixels180, 105)));
}

// The drawn canopy's P(theta) at the ring mid angles, sectors alternating between depths
// (1 + a) and (1 - a) times 0.5 L Omega / cos theta: what the summary's Le is on the drawn model.
double ModelLe(double lai, double contrast) {
  double sinSum = 0, le = 0;
  for (int i = 0; i < 5; ++i) sinSum += std::sin((7.5 + 15 * i) * hemiphoto::kDegree);
  for (int i = 0; i < 5; ++i) {
    const double a = (7.5 + 15 * i) * hemiphoto::kDegree;
    const double depth = 0.5 * lai / std::cos(a);
    const double mean = 0.5 * (std::exp(-depth * (1 + contrast)) + std::exp(-depth * (1 - contrast)));
    le += 2 * -std::log(mean) * std::sin(a) / sinSum * std::cos(a);
  }
  return le;
}

TEST(CanopySummaryPhoto, RandomCanopyGivesItsPlantAreaIndex) {
  hemiphoto::Options o;
  o.width = o.height = 1200;
  hemiphoto::SetDefaultGeometry(o);
  o.plantAreaIndex = 2.0;
  o.elementRadius = 3;
  const CanopySummary s = SummaryOfDrawn(o);
  EXPECT_NEAR(*s.le, 2.0, 0.03 * 2.0);
  EXPECT_NEAR(*s.l, 2.0, 0.03 * 2.0);
  // Leaves drawn with G = 0.5 at every angle: a spherical leaf-angle distribution, x = 1.
  EXPECT_NEAR(*s.ellipsoidalX, 1.0, 0.2);
}

TEST(CanopySummaryPhoto, SectorClumpingIsUndoneByTheLogarithmicAverage) {
  hemiphoto::Options o;
  o.width = o.height = 1200;
  hemiphoto::SetDefaultGeometry(o);
  o.plantAreaIndex = 2.0;
  o.elementRadius = 3;
  o.sectorContrast = 0.6;
  const CanopySummary s = SummaryOfDrawn(o);
  const double le = ModelLe(2.0, 0.6);
  EXPECT_LT(le, 1.8);  // the clumping is there to be found
  EXPECT_NEAR(*s.le, le, 0.03 * le);
  EXPECT_NEAR(*s.l, 2.0, 0.03 * 2.0);
  EXPECT_LT(*s.lx, 0.92);
  EXPECT_LT(*s.lxg1, 1.0);
}

TEST(CanopySummaryPhoto, CrownClumpingIsEffectiveArea) {
  // Crowns far smaller than a cell: Le = L Omega, and the cells cannot see the clumping.
  hemiphoto::Options o;
  o.width = o.height = 1200;
  hemiphoto::SetDefaultGeometry(o);
  o.plantAreaIndex = 2.0;
  o.clumping = 0.7;
  o.elementRadius = 3;
  o.crownRadius = 20;
  const CanopySummary s = SummaryOfDrawn(o);
  EXPECT_NEAR(*s.le, 1.4, 0.03 * 1.4);
}

}  // namespace
}  // namespace zenora
