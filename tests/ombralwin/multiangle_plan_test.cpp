// The exchange file of a photo series, the table name it gives, and the angles a series visits.
#include <gtest/gtest.h>

#include <climits>

#include "ombralwin/multiangle/exchange_file.h"
#include "ombralwin/multiangle/series_plan.h"
#include "platform/core/cformat.h"
#include "transect_test_support.h"

namespace ombral {
namespace {

// Scanning stops at the first text that is not a number and leaves the later fields at 0. For
// "10.7 80 1" the first field takes 10, ".7" fails the second, so last and step both stay 0.
TEST(ExchangeFile, ReadsTheThreeNumbersAsScanfDoes) {
  struct Case {
    const char* text;
    int first, last, step;
  };
  const Case cases[] = {
      {" 10\t 80\t  1\nGamma:  1.00", 10, 80, 1},  // as the photo analyser writes it
      {" 10\t 80\t  1\r\nGamma:  1.00", 10, 80, 1},
      {"55 60 5", 55, 60, 5},
      {"10 80", 10, 80, 0},          // a missing step stays 0
      {"10.7 80 1", 10, 0, 0},       // %d stops at the point
      {"Gamma: 1.00", 0, 0, 0},
      {"", 0, 0, 0},
  };
  testing::TempDir dir;
  for (const Case& c : cases) {
    testing::WriteFile(dir.File("x.zen"), c.text);
    const std::optional<SeriesRange> r = ReadExchangeFile(dir.File("x.zen"));
    // An assertion that ends the test here, since the lines below dereference the result.
    ASSERT_TRUE(r) << c.text;
    EXPECT_EQ(r->first, c.first) << c.text;
    EXPECT_EQ(r->last, c.last) << c.text;
    EXPECT_EQ(r->step, c.step) << c.text;
  }
  // Only the file that cannot be opened gives no value; an empty one gives three zeros, whose step
  // of 0 PlanSeries then refuses.
  EXPECT_FALSE(ReadExchangeFile(dir.File("missing.zen")));
}

// The ending must be exactly ".zen" or ".ZEN", at the very end and with its dot. Any other name
// gives a bare "default.tab", without the folder of the exchange file.
TEST(ExchangeFile, TableNameFollowsTheExchangeFileName) {
  const std::pair<const char*, const char*> cases[] = {
      {"site.zen", "site.tab"},         {"/data/site.ZEN", "/data/site.tab"}, {"OmbralWin.zen", "OmbralWin.tab"},
      {"site.txt", "default.tab"},      {"/data/site.Zen", "default.tab"},    {"zen", "default.tab"},
      {"/data/site.zen.bak", "default.tab"},
  };
  for (const auto& [exchange, table] : cases) EXPECT_EQ(TableNameForExchange(exchange), table) << exchange;
}

TEST(SeriesPlan, VisitsTheAnglesWithinTheTables) {
  struct Case {
    SeriesRange range;
    std::vector<int> angles;
    // True when a stepped angle falls outside 0 to 90: -5 by 4 meets -5 and -1 before 3, so it is
    // set. A descending range visits nothing and leaves it false.
    bool skipped;
  };
  const Case cases[] = {
      {{55, 60, 5}, {55, 60}, false},
      {{0, 90, 45}, {0, 45, 90}, false},
      {{10, 95, 50}, {10, 60}, false},  // 110 is past the last angle, not skipped
      {{-10, 20, 10}, {0, 10, 20}, true},
      {{-5, 12, 4}, {3, 7, 11}, true},
      {{80, 100, 5}, {80, 85, 90}, true},
      {{95, 100, 1}, {}, true},
      {{80, 10, 1}, {}, false},
      {{INT_MIN, INT_MAX, 45}, {7, 52}, true},  // INT_MIN + k * 45 first reaches 0 at 7
  };
  for (const Case& c : cases) {
    const SeriesPlan plan = PlanSeries(c.range);
    EXPECT_FALSE(plan.refused);
    EXPECT_EQ(plan.angles, c.angles) << c.range.first << " " << c.range.last << " " << c.range.step;
    EXPECT_EQ(plan.skippedOutside, c.skipped) << c.range.first << " " << c.range.last;
  }
  EXPECT_EQ(PlanSeries({10, 80, 1}).angles.size(), 71u);
  // Both ends of the int range at once: the walk has to keep just 0 to 90, and an int counter
  // stepped past INT_MAX would overflow.
  EXPECT_EQ(PlanSeries({INT_MIN, INT_MAX, 1}).angles.size(), 91u);
}

TEST(SeriesPlan, RefusesAStepOfZeroOrLess) {
  // The last range shows that a zero step is refused even when first equals last and one angle
  // could be named.
  for (SeriesRange r : {SeriesRange{10, 80, 0}, SeriesRange{10, 80, -1}, SeriesRange{0, 0, 0}}) {
    const SeriesPlan plan = PlanSeries(r);
    EXPECT_TRUE(plan.refused);
    EXPECT_TRUE(plan.angles.empty());
  }
}

// Only the folder pads the angle to two digits, so 9 and 10 mark the border where the names begin
// to agree.
TEST(SeriesPlan, FolderAndDisplayNames) {
  struct Case {
    int angle;
    const char *folder, *input, *report;
  };
  const Case cases[] = {{0, "T00", "T0.omb", "T0.lai"},
                        {5, "T05", "T5.omb", "T5.lai"},
                        {9, "T09", "T9.omb", "T9.lai"},
                        {10, "T10", "T10.omb", "T10.lai"},
                        {45, "T45", "T45.omb", "T45.lai"}};
  for (const Case& c : cases) {
    EXPECT_EQ(AngleFolderName(c.angle), c.folder);
    EXPECT_EQ(AngleInputName(c.angle), c.input);
    EXPECT_EQ(AngleReportName(c.angle), c.report);
  }
}

// The table prints its angles with "%5.0d": the C library prints no digit for 0 at precision 0.
TEST(SeriesPlan, AngleColumnConversion) {
  // The width of 5 still applies, so angle 0 leaves five blanks and the columns stay aligned.
  EXPECT_EQ(platform::Format("%5.0d", 0), "     ");
  EXPECT_EQ(platform::Format("%5.0d", 5), "    5");
  EXPECT_EQ(platform::Format("%5.0d", 90), "   90");
}

}  // namespace
}  // namespace ombral
