// Photographs drawn through each lens projection: analysed with the matching lens, every ring's
// gap fraction is the drawn one within 0.01; analysed as equidistant it is not (the zenith angles
// of the rings are off). And the canopy summary through a lens: Le and L within 3 % of the truth.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "generators/hemiphoto_draw.h"
#include "zenora/analysis/canopy_cells.h"
#include "zenora/analysis/canopy_summary.h"
#include "zenora/analysis/ring_pass.h"
#include "zenora/image/channels.h"
#include "zenora/image/image_decode.h"
#include "zenora/image/lens_curves.h"

namespace zenora {
namespace {

constexpr int kThreshold = 111;  // halfway between the leaves (22) and the even sky (200)
constexpr int kDrawnSkyThreshold = 105;  // below the middle of the leaves and the sky of 188 to 228

struct DrawnPhoto {
  hemiphoto::Photo photo;
  PlaneBytes work;
  SaturationMask saturated;
};

DrawnPhoto Draw(const std::string& lens, double lai = 2.0, double contrast = 0.0, int size = 1000, bool evenSky = true) {
  hemiphoto::Options o;
  o.width = o.height = size;
  hemiphoto::SetDefaultGeometry(o);
  o.plantAreaIndex = lai;
  o.elementRadius = 3;
  if (evenSky) {
    o.skyZenith = o.skyHorizon = 200;  // the halfway threshold splits mixed pixels evenly
    o.skyTilt = 0;
  }
  o.sectorContrast = contrast;
  EXPECT_TRUE(hemiphoto::LensOfName(lens, o.lens)) << lens;
  DrawnPhoto d;
  d.photo = hemiphoto::Draw(o);
  ReduceChannels(RgbImage{o.width, o.height, d.photo.rgb}, false, false, true, d.work, d.saturated);
  return d;
}

// The gap fraction of each of 10 rings, sky above kThreshold, rings bounded by `curve`.
std::array<double, kMaxRings> RingGaps(const DrawnPhoto& d, const LensCurve* curve) {
  auto tables = std::make_unique<RingAnalysisTables>();
  auto scratch = std::make_unique<PassScratch>();
  ViewMatrix values, rings;
  ClassifyRequest q;
  q.image = {d.work.data(), d.saturated.data(), 1000, 1000};
  q.geometry = {500, 500, 1000, kMaxRings, kAzimuthSectorWidth, curve};
  q.minThreshold.fill(kThreshold);
  q.maxThreshold.fill(kThreshold + 1);
  ClassifyPixels(q, *scratch, *tables, values, rings, {});
  std::array<double, kMaxRings> gaps{};
  for (int k = 0; k < kMaxRings; ++k) gaps[k] = tables->ringGapSum[k] / tables->ringPixelCount[k];
  return gaps;
}

TEST(LensPhotos, TheMatchingLensGivesTheDrawnGapFractionsAndEquidistantDoesNot) {
  for (const char* name : {"equisolid", "stereographic", "orthographic", "fc-e8", "nikkor-10.5", "sigma-4.5",
                           "poly:1.2,0,-0.2"}) {
    SCOPED_TRACE(name);
    const DrawnPhoto d = Draw(name);
    std::unique_ptr<LensCurve> polynomial, fov;
    const std::optional<ChosenLens> lens = ChooseLens(name, 180.0, polynomial, fov);
    ASSERT_TRUE(lens && lens->curve);
    const std::array<double, kMaxRings> matched = RingGaps(d, lens->curve);
    const std::array<double, kMaxRings> equidistant = RingGaps(d, nullptr);
    double bias = 0;
    for (int k = 0; k < kMaxRings; ++k) {
      EXPECT_NEAR(matched[k], d.photo.rings[k].drawn, 0.01) << "ring " << k + 1;
      bias = std::max(bias, std::fabs(equidistant[k] - d.photo.rings[k].drawn));
    }
    EXPECT_GT(bias, 0.01);
  }
}

TEST(LensPhotos, TheCanopySummaryThroughALens) {
  // Sector clumping drawn through the lens: L = 2 exactly, Le that of the drawn model.
  double sinSum = 0, le = 0;
  for (int i = 0; i < 5; ++i) sinSum += std::sin((7.5 + 15 * i) * hemiphoto::kDegree);
  for (int i = 0; i < 5; ++i) {
    const double a = (7.5 + 15 * i) * hemiphoto::kDegree;
    const double depth = 0.5 * 2.0 / std::cos(a);
    le += 2 * -std::log(0.5 * (std::exp(-depth * 1.6) + std::exp(-depth * 0.4))) * std::sin(a) / sinSum * std::cos(a);
  }
  for (const char* name : {"equisolid", "orthographic"}) {
    SCOPED_TRACE(name);
    const DrawnPhoto d = Draw(name, 2.0, 0.6, 1200, /*evenSky=*/false);
    std::unique_ptr<LensCurve> polynomial, fov;
    const std::optional<ChosenLens> lens = ChooseLens(name, 180.0, polynomial, fov);
    SkyWeights weights;
    weights.pass = {600, 600, 1200, kMaxRings, kAzimuthSectorWidth, lens->curve};
    for (auto& table : weights.ring)
      for (int g = 0; g < kGreyLevelCount; ++g) table[g] = g > kDrawnSkyThreshold ? 1.0 : 0.0;
    const CanopySummary s =
        SummariseCanopy(CountCanopyCells({d.work.data(), d.saturated.data(), 1200, 1200}, {}, weights));
    EXPECT_NEAR(*s.le, le, 0.03 * le);
    EXPECT_NEAR(*s.l, 2.0, 0.03 * 2.0);
  }
}

TEST(LensCurves, ShapesAndFieldOfView) {
  std::unique_ptr<LensCurve> polynomial, fov;
  const auto at = [&](const char* name, double x, double degrees = 180.0) {
    return ChooseLens(name, degrees, polynomial, fov)->curve->RadiusFraction(x);
  };
  EXPECT_NEAR(at("equisolid", 1.0), 1.0, 1e-12);
  EXPECT_NEAR(at("equisolid", 0.5), std::sin(22.5 * hemiphoto::kDegree) / std::sin(45 * hemiphoto::kDegree), 1e-12);
  EXPECT_NEAR(at("stereographic", 0.5), std::tan(22.5 * hemiphoto::kDegree), 1e-12);
  EXPECT_NEAR(at("orthographic", 1.0 / 3), 0.5, 1e-12);
  EXPECT_NEAR(at("fc-e8", 1.0), 1.06 + 0.00498 - 0.0639, 1e-12);
  EXPECT_NEAR(at("poly:1,0.5,-0.5", 0.5), 0.5 + 0.125 - 0.0625, 1e-12);
  // A 190-degree equidistant lens: the rim at 95 degrees, 90 degrees at 90 / 95 of R.
  EXPECT_NEAR(at("equidistant", 1.0, 190.0), 90.0 / 95.0, 1e-12);
  const LensCurve& curve = *ChooseLens("sigma-4.5", 200.0, polynomial, fov)->curve;
  EXPECT_NEAR(curve.ZenithFraction(curve.RadiusFraction(0.7)), 0.7, 1e-9);
  EXPECT_EQ(ChooseLens("equidistant", 180.0, polynomial, fov)->curve, nullptr);
  EXPECT_EQ(ChooseLens("fc-e8", 185.0, polynomial, fov)->name, "fc-e8, field of view 185");
  EXPECT_FALSE(ChooseLens("fisheye", 180.0, polynomial, fov));
  EXPECT_TRUE(LensTextProblem("poly:1,2"));
  EXPECT_TRUE(LensTextProblem("poly:-1,0,0"));  // falls from the zenith
  EXPECT_FALSE(LensTextProblem("poly:1.1,0,-0.1"));
}

}  // namespace
}  // namespace zenora
