// The resampling of a run's segments: each resample's indices from the segment tables by hand,
// the percentile interval by hand, the undefined resamples counted, the same intervals for any
// thread count and for a rerun, and a run's own segments resampled once each giving its indices.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ombralwin/analysis/bootstrap.h"
#include "tests/ombralwin/process_test_support.h"

namespace ombral {
namespace {

// Three segments of ten readings without gaps (OmegaE is then 1: nothing to remove), R - Mbar =
// 100: mean corrected readings 10, 30 and 50 give gap fractions 0.1, 0.3 and 0.5.
SegmentTables HandTables(double zenithDeg = 60) {
  SegmentTables t;
  t.reference = 200;
  t.meanShade = 100;
  t.zenith = zenithDeg * std::numbers::pi / 180;
  for (double sum : {100.0, 300.0, 500.0}) t.segments.push_back({{}, sum, 10, 1000});
  return t;
}

AnalysisSettings HandSettings() {
  AnalysisSettings s;
  s.elementWidth = 30;
  s.gammaE = 1.4;
  s.alpha = 0.2;
  return s;
}

TEST(BootstrapTest, EachResampleFromTheSegmentTablesByHand) {
  // P = the mean of the picked segments' corrected readings / 100; PAIe = 2 cos 60 (-ln P) =
  // -ln P; LAI = (1 - 0.2) 1.4 PAIe / 1.
  struct Case {
    std::vector<int> picks;
    double gapFraction;
  } cases[] = {{{0, 1, 2}, 0.3}, {{0, 0, 1}, 500.0 / 30 / 100}, {{2, 2, 2}, 0.5}, {{0, 0, 0}, 0.1}, {{1, 2}, 0.4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "resample of " << c.picks.size() << " picks, P " << c.gapFraction);
    const ResampleIndices r = AnalyseResample(HandTables(), c.picks, HandSettings(), true);
    ASSERT_TRUE(r.defined);
    EXPECT_NEAR(r.gapFraction, c.gapFraction, 1e-12);
    EXPECT_NEAR(r.omegaE, 1.0, 1e-12);
    EXPECT_NEAR(r.paie, -std::log(c.gapFraction), 1e-12);
    EXPECT_NEAR(r.lai, 0.8 * 1.4 * -std::log(c.gapFraction), 1e-12);
  }
  // Without a site position the run computed no PAIe: the resample computes none either.
  const ResampleIndices noSite = AnalyseResample(HandTables(), {0, 1, 2}, HandSettings(), false);
  EXPECT_TRUE(noSite.defined);
  EXPECT_EQ(noSite.paie, 0.0);
}

TEST(BootstrapTest, GapFractionZeroOrOneIsUndefined) {
  SegmentTables t = HandTables();
  t.segments[0].correctedSum = 0;     // P = 0: fully shaded
  t.segments[1].correctedSum = 1000;  // P = 1: open sky
  EXPECT_FALSE(AnalyseResample(t, {0, 0}, HandSettings(), true).defined);
  EXPECT_FALSE(AnalyseResample(t, {1, 1, 1}, HandSettings(), true).defined);
  EXPECT_TRUE(AnalyseResample(t, {0, 1}, HandSettings(), true).defined);  // P = 0.5

  // The whole resampling counts them: a resample is undefined exactly when all its picks are 0
  // or all are 1.
  BootstrapRequest request;
  request.resamples = 300;
  const BootstrapResults b = BootstrapTransect(t, HandSettings(), true, request);
  int undefined = 0;
  for (int i = 0; i < request.resamples; ++i) {
    const std::vector<int> picks = ResamplePicks(request.seed, i, 3);
    const bool onlyShade = std::ranges::all_of(picks, [](int p) { return p == 0; });
    const bool onlySky = std::ranges::all_of(picks, [](int p) { return p == 1; });
    undefined += onlyShade || onlySky ? 1 : 0;
  }
  EXPECT_GT(undefined, 0);
  EXPECT_EQ(b.undefined, undefined);
  EXPECT_EQ(b.gapFraction.values, request.resamples - undefined);
}

TEST(BootstrapTest, PercentilesInterpolateBetweenSortedValuesByHand) {
  struct Case {
    std::vector<double> values;
    double level, low, high;
  } cases[] = {
      {{5, 1, 4, 2, 3}, 0.5, 2, 4},        // quantiles 0.25 and 0.75 at positions 1 and 3
      {{5, 1, 4, 2, 3}, 0.9, 1.2, 4.8},    // positions 0.2 and 3.8
      {{7}, 0.95, 7, 7},                   // one value
      {{2, NAN, 1, INFINITY}, 0.5, 1.25, 1.75},  // what is not a number is left out
  };
  for (const Case& c : cases) {
    const PercentileInterval p = Percentiles(c.values, c.level);
    ASSERT_TRUE(p.defined);
    EXPECT_NEAR(p.low, c.low, 1e-12);
    EXPECT_NEAR(p.high, c.high, 1e-12);
  }
  EXPECT_FALSE(Percentiles({NAN}, 0.95).defined);
}

TEST(BootstrapTest, IntervalOfTheHandTablesFromTheResamplesByHand) {
  // Every resample's gap fraction is the mean of its picks' gap fractions: the interval is the
  // expanded percentile of those, computed here from the same picks. Three segments and 0.8: the
  // t quantile 0.9 of 2 degrees of freedom is 0.8 / sqrt(2 x 0.9 x 0.1) = 1.885618, times
  // sqrt(3 / 2) 2.309401, whose normal share is erf(2.309401 / sqrt 2) = 0.979079.
  BootstrapRequest request;
  request.resamples = 50;
  request.level = 0.8;
  const BootstrapResults b = BootstrapTransect(HandTables(), HandSettings(), true, request);
  const double shares[] = {0.1, 0.3, 0.5};
  std::vector<double> expected;
  for (int i = 0; i < request.resamples; ++i) {
    double sum = 0;
    for (int p : ResamplePicks(request.seed, i, 3)) sum += shares[p];
    expected.push_back(-std::log(sum / 3));
  }
  const PercentileInterval paie = Percentiles(expected, 0.9790786646622059);
  EXPECT_EQ(b.undefined, 0);
  EXPECT_NEAR(b.paie.low, paie.low, 1e-9);
  EXPECT_NEAR(b.paie.high, paie.high, 1e-9);
  EXPECT_LT(b.paie.low, b.paie.high);
}

TEST(BootstrapTest, PicksAreDrawsFromEverySegmentAndFollowTheSeed) {
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 200; ++i)
    for (int p : ResamplePicks(7, i, 5)) {
      ASSERT_GE(p, 0);
      ASSERT_LT(p, 5);
      ++seen[static_cast<size_t>(p)];
    }
  for (int count : seen) EXPECT_GT(count, 100);  // 1000 draws, 200 expected each
  EXPECT_EQ(ResamplePicks(7, 3, 5), ResamplePicks(7, 3, 5));
  EXPECT_NE(ResamplePicks(7, 3, 40), ResamplePicks(8, 3, 40));
  EXPECT_NE(ResamplePicks(7, 3, 40), ResamplePicks(7, 4, 40));
}

// A simulated random canopy processed as Process does it.
std::unique_ptr<test::RunState> CanopyRun(std::uint64_t seed, bool crowns) {
  canopy_sim::CanopyParams p;
  p.seed = seed;
  p.crowns = crowns;
  p.segments = 8;
  auto run = test::MakeRun(test::FromSimulation(canopy_sim::Simulate(p)));
  test::ChooseAll(run->data);
  run->settings.elementWidth = p.elementWidth;
  run->settings.markerSpacing = p.markerSpacing;
  run->site.forceZenith = 1;
  run->site.forcedZenithAngle = p.zenithDeg;
  run->site.latitudeDeg = 45;
  return run;
}

TEST(BootstrapTest, SameIntervalsForAnyThreadCountAndRerun) {
  test::TempFolder folder;
  auto run = CanopyRun(11, true);
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  const SegmentTables& tables = run->results.gaps.segmentTables;
  ASSERT_EQ(tables.segments.size(), 8u);
  BootstrapRequest request;
  request.resamples = 60;
  auto intervals = [&](int threads, std::uint64_t seed) {
    BootstrapRequest r = request;
    r.threads = threads;
    r.seed = seed;
    return BootstrapTransect(tables, run->settings, true, r);
  };
  const BootstrapResults one = intervals(1, 5), eight = intervals(8, 5), again = intervals(3, 5);
  for (const BootstrapResults* other : {&eight, &again}) {
    EXPECT_EQ(other->undefined, one.undefined);
    for (auto member : {&BootstrapResults::gapFraction, &BootstrapResults::omegaE, &BootstrapResults::paie,
                        &BootstrapResults::lai}) {
      EXPECT_EQ((other->*member).low, (one.*member).low);
      EXPECT_EQ((other->*member).high, (one.*member).high);
    }
  }
  // Another seed draws other resamples.
  EXPECT_NE(intervals(1, 6).paie.low, one.paie.low);
  // The run's own estimates lie inside (crowns: OmegaE well below 1).
  EXPECT_LE(one.paie.low, run->results.indices.paie);
  EXPECT_GE(one.paie.high, run->results.indices.paie);
  EXPECT_LE(one.omegaE.low, run->results.clumping.omegaEUsed);
  EXPECT_GE(one.omegaE.high, run->results.clumping.omegaEUsed);
}

TEST(BootstrapTest, EverySegmentOnceGivesTheRunsIndices) {
  // The segment tables add up to the run: its corrected readings and its gaps, each kept whole
  // by the segment it starts in (crowns leave gaps across segment ends).
  test::TempFolder folder;
  for (bool crowns : {false, true}) {
    SCOPED_TRACE(crowns ? "crowns" : "random");
    auto run = CanopyRun(21, crowns);
    ASSERT_EQ(run->Process(), ProcessOutcome::Done);
    const SegmentTables& tables = run->results.gaps.segmentTables;
    std::vector<int> all(tables.segments.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    const ResampleIndices r = AnalyseResample(tables, all, run->settings, true);
    ASSERT_TRUE(r.defined);
    EXPECT_NEAR(r.gapFraction, run->results.indices.gapFraction, 1e-12);
    EXPECT_NEAR(r.paie, run->results.indices.paie, 1e-9);
    EXPECT_NEAR(r.omegaE, run->results.clumping.omegaEUsed, 1e-6);
    EXPECT_NEAR(r.lai, run->results.indices.lai, 1e-6);
    size_t gaps = 0;
    for (const SegmentGapTable& seg : tables.segments) gaps += seg.sizes.size();
    EXPECT_EQ(static_cast<int>(gaps), run->results.gaps.gapCount);
  }
}

TEST(BootstrapTest, OneSegmentGivesNoResample) {
  SegmentTables t = HandTables();
  t.segments.resize(1);
  const BootstrapResults b = BootstrapTransect(t, HandSettings(), true, BootstrapRequest{});
  EXPECT_EQ(b.resamples, 0);
  EXPECT_FALSE(b.gapFraction.defined);
  EXPECT_FALSE(b.paie.defined);
}

}  // namespace
}  // namespace ombral
