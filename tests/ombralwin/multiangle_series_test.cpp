// The series walk of Input File in Zenora mode and the multi-angle analysis, with each Process run
// scripted: the angle folders, the runs each angle makes, the segment tables, the series table
// (.tab) byte for byte, the labels, and the series that are refused or have gaps.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "multiangle_test_support.h"
#include "ombralwin/multiangle/series_table.h"
#include "ombralwin/multiangle/series_walk.h"

namespace ombral {
namespace {

using testing::PhotoTransect;
using testing::ReadFile;
using testing::RunResult;
using testing::RunSeen;

class SeriesTest : public testing::SessionTest {
 protected:
  void SetUp() override {
    Start();
    SwitchZenoraMode();
  }
  // An angle folder with `files` transect files of two segments of 20 readings (spacing 0.2).
  void Folder(int angle, int files = 1) {
    const std::string folder = platform::Format(angle < 10 ? "T0%d" : "T%d", angle);
    std::filesystem::create_directories(work_.File(folder));
    for (int f = 0; f < files; ++f)
      testing::WriteSeriesFile(work_, folder, platform::Format("photo_%d_%d.omb", angle, f), PhotoTransect(2, 20));
  }
  void Exchange(const std::string& text, const std::string& name = "series.zen") {
    testing::WriteFile(work_.File(name), text);
  }
  // Input File on `name` as the file dialog leaves it: the working directory at its folder.
  SeriesOutcome Walk(testing::ScriptedRuns::Script script, const std::string& name = "series.zen") {
    platform::ChangeDirectory(work_.Path());
    return Series(std::move(script), platform::FileChoice{work_.File(name), name});
  }
  std::vector<double> AnglesRun() const {
    std::vector<double> angles;
    for (const RunSeen& r : Runs())
      if (r.whole()) angles.push_back(r.zenithDeg);
    return angles;
  }
  // The lines of the table that are angle rows (they start with the five-wide angle).
  std::vector<std::string> TableRows(const std::string& table) const {
    std::vector<std::string> rows;
    size_t at = table.find("\tW\n");
    if (at == std::string::npos) return rows;
    at += 3;
    for (size_t end; (end = table.find('\n', at)) != std::string::npos && end > at; at = end + 1)
      rows.push_back(table.substr(at, end - at));
    return rows;
  }

  // Every run of every angle: a plain canopy.
  static RunResult Plain(const RunSeen& seen) { return seen.whole() ? RunResult{0.3, 0.9, 2.5, 60, 0.85} : RunResult{0.3, 0.9, 2.5}; }
};

// Angles 0, 30 (no canopy on the circle) and 60 (in the 57.3 degree window, the width at its
// smallest, one segment below the floor and one capped), alpha 0.1 and gammaE 1.2.
RunResult SmallSeriesScript(const RunSeen& seen) {
  const int angle = static_cast<int>(seen.zenithDeg);
  const int segment = seen.whole() ? 0 : seen.chosen.at(0);
  switch (angle * 10 + segment) {
    case 0: return {0.5, 0.8, 1.2, 40, 0.7};
    case 1: return {0.4, 0.9, 1.0};
    case 2: return {0.6, 0.6, 2.0, -1, 0.55};  // the last run leaves the CCW column its value
    case 300: return {1.0, 1.0, 0.0, 5, 0.7};
    case 301:
    case 302: return {1.0, 1.0, 0.0};
    case 600: return {0.2, 0.3, 3.0, 5, 0.65};
    case 601: return {0.01, 0.0, 0.5};
    default: return {0.3, 0.8, 10.0};
  }
}

TEST_F(SeriesTest, SmallSeriesGivesTheExactTableSegmentFilesAndLabels) {
  for (int a : {0, 30, 60}) Folder(a);
  Exchange("  0\t 60\t 30\nGamma:  1.00");
  ui().TypeText(ids::kAlpha, "0.1");
  ui().TypeText(ids::kGammaE, "1.2");
  const SeriesOutcome outcome = Walk(SmallSeriesScript);
  EXPECT_EQ(outcome.anglesAnalysed, 3);
  EXPECT_TRUE(messages().empty()) << messages().front();

  EXPECT_EQ(ReadFile(work_.File("series.tab")),
            "File created on January 11, 2006 from file " + work_.File("series.zen") +
                " \nOmbralWin Windows Version 3.9.1\nAlpha:  0.100\tGamma:  1.200"
                "\nAngle\tGF\tCI(CC)\tCI(LX)\tCI(CLX)\tCI(CCW)\tPAIe\tLAI(CC)\tLAI(LX)\tLAI(CLX)\tLAI(CCW)\tG(CLX)\tW"
                "\n     \t 0.500\t 0.800\t 0.971\t 0.924\t 0.550\t 1.386\t  1.87\t  1.54\t  1.62\t  2.72\t  0.20\t  40.0"
                "\n   30\t 1.000\t 1.000\t 1.000\t 1.000\t 1.000\t 0.000\t  0.00\t  0.00\t  0.00\t  0.00\t  0.00\t   5.0"
                "\n   60\t 0.200\t 0.300\t 0.658\t 0.436\t 0.650\t 1.609\t  5.79\t  2.64\t  3.98\t  2.67\t  0.50\t   5.0"
                "\n\nPAIe(57.3) =   1.61\nLAI-CC Miller =   2.75\nLAI-CC(57.3) =   4.35\nLAI-LX(57.3) =   2.64"
                "\nLAI-CLX(57.3) =   3.98\nLAI-CCW(57.3) =   2.67"
                "\n\nClumping Index CC(57.3) =  0.400\nClumping Index LX(57.3) =  0.658"
                "\nClumping Index CLX(57.3) =  0.436\nClumping Index CCW(57.3) =  0.650\n"
                "\nCrown Closure =  0.500\n");
  ASSERT_TRUE(outcome.tablePath);
  EXPECT_EQ(*outcome.tablePath, work_.File("series.tab"));

  // Each angle's segment table and summary, in its folder under its display name.
  EXPECT_EQ(ReadFile(work_.File("T00/T0.sts")),
            "File\tSegment\tPAIe\tOmegaE\tGammaE\tAlpha\tLAI\tP\n"
            "T0.lai\t1\t 1.833\t0.900\t1.200\t  0.10\t 0.900\t 0.400\n"
            "T0.lai\t2\t 1.022\t0.600\t1.200\t  0.10\t 1.800\t 0.600\n"
            "\n Mean Gap fraction:  0.500\n PAIe:  1.386\n Mean PAIe:  1.427\n Mean LAI:  1.350"
            "\n OMEGA(CC):  0.800  \n OMEGA(LX):  0.971 \n OMEGA(CLX):  0.924 \n OMEGA(M)  0.750\n"
            "\n\n\n  0.500\t 1.386\t 1.427\t 1.350\t 0.800\t 0.971\t 0.924\t 0.750\n");
  EXPECT_EQ(ReadFile(work_.File("T00/T0.sta")), "\n  0.0\t 0.500\t 1.386\t 1.427\t 1.350\t 0.800\t 0.971\t 0.924\t 0.750\n");
  EXPECT_EQ(ReadFile(work_.File("T60/T60.sts")),
            "File\tSegment\tPAIe\tOmegaE\tGammaE\tAlpha\tLAI\tP\n"
            "T60.lai\t1\t 3.689\t1.000\t1.200\t  0.10\t 3.320\t 0.010\n"
            "T60.lai\t2\t 1.204\t0.326\t1.200\t  0.10\t 3.320\t 0.300\n"
            "\n Mean Gap fraction:  0.200\n PAIe:  1.609\n Mean PAIe:  2.446\n Mean LAI:  3.320"
            "\n OMEGA(CC):  0.300  \n OMEGA(LX):  0.658 \n OMEGA(CLX):  0.436 \n OMEGA(M)  0.663\n"
            "\n\n\n  0.200\t 1.609\t 2.446\t 3.320\t 0.300\t 0.658\t 0.436\t 0.663\n");
  EXPECT_EQ(ReadFile(work_.File("T60/T60.sta")), "\n 60.0\t 0.200\t 1.609\t 2.446\t 3.320\t 0.300\t 0.658\t 0.436\t 0.663\n");

  const std::pair<int, const char*> labels[] = {
      {ids::kGapFractionLabel, "  LAI(57.3):  4.35 "}, {ids::kOmegaLabel, "  LAI(Miller):  2.75 "},
      {ids::kKmeanLabel, "OmegaE(57.3):  0.40 "},       {ids::kWpLabel, "  "},
      {ids::kZenithLabel, "See output file"},          {ids::kPaieLabel, " series.tab"},
      {ids::kLaiLabel, "for more results  "},
  };
  for (const auto& [id, text] : labels) EXPECT_EQ(ui().GetText(id), text) << id;
  EXPECT_EQ(session().settings().inputFileName, "series.tab");
}

TEST_F(SeriesTest, EachAngleRunsTheWholeCircleThenEverySegmentAlone) {
  for (int a : {0, 30, 60}) Folder(a);
  Exchange("0 60 30");
  Walk(SmallSeriesScript);
  ASSERT_EQ(Runs().size(), 9u);
  const char* folders[] = {"T00", "T30", "T60"};
  for (int a = 0; a < 3; ++a) {
    const RunSeen& whole = Runs()[static_cast<size_t>(3 * a)];
    EXPECT_EQ(whole.folder, folders[a]);
    EXPECT_EQ(whole.zenithDeg, 30 * a);
    EXPECT_EQ(whole.chosen, (std::vector<int>{1, 2}));
    EXPECT_EQ(whole.batchMode, 0);
    EXPECT_EQ(whole.wLoop, 1);
    EXPECT_EQ(whole.outputPath, "T" + std::to_string(30 * a) + ".lai");
    EXPECT_DOUBLE_EQ(whole.markerSpacing, 0.2);
    for (int i = 1; i <= 2; ++i) {
      const RunSeen& seg = Runs()[static_cast<size_t>(3 * a + i)];
      EXPECT_EQ(seg.chosen, std::vector<int>{i});
      EXPECT_EQ(seg.batchMode, 1);
      EXPECT_EQ(seg.wLoop, 0);
      EXPECT_EQ(seg.outputPath, whole.outputPath);
    }
  }
  // Afterwards: back in the series folder with the last angle's names and choice.
  EXPECT_EQ(platform::CurrentDirectory(), work_.Path());
  EXPECT_EQ(session().settings().inputPath, "T60.omb");
  EXPECT_EQ(ui().GetText(ids::kInputPath), "T60.omb");
  EXPECT_EQ(session().settings().outputPath, "T60.lai");
  EXPECT_EQ(session().currentAngle(), 60);
  EXPECT_EQ(session().settings().batchMode, 0);
  EXPECT_FALSE(ui().GetCheck(ids::kWLoop));
  EXPECT_EQ(ui().GetText(ids::kForcedZenithAngle), "60");
  const TransectDataSet& d = session().data();
  EXPECT_TRUE(d.chosenFlags[1] && d.chosenFlags[2]);
  EXPECT_FALSE(d.savedFlags[1] || d.savedFlags[2]);
}

TEST_F(SeriesTest, AFolderOfThreeFilesIsOneDataSetInNameOrder) {
  // Written in reverse order: the listing, not the file system, decides which comes first.
  for (const auto& [name, first] : {std::pair{"c.omb", 300}, std::pair{"a.omb", 100}, std::pair{"b.omb", 200}})
    testing::WriteSeriesFile(work_, "T45", name, PhotoTransect(8, 1000, first));
  Exchange("45 45 1");
  Walk(Plain);
  ASSERT_FALSE(Runs().empty());
  const RunSeen& whole = Runs()[0];
  std::vector<int> all(24);
  for (int s = 0; s < 24; ++s) all[static_cast<size_t>(s)] = s + 1;
  EXPECT_EQ(whole.chosen, all);
  EXPECT_EQ(whole.firstReading, 100);
  EXPECT_DOUBLE_EQ(whole.markerSpacing, 10.0);
  EXPECT_EQ(ui().GetText(ids::kMarkerSpacing), "10.0");
  EXPECT_EQ(session().data().segmentCount, 24);
  EXPECT_EQ(Runs().size(), 25u);
}

TEST_F(SeriesTest, ASingleDigitAngleUsesItsFolderAndShortNames) {
  Folder(5);
  Exchange("5 5 1");
  Walk(Plain);
  ASSERT_FALSE(Runs().empty());
  EXPECT_EQ(Runs()[0].folder, "T05");
  EXPECT_EQ(Runs()[0].outputPath, "T5.lai");
  EXPECT_TRUE(std::filesystem::exists(work_.File("T05/T5.sts")));
  EXPECT_TRUE(std::filesystem::exists(work_.File("T05/T5.sta")));
  EXPECT_EQ(TableRows(ReadFile(work_.File("series.tab"))).at(0).substr(0, 6), "    5\t");
}

TEST_F(SeriesTest, MissingAndEmptyFoldersAreReportedAndLeftOutOfTheTable) {
  Folder(10);
  std::filesystem::create_directories(work_.File("T30"));  // no transect file
  Folder(40);
  Exchange("10 40 10");  // T20 is missing
  const SeriesOutcome outcome = Walk(Plain);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Folder T20 not found: angle 20 skipped",
                                                  "No Ombralfiles in current directory!"}));
  EXPECT_EQ(AnglesRun(), (std::vector<double>{10, 40}));
  EXPECT_EQ(outcome.anglesAnalysed, 2);
  const std::vector<std::string> rows = TableRows(ReadFile(work_.File("series.tab")));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].substr(0, 6), "   10\t");
  EXPECT_EQ(rows[1].substr(0, 6), "   40\t");
  EXPECT_EQ(platform::CurrentDirectory(), work_.Path());
}

TEST_F(SeriesTest, AnAngleWhoseRunFailsIsLeftOut) {
  for (int a : {10, 20, 30}) Folder(a);
  Exchange("10 30 10");
  Walk([](const RunSeen& seen) {
    if (seen.zenithDeg == 20 && seen.whole()) return RunResult{0.3, 0, 0, -1, -1, ProcessOutcome::CannotProcess};
    return Plain(seen);
  });
  EXPECT_EQ(Runs().size(), 3u + 1u + 3u);  // no segment run at 20 degrees
  const std::vector<std::string> rows = TableRows(ReadFile(work_.File("series.tab")));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].substr(0, 6), "   30\t");
}

// An angle whose files cannot all be written ends the series there: no angle is dropped in
// silence and no table claims it.
TEST_F(SeriesTest, SegmentFilesThatCannotBeWrittenStopTheSeries) {
  for (int a : {10, 20}) Folder(a);
  std::filesystem::create_directories(work_.File("T10/T10.sts"));
  testing::WriteFile(work_.File("series.tab"), "an earlier table\n");
  Exchange("10 20 10");
  const SeriesOutcome outcome = Walk(Plain);
  EXPECT_EQ(messages(), std::vector<std::string>{"Cannot write T10.sts: is a directory"});
  EXPECT_EQ(outcome.writeError, "Cannot write T10.sts: is a directory");
  EXPECT_EQ(outcome.anglesAnalysed, 0);
  EXPECT_EQ(outcome.anglesNotAnalysed, (std::vector<int>{10, 20}));
  EXPECT_FALSE(outcome.tablePath);
  EXPECT_FALSE(std::filesystem::exists(work_.File("series.tab")));  // the earlier table is gone too
  EXPECT_FALSE(std::filesystem::exists(work_.File("T10/T10.sta")));  // written after the one in the way
  EXPECT_FALSE(std::filesystem::exists(work_.File("T20/T20.sts")));
  EXPECT_EQ(Runs().size(), 3u);  // the angle 10 only: the whole circle and its two segments
  EXPECT_TRUE(session().data().chosenFlags[1]);  // the angle's choice is put back
}

TEST_F(SeriesTest, AStepOfZeroOrLessIsRefusedBeforeAnyFolder) {
  Folder(10);
  struct Case {
    const char* text;
    int step;
  };
  for (const Case& c : {Case{"10 80 0", 0}, Case{"10 80 -5", -5}, Case{"10 80", 0}}) {
    messages().clear();
    Exchange(c.text);
    const SeriesOutcome outcome = Walk(Plain);
    EXPECT_TRUE(outcome.refused) << c.text;
    EXPECT_TRUE(Runs().empty()) << c.text;
    EXPECT_EQ(messages(), std::vector<std::string>{platform::Format(kMsgSeriesStepRefused, c.step)}) << c.text;
    EXPECT_FALSE(std::filesystem::exists(work_.File("series.tab")));
  }
}

TEST_F(SeriesTest, AnExchangeFileThatCannotBeOpenedIsReportedAndRefused) {
  const SeriesOutcome outcome = Walk(Plain, "missing.zen");
  EXPECT_TRUE(outcome.refused);
  EXPECT_EQ(messages(), (std::vector<std::string>{"oops???", platform::Format(kMsgSeriesStepRefused, 0)}));
}

TEST_F(SeriesTest, AnglesOutsideTheTablesAreSkippedWithOneMessage) {
  Folder(0);
  Folder(10);
  Exchange("-10 10 10");
  Walk(Plain);
  EXPECT_EQ(messages(), std::vector<std::string>{"Angles outside 0 to 90 degrees are skipped (series -10 to 10 by 10)"});
  EXPECT_EQ(AnglesRun(), (std::vector<double>{0, 10}));
}

TEST_F(SeriesTest, TheTableIsNamedAfterTheExchangeFile) {
  Folder(10);
  const std::pair<const char*, const char*> cases[] = {
      {"site.ZEN", "site.tab"}, {"site.zen", "site.tab"}, {"site.txt", "default.tab"}, {"OmbralWin.zen", "OmbralWin.tab"}};
  for (const auto& [exchange, table] : cases) {
    Exchange("10 10 1", exchange);
    const SeriesOutcome outcome = Walk(Plain, exchange);
    EXPECT_TRUE(std::filesystem::exists(work_.File(table))) << exchange;
    EXPECT_EQ(ui().GetText(ids::kPaieLabel), std::string(" ") + table) << exchange;
    std::filesystem::remove(work_.File(table));
  }
}

TEST_F(SeriesTest, ATableThatCannotBeCreatedIsRetriedWithUnderscores) {
  Folder(10);
  Exchange("10 10 1", "site.zen");
  std::filesystem::create_directories(work_.File("site.tab"));  // stands in for a file that is open elsewhere
  const SeriesOutcome outcome = Walk(Plain, "site.zen");
  ASSERT_TRUE(outcome.tablePath);
  EXPECT_EQ(*outcome.tablePath, work_.File("site_.tab"));
  EXPECT_NE(ReadFile(work_.File("site_.tab")).find("Crown Closure"), std::string::npos);
  EXPECT_EQ(ui().GetText(ids::kPaieLabel), " site_.tab");
}

TEST_F(SeriesTest, RetriesAreBoundedAndThenReported) {
  Folder(57);
  Exchange("57 57 1", "site.zen");
  std::string name = "site";
  for (int i = 0; i < kTableNameTries; ++i, name += "_") std::filesystem::create_directories(work_.File(name + ".tab"));
  const SeriesOutcome outcome = Walk(Plain, "site.zen");
  EXPECT_FALSE(outcome.tablePath);
  // One message, the checked writer's for the first name.
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].rfind("Cannot write " + work_.File("site.tab") + ": ", 0), 0u) << messages()[0];
  EXPECT_NE(ui().GetText(ids::kZenithLabel), "See output file");
  EXPECT_EQ(ui().GetText(ids::kKmeanLabel), "OmegaE(57.3):  0.90 ");  // the results are still shown
}

// The angles 10..80 by 1, PAIe a / 10 at angle a: the 57.3 degree window takes exactly 55..60
// (q = 6, mean PAIe 5.75; with 54 or 61 it would move) and the crown closure exactly 10..24.
TEST(SeriesWindow, HoldsTheAnglesStrictlyBetween54And61AndTheClosureThoseBelow25) {
  SeriesTables tables;
  SeriesTableInput in;
  in.alpha = 0;
  in.gammaE = 1;
  in.lastAngle = 80;
  for (int a = 10; a <= 80; ++a) {
    AngleFigures f;
    f.thetaDeg = a;
    f.paie = a / 10.0;
    f.gapFraction = 0.5;
    f.omegaE = 0.8;
    f.pai = 1;
    f.width = 50;
    f.omegaESimple = 0.9;
    f.segments = 2;
    f.meanPaie = f.meanPai = 1;
    EnterAngle(f, in.gammaE, in.alpha, tables.rows[static_cast<size_t>(a)], tables.sums);
    in.angles.push_back(a);
  }
  EXPECT_EQ(tables.sums.windowCount, 6);
  const SeriesSummary s = SummariseSeries(in, tables);
  EXPECT_DOUBLE_EQ(s.paie57, 5.75);
  EXPECT_DOUBLE_EQ(s.lx57, 5.75);
  EXPECT_DOUBLE_EQ(s.cc57, 0.8);
  double closure = 0;
  for (int a = 10; a <= 24; ++a) closure += 1 - std::exp(-0.5 * (a / 10.0));
  EXPECT_DOUBLE_EQ(s.crownClosure, closure / 15);
}

// G(CLX) needs the 57.3 degree window: 0 for a series ending below 55 degrees, the marker for
// one that reaches 55 but has no angle in the window; the other window results are undefined.
TEST_F(SeriesTest, GColumnFollowsTheLastAngleAndTheWindow) {
  struct Case {
    const char* exchange;
    int angles[3];
    const char* g;
  };
  for (const Case& c : {Case{"10 50 20", {10, 30, 50}, "  0.00"}, Case{"10 70 30", {10, 40, 70}, "   n/a"}}) {
    for (int a : c.angles) Folder(a);
    Exchange(c.exchange);
    Walk(Plain);
    const std::string table = ReadFile(work_.File("series.tab"));
    const std::vector<std::string> rows = TableRows(table);
    ASSERT_EQ(rows.size(), 3u) << c.exchange;
    for (const std::string& row : rows) {
      const size_t lastTab = row.rfind('\t');
      const size_t gTab = row.rfind('\t', lastTab - 1);
      EXPECT_EQ(row.substr(gTab + 1, lastTab - gTab - 1), c.g) << row;
    }
    for (const char* line : {"\n\nPAIe(57.3) =    n/a", "\nLAI-CC(57.3) =    n/a", "\nClumping Index CLX(57.3) =    n/a"})
      EXPECT_NE(table.find(line), std::string::npos) << c.exchange << line;
    EXPECT_EQ(table.find("nan"), std::string::npos);
    EXPECT_EQ(table.find("inf"), std::string::npos);
    EXPECT_EQ(ui().GetText(ids::kGapFractionLabel), "  LAI(57.3):   n/a ");
  }
}

}  // namespace
}  // namespace ombral
