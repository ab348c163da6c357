// Gap detection, the gap-size scale, the sort, the gap-size tables, the W(P) estimate and the
// W(P(l)) column.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ombralwin/analysis/gap_detection.h"
#include "ombralwin/analysis/gap_scale.h"
#include "ombralwin/analysis/gap_tables.h"
#include "ombralwin/analysis/result_labels.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/window_observer.h"
#include "platform/core/cformat.h"
#include "platform/headless/headless_ui.h"

namespace ombral {
namespace {

// Corrected readings in segments with their own sampling steps.
CorrectedSequence Sequence(const std::vector<std::vector<double>>& segments, const std::vector<double>& steps) {
  CorrectedSequence s;
  for (const auto& seg : segments) {
    s.segmentStart.push_back(s.values.size());
    s.values.insert(s.values.end(), seg.begin(), seg.end());
  }
  s.segmentStart.push_back(s.values.size());
  s.step = steps;
  return s;
}

std::vector<GapPair> Detect(const CorrectedSequence& s, double r = 100, double mbar = 0) {
  GapList list;
  EXPECT_TRUE(DetectGaps(s, r, mbar, 1000, list, nullptr));
  std::vector<GapPair> out;
  list.Rewind();
  while (!list.AtEnd()) out.push_back(list.Next());
  return out;
}

TEST(GapDetectionTest, FirstReadingAbove7Point12StartsAGap) {
  // The comparison reading starts at 7.0: (7.13 - 7) / 12.13 passes the 1% rise test, 7.12 does not.
  struct Case {
    double first;
    double length, size;
  } cases[] = {
      // The gap takes 7.13 (length only), 50, 50 and the first 0, and ends before the second 0.
      {7.13, 40, 40 * 100.0 / 4 / 100},
      // No gap at 7.12: the gap starts at the first 50 (length only).
      {7.12, 30, 30 * 50.0 / 3 / 100},
  };
  for (const Case& c : cases) {
    const auto gaps = Detect(Sequence({{c.first, 50, 50, 0, 0}}, {10}));
    ASSERT_EQ(gaps.size(), 1u) << c.first;
    EXPECT_DOUBLE_EQ(gaps[0].length, c.length) << c.first;
    EXPECT_DOUBLE_EQ(gaps[0].size, c.size) << c.first;
  }
}

TEST(GapDetectionTest, GapStillOpenAtTheEndIsDropped) {
  EXPECT_TRUE(Detect(Sequence({{0, 50, 50, 50}}, {10})).empty());
  // Fallen but not yet risen again at the last reading: still open.
  EXPECT_TRUE(Detect(Sequence({{0, 50, 50, 0}}, {10})).empty());
  // One more reading closes it.
  EXPECT_EQ(Detect(Sequence({{0, 50, 50, 0, 0}}, {10})).size(), 1u);
}

TEST(GapDetectionTest, GapAcrossASegmentEndTakesEachReadingsOwnStep) {
  // 50 in a 10 mm segment, then 50 and 0 in a 20 mm segment.
  const auto gaps = Detect(Sequence({{0, 50}, {50, 0, 0}}, {10, 20}));
  ASSERT_EQ(gaps.size(), 1u);
  EXPECT_DOUBLE_EQ(gaps[0].length, 10 + 20 + 20);
  EXPECT_DOUBLE_EQ(gaps[0].size, 50 * 50.0 / 3 / 100);
}

TEST(GapDetectionTest, GapEndsOnlyAfterFallingAwayFromTheReference) {
  // A dip to 95 stays within 10% of R = 100: the gap runs on through 100, 95, 100 and the first 0.
  const auto gaps = Detect(Sequence({{0, 100, 100, 95, 100, 0, 0, 100, 100, 0, 0}}, {10}));
  ASSERT_EQ(gaps.size(), 2u);
  EXPECT_DOUBLE_EQ(gaps[0].length, 50);
  EXPECT_DOUBLE_EQ(gaps[1].length, 30);
  // The reading that ends a gap is not tested for a rise: the first 50 after the gap would pass
  // the rise test against the 0 before it, yet no second gap starts.
  const auto afterEnd = Detect(Sequence({{0, 100, 100, 0, 50, 50, 0, 0}}, {10}));
  ASSERT_EQ(afterEnd.size(), 1u);
  EXPECT_DOUBLE_EQ(afterEnd[0].length, 30);
}

TEST(GapDetectionTest, NoLightRangeGivesZeroSizesAndTooManyGapsStop) {
  const auto flat = Detect(Sequence({{0, 50, 50, 0, 0}}, {10}), 100, 100);
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_EQ(flat[0].size, 0);
  // Three gaps against a limit of two: detection stops and says so.
  GapList list;
  const auto three = Sequence({{0, 50, 50, 0, 0, 50, 50, 0, 0, 50, 50, 0, 0}}, {10});
  EXPECT_FALSE(DetectGaps(three, 100, 0, 2, list, nullptr));
  EXPECT_EQ(list.Size(), 2u);
  int seen = 0;
  EXPECT_TRUE(DetectGaps(three, 100, 0, 3, list, [&] { ++seen; }));
  EXPECT_EQ(seen, 3);
}

TEST(GapListTest, RefusesWritingWhileReading) {
  GapList list;
  EXPECT_TRUE(list.Append({1, 2}));
  list.Rewind();
  EXPECT_FALSE(list.Append({3, 4}));
  EXPECT_EQ(list.Size(), 1u);
  EXPECT_DOUBLE_EQ(list.Next().size, 2);
  EXPECT_TRUE(list.AtEnd());
  list.Clear();
  EXPECT_TRUE(list.Append({3, 4}));
}

TEST(GapSortTest, LargerFirstEvenBelowOneMillimetre) {
  struct Case {
    double a, b;
    int expected;
  } cases[] = {{1.0, 1.3, 1}, {1.3, 1.0, -1}, {2.0, 2.0, 0}, {5.0, 2.5, -3}, {2.5, 5.0, 3}, {0, 1e12, 2147483647}};
  for (const Case& c : cases) EXPECT_EQ(CompareGapsDescending(c.a, c.b), c.expected) << c.a << " " << c.b;
  std::vector<double> sizes{1.0, 1.3, 0.2, 1.3, 40};
  SortGapSizesDescending(sizes);
  EXPECT_EQ(sizes, (std::vector<double>{40, 1.3, 1.3, 1.0, 0.2}));
}

TEST(GapScaleTest, RowsAndSizesAgreeOnOneMonotonicScale) {
  struct Case {
    int row;
    double lambda;
  } cases[] = {{0, 0}, {1, 5}, {499, 2495}, {500, 2500}, {1999, 17490}, {2000, 17500}, {2001, 17600}, {20000, 1817500}};
  for (const Case& c : cases) EXPECT_EQ(Lambda(c.row), c.lambda) << c.row;
  // Every row's own size maps back to it, and a size just below the next row's stays on it.
  for (int row = 0; row < kLastTableRow; ++row) {
    ASSERT_LT(Lambda(row), Lambda(row + 1));
    ASSERT_EQ(RowOfSize(Lambda(row)), row);
    ASSERT_EQ(RowOfSize(Lambda(row + 1) - 0.01), row);
  }
  EXPECT_EQ(RowOfSize(1817500), kLastTableRow);
  EXPECT_EQ(RowOfSize(1e300), kLastTableRow);
  EXPECT_EQ(RowOfSize(std::numeric_limits<double>::quiet_NaN()), kLastTableRow);
}

class GapTablesTest : public ::testing::Test {
 protected:
  GapTablesTest() { results.gaps.meanInterval = 10; }
  platform::HeadlessUi ui;
  CWindowObserver observer{ui};  // the W(P) estimate shown as the main dialog shows it
  AnalysisSettings settings;
  AnalysisResults results;
  AnalysisContext context{observer, settings, results};
  // The W(P) text the run's labels show: the estimate as it last settled, or the text of a reset.
  std::string WpText() const {
    return results.gaps.widthEstimate ? WidthLabelText(*results.gaps.widthEstimate, false) : " ";
  }
};

TEST_F(GapTablesTest, RowsAddTheGapsAndTheSmallGapTerm) {
  // Two gaps of 20 and 10 mm over 10 readings of 10 mm; gap fraction 0.5, width 30 mm.
  settings.elementWidth = 30;
  double p0 = 0;
  ComputeGapTables(context, kLastTableRow, p0, 0.5, {20, 10}, 10, 0);
  EXPECT_DOUBLE_EQ(p0, 0.2);  // 0.5 - 30 / 100
  struct Row {
    double lambda, sx, sl;
  } rows[] = {{0, 30, 30}, {5, 20, 30}, {10, 10, 30}, {15, 5, 20}, {20, 0, 20}, {25, 0, 0}};
  for (size_t i = 0; i < 6; ++i) {
    const double e = 0.2 * std::exp(-rows[i].lambda / 30);
    EXPECT_EQ(results.gaps.lambdaTable[i], rows[i].lambda);
    EXPECT_NEAR(results.gaps.pTable[i], rows[i].sx / 100 + e, 1e-15) << i;
    EXPECT_NEAR(results.gaps.fTable[i], rows[i].sl / 100 + e, 1e-15) << i;
  }
  // No gap reaches 25 mm: the next row is 35 mm with zeros, and the table ends there.
  EXPECT_EQ(results.gaps.lambdaTable[6], 35);
  EXPECT_EQ(results.gaps.pTable[6], 0);
  EXPECT_EQ(results.gaps.fTable[6], 0);
  EXPECT_EQ(results.gaps.tableRows, 7);
}

TEST_F(GapTablesTest, GapsRunningOutAtRow40EndTheTableAtRow41) {
  double p0 = 0;
  ComputeGapTables(context, kLastTableRow, p0, 0.3, {197, 3}, 100, 0);  // 195 <= 197 < 200
  EXPECT_EQ(results.gaps.tableRows, 42);
  EXPECT_EQ(results.gaps.lambdaTable[41], Lambda(40) + 10);
  EXPECT_EQ(results.gaps.pTable[41], 0);
  EXPECT_EQ(results.gaps.fTable[41], 0);
  EXPECT_GT(results.gaps.fTable[39], 0);
}

TEST_F(GapTablesTest, SmallUnexplainedShareCountsAsNone) {
  double p0 = 1;
  ComputeGapTables(context, kLastTableRow, p0, 0.30005, {30}, 10, 0);  // 0.30005 - 0.3 < 0.0001
  EXPECT_EQ(p0, 0);
  EXPECT_DOUBLE_EQ(results.gaps.pTable[0], 0.3);
  // A removed share of half the transect doubles every share.
  ComputeGapTables(context, kLastTableRow, p0, 0.6, {30}, 10, 0.5);
  EXPECT_DOUBLE_EQ(results.gaps.fTable[1], 0.6);
}

TEST_F(GapTablesTest, SortedSizesGiveThePlainLoopsSumsExactly) {
  // With the sizes sorted larger first only the gaps that reach a row are visited; the sums must
  // equal, bit for bit, a plain pass over the whole buffer in the same order.
  std::vector<double> sizes;
  unsigned seed = 7;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245u + 12345u;
    sizes.push_back((seed >> 8) % 400000 / 97.0);
  }
  SortGapSizesDescending(sizes);
  settings.elementWidth = 30;
  const int n = 20000;
  const double a = 0.9, denominator = n * results.gaps.meanInterval;
  double p0 = 0;
  ComputeGapTables(context, kLastTableRow, p0, a, sizes, n, 0);
  ASSERT_GT(results.gaps.tableRows, 500);
  double plainP0 = 0;
  for (int i = 0; i < results.gaps.tableRows - 1; ++i) {
    const double lambda = Lambda(i);
    double sx = 0, sl = 0;
    for (double m : sizes)
      if (m >= lambda) {
        sx += m - lambda;
        sl += m;
      }
    if (i == 0) plainP0 = a - sx / denominator < 0.0001 ? 0 : a - sx / denominator;
    const double e = plainP0 * std::exp(-lambda / 30);
    ASSERT_EQ(results.gaps.pTable[static_cast<size_t>(i)], sx / denominator + e) << i;
    ASSERT_EQ(results.gaps.fTable[static_cast<size_t>(i)], sl / denominator + e) << i;
  }
  EXPECT_EQ(p0, plainP0);
}

TEST_F(GapTablesTest, WidthEstimateSettlesAndTheWLoopTakesIt) {
  // The report fixture's gaps (20 and 10 mm, gap fraction 0.25, 20 readings of 10 mm) at a
  // 10 mm element width: the estimate settles at 17.68 mm (checked by an independent computation).
  settings.elementWidth = 10;
  settings.wLoop = 1;
  double p0 = 0;
  ComputeGapTables(context, 2, p0, 0.25, {20, 10}, 20, 0);
  EXPECT_NEAR(results.gaps.wFromData, 17.678602515164137, 1e-12);
  EXPECT_EQ(settings.elementWidth, results.gaps.wFromData);
  EXPECT_EQ(ui.GetText(ids::kElementWidth), "  18");
  EXPECT_EQ(WpText(), "W(P):   18 mm");
  // Without the W loop the width stays.
  settings.elementWidth = 10;
  settings.wLoop = 0;
  ComputeGapTables(context, 2, p0, 0.25, {20, 10}, 20, 0);
  EXPECT_EQ(settings.elementWidth, 10);
}

TEST_F(GapTablesTest, SettledWidthEstimateIsClampedTo5And2000) {
  // Equal gaps that explain the whole gap fraction 0.5 (P0 = 0): P(l) = G (m - l) / (n 10), so
  // the estimate is a function of m alone and settles at once when it lies within 5 mm of the
  // element width: 4.59 mm for m = 10.5, 2003.1 mm for m = 2893.
  struct Case {
    double size;
    int gaps, n;
    double width;
    double expected;
    const char* edit;
    const char* label;
  } cases[] = {
      {10.5, 100, 210, 3, 5, "   5", "W(P):    5 mm"},
      {2893, 5, 2893, 2000, 2000, "2000", "W(P): 2000 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    settings.elementWidth = c.width;
    settings.wLoop = 1;
    double p0 = 1;
    ComputeGapTables(context, 2, p0, 0.5, std::vector<double>(static_cast<size_t>(c.gaps), c.size), c.n, 0);
    EXPECT_EQ(p0, 0);
    EXPECT_EQ(results.gaps.wFromData, c.expected);
    EXPECT_EQ(settings.elementWidth, c.expected);
    EXPECT_EQ(ui.GetText(ids::kElementWidth), c.edit);
    EXPECT_EQ(WpText(), c.label);
  }
}

TEST_F(GapTablesTest, UnsettledWidthEstimateChangesNeitherWidthNorLabel) {
  // The gaps explain the whole gap fraction (P0 = 0), so the iteration cannot move the estimate,
  // which stays more than 5 mm from the element width for all 10000 repetitions.
  settings.elementWidth = 30;
  settings.wLoop = 1;
  std::vector<double> sizes;
  for (int i = 0; i < 2000; ++i) sizes.push_back(-120.0 * std::log((i + 0.5) / 2000.0));
  SortGapSizesDescending(sizes);
  double p0 = 0;
  ComputeGapTables(context, 2, p0, 0.5, sizes, 20000, 0);
  EXPECT_EQ(p0, 0);
  EXPECT_NEAR(results.gaps.wFromData, -21.8539, 1e-4);  // the last value, not clamped
  EXPECT_EQ(settings.elementWidth, 30);
  EXPECT_EQ(WpText(), " ");
  EXPECT_EQ(ui.GetText(ids::kElementWidth), "");
}

TEST_F(GapTablesTest, WidthEstimateNeedsGapsOfFiveMillimetresOrMore) {
  settings.elementWidth = 30;
  settings.wLoop = 1;
  struct Case {
    const char* name;
    std::vector<double> sizes;
  } cases[] = {{"no gap at all", {}}, {"only gaps below 5 mm", {3, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    results.gaps.wFromData = std::numeric_limits<double>::quiet_NaN();
    results.gaps.pTable[2] = 0.37;  // left from an earlier call: must not be used
    double p0 = 0;
    ComputeGapTables(context, 2, p0, 0.4, c.sizes, 100, 0);
    EXPECT_TRUE(std::isnan(results.gaps.wFromData));
    EXPECT_EQ(settings.elementWidth, 30);
    EXPECT_EQ(WpText(), " ");
  }
}

TEST(WidthLabelTest, ZenoraModeShowsTenthsAsPercent) {
  EXPECT_EQ(WidthLabelText(35, true), "W(P):   3.50 %");
  EXPECT_EQ(WidthLabelText(35, false), "W(P):   35 mm");
}

TEST(WidthColumnTest, ExponentialProbabilityGivesItsWidthOnEveryRow) {
  // P(l) = exp(-(l + W) / L'): the line through two rows crosses ln P = 0 at -W.
  GapAnalysis r;
  r.tableRows = 12;
  for (int i = 0; i < 12; ++i) {
    r.lambdaTable[static_cast<size_t>(i)] = Lambda(i);
    r.pTable[static_cast<size_t>(i)] = std::exp(-(Lambda(i) + 40) / 100);
  }
  r.pTable[9] = 0.000009;  // below 0.00001: the column closes here
  const WidthColumn column = ComputeWidthColumn(r);
  EXPECT_EQ(column.closingRow, 9);
  for (int i = 1; i < 9; ++i) EXPECT_NEAR(column.value[static_cast<size_t>(i)], 40, 1e-9) << i;
  EXPECT_NEAR(r.wFromData, 40, 1e-9);  // the last row of the column
}

}  // namespace
}  // namespace ombral
