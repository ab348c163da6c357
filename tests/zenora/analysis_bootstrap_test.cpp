// PAIe's interval from resampled azimuth sectors: the estimate of a fixed list of resamples and
// its percentile by hand, the resample of every sector once giving the pass's own estimates, the
// same intervals for the same seed, and the between-photo mean's interval.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "zenora/analysis/canopy_summary.h"
#include "zenora/analysis/photo_bootstrap.h"
#include "zenora/analysis/ring_results.h"
#include "zenora/image/geometry.h"

namespace zenora {
namespace {

// Two rings (central angles 22.5 and 67.5 degrees) in three 120-degree sectors, the ring list "2":
//   ring 1: sectors (gap, pixels) (4, 10), (1, 10), (0, 0)  -> sectors with pixels 0, 1
//   ring 2: sectors (2, 8), (0, 8), (6, 8)                  -> sectors with pixels 0, 1, 2
class SmallTable : public ::testing::Test {
 protected:
  void SetUp() override {
    const double gaps[2][3] = {{4, 1, 0}, {2, 0, 6}};
    const double pixels[2][3] = {{10, 10, 0}, {8, 8, 8}};
    for (int k = 0; k < 2; ++k)
      for (int s = 0; s < 3; ++s) {
        tables->sectorGapSum[k][s] = gaps[k][s];
        tables->sectorPixelCount[k][s] = pixels[k][s];
        tables->ringGapSum[k] += gaps[k][s];
        tables->ringPixelCount[k] += pixels[k][s];
      }
    in.sectorGapSum = &tables->sectorGapSum;
    in.sectorPixelCount = &tables->sectorPixelCount;
    in.ringCount = 2;
    in.ringList.Add(2);
    in.sectorWidth = 120;
  }
  static double RingPaie(double theta, double p) { return 2 * std::cos(theta * kDegToRad) * std::log(1 / p); }
  static double Overall(double p1, double p2) {
    const double s1 = std::sin(22.5 * kDegToRad), s2 = std::sin(67.5 * kDegToRad);
    return (RingPaie(22.5, p1) * s1 + RingPaie(67.5, p2) * s2) / (s1 + s2);
  }
  std::unique_ptr<RingAnalysisTables> tables = std::make_unique<RingAnalysisTables>();
  SectorResampleInput in;
};

TEST_F(SmallTable, EachResampleOfAFixedListAndTheirPercentilesByHand) {
  const RingSectors sectors = SectorsWithPixels(in);
  EXPECT_EQ(sectors[0], (std::vector<int>{0, 1}));
  EXPECT_EQ(sectors[1], (std::vector<int>{0, 1, 2}));

  struct Case {
    SectorPicks picks;
    double p1, p2;  // the rings' gap fractions by hand
  };
  const Case cases[] = {
      {{std::vector<int>{0, 0}, std::vector<int>{0, 1, 2}}, 8.0 / 20, 8.0 / 24},
      {{std::vector<int>{0, 1}, std::vector<int>{2, 2, 0}}, 5.0 / 20, 14.0 / 24},
      // No gap weight among ring 2's picks: its gap sum is taken as 1e-43, as the pass takes it.
      {{std::vector<int>{1, 1}, std::vector<int>{1, 1, 1}}, 2.0 / 20, 1e-43 / 24},
  };
  std::vector<double> overall, partial;
  for (const Case& c : cases) {
    const ResampledEstimate e = EstimateFromSectors(in, c.picks);
    ASSERT_TRUE(e.overallDefined && e.partialDefined);
    EXPECT_NEAR(e.paie, Overall(c.p1, c.p2), 1e-9);
    EXPECT_NEAR(e.paiePartial, RingPaie(67.5, c.p2), 1e-9);  // the ring list names ring 2 alone
    overall.push_back(e.paie);
    partial.push_back(e.paiePartial);
  }
  // Level 0.5 over three values: the quantiles 0.25 and 0.75 sit at positions 0.5 and 1.5 of the
  // sorted values, halfway between neighbours. Ring 2's partial estimates sort as cases 1, 0, 2.
  const EstimateInterval i = PercentileOf(partial, 0.5);
  ASSERT_TRUE(i.defined);
  EXPECT_EQ(i.values, 3);
  EXPECT_NEAR(i.low, (RingPaie(67.5, 14.0 / 24) + RingPaie(67.5, 8.0 / 24)) / 2, 1e-9);
  EXPECT_NEAR(i.high, (RingPaie(67.5, 8.0 / 24) + RingPaie(67.5, 1e-43 / 24)) / 2, 1e-9);
}

TEST_F(SmallTable, EverySectorOnceGivesThePassEstimates) {
  const PassResults pass = ComputeRingResults(*tables, 2, in.ringList, 120);
  const ResampledEstimate e = EstimateFromSectors(in, SectorsWithPixels(in));
  EXPECT_NEAR(e.paie, pass.paie, 1e-12);
  EXPECT_NEAR(e.paiePartial, pass.paiePartial, 1e-12);
}

TEST_F(SmallTable, TheSameSeedGivesTheSameIntervalsAndDrawsOnlySectorsWithPixels) {
  PhotoBootstrapRequest request;
  request.resamples = 200;
  const PhotoBootstrap a = BootstrapPhoto(in, request);
  const PhotoBootstrap b = BootstrapPhoto(in, request);
  ASSERT_TRUE(a.sectors && a.paie.defined && a.paiePartial.defined);
  EXPECT_EQ(a.resamples, 200);
  EXPECT_EQ(a.paie.values, 200);
  EXPECT_EQ(a.paie.low, b.paie.low);
  EXPECT_EQ(a.paie.high, b.paie.high);
  EXPECT_EQ(a.paiePartial.low, b.paiePartial.low);
  EXPECT_EQ(a.paiePartial.high, b.paiePartial.high);
  EXPECT_LT(a.paie.low, a.paie.high);

  // Another seed draws other sectors (a table this small has few distinct estimates, so the
  // intervals themselves may agree).
  const RingSectors sectors = SectorsWithPixels(in);
  int differing = 0;
  for (int i = 0; i < 50; ++i) {
    const SectorPicks picks = ResampleSectors(sectors, 1, i);
    EXPECT_EQ(picks, ResampleSectors(sectors, 1, i));
    differing += picks != ResampleSectors(sectors, 7, i) ? 1 : 0;
    ASSERT_EQ(picks[0].size(), 2u);
    ASSERT_EQ(picks[1].size(), 3u);
    for (int s : picks[0]) EXPECT_NE(s, 2);  // ring 1's empty sector is never drawn
  }
  EXPECT_GT(differing, 25);
}

TEST(PhotoBootstrapTest, NoSectorWithPixelsMakesNoResample) {
  auto tables = std::make_unique<RingAnalysisTables>();
  SectorResampleInput in;
  in.sectorGapSum = &tables->sectorGapSum;
  in.sectorPixelCount = &tables->sectorPixelCount;
  in.ringCount = 10;
  in.ringList.Add(1);
  const PhotoBootstrap b = BootstrapPhoto(in, PhotoBootstrapRequest{});
  EXPECT_FALSE(b.sectors);
  EXPECT_EQ(b.resamples, 0);
  EXPECT_FALSE(b.paie.defined);
  EXPECT_FALSE(b.paiePartial.defined);
}

TEST(PhotoBootstrapTest, PercentilesInterpolateAndLeaveOutWhatIsNoNumber) {
  // Sorted 1, 2, 3, 10; level 0.5: positions 0.75 and 2.25.
  const EstimateInterval i = PercentileOf({3, 1, std::nan(""), 2, 10, INFINITY}, 0.5);
  ASSERT_TRUE(i.defined);
  EXPECT_EQ(i.values, 4);
  EXPECT_DOUBLE_EQ(i.low, 1.75);
  EXPECT_DOUBLE_EQ(i.high, 4.75);
  EXPECT_FALSE(PercentileOf({}, 0.95).defined);
}

TEST(PhotoBootstrapTest, BetweenPhotosMeanAndItsInterval) {
  PhotoBootstrapRequest request;
  request.resamples = 500;
  std::vector<ResampledEstimate> photos(4);
  const double values[] = {1.0, 2.0, 4.0, 5.0};
  for (int i = 0; i < 4; ++i) {
    photos[i].overallDefined = true;
    photos[i].paie = values[i];
    photos[i].partialDefined = i != 3;  // the last photo has no partial estimate
    photos[i].paiePartial = values[i] + 1;
  }
  const BetweenPhotos b = BootstrapBetweenPhotos(photos, request);
  EXPECT_EQ(b.photos, 4);
  EXPECT_EQ(b.photosPartial, 3);
  EXPECT_DOUBLE_EQ(b.mean, 3.0);
  EXPECT_DOUBLE_EQ(b.meanPartial, 10.0 / 3);
  ASSERT_TRUE(b.paie.defined && b.paiePartial.defined);
  EXPECT_LT(b.paie.low, b.mean);
  EXPECT_GT(b.paie.high, b.mean);
  EXPECT_GE(b.paie.low, 1.0);
  EXPECT_LE(b.paie.high, 5.0);
  const BetweenPhotos again = BootstrapBetweenPhotos(photos, request);
  EXPECT_EQ(again.paie.low, b.paie.low);
  EXPECT_EQ(again.paie.high, b.paie.high);

  // One photo resamples only to itself: its mean, and no interval.
  const BetweenPhotos one = BootstrapBetweenPhotos({photos[0]}, request);
  EXPECT_TRUE(one.meanDefined);
  EXPECT_DOUBLE_EQ(one.mean, 1.0);
  EXPECT_FALSE(one.paie.defined);
}

}  // namespace
}  // namespace zenora

namespace zenora {
namespace {

// The canopy summary's cells: two rings of four sectors.
CanopyCellTable TwoRings(const double sky[2][4], const double pixels[2][4]) {
  CanopyCellTable t;
  for (int k = 0; k < 2; ++k) {
    CanopyRingCells ring;
    ring.zenithFrom = 30.0 * k;
    ring.zenithTo = 30.0 * (k + 1);
    for (int s = 0; s < 4; ++s) ring.sectors.push_back({sky[k][s], pixels[k][s]});
    t.rings.push_back(ring);
  }
  return t;
}

TEST(CanopyBootstrapTest, UniformSectorsGiveTheSummaryItselfAndEmptyCellsAreNeverDrawn) {
  // Every filled cell of a ring alike: each resample has the table's own summary, LX = 1.
  const double sky[2][4] = {{5, 5, 5, 0}, {2, 2, 2, 2}};
  const double pixels[2][4] = {{10, 10, 10, 0}, {8, 8, 8, 8}};
  const CanopyCellTable cells = TwoRings(sky, pixels);
  const CanopySummary summary = SummariseCanopy(cells);
  ASSERT_TRUE(summary.le && summary.l);
  PhotoBootstrapRequest request;
  request.resamples = 50;
  const CanopyBootstrap b = BootstrapCanopy(cells, request);
  ASSERT_TRUE(b.sectors && b.le.defined && b.l.defined && b.lx.defined);
  EXPECT_NEAR(b.le.low, *summary.le, 1e-12);
  EXPECT_NEAR(b.le.high, *summary.le, 1e-12);
  EXPECT_NEAR(b.l.high, *summary.l, 1e-12);
  EXPECT_NEAR(b.lx.low, 1.0, 1e-12);
  for (int i = 0; i < 20; ++i) {
    const CanopyCellTable drawn = ResampleCanopyCells(cells, 3, i);
    ASSERT_EQ(drawn.rings[0].sectors.size(), 3u);  // ring 1's empty cell is no unit to draw
    ASSERT_EQ(drawn.rings[1].sectors.size(), 4u);
    for (const CanopyCell& c : drawn.rings[0].sectors) EXPECT_EQ(c.pixels, 10);
  }
}

TEST(CanopyBootstrapTest, UnevenSectorsSpreadTheIntervalAroundTheSummary) {
  const double sky[2][4] = {{9, 1, 5, 3}, {4, 1, 2, 6}};
  const double pixels[2][4] = {{10, 10, 10, 10}, {8, 8, 8, 8}};
  const CanopyCellTable cells = TwoRings(sky, pixels);
  const CanopySummary summary = SummariseCanopy(cells);
  PhotoBootstrapRequest request;
  request.resamples = 400;
  const CanopyBootstrap b = BootstrapCanopy(cells, request);
  EXPECT_LT(b.le.low, *summary.le);
  EXPECT_GT(b.le.high, *summary.le);
  EXPECT_LT(b.l.low, b.l.high);
  const CanopyBootstrap again = BootstrapCanopy(cells, request);
  EXPECT_EQ(again.lx.low, b.lx.low);
  EXPECT_EQ(again.lx.high, b.lx.high);

  const double none[2][4] = {};
  EXPECT_FALSE(BootstrapCanopy(TwoRings(none, none), request).sectors);
}

}  // namespace
}  // namespace zenora
