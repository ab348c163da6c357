// The open sky behind the reference reading: the noise of the open-sky readings by hand, the
// largest of n normal errors by hand, and on generated open skies of known level and noise the
// drawn open sky covering the level about as often as its level says; on a simulated transect the noise
// the generator put in, and none measured where PPFD Above is forced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "generators/canopy_simulation.h"
#include "ombralwin/analysis/bootstrap.h"
#include "ombralwin/analysis/open_sky.h"
#include "tests/ombralwin/process_test_support.h"

namespace ombral {
namespace {

TEST(OpenSkyTest, TheNoiseOfAHandTableByHand) {
  // 980, 981, ..., 1000 in the band [900, 1000] and two readings below it. Their median is 990;
  // above it lie 0, 1, ..., 10: k = 11, the root mean square sqrt(385 / 11) = sqrt(35).
  std::vector<double> readings = {500, 880};
  for (int k = 0; k <= 20; ++k) readings.push_back(980 + k);
  std::reverse(readings.begin(), readings.end());  // the order does not matter
  const OpenSkyNoise n = MeasureOpenSky(readings, 1000);
  ASSERT_TRUE(n.measured);
  EXPECT_EQ(n.readings, 22);
  EXPECT_EQ(n.deviations, 11);
  EXPECT_NEAR(n.relativeNoise, std::sqrt(35.0) / 990, 1e-12);

  // 19 readings in the band say too little: the reference stays.
  readings = {500};
  for (int k = 0; k < kMinOpenSkyReadings - 1; ++k) readings.push_back(990 + k % 10);
  const OpenSkyNoise few = MeasureOpenSky(readings, 1000);
  EXPECT_FALSE(few.measured);
  std::uint64_t state = 1;
  EXPECT_EQ(DrawOpenSky(few, 1000, state), 1000);
  // Readings all alike have no noise to measure.
  EXPECT_FALSE(MeasureOpenSky(std::vector<double>(40, 1000.0), 1000).measured);
}

TEST(OpenSkyTest, TheLargestOfNNormalErrorsByHand) {
  struct Case {
    double u;
    int n;
    double z;
  };
  // n = 1: the normal quantile; n = 2: both below z with chance Phi(z)^2 = 0.25 at z = 0;
  // n = 1000, u = 0.5: Phi(z) = 0.5^(1/1000), z = 3.19759 (the upper tail 6.9292e-4).
  for (const Case& c : {Case{0.975, 1, 1.959963984540054}, Case{0.25, 2, 0.0}, Case{0.5, 1000, 3.1975894953840083}})
    EXPECT_NEAR(LargestNormalError(c.u, c.n), c.z, 1e-9) << c.u << " " << c.n;
}

// Open skies of level 1000 and known noise read n times, with penumbra readings below: the level
// measured, and the central 90 % of the drawn open skies around the true level in about 90 % of them.
TEST(OpenSkyTest, DrawnOpenSkiesCoverAGeneratedLevel) {
  constexpr double kLevel = 1000, kNoise = 0.01;
  constexpr int kSkies = 300, kDraws = 400, kOpen = 400;
  canopy_sim::Random random(17);
  int covered = 0, bareCovered = 0;
  double noiseSum = 0;
  for (int sky = 0; sky < kSkies; ++sky) {
    std::vector<double> readings;
    for (int i = 0; i < kOpen; ++i) readings.push_back(kLevel * (1 + kNoise * random.Normal()));
    for (int i = 0; i < 100; ++i) readings.push_back(200 + (kLevel - 200) * random.Uniform());
    const double reference = *std::max_element(readings.begin(), readings.end());
    const OpenSkyNoise n = MeasureOpenSky(readings, reference);
    ASSERT_TRUE(n.measured);
    noiseSum += n.relativeNoise;
    std::uint64_t state = static_cast<std::uint64_t>(sky) + 99;
    std::vector<double> drawn;
    for (int d = 0; d < kDraws; ++d) drawn.push_back(DrawOpenSky(n, reference, state));
    std::sort(drawn.begin(), drawn.end());
    const double low = drawn[kDraws / 20], high = drawn[kDraws - 1 - kDraws / 20];
    covered += low <= kLevel && kLevel <= high;
    bareCovered += reference <= kLevel;  // the reference alone: almost never at or below the level
  }
  EXPECT_NEAR(noiseSum / kSkies, kNoise, 0.15 * kNoise);
  // The noise is measured on readings that hold the brightest one, so a large error raises both:
  // the draws are a little wider than the error of R needs (about 94 % here).
  EXPECT_GE(covered, static_cast<int>(0.85 * kSkies));
  EXPECT_LE(covered, static_cast<int>(0.97 * kSkies));
  EXPECT_EQ(bareCovered, 0);
}

std::unique_ptr<test::RunState> SimulatedRun(bool forceAbove) {
  canopy_sim::CanopyParams p;
  p.seed = 5;
  p.segments = 6;
  p.noise = 0.01;
  auto run = test::MakeRun(test::FromSimulation(canopy_sim::Simulate(p)));
  test::ChooseAll(run->data);
  run->settings.elementWidth = p.elementWidth;
  run->settings.markerSpacing = p.markerSpacing;
  run->settings.ppfdAbove = p.above;
  run->settings.forceAbove = forceAbove;
  run->site.forceZenith = 1;
  run->site.forcedZenithAngle = p.zenithDeg;
  run->site.latitudeDeg = 45;
  return run;
}

// The run keeps the open-sky noise of its readings for the resampling, not where PPFD Above is
// forced (then R is no reading); the resamples stand on open skies below the brightest reading.
TEST(OpenSkyTest, ARunMeasuresTheNoiseItsReferenceCarries) {
  test::TempFolder folder;
  auto measured = SimulatedRun(false);
  ASSERT_EQ(measured->Process(), ProcessOutcome::Done);
  const SegmentTables& tables = measured->results.gaps.segmentTables;
  ASSERT_TRUE(tables.openSky.measured);
  EXPECT_NEAR(tables.openSky.relativeNoise, 0.01, 0.002);
  EXPECT_GT(tables.openSky.readings, 100);
  double below = 0;
  for (int i = 0; i < 50; ++i) below += ResampleReference(tables, 3, i) < tables.reference;
  EXPECT_EQ(below, 50);
  EXPECT_EQ(ResampleReference(tables, 3, 7), ResampleReference(tables, 3, 7));
  EXPECT_NE(ResampleReference(tables, 3, 7), ResampleReference(tables, 3, 8));

  auto forced = SimulatedRun(true);
  ASSERT_EQ(forced->Process(), ProcessOutcome::Done);
  EXPECT_FALSE(forced->results.gaps.segmentTables.openSky.measured);
  EXPECT_EQ(ResampleReference(forced->results.gaps.segmentTables, 3, 7), forced->results.gaps.segmentTables.reference);
}

}  // namespace
}  // namespace ombral
