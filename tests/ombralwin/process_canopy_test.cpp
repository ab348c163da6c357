// The run on simulated canopies of known structure (generators/canopy_simulation.h): what a light
// transect under them must give.
//
// Tolerances: the reference PPFD is the brightest reading, which sensor noise (0.5%) lifts a few
// per cent above the mean sunfleck, so the measured gap fraction runs 1-3% low; with about a
// thousand gaps per transect the gap fraction itself varies by a few per cent between seeds.
// Together that keeps PAIe within 10% of the simulated LAI for a random canopy. Gap removal on a
// random canopy has little to remove at the right width, but the measured F at a gap is read with
// interpolation weights that are not divided by the scale step: a gap more than 1 mm above its row
// reads an extrapolated F, which can fall to zero or below, and such a gap is removed whole. A
// random canopy therefore keeps OmegaE 2-5% below 1 for small elements (0.06); large elements
// leave only a few hundred gaps on a 100 m transect, whose chance large gaps move OmegaE by up to
// 0.07 between seeds, so they get 0.1. The width read from the data runs high for small elements
// (the penumbra and the 10 mm sampling hide the smallest gaps): 30%. Crowns covering half the
// transect clump the foliage strongly: OmegaE well below 1, and dividing by it brings the LAI back
// to within 15% of the simulated one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/ombralwin/process_test_support.h"

namespace ombral {
namespace {

std::unique_ptr<test::RunState> SimulatedRun(const canopy_sim::CanopyParams& p) {
  auto run = test::MakeRun(test::FromSimulation(canopy_sim::Simulate(p)));
  test::ChooseAll(run->data);
  run->settings.elementWidth = p.elementWidth;
  run->settings.markerSpacing = p.markerSpacing;
  run->site.forceZenith = 1;
  run->site.forcedZenithAngle = p.zenithDeg;
  return run;
}

TEST(ProcessCanopyTest, RandomCanopyGivesOmegaNearOneAndPaieFollowsLai) {
  struct Case {
    double lai, width, zenith;
    std::uint64_t seed;
    double omegaTolerance;
  } cases[] = {{1, 30, 35, 1, 0.06},  {3, 30, 35, 2, 0.06},  {5, 30, 35, 3, 0.06},
               {3, 30, 55, 4, 0.06},  {3, 200, 35, 5, 0.06}, {3, 700, 25, 6, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "LAI " << c.lai << " width " << c.width << " zenith " << c.zenith);
    canopy_sim::CanopyParams p;
    p.lai = c.lai;
    p.elementWidth = c.width;
    p.zenithDeg = c.zenith;
    p.seed = c.seed;
    test::TempFolder folder;
    auto run = SimulatedRun(p);
    ASSERT_EQ(run->Process(), ProcessOutcome::Done);
    EXPECT_NEAR(run->results.clumping.omegaE, 1.0, c.omegaTolerance);
    EXPECT_NEAR(run->results.indices.paie, c.lai, 0.1 * c.lai);
    EXPECT_NEAR(run->results.indices.lai, c.lai, 0.1 * c.lai);
    // The width read from the data follows the element width.
    EXPECT_NEAR(run->results.gaps.wFromData, c.width, 0.3 * c.width);
  }
}

TEST(ProcessCanopyTest, CrownsClumpTheFoliage) {
  for (std::uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    canopy_sim::CanopyParams p;
    p.crowns = true;
    p.segments = 30;
    p.seed = seed;
    test::TempFolder folder;
    auto run = SimulatedRun(p);
    ASSERT_EQ(run->Process(), ProcessOutcome::Done);
    EXPECT_LT(run->results.clumping.omegaE, 0.8);
    EXPECT_GT(run->results.clumping.omegaE, 0.25);
    // The same foliage clumped lets through much more light than spread at random ...
    EXPECT_LT(run->results.indices.paie, 0.6 * p.lai);
    // ... and the clumping index takes part of that back into the LAI.
    EXPECT_GT(run->results.indices.lai, 1.3 * run->results.indices.paie);
    EXPECT_NEAR(run->results.indices.lai, p.lai, 0.15 * p.lai);
  }
}

TEST(ProcessCanopyTest, ChosenSegmentsAloneAreAnalysed) {
  // Segments 1-5 random, 6-10 of another transect clumped: choosing either half gives that half.
  canopy_sim::CanopyParams random, clumped;
  random.segments = clumped.segments = 5;
  clumped.crowns = true;
  clumped.seed = 9;
  const auto a = canopy_sim::Simulate(random), b = canopy_sim::Simulate(clumped);
  std::vector<std::vector<int>> segments = a.segments;
  segments.insert(segments.end(), b.segments.begin(), b.segments.end());
  for (int half = 0; half < 2; ++half) {
    SCOPED_TRACE(half);
    test::TempFolder folder;
    auto run = test::MakeRun(test::MakeDataSet(segments, test::MarkerTimes(11)));
    for (int s = 1; s <= 5; ++s) run->data.chosenFlags[static_cast<size_t>(s + 5 * half)] = 1;
    run->data.segmentsPreset = 1;
    run->site.forceZenith = 1;
    run->site.forcedZenithAngle = 35;
    ASSERT_EQ(run->Process(), ProcessOutcome::Done);
    if (half == 0)
      EXPECT_NEAR(run->results.clumping.omegaE, 1.0, 0.06);
    else
      EXPECT_LT(run->results.clumping.omegaE, 0.9);
  }
}

TEST(ProcessCanopyTest, ExampleTransectIsTheDocumentedSimulation) {
  // examples/canopy.omb was written by
  //   simulate_canopy --segments 6 --readings 1000 --zenith 39.1 --seed 2005 --crowns
  //                   --crown-size 3 --crown-cover 0.6 --out examples/canopy.omb
  // (39.1 degrees is the solar angle the start-up site gives its marker times).
  canopy_sim::CanopyParams p;
  p.segments = 6;
  p.readingsPerSegment = 1000;
  p.zenithDeg = 39.1;
  p.seed = 2005;
  p.crowns = true;
  p.crownSize = 3;
  p.crownCover = 0.6;
  std::string example = platform::ReadWholeFile(std::string(CANOPY_SOURCE_DIR) + "/examples/canopy.omb").value_or("");
  example.erase(std::remove(example.begin(), example.end(), '\r'), example.end());
  EXPECT_EQ(example, canopy_sim::TransectFileText(canopy_sim::Simulate(p)));
}

}  // namespace
}  // namespace ombral
