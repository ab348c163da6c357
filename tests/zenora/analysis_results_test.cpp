// Threshold search, classification boundaries, per-ring results, the results file and list, and
// reading thresholds back.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/cformat.h"
#include "tests/zenora/saturation_reference.h"
#include "platform/headless/headless_ui.h"
#include "zenora/analysis/results_file.h"
#include "zenora/app/results_list.h"
#include "zenora/analysis/ring_results.h"
#include "zenora/analysis/thresholds_import.h"
#include "zenora/analysis/threshold_search.h"

namespace zenora {
namespace {

Thresholds Filled(int v) {
  Thresholds t;
  t.fill(v);
  return t;
}

TEST(ThresholdSearch, PeaksAreClampedToTheOtherRingsThenMovedInward) {
  auto h = std::make_unique<RingHistogram>();
  for (int k = 0; k < 10; ++k) {
    (*h)[20][k] = 100;  // dark peaks at 20 ...
    (*h)[40][k] = 100;  // ... a later equal count does not replace the first
    (*h)[220][k] = 500;
  }
  (*h)[20][9] = 0;  // ring 10: dark peak at 74
  (*h)[40][9] = 0;
  (*h)[74][9] = 7;
  (*h)[220][7] = 0;  // ring 8: bright peak at 150, kept (its count beats the count at 255)
  (*h)[150][7] = 90;
  (*h)[255][7] = 80;
  (*h)[220][8] = 0;  // ring 9: bright peak at 120 below the count at 255: 255
  (*h)[120][8] = 30;
  (*h)[255][8] = 31;
  Thresholds lo = Filled(130), hi = Filled(205);
  SearchThresholds(*h, 10, lo, hi);
  // Minimum peaks 20 x 9 and 74: mean 25.4, spread sqrt(2624.4) / 10, so 74 is clamped to 38.
  EXPECT_EQ(lo, (Thresholds{80, 80, 80, 80, 80, 80, 80, 80, 80, 98}));
  // Maximum peaks 220 x 8, 150 and 255: mean 216.5, bounds 197.13 .. 235.87.
  EXPECT_EQ(hi, (Thresholds{190, 190, 190, 190, 190, 190, 190, 167, 205, 190}));
}

TEST(ThresholdSearch, EdgeRules) {
  struct Case {
    const char* name;
    int ringCount;
    std::vector<std::array<int, 3>> counts;  // {ring, grey level, count}
    int oldMin, oldMax;
    Thresholds min, max;
  };
  const Case cases[] = {
      // One ring: no spread; minimum 74 + 60 above maximum 90 - 30 falls to 30 below it.
      {"crossing thresholds", 1, {{0, 74, 5}, {0, 90, 9}}, 130, 205, Filled(130), Filled(205)},
      // No dark and no bright counts: the old values move by the margins and are clipped.
      {"empty ring clipped", 1, {}, -100, 300, Filled(130), Filled(205)},
      // Two rings 150 apart: the lower maximum is lifted to the mean before the margin.
      {"maximum far below the mean", 2, {{0, 10, 3}, {1, 70, 3}, {0, 100, 5}, {1, 250, 5}}, 130, 205,
       Filled(130), Filled(205)},
  };
  Thresholds expectedMin[] = {Filled(130), Filled(130), Filled(130)};
  Thresholds expectedMax[] = {Filled(205), Filled(205), Filled(205)};
  expectedMin[0][0] = 30, expectedMax[0][0] = 60;
  expectedMin[1][0] = 0, expectedMax[1][0] = 255;
  expectedMin[2][0] = 70, expectedMin[2][1] = 130;
  expectedMax[2][0] = 145, expectedMax[2][1] = 220;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    auto h = std::make_unique<RingHistogram>();
    for (const auto& [ring, g, n] : c.counts) (*h)[g][ring] = static_cast<float>(n);
    Thresholds lo = c.min, hi = c.max;
    for (int k = 0; k < c.ringCount; ++k) lo[k] = c.oldMin, hi[k] = c.oldMax;
    SearchThresholds(*h, c.ringCount, lo, hi);
    EXPECT_EQ(lo, expectedMin[i]);
    EXPECT_EQ(hi, expectedMax[i]);
  }
}

TEST(ThresholdSearch, ClampsTruncateTowardZeroWithTheSpreadDividedOutsideTheRoot) {
  // Nine rings with a dark peak at 50; ring 10 has no dark counts and keeps a typed -100. Mean
  // 35, spread sqrt(20250) / 10 = 14.23: the lower bound is -0.58, which truncates to 0 (not -1),
  // and -100 lies below it. (With the division inside the root the bound would be -77.5.)
  auto h = std::make_unique<RingHistogram>();
  for (int k = 0; k < 10; ++k) {
    if (k < 9) (*h)[50][k] = 5;
    (*h)[200][k] = 9;
  }
  Thresholds lo = Filled(130), hi = Filled(205);
  lo[9] = -100;
  SearchThresholds(*h, 10, lo, hi);
  EXPECT_EQ(lo, (Thresholds{110, 110, 110, 110, 110, 110, 110, 110, 110, 60}));
  EXPECT_EQ(hi, Filled(170));
}

// A 5 x 5 image centred at (2, 2), 4 pixels for 180 degrees, 2 rings: ring 1 is the four pixels
// at distance 1, ring 2 the eight at distance sqrt 2 and 2.
struct TinyImage {
  std::vector<std::uint8_t> work = std::vector<std::uint8_t>(25, 0);
  std::vector<std::uint8_t> red = std::vector<std::uint8_t>(25, 0);
  void Set(int x, int y, int g, int r = 0) {
    work[static_cast<std::size_t>(y * 5 + x)] = static_cast<std::uint8_t>(g);
    red[static_cast<std::size_t>(y * 5 + x)] = static_cast<std::uint8_t>(r);
  }
  std::unique_ptr<RingAnalysisTables> Classify(int ringCount, int pixels180, int lo, int hi) const {
    ClassifyRequest q;
    const SaturationMask saturated = reference::SaturationOf(red);
    q.image = {work.data(), saturated.data(), 5, 5};
    q.geometry = {2, 2, pixels180, ringCount, 5};
    q.minThreshold = Filled(lo);
    q.maxThreshold = Filled(hi);
    q.window = DisplayWindow(5, 5, 2, 2, pixels180);
    auto t = std::make_unique<RingAnalysisTables>();
    auto scratch = std::make_unique<PassScratch>();
    ViewMatrix values, rings;
    ClassifyPixels(q, *scratch, *t, values, rings, {});
    return t;
  }
};

TEST(Classification, MaximumIsGapMinimumIsCanopyAndSaturationCountsOnlyCanopy) {
  TinyImage im;
  // One ring of 0 < r <= 2 around the centre: the eight neighbours and the four at distance 2.
  im.Set(2, 1, 200, 255);  // = max: gap (its red byte does not count: not canopy)
  im.Set(3, 2, 100, 251);  // = min: canopy, saturated
  im.Set(2, 3, 150);       // mixed: (150 - 100) / (200 - 100)
  im.Set(1, 2, 101, 255);  // mixed, red ignored
  im.Set(1, 1, 99, 250);   // canopy, red 250 is not above 250
  im.Set(3, 1, 255);
  im.Set(1, 3, 0, 252);    // canopy, saturated
  const auto t = im.Classify(1, 4, 100, 200);
  EXPECT_EQ(t->ringPixelCount[0], 12);
  EXPECT_NEAR(t->ringGapSum[0], 1 + 0.5 + 0.01 + 1, 1e-12);
  int saturated = 0;
  for (int s = 0; s < kMaxSectors; ++s) saturated += t->sectorSaturatedCount[0][s];
  EXPECT_EQ(saturated, 2);
  EXPECT_EQ(t->imageHistogram[0], 25 - 6);
  EXPECT_EQ(t->ringHistogram[200][0], 1);
}

TEST(RingResults, EmptyGapSumsSaturatedSectorsAndEmptySectors) {
  auto t = std::make_unique<RingAnalysisTables>();
  // Ring 1: 100 pixels, no gap weight at all, in two sectors, one of them 90 % saturated.
  t->ringPixelCount[0] = 100;
  t->sectorPixelCount[0][3] = 60;
  t->sectorPixelCount[0][4] = 40;
  t->sectorSaturatedCount[0][3] = 54;
  // Ring 2: every sector with pixels is at least 90 % saturated canopy.
  t->ringPixelCount[1] = 20;
  t->ringGapSum[1] = 5;
  t->sectorPixelCount[1][0] = 10;
  t->sectorSaturatedCount[1][0] = 9;
  t->sectorPixelCount[1][1] = 10;
  t->sectorGapSum[1][1] = 5;
  t->sectorSaturatedCount[1][1] = 9;
  const PassResults r = ComputeRingResults(*t, 2, ParseRingList("1-2"), 5);
  const double c0 = std::cos(22.5 * kDegToRad);
  EXPECT_DOUBLE_EQ(r.rings[0].gapFraction, 1e-43 / 100);
  EXPECT_DOUBLE_EQ(r.rings[0].paie, 2 * c0 * std::log(100 / 1e-43));
  EXPECT_TRUE(std::isfinite(r.rings[0].paie));
  // Sectors with pixels but no gap weight count as half a gap pixel: 2 c ln(2 n).
  EXPECT_DOUBLE_EQ(r.rings[0].lx, (2 * c0 * std::log(120.0) + 2 * c0 * std::log(80.0)) / 72);
  EXPECT_EQ(r.rings[0].qualifyingSectors, 1);  // 54 of 60 is 90 %: not below
  EXPECT_DOUBLE_EQ(r.rings[0].lxCorrected, 2 * c0 * std::log(80.0));
  EXPECT_EQ(r.rings[1].qualifyingSectors, 0);
  EXPECT_EQ(r.rings[1].lxCorrected, 9999.0);
  EXPECT_EQ(t->ringPaie[0], r.rings[0].paie);
}

TEST(RingResults, SummaryLineAndPartialEstimateByRingList) {
  // Three rings with pixels and known gap fractions.
  auto t = std::make_unique<RingAnalysisTables>();
  const double gaps[3] = {0.6, 0.4, 0.2};
  for (int k = 0; k < 3; ++k) {
    t->ringPixelCount[k] = 1000;
    t->ringGapSum[k] = 1000 * gaps[k];
  }
  struct Case {
    const char* list;
    const char* summary;
  };
  const Case cases[] = {
      {"1-2", "PAIe (Miller 0.0 to 60.0 deg.): "},
      {"2,2", "PAIe (Miller 30.0 to 60.0 deg.): "},
      {"", "PAIe: "},     // empty list: the overall estimate
      {"7", "PAIe: "},    // a list naming no ring of 1..N: the overall estimate too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    const PassResults r = ComputeRingResults(*t, 3, ParseRingList(c.list), 5);
    EXPECT_EQ(r.summary.rfind(c.summary, 0), 0u) << r.summary;
    EXPECT_TRUE(std::isfinite(r.paie));
    for (int k = 0; k < 3; ++k) {
      EXPECT_TRUE(std::isfinite(r.rings[k].gPartial));
      if (!r.partialDefined) {
        EXPECT_EQ(r.rings[k].gPartial, r.rings[k].g);
      }
    }
  }
  const PassResults twice = ComputeRingResults(*t, 3, ParseRingList("2,2"), 5);
  EXPECT_DOUBLE_EQ(twice.paiePartial, twice.rings[1].paie);
  EXPECT_DOUBLE_EQ(twice.rings[1].gPartial, 0.5);
  const PassResults empty = ComputeRingResults(*t, 3, ParseRingList(""), 5);
  EXPECT_EQ(empty.summary, platform::Format("PAIe:%7.3f ", empty.paie));

  // All sky: both estimates are 0, so a ring list gives the error line and no list the 0 estimate.
  auto sky = std::make_unique<RingAnalysisTables>();
  for (int k = 0; k < 3; ++k) sky->ringPixelCount[k] = sky->ringGapSum[k] = 50;
  EXPECT_EQ(ComputeRingResults(*sky, 3, ParseRingList("1-2"), 5).summary, "Error Computing PAIe");
  EXPECT_EQ(ComputeRingResults(*sky, 3, ParseRingList(""), 5).summary, "PAIe:  0.000 ");
}

TEST(RingResults, RingsWithoutPixelsStayOutOfTheEstimates) {
  auto t = std::make_unique<RingAnalysisTables>();
  t->ringPixelCount[1] = 50;
  t->ringGapSum[1] = 25;
  const PassResults r = ComputeRingResults(*t, 3, ParseRingList("1-3"), 5);
  EXPECT_FALSE(r.rings[0].hasPixels);
  EXPECT_DOUBLE_EQ(r.paie, r.rings[1].paie);
  EXPECT_DOUBLE_EQ(r.paiePartial, r.rings[1].paie);
  EXPECT_DOUBLE_EQ(r.rings[1].g, 0.5);
  EXPECT_EQ(r.rings[0].paie, 0.0);
  EXPECT_EQ(ResultsListLine(0, r.rings[0], 130, 205), "");

  auto none = std::make_unique<RingAnalysisTables>();
  const PassResults nothing = ComputeRingResults(*none, 10, ParseRingList("1-9"), 5);
  EXPECT_EQ(nothing.summary, "Error Computing PAIe");
  const PassResults nothingEmptyList = ComputeRingResults(*none, 10, ParseRingList(""), 5);
  EXPECT_EQ(nothingEmptyList.summary, "Error Computing PAIe");
}

TEST(RingResults, RunningSumsOfTheSeventhRing) {
  auto t = std::make_unique<RingAnalysisTables>();
  PassResults r;
  r.ringCount = 10;
  r.rings[6].lx = 2.5;
  r.rings[6].lxCorrected = 3.0;
  AddRunningSums(r, *t);
  r.rings[6].lxCorrected = 9999;
  AddRunningSums(r, *t);
  r.ringCount = 5;  // fewer than 7 rings: both taken as 0
  AddRunningSums(r, *t);
  EXPECT_DOUBLE_EQ(t->batchLxSum, 5.0);
  EXPECT_DOUBLE_EQ(t->batchLxCorrectedSum, 3.0);
  EXPECT_EQ(t->batchLxCorrectedCount, 2);
  EXPECT_EQ(t->batchImageCount, 3);
}

TEST(ResultsFile, BytesOfATinyImage) {
  TinyImage im;
  im.Set(2, 1, 255);  // ring 1: up and right are sky, down canopy, left half way
  im.Set(3, 2, 255);
  im.Set(2, 3, 0);
  im.Set(1, 2, 150);
  for (auto [x, y] : {std::pair{2, 0}, {3, 1}, {4, 2}, {3, 3}, {2, 4}, {1, 3}, {0, 2}, {1, 1}}) im.Set(x, y, 0, 255);
  const auto t = im.Classify(2, 4, 100, 200);
  const RingList list = ParseRingList("1");
  const PassResults r = ComputeRingResults(*t, 2, list, 5);
  const Thresholds lo = Filled(100), hi = Filled(200);
  const std::string version = "Zenora Version 4.5";
  const std::string text = FormatResultsFile({r, *t, lo, hi, list, version, 5, 5, 2, 2, 4, 1.0});

  std::string expected =
      "gap(22.5) = 0.625000  (        2         4) PAIe:    0.8685 PAI(LX)    0.0356    0.6404 ( 4) \n"
      "gap(67.5) = 0.000000  (        0         8) PAIe:   77.3714 PAI(LX)    0.0589 9999.0000 ( 0) \n"
      "\nG(22.5) =   0.008 (  0.500)"
      "\nG(67.5) =   0.704 "
      "\nPAIe (Miller 0.0 to 45.0 deg.):   0.868"
      "\nThresholds:\t100 \t200\t100 \t200";
  for (int g = 0; g < 256; ++g) {
    const int ring1 = g == 255 ? 2 : g == 0 || g == 150 ? 1 : 0;
    const int ring2 = g == 0 ? 8 : 0;
    expected += platform::Format("\n%d \t%9d\t%9d", g, ring1, ring2);
  }
  expected += "\n\nZenora Version 4.5\n\nX: 5\nY: 5\nCenter X: 2\nCenter Y: 2 \nNPixel180: 4\n\nGamma:  1.00";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(ResultsListLine(0, r.rings[0], 100, 200), "1) Gap(22.5)=   0.625   PAIe: 0.868   G:0.500 T: 100 - 200");
  EXPECT_EQ(ResultsListLine(1, r.rings[1], 100, 200), "2) Gap(67.5)=   0.000   PAIe: 77.371   G:44.546 T: 100 - 200");
}

TEST(ResultsFile, RingsWithoutPixelsHaveNoLineNoGAndNoColumnButTheirThresholds) {
  TinyImage im;
  im.Set(2, 1, 255);
  const auto t = im.Classify(2, 2, 100, 200);  // 2 rings over radius 1: the first is empty
  const RingList list = ParseRingList("1-2");
  const PassResults r = ComputeRingResults(*t, 2, list, 5);
  const std::string text = FormatResultsFile({r, *t, Filled(100), Filled(200), list, "v", 5, 5, 2, 2, 2, 1.0});
  EXPECT_EQ(text.find("gap(22.5)"), std::string::npos);
  EXPECT_NE(text.find("gap(67.5)"), std::string::npos);
  EXPECT_EQ(text.find("G(22.5)"), std::string::npos);
  EXPECT_NE(text.find("\nThresholds:\t100 \t200\t100 \t200\n0 \t        3\n1 \t        0\n2 "), std::string::npos);
}

// The histogram columns hold single-precision counts of any size: each is printed as "%9.0f"
// prints it, narrower counts padded to nine columns and wider ones in full.
TEST(ResultsFile, HistogramCountsOfEveryWidth) {
  TinyImage im;
  im.Set(2, 1, 255);
  const auto t = im.Classify(2, 4, 100, 200);
  const RingList list = ParseRingList("1");
  const PassResults r = ComputeRingResults(*t, 2, list, 5);
  const float counts[] = {0.0f, 1.0f, 9.0f, 10.0f, 99999999.0f, 123456789.0f, 999999999.0f, 1234567890.0f,
                          16777217.0f, 3.0e12f, 12000000.0f};
  const int levels = static_cast<int>(std::size(counts));
  for (int g = 0; g < levels; ++g) t->ringHistogram[static_cast<std::size_t>(g)][0] = counts[g];
  for (int g = 0; g < levels; ++g) t->ringHistogram[static_cast<std::size_t>(g)][1] = counts[levels - 1 - g];
  const std::string text = FormatResultsFile({r, *t, Filled(100), Filled(200), list, "v", 5, 5, 2, 2, 4, 1.0});
  std::string expected = "\nThresholds:\t100 \t200\t100 \t200";
  for (int g = 0; g < 256; ++g) {
    const auto& row = t->ringHistogram[static_cast<std::size_t>(g)];
    expected += platform::Format("\n%d \t%9.0f\t%9.0f", g, static_cast<double>(row[0]), static_cast<double>(row[1]));
  }
  expected += "\n\nv\n";
  EXPECT_NE(text.find(expected), std::string::npos) << text;
}

TEST(ResultsList, SummaryOnTopAndOneLinePerRing) {
  platform::HeadlessUi ui;
  const int id = 7;
  ui.ListInsert(id, -1, "");
  PassResults r;
  r.ringCount = 3;
  r.summary = "S1";
  for (auto& ring : r.rings) ring.hasPixels = true;
  UpdateResultsList(ui, id, r, Filled(1), Filled(2));
  ASSERT_EQ(ui.ListCount(id), 4);
  EXPECT_EQ(ui.ListItem(id, 0), "S1");
  EXPECT_EQ(ui.ListItem(id, 3).rfind("3) Gap(", 0), 0u);
  // The next pass replaces every line, the line a batch put under the summary included.
  ui.ListInsert(id, 1, "LAI(LX) line");
  r.summary = "S2";
  UpdateResultsList(ui, id, r, Filled(1), Filled(2));
  ASSERT_EQ(ui.ListCount(id), 4);
  EXPECT_EQ(ui.ListItem(id, 0), "S2");
  EXPECT_EQ(ui.ListItem(id, 1).rfind("1) Gap(", 0), 0u);
  // Fewer rings than the lines shown: the summary and the new ring lines only.
  r.ringCount = 2;
  r.summary = "S3";
  UpdateResultsList(ui, id, r, Filled(1), Filled(2));
  ASSERT_EQ(ui.ListCount(id), 3);
  EXPECT_EQ(ui.ListItem(id, 0), "S3");
  EXPECT_EQ(ui.ListItem(id, 2).rfind("2) Gap(", 0), 0u);
}

TEST(ThresholdsImport, BlocksAreReadInOrderAndRunOnPastFewerRings) {
  struct Case {
    const char* name;
    std::string text;
    int pairs;
    Thresholds min, max;
    int blocks;
  };
  Thresholds startMin = Filled(130), startMax = Filled(205);
  Thresholds tenMin{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}, tenMax{2, 4, 6, 8, 10, 12, 14, 16, 18, 20};
  Thresholds fewMin = startMin, fewMax = startMax;
  fewMin[0] = 11, fewMax[0] = 12, fewMin[1] = 21, fewMax[1] = 22;
  fewMin[2] = 0, fewMax[2] = 5, fewMin[3] = 1, fewMax[3] = 6;  // the histogram lines that follow
  Thresholds stopMin = startMin, stopMax = startMax;
  stopMin[0] = 40;  // "50x" reads as 50 and stops at x
  stopMax[0] = 50;
  Thresholds secondMin = startMin, secondMax = startMax;
  secondMin[0] = 7, secondMax[0] = 8;
  const Case cases[] = {
      {"ten rings", "junk\nThresholds:\t1 \t2\t3 \t4\t5 \t6\t7 \t8\t9 \t10\t11 \t12\t13 \t14\t15 \t16\t17 \t18\t19 \t20\n0 ",
       10, tenMin, tenMax, 1},
      {"fewer rings", "Thresholds:\t11 \t12\t21 \t22\n0 \t5\n1 \t6\n2 \t7", 4, fewMin, fewMax, 1},
      {"two blocks, the later wins", "Thresholds: 1 2\nThresholds: 7 8 x", 1, secondMin, secondMax, 2},
      {"no block", "gap(4.5) = 0.1 thresholds: 1 2 Thresholds 3 4", 10, startMin, startMax, 0},
      {"numbers run out", "Thresholds: 40 50x 60", 10, stopMin, stopMax, 1},
      {"a long word first", std::string(5000, 'p') + " Thresholds: 7 8", 1, secondMin, secondMax, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::TextReader reader;
    reader.OpenText(c.text);
    Thresholds lo = startMin, hi = startMax;
    int shown = 0;
    EXPECT_EQ(ReadThresholdBlocks(reader, c.pairs, lo, hi, [&] { ++shown; }), c.blocks);
    EXPECT_EQ(shown, c.blocks);
    EXPECT_EQ(lo, c.min);
    EXPECT_EQ(hi, c.max);
  }
}

}  // namespace
}  // namespace zenora
