// The Process run step by step: prerequisites, the above-PPFD warning, segment lengths, the
// forced values, the branches for no canopy and no site, the W loop, batch mode, report files that
// cannot be created, and the limits of the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ombralwin/analysis/clumping.h"
#include "ombralwin/analysis/process_run.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/transect/support_contact.h"
#include "tests/ombralwin/process_test_support.h"

namespace ombral {
namespace {

using test::MakeDataSet;
using test::MakeRun;
using test::MarkerTimes;
using test::TempFolder;

// Shade 10 with a sunfleck of two readings of 1010 every eight readings.
std::vector<int> Canopy(int count, int shade = 10, int sky = 1010) {
  std::vector<int> r;
  for (int i = 0; i < count; ++i) r.push_back(i % 8 == 3 || i % 8 == 4 ? sky : shade);
  return r;
}

std::unique_ptr<test::RunState> CanopyRun(const std::vector<int>& counts) {
  std::vector<std::vector<int>> segments;
  for (int c : counts) segments.push_back(Canopy(c));
  auto run = MakeRun(MakeDataSet(segments, MarkerTimes(segments.size() + 1)));
  test::ChooseAll(run->data);
  run->settings.markerSpacing = 1;
  run->site.forceZenith = 1;
  run->site.forcedZenithAngle = 30;
  return run;
}

std::string Dialog135(const std::string& lines) {
  return "Cannot Process...\nThe followings are needed before you can continue:\n" + lines;
}

bool HasFiniteText(const std::string& text) {
  return text.find("inf") == std::string::npos && text.find("nan") == std::string::npos;
}

TEST(ProcessPrerequisitesTest, MissingItemsAreNumberedInOrder) {
  struct Case {
    const char* name;
    std::vector<int> counts;  // segments (all chosen unless noChoice)
    bool noChoice;
    double width;
    int wLoop;
    double spacing;
    std::string lines;  // "" when the run goes on
  } cases[] = {
      {"nothing at all", {}, true, 0, 0, 1,
       "1) You need to read a data file\n2) Choose one or more segments to be analysed\n"
       "3) You need to enter a typical width element\n"},
      {"no choice", {20, 20}, true, 30, 0, 1, "1) Choose one or more segments to be analysed\n"},
      {"zero width", {20, 20}, false, 0, 0, 1, "1) You need to enter a typical width element\n"},
      {"zero width in the W loop", {20, 20}, false, 0, 1, 1, ""},
      {"nine readings", {20, 9}, false, 30, 0, 1,
       "1) You have segment(s) with less than 10 points,\nPlease uncheck it/them \n"},
      {"two short segments give one line", {9, 20, 3}, false, 30, 0, 1,
       "1) You have segment(s) with less than 10 points,\nPlease uncheck it/them \n"},
      {"ten readings", {20, 10}, false, 30, 0, 1, ""},
      {"zero spacing", {20, 20}, false, 30, 0, 0, "1) You need to enter the spacing between markers\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    auto run = CanopyRun(c.counts);
    if (c.noChoice) {
      run->data.chosenFlags.fill(0);
      run->data.segmentsPreset = 0;
    }
    run->settings.elementWidth = c.width;
    run->settings.wLoop = c.wLoop;
    run->settings.markerSpacing = c.spacing;
    const ProcessOutcome outcome = run->Process();
    EXPECT_EQ(run->host.settingsStored, 1);  // stored before the checks
    if (c.lines.empty()) {
      EXPECT_EQ(outcome, ProcessOutcome::Done);
      continue;
    }
    EXPECT_EQ(outcome, ProcessOutcome::CannotProcess);
    ASSERT_FALSE(run->host.messages().empty());
    EXPECT_EQ(run->host.messages().back(), Dialog135(c.lines));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));  // nothing written
  }
}

TEST(ProcessPrerequisitesTest, TypedListIsCollectedUnlessTheChoiceIsPreset) {
  TempFolder folder;
  auto run = CanopyRun({20, 20, 20});
  run->data.chosenFlags.fill(0);
  run->data.segmentsPreset = 0;
  run->data.segmentListText = "2";
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_NE(folder.File("site.lai").find("\nBlock used:  2  \n"), std::string::npos);
  // A list naming only segments past the last one chooses nothing.
  auto beyond = CanopyRun({20, 20});
  beyond->data.chosenFlags.fill(0);
  beyond->data.segmentsPreset = 0;
  beyond->data.segmentListText = "7";
  EXPECT_EQ(beyond->Process(), ProcessOutcome::CannotProcess);
  EXPECT_EQ(beyond->host.messages().back(), Dialog135("1) Choose one or more segments to be analysed\n"));
  // Preset: the typed list is not read.
  auto preset = CanopyRun({20, 20, 20});
  preset->data.chosenFlags.fill(0);
  preset->data.chosenFlags[3] = 1;
  preset->data.segmentListText = "1-2";
  ASSERT_EQ(preset->Process(), ProcessOutcome::Done);
  EXPECT_EQ(preset->data.segmentListText, "1-2");
  EXPECT_NE(folder.File("site.lai").find("\nBlock used:  3  \n"), std::string::npos);
}

TEST(ProcessPrerequisitesTest, DialogIsShownInBatchModeToo) {
  TempFolder folder;
  auto run = CanopyRun({20, 9});
  run->settings.batchMode = 1;
  EXPECT_EQ(run->Process(), ProcessOutcome::CannotProcess);
  EXPECT_EQ(run->host.messages().back(),
            Dialog135("1) You have segment(s) with less than 10 points,\nPlease uncheck it/them \n"));
}

TEST(ProcessAboveTest, LargerReadingRaisesTheReferenceAndWarnsOnce) {
  struct Case {
    const char* name;
    int forceAbove, batch;
    double above;
    std::vector<std::string> messages;
    double aboveAfter;
    const char* edit;
  } cases[] = {
      {"raised", 0, 0, 500, {kMsgWarnRaisedAbove}, 1010, "  1010"},
      {"forced", 1, 0, 500, {kMsgWarnForcedAbove}, 500, "   500"},
      {"batch: no warning", 0, 1, 500, {}, 1010, "  1010"},
      {"equal reading", 0, 0, 1010, {}, 1010, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    auto run = CanopyRun({40, 40, 40});  // every segment goes above 500
    run->settings.forceAbove = c.forceAbove;
    run->settings.batchMode = c.batch;
    run->settings.ppfdAbove = c.above;
    ASSERT_EQ(run->Process(), ProcessOutcome::Done);
    EXPECT_EQ(run->host.messages(), c.messages);
    EXPECT_EQ(run->settings.ppfdAbove, c.aboveAfter);
    EXPECT_EQ(run->host.Label(ids::kPpfdAbove), c.edit);
  }
}

TEST(ProcessSegmentLengthTest, CountsAgainstTheMeanGiveTheSegmentSpan) {
  // Counts 10, 33, 50, 70, 90 and 51 segments of 17: mean 20, so the ratios are 0.5, 1.65, 2.5,
  // 3.5 and 4.5 times the mean.
  std::vector<int> counts{10, 33, 50, 70, 90};
  counts.insert(counts.end(), 51, 17);
  TempFolder folder;
  auto run = CanopyRun(counts);
  run->settings.markerSpacing = 10;
  run->settings.ppfdAbove = 1010;
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_EQ(run->host.messages(), (std::vector<std::string>{
                                      "Segment Number 1 is assumed to be half a segment ",
                                      "Segment Number 2 is assumed to be two segments length (33> 1.65* 20)",
                                      "Segment Number 3 is assumed to be three segments length (50> 1.65* 20)",
                                      "Segment Number 4 is assumed to be four segments length (70> 1.65* 20)",
                                      "segment 4 was too long compared to the other ones (90 20)",
                                  }));
  // Half, two, three, four, no and 51 single spacings of 10 m.
  EXPECT_NEAR(run->results.gaps.totalLength, (0.5 + 2 + 3 + 4 + 0 + 51) * 10000, 1e-6);
  const double steps = 500.0 + 20000.0 / 33 + 600 + 4000.0 / 7 + 0 + 51 * 10000.0 / 17;
  EXPECT_NEAR(run->results.gaps.meanInterval, steps / 56, 1e-9);
}

TEST(ProcessSegmentLengthTest, ExactBoundaryRatiosFallOnTheUpperSide) {
  // Mean 20: 12 is exactly 0.6 times the mean (normal), 33 exactly 1.65 (two segments), 90
  // exactly 4.5 (too long).
  std::vector<int> counts{12, 33, 90};
  counts.insert(counts.end(), 15, 15);
  TempFolder folder;
  auto run = CanopyRun(counts);
  run->settings.ppfdAbove = 1010;
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_EQ(run->host.messages(), (std::vector<std::string>{
                                      "Segment Number 2 is assumed to be two segments length (33> 1.65* 20)",
                                      "segment 2 was too long compared to the other ones (90 20)",
                                  }));
}

TEST(ProcessForcedTest, ReferenceFloorAndForcedValues) {
  // Shade 10 with readings of 100 and one of 130: how much of 100 counts as light depends on R.
  std::vector<int> readings(40, 10);
  for (int i = 5; i < 40; i += 6) readings[static_cast<size_t>(i)] = 100;
  readings[20] = 130;
  const double partial = 6 * 90.0 + 120;  // corrected light of the lit readings (R above 130)
  struct Case {
    const char* name;
    int forceAbove, forceMinimum, forceZenith;
    double above, minimum;
    double gapFraction;
  } cases[] = {
      {"floor 200", 0, 0, 0, 0, 0, partial / 40 / 190},
      // The forced zenith lowers the floor to 50: R is the largest reading.
      {"floor 50", 0, 0, 1, 0, 0, partial / 40 / 120},
      // Forced above 150 with the floor 200: R stays 200.
      {"forced above", 1, 0, 0, 150, 0, partial / 40 / 190},
      // Forced above 150 with the floor 50: R becomes 150 (the running maximum exceeds the floor).
      {"forced above and zenith", 1, 0, 1, 150, 0, partial / 40 / 140},
      // Forced minimum 40 for every segment: R 200.
      {"forced minimum", 0, 1, 0, 0, 40, (6 * 60.0 + 90) / 40 / 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    auto run = MakeRun(MakeDataSet({readings}, MarkerTimes(2)));
    test::ChooseAll(run->data);
    run->settings.forceAbove = c.forceAbove;
    run->settings.forceMinimum = c.forceMinimum;
    run->settings.ppfdAbove = c.above;
    run->settings.ppfdMinimum = c.minimum;
    run->site.forceZenith = c.forceZenith;
    ASSERT_EQ(run->Process(), ProcessOutcome::Done);
    EXPECT_DOUBLE_EQ(run->results.indices.gapFraction, c.gapFraction);
    EXPECT_DOUBLE_EQ(run->results.indices.kme, -std::log(c.gapFraction));
  }
}

TEST(ProcessBranchTest, GapFractionOneSkipsTheClumping) {
  TempFolder folder;
  auto run = MakeRun(MakeDataSet({std::vector<int>(20, 1500)}, MarkerTimes(2)));
  test::ChooseAll(run->data);
  run->results.clumping.omegaWRows = 7;
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_EQ(run->results.clumping.omegaE, 1);
  EXPECT_EQ(run->results.indices.pai, 0);
  EXPECT_EQ(run->results.indices.gapFraction, 1);
  EXPECT_EQ(run->results.clumping.omegaWRows, 0);
  EXPECT_EQ(run->host.Label(ids::kGapFractionLabel), "Gap fraction: 1.0");
  EXPECT_EQ(run->host.Label(ids::kLaiLabel), "LAI: 0.0");
  EXPECT_EQ(run->host.Label(ids::kPaieLabel), "PAIe: 0.0");
  EXPECT_EQ(run->host.Label(ids::kWpLabel), " ");
  EXPECT_EQ(run->host.Label(ids::kKmeanLabel), "Kmean:    0.000");
}

TEST(ProcessBranchTest, GapFractionAboveOneShowsItsNegativeContactNumber) {
  // A long segment with shade 10 and a short one with shade 200, nearly all sky: the readings
  // weigh the dark-shaded segment more than the mean shade does, so P = 966.27 / 905 > 1.
  std::vector<int> longOne(100, 1010), shortOne(10, 1010);
  longOne[50] = 10;
  shortOne[5] = 200;
  TempFolder folder;
  auto run = MakeRun(MakeDataSet({longOne, shortOne}, MarkerTimes(3)));
  test::ChooseAll(run->data);
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  const double p = (99 * 1000.0 + 9 * 810.0) / 110 / (1010 - 105);
  EXPECT_DOUBLE_EQ(run->results.indices.kme, -std::log(p));
  EXPECT_EQ(run->results.indices.gapFraction, 1);
  EXPECT_EQ(run->host.Label(ids::kGapFractionLabel), "Gap fraction: 1.0");
  // The clamped gap fraction is 1, not above it: the label shows Kme as the .lai header does.
  EXPECT_EQ(run->host.Label(ids::kKmeanLabel), "Kmean:   -0.066");
  EXPECT_NE(folder.File("site.lai").find("Kme = -0.07\n"), std::string::npos);
}

TEST(ProcessBranchTest, NoSitePositionKeepsTheClumpingButGivesNoLeafArea) {
  TempFolder folder;
  auto run = CanopyRun({40, 40});
  run->site.forceZenith = 0;
  run->site.latitudeDeg = 0;
  run->site.longitudeDeg = 0;
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_EQ(run->host.Label(ids::kLaiLabel), "LAI:  ");
  EXPECT_EQ(run->host.Label(ids::kPaieLabel), "PAIe: ");
  EXPECT_EQ(run->results.clumping.omegaWRows, 40);
  const std::string lai = folder.File("site.lai");
  EXPECT_NE(lai.find(" -- This is the clumping index you need\n"), std::string::npos);
  EXPECT_EQ(lai.find("PAIe="), std::string::npos);
  EXPECT_EQ(lai.back(), '\n');
  // In Zenora mode a photo transect has no site: PAIe and LAI are computed.
  auto zenora = CanopyRun({40, 40});
  zenora->site.latitudeDeg = zenora->site.longitudeDeg = 0;
  zenora->settings.zenoraMode = 1;
  ASSERT_EQ(zenora->Process(), ProcessOutcome::Done);
  EXPECT_NE(zenora->host.Label(ids::kLaiLabel), "LAI:  ");
}

TEST(ProcessBranchTest, DarkTransectReportsNoNumberItCannotHave) {
  // Every corrected reading is 0: the gap fraction is 0, Kme is infinite and so are PAIe and LAI.
  TempFolder folder;
  auto run = MakeRun(MakeDataSet({std::vector<int>(30, 10)}, MarkerTimes(2)));
  test::ChooseAll(run->data);
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_EQ(run->results.indices.gapFraction, 0);
  EXPECT_EQ(run->host.Label(ids::kKmeanLabel), " ");
  EXPECT_EQ(run->host.Label(ids::kPaieLabel), "PAIe:    n/a");
  EXPECT_EQ(run->host.Label(ids::kLaiLabel), "LAI:    n/a");
  for (const char* f : {"site.lai", "site.fmr", "site.pfl"}) EXPECT_TRUE(HasFiniteText(folder.File(f))) << f;
  EXPECT_NE(folder.File("site.lai").find("Kme =   n/a\n"), std::string::npos);
}

TEST(ProcessBranchTest, ReferenceEqualToTheShadeCountsAsNoCanopy) {
  // A forced minimum equal to the reference leaves no light range to measure against.
  TempFolder folder;
  auto run = CanopyRun({40});
  run->settings.forceMinimum = 1;
  run->settings.ppfdMinimum = 1010;
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_EQ(run->results.indices.gapFraction, 1);
  EXPECT_EQ(run->host.Label(ids::kLaiLabel), "LAI: 0.0");
  for (const char* f : {"site.lai", "site.fmr", "site.pfl"}) EXPECT_TRUE(HasFiniteText(folder.File(f))) << f;
}

TEST(ProcessBranchTest, ShadeAboveTheReferenceIsFullShadeNotOpenSky) {
  // A forced minimum above the reference clips every reading under the shade: every corrected
  // reading is 0, so the transect is fully shaded (gap fraction 0.000, not -0.000 and not 1.0).
  TempFolder folder;
  auto run = CanopyRun({40});
  run->settings.forceMinimum = 1;
  run->settings.ppfdMinimum = 5000;
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_EQ(run->results.indices.gapFraction, 0);
  EXPECT_FALSE(std::signbit(run->results.indices.gapFraction));
  EXPECT_EQ(run->host.Label(ids::kGapFractionLabel), "Gap fraction:   0.000");
  EXPECT_EQ(run->host.Label(ids::kKmeanLabel), " ");
  EXPECT_EQ(run->host.Label(ids::kLaiLabel), "LAI:    n/a");
  EXPECT_EQ(folder.File("site.lai").find("PAIe= 0.0"), std::string::npos);
  for (const char* f : {"site.lai", "site.fmr", "site.pfl"}) EXPECT_TRUE(HasFiniteText(folder.File(f))) << f;
}

TEST(ProcessBranchTest, NegativeReadingsAndNoBelievableShadeStillProcess) {
  TempFolder folder;
  // Negative readings have no histogram bin; the bright segment's shade (400) is not believed.
  std::vector<int> dim = Canopy(40, -5, 900);
  std::vector<int> bright = Canopy(40, 400, 1900);
  auto run = MakeRun(MakeDataSet({dim, bright}, MarkerTimes(3)));
  test::ChooseAll(run->data);
  run->site.forceZenith = 1;
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_GE(run->results.indices.gapFraction, 0);
  EXPECT_LE(run->results.indices.gapFraction, 1);
  // Only bright segments: no shade below 300 anywhere, the level found is used.
  auto allBright = MakeRun(MakeDataSet({bright, bright}, MarkerTimes(3)));
  test::ChooseAll(allBright->data);
  ASSERT_EQ(allBright->Process(), ProcessOutcome::Done);
  EXPECT_TRUE(std::isfinite(allBright->results.indices.kme));
}

TEST(ProcessWidthTest, WLoopReplacesTheElementWidth) {
  TempFolder folder;
  canopy_sim::CanopyParams p;
  p.elementWidth = 200;
  auto run = MakeRun(test::FromSimulation(canopy_sim::Simulate(p)));
  test::ChooseAll(run->data);
  run->settings.elementWidth = 30;
  run->settings.wLoop = 1;
  run->site.forceZenith = 1;
  run->site.forcedZenithAngle = p.zenithDeg;
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_NEAR(run->settings.elementWidth, 200, 40);
  EXPECT_EQ(run->host.Label(ids::kElementWidth), platform::Format("%4.0f", run->settings.elementWidth));
  // The grid follows the replaced width (50..1000 mm by 10).
  EXPECT_EQ(run->results.clumping.omegaWTable[0].width, 50);
  EXPECT_EQ(run->results.clumping.omegaWRows, 96);
  EXPECT_NEAR(run->results.clumping.meanWidthUsed, run->settings.elementWidth, 5);
}

TEST(ProcessWidthTest, GridChoiceAndTheUnmatchedWidth) {
  struct Case {
    double width;
    int rows;
    double firstWidth;
    bool matched;
    double widthUsed;
  } cases[] = {{99.9, 40, 5, true, 100}, {100, 96, 50, true, 100}, {52.5, 40, 5, false, 50}, {2, 40, 5, false, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    TempFolder folder;
    auto run = CanopyRun({80, 80});
    run->settings.elementWidth = c.width;
    ASSERT_EQ(run->Process(), ProcessOutcome::Done);
    EXPECT_EQ(run->results.clumping.omegaWRows, c.rows);
    EXPECT_EQ(run->results.clumping.omegaWTable[0].width, c.firstWidth);
    EXPECT_EQ(run->results.clumping.meanWidthUsed, c.widthUsed);
    const std::string lai = folder.File("site.lai"), fmr = folder.File("site.fmr");
    EXPECT_EQ(lai.find("you need") != std::string::npos, c.matched);
    EXPECT_EQ(fmr.find("----") != std::string::npos, c.matched);
    EXPECT_EQ(run->results.clumping.clumpingDone, c.matched ? 1 : 0);
    if (c.matched) continue;
    // No grid width matches: OmegaE stays 0 and the LAI takes the nearest width's OmegaE
    // instead of dividing by 0.
    EXPECT_EQ(run->results.clumping.omegaE, 0);
    EXPECT_EQ(run->host.Label(ids::kOmegaLabel), "OmegaE:  ");
    const int nearest = static_cast<int>((c.widthUsed - 5) / 5);
    EXPECT_EQ(run->results.clumping.omegaEUsed, run->results.clumping.omegaWTable[static_cast<size_t>(nearest)].omegaE);
    EXPECT_DOUBLE_EQ(run->results.indices.pai, run->results.indices.paie * run->settings.gammaE / run->results.clumping.omegaEUsed);
    EXPECT_TRUE(HasFiniteText(lai));
    EXPECT_NE(lai.find(platform::Format("Mean element width used: %7.1f mm\n", c.widthUsed)), std::string::npos);
  }
}

TEST(ProcessWidthTest, OneGapKeepsTheSimpleEstimateAndOpenCanopyGivesOne) {
  TempFolder folder;
  std::vector<int> oneGap(40, 10);
  oneGap[10] = oneGap[11] = 1010;
  auto run = MakeRun(MakeDataSet({oneGap}, MarkerTimes(2)));
  test::ChooseAll(run->data);
  run->results.clumping.omegaESimple = 0.123;
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_EQ(run->results.gaps.gapCount, 1);
  EXPECT_EQ(run->results.clumping.omegaESimple, 0.123);
  // Gap fraction above 0.99: nothing is removed at any width.
  std::vector<int> open(400, 1010);
  open[100] = open[101] = open[102] = 10;
  auto sky = MakeRun(MakeDataSet({open}, MarkerTimes(2)));
  test::ChooseAll(sky->data);
  sky->settings.forceMinimum = 1;
  sky->settings.ppfdMinimum = 10;
  ASSERT_EQ(sky->Process(), ProcessOutcome::Done);
  ASSERT_GT(sky->results.indices.gapFraction, 0.99);
  ASSERT_LT(sky->results.indices.gapFraction, 1);
  for (int i = 0; i < sky->results.clumping.omegaWRows; ++i) EXPECT_EQ(sky->results.clumping.omegaWTable[static_cast<size_t>(i)].omegaE, 1) << i;
}

TEST(ProcessFilesTest, TheRunWritesNoFileItself) {
  // The run only computes: its reports are written from its results afterwards (by the session),
  // so a run whose reports cannot be written still has every result.
  {
    TempFolder folder;
    auto run = CanopyRun({40, 40});
    EXPECT_EQ(RunProcess(run->host, run->data, run->site, run->settings, run->results), ProcessOutcome::Done);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_EQ(run->results.stage, RunStage::Finished);
  }
  // A run whose .pfl file is in the way computes its own tables: the same results as a full run.
  TempFolder folder;
  auto full = CanopyRun({40, 40});
  ASSERT_EQ(full->Process(), ProcessOutcome::Done);
  TempFolder other;
  std::filesystem::create_directory(other.path() / "site.pfl");
  auto blocked = CanopyRun({40, 40});
  blocked->results.gaps.fTable.assign(kTableRows, 0.5);  // an earlier run's tables
  ASSERT_EQ(blocked->Process(), ProcessOutcome::Done);
  EXPECT_EQ(blocked->results.clumping.omegaE, full->results.clumping.omegaE);
  EXPECT_EQ(other.File("site.lai"), folder.File("site.lai"));
}

TEST(ProcessLimitsTest, MoreGapsThanTheBufferHoldsAreRefused) {
  // Two lit readings and two shade readings make one gap: 20001 gaps need 80004 readings.
  std::vector<std::vector<int>> segments;
  for (int s = 0; s < 81; ++s) {
    std::vector<int> r;
    for (int i = 0; i < 1000; ++i) r.push_back(i % 4 < 2 ? 1010 : 10);
    segments.push_back(r);
  }
  TempFolder folder;
  auto run = MakeRun(MakeDataSet(segments, MarkerTimes(82)));
  test::ChooseAll(run->data);
  EXPECT_EQ(run->Process(), ProcessOutcome::CannotProcess);
  EXPECT_EQ(run->host.messages().back(),
            "Too many gaps in the chosen segments (more than 20000): please choose fewer segments");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(ProcessLimitsTest, GapsPastTheLastRowAndTheLongFTable) {
  // 10 km between markers with twelve readings: 833 m per reading, so a gap of five lit readings
  // (and the shade reading that ends it) has a light-weighted size of 3333 m, past the last row
  // of the scale (1817.5 m).
  std::vector<int> readings(12, 10);
  for (int i = 3; i < 8; ++i) readings[static_cast<size_t>(i)] = 1010;
  TempFolder folder;
  auto run = MakeRun(MakeDataSet({readings, readings}, MarkerTimes(3)));
  test::ChooseAll(run->data);
  run->settings.markerSpacing = 10000;
  run->settings.ppfdAbove = 1010;
  run->site.forceZenith = 1;
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  const double step = 1000 * 10000.0 / 12;  // mm per reading
  run->results.gaps.gapList.Rewind();
  ASSERT_DOUBLE_EQ(run->results.gaps.gapList.Next().size, 6 * step * 4000 / 6 / 1000);
  const std::string contact = kSupportContact;
  auto count = [&](const std::string& text) {
    int n = 0;
    for (const auto& m : run->host.messages()) n += m == text;
    return n;
  };
  // Each limit is reported once per run, however many gaps and widths meet it.
  EXPECT_EQ(count(kMsgRowLimitFirst + contact), 1);
  EXPECT_EQ(count(kMsgRowLimitGrid + contact), 1);
  // The F table of the matching width is cut at 2000 rows.
  EXPECT_EQ(count(kMsgFTableLimit + contact), 1);
  // The grid's limit shows when the first grid width (5 mm) meets it, before the matching width
  // (30 mm) prints its F table.
  const auto& m = run->host.messages();
  const auto at = [&](const std::string& text) { return std::find(m.begin(), m.end(), text) - m.begin(); };
  EXPECT_LT(at(kMsgRowLimitFirst + contact), at(kMsgRowLimitGrid + contact));
  EXPECT_LT(at(kMsgRowLimitGrid + contact), at(kMsgFTableLimit + contact));
  EXPECT_EQ(run->results.clumping.fPlotLastIndex, 2001);
  EXPECT_EQ(run->results.clumping.fPlotLast, 2000);
  const std::string fmr = folder.File("site.fmr");
  EXPECT_EQ(fmr.substr(fmr.size() - 37), "\n------------------------------------");
  EXPECT_EQ(std::count(fmr.begin(), fmr.end(), '\n'), 3 + 2 + 2000);  // header, titles, rows
}

}  // namespace
}  // namespace ombral
