// Process Segments: the whole selection, then each chosen segment alone; the .sts and .sta files,
// the per-segment report names, the combined indices and the state the command leaves.
#include <gtest/gtest.h>

#include "multiangle_test_support.h"
#include "ombralwin/multiangle/process_segments.h"
#include "generators/canopy_simulation.h"

namespace ombral {
namespace {

using testing::ReadFile;
using testing::RunResult;
using testing::RunSeen;
using testing::TransectText;

// Ten segments of 20 readings in site.omb; segments 2, 5 and 9 typed into the list.
class ProcessSegmentsTest : public testing::SessionTest {
 protected:
  void SetUp() override {
    Start();
    LoadText(TransectText().Segments(10, 20).Text(), "site.omb");
    ui().TypeText(ids::kAlpha, "0.1");
    ui().TypeText(ids::kGammaE, "1.2");
    ui().TypeText(ids::kSegmentList, "2,5,9");
  }
  std::string Base() const { return work_.File("site"); }

  // The whole selection leaves gap fraction 0.25 and OmegaE 0.8 (at the forced 57 degrees of the
  // start values); the segments 1.3 (written as 1), 0.9, and a run with pai 0.
  static RunResult Script(const RunSeen& seen) {
    if (seen.whole()) return {0.25, 0.8, 2.0};
    switch (seen.chosen.at(0)) {
      case 2: return {0.3, 1.3, 2.0};
      case 5: return {0.35, 0.9, 1.5};
      default: return {0.5, 0.7, 0.0};
    }
  }
};

TEST_F(ProcessSegmentsTest, WritesTheSegmentTableSummaryAndLabels) {
  ui().Click(ids::kWLoop);  // on before: off after
  ASSERT_EQ(ProcessSegments(Script), SegmentsOutcome::Done);

  // The runs: the whole selection with its messages, then each segment alone in batch mode,
  // numbered by order under base_k.lai, the W loop off, the choice taken as preset.
  ASSERT_EQ(Runs().size(), 4u);
  EXPECT_EQ(Runs()[0].chosen, (std::vector<int>{2, 5, 9}));
  EXPECT_EQ(Runs()[0].batchMode, 0);
  EXPECT_EQ(Runs()[0].outputPath, Base() + ".lai");
  const int segments[] = {2, 5, 9};
  for (int k = 1; k <= 3; ++k) {
    const RunSeen& run = Runs()[static_cast<size_t>(k)];
    EXPECT_EQ(run.chosen, std::vector<int>{segments[k - 1]});
    EXPECT_EQ(run.outputPath, Base() + "_" + std::to_string(k) + ".lai");
    EXPECT_EQ(run.batchMode, 1);
    EXPECT_EQ(run.wLoop, 0);
    EXPECT_EQ(run.segmentsPreset, 1) << "a segment run must not collect the typed list again";
  }

  const std::string b = Base();
  EXPECT_EQ(ReadFile(b + ".sts"),
            "Segment\tPAIe\tOmegaE\tGammaE\tAlpha\tLAI\tGapFraction\n" +
                b + "_1.lai\t 1.667\t1.000\t1.200\t  0.10\t 1.800\t 0.300\n" +
                b + "_2.lai\t 1.125\t0.900\t1.200\t  0.10\t 1.350\t 0.350\n" +
                b + "_3.lai\t 0.000\t0.700\t1.200\t  0.10\t 0.000\t 1.000\n"
                "\n Mean Gap fraction:  0.250\n PAIe:  1.510\n Mean PAIe:  0.931\n Mean LAI:  1.167"
                "\n OMEGA(CC):  0.800  \n OMEGA(LX):  1.623 \n OMEGA(CLX):  1.294 \n OMEGA(M)  0.867\n"
                "\n\n\n  0.250\t 1.510\t 0.931\t 1.167\t 0.800\t 1.623\t 1.294\t 0.867\n");
  EXPECT_EQ(ReadFile(b + ".sta"), "\n 57.0\t 0.250\t 1.510\t 0.931\t 1.050\t 0.800\t 1.623\t 1.294\t 0.867\n");

  EXPECT_EQ(ui().GetText(ids::kLaiLabel), "LAI(CLX):   1.05");
  EXPECT_EQ(ui().GetText(ids::kPaieLabel), "PAIe:   1.51");
  EXPECT_EQ(ui().GetText(ids::kOmegaLabel), "OmegaCLX:  1.29");
  EXPECT_EQ(ui().GetText(ids::kGapFractionLabel), "Gap fraction:   0.250");
  EXPECT_EQ(ui().GetText(ids::kKmeanLabel), "");

  // Afterwards: the choice, the report path and batch mode as before; the W loop off.
  const TransectDataSet& d = session().data();
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(d.chosenFlags[static_cast<size_t>(s)] != 0, s == 2 || s == 5 || s == 9) << s;
  EXPECT_EQ(d.segmentsPreset, 0);
  EXPECT_EQ(session().settings().outputPath, b + ".lai");
  EXPECT_EQ(ui().GetText(ids::kOutputPath), b + ".lai");
  EXPECT_EQ(session().settings().batchMode, 0);
  EXPECT_EQ(session().settings().wLoop, 0);
  EXPECT_FALSE(ui().GetCheck(ids::kWLoop));
  EXPECT_EQ(ui().ProgressPos(ids::kProgress), 0);
  // The per-segment runs take the whole selection's solar angle.
  EXPECT_DOUBLE_EQ(session().settings().batchZenithAngle, 57 * kDegToRad);
}

TEST_F(ProcessSegmentsTest, ASegmentRunThatEndsEarlyIsWrittenAsNoCanopy) {
  ASSERT_EQ(ProcessSegments([](const RunSeen& seen) {
              if (seen.whole()) return RunResult{0.25, 0.8, 2.0};
              if (seen.chosen.at(0) == 5) return RunResult{0.4, 0, 0, -1, -1, ProcessOutcome::CannotProcess};
              return RunResult{0.3, 0.9, 2.0};
            }),
            SegmentsOutcome::Done);
  const std::string sts = ReadFile(Base() + ".sts");
  EXPECT_NE(sts.find(Base() + "_2.lai\t 0.000\t0.000\t1.200\t  0.10\t 0.000\t 1.000\n"), std::string::npos) << sts;
}

TEST_F(ProcessSegmentsTest, FilesThatCannotBeCreatedStopTheCommandBeforeAnyRun) {
  std::filesystem::create_directories(Base() + ".sta");  // a folder where the summary should go
  ui().TypeText(ids::kLaiLabel, "LAI: ");
  EXPECT_EQ(ProcessSegments(Script), SegmentsOutcome::FileError);
  EXPECT_TRUE(Runs().empty());
  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages().back(), "Unable to create " + Base() + ".sta");
  EXPECT_EQ(ui().GetText(ids::kLaiLabel), "LAI: ");
  const TransectDataSet& d = session().data();
  for (int s : {2, 5, 9}) EXPECT_TRUE(d.chosenFlags[static_cast<size_t>(s)]);
}

TEST_F(ProcessSegmentsTest, AWholeSelectionThatCannotBeProcessedRunsNoSegment) {
  EXPECT_EQ(ProcessSegments([](const RunSeen&) { return RunResult{0, 0, 0, -1, -1, ProcessOutcome::CannotProcess}; }),
            SegmentsOutcome::WholeRunFailed);
  EXPECT_EQ(Runs().size(), 1u);
  EXPECT_EQ(ReadFile(Base() + ".sts"), "");
  EXPECT_EQ(session().settings().outputPath, Base() + ".lai");
  EXPECT_NE(ui().GetText(ids::kOmegaLabel).rfind("OmegaCLX:", 0), 0u);
}

// The values the whole selection's run shows in their fields (the forced above PPFD in "%6.0f",
// the W loop's width in "%4.0f") are what the segment runs read, as the user would see them; a
// shown value the field refuses (a width shown as "   0") is reported once per run and stops the
// fields after it. An above PPFD shown as "     0" reads as 0.
TEST_F(ProcessSegmentsTest, SegmentRunsReadTheValuesTheWholeRunShowed) {
  const std::string refused = "Please enter a number between 1 and 2000.";
  struct Case {
    const char* above;
    double wholeWidth;
    double seenAbove;
    double seenWidth;
    const char* widthShown;
    std::vector<std::string> messages;
  } cases[] = {
      {"1500.4", 57.6, 1500, 58, "  58", {}},
      {"0.3", 57.6, 0, 58, "  58", {}},
      {"1500.4", 0.4, 1500, 0.4, "   0", {refused, refused, refused}},
  };
  for (const Case& c : cases) {
    messages().clear();
    scripted_.runs.clear();
    ui().TypeText(ids::kPpfdAbove, c.above);
    ui().TypeText(ids::kElementWidth, "30");
    ui().UserSetCheck(ids::kForceAbove, true);
    ui().UserSetCheck(ids::kWLoop, true);
    ASSERT_EQ(ProcessSegments([&c](const RunSeen& seen) {
                RunResult r{0.3, 0.9, 2.0};
                if (seen.whole()) r.width = c.wholeWidth;
                r.showsAbove = seen.whole();
                return r;
              }),
              SegmentsOutcome::Done);
    ASSERT_EQ(Runs().size(), 4u);
    EXPECT_DOUBLE_EQ(Runs()[0].ppfdAbove, std::stod(c.above));
    EXPECT_DOUBLE_EQ(Runs()[0].elementWidth, 30);
    for (size_t k = 1; k < 4; ++k) {
      EXPECT_DOUBLE_EQ(Runs()[k].ppfdAbove, c.seenAbove) << c.above;
      EXPECT_DOUBLE_EQ(Runs()[k].elementWidth, c.seenWidth) << c.above;
    }
    EXPECT_EQ(messages(), c.messages) << c.above;
    EXPECT_EQ(ui().GetText(ids::kElementWidth), c.widthShown);
  }
}

TEST(ProcessSegmentsNames, FollowTheReportPath) {
  struct Case {
    const char* report;
    const char* sts;
    const char* sta;
    const char* second;
  };
  const Case cases[] = {
      {"/data/site.lai", "/data/site.sts", "/data/site.sta", "/data/site_2.lai"},
      {"T45.lai", "T45.sts", "T45.sta", "T45_2.lai"},
      {"run.LAI", "run.sts", "run.sta", "run_2.lai"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentTableName(c.report), c.sts);
    EXPECT_EQ(SegmentSummaryName(c.report), c.sta);
    EXPECT_EQ(SegmentReportName(c.report, 2), c.second);
  }
}

// The real Process runs on a simulated canopy: every report the command names is written.
class ProcessSegmentsRealRunTest : public testing::DialogTest {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(ProcessSegmentsRealRunTest, WritesEveryReportAndShowsTheCombinedResults) {
  canopy_sim::CanopyParams o;
  o.segments = 10;
  o.readingsPerSegment = 400;
  const canopy_sim::SimulatedTransect sim = canopy_sim::Simulate(o);
  LoadText(canopy_sim::TransectFileText(sim), "site.omb");
  for (int box : {1, 4, 8}) ui().Click(ids::kSegmentBoxes[box]);  // segments 2, 5 and 9
  ui().Click(ids::kWLoop);
  ui().Click(ids::kProcessSegments);

  for (const char* name : {"site.lai", "site.fmr", "site.pfl", "site_1.lai", "site_2.lai", "site_3.lai", "site_3.fmr",
                           "site.sts", "site.sta"})
    EXPECT_TRUE(std::filesystem::exists(work_.File(name))) << name;
  EXPECT_FALSE(std::filesystem::exists(work_.File("site_4.lai")));
  const std::string sts = ReadFile(work_.File("site.sts"));
  for (int k = 1; k <= 3; ++k) EXPECT_NE(sts.find(work_.File("site_" + std::to_string(k) + ".lai") + "\t"), std::string::npos);
  EXPECT_EQ(sts.find("nan"), std::string::npos);
  EXPECT_EQ(ui().GetText(ids::kOmegaLabel).rfind("OmegaCLX:", 0), 0u);
  EXPECT_FALSE(ui().GetCheck(ids::kWLoop));
  EXPECT_EQ(dlg().session().settings().outputPath, work_.File("site.lai"));
}

}  // namespace
}  // namespace ombral
