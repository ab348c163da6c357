// The main dialog's plot and tool buttons: PPFD Plot, F Plots, W-Omega and Histogram open the
// plots dialog on what the session holds; Copy (with Reverse changing the data set), Append and
// Mean work on the session's data set through their dialogs.
#include <gtest/gtest.h>

#include "ombralwin/app/plot_ids.h"
#include "ombralwin/app/plots_dlg.h"
#include "ombralwin/plots/segment_histogram.h"
#include "ombralwin/app/tool_ids.h"
#include "tools_test_support.h"

namespace ombral::testing {
namespace {

class ToolButtonsTest : public DialogTest {
 protected:
  void SetUp() override {
    Start();
    LoadText(ThreeSegmentText(), "site.omb");
    messages().clear();
  }
  // The input of the plots dialog the next button opens; the dialog is closed with OK.
  std::shared_ptr<PlotsInput> CapturePlot() {
    auto shown = std::make_shared<PlotsInput>();
    ui().script().modalActions.push_back([shown](platform::Ui&, platform::DialogObject& d) {
      if (auto* plots = dynamic_cast<CPlotsDlg*>(&d)) *shown = plots->input();
    });
    return shown;
  }
  // The i-th reading (from 0) of a segment.
  int Reading(int segment, int i) const {
    const TransectDataSet& data = dialog_->session().data();
    return data.readings[static_cast<size_t>(data.SegmentStart(segment) + i)];
  }
};

TEST_F(ToolButtonsTest, FPlotsAndWOmegaAskForAProcessFirst) {
  for (int button : {ids::kFPlots, ids::kWOmega}) {
    messages().clear();
    ui().Click(button);
    EXPECT_EQ(messages(), std::vector<std::string>{kMsgProcessFirst}) << button;
  }
  EXPECT_TRUE(ui().script().modalActions.empty());
}

TEST_F(ToolButtonsTest, PpfdPlotDrawsTheBoxChosenSegmentsAtTheAboveValueTypedNow) {
  ui().Click(ids::kSegmentBoxes[0]);
  ui().Click(ids::kSegmentBoxes[2]);
  ui().TypeText(ids::kPpfdAbove, "150.9");
  auto shown = CapturePlot();
  ui().Click(ids::kPpfdPlot);
  EXPECT_EQ(shown->kind, PlotKind::Ppfd);
  EXPECT_EQ(shown->values, (std::vector<int>{100, 200, kSegmentMarker, 7, kSegmentMarker}));
  EXPECT_EQ(shown->plotMax, 200);
  EXPECT_EQ(shown->referenceLevel, 150);
}

TEST_F(ToolButtonsTest, HistogramSumsTheChosenSegmentsAndNeedsADataSet) {
  ui().Click(ids::kAll);
  auto shown = CapturePlot();
  ui().Click(ids::kHistogram);
  EXPECT_EQ(shown->kind, PlotKind::Histogram);
  EXPECT_EQ(shown->saveCount, 201);
  EXPECT_EQ(shown->values[5] + shown->values[7] + shown->values[100] + shown->values[123] + shown->values[200], 5);

  // A fresh dialog holds no segment: the message, and no plot.
  Start();
  messages().clear();
  ui().Click(ids::kHistogram);
  EXPECT_EQ(messages(), std::vector<std::string>{kMsgChooseSegments});
}

TEST_F(ToolButtonsTest, CopyWithReverseWritesTheFileAndTurnsTheSessionsReadings) {
  ui().TypeText(ids::kSegmentList, "2");  // the typed list is merged when Copy starts
  const std::string target = work_.File("reversed.omb");
  ui().script().fileAnswers.push_back(target);
  ui().script().modalActions.push_back([](platform::Ui& ui, platform::DialogObject&) {
    auto& h = static_cast<platform::HeadlessUi&>(ui);
    EXPECT_EQ(h.GetText(tool_ids::kCopyList), "Blocks to be copied:\n2");
    h.UserSetText(tool_ids::kReverseBase, "100");
    h.Click(tool_ids::kReverse);
    h.Click(tool_ids::kCopySaveIn);
  });
  ui().Click(ids::kCopy);
  EXPECT_EQ(ReadFile(target), "9999 2005-07-15 10:35:00\n0095 0095 0095\n000-23 000-23 000-23\n9999 2005-07-15 10:40:00\n");
  EXPECT_EQ(Reading(2, 0), 95);
  EXPECT_EQ(Reading(2, 1), -23);
  EXPECT_EQ(Reading(1, 0), 100);  // segments not copied keep their readings

  // A later plot sees K - r.
  auto shown = CapturePlot();
  ui().Click(ids::kPpfdPlot);
  EXPECT_EQ(shown->values, (std::vector<int>{95, -23, kSegmentMarker}));
}

TEST_F(ToolButtonsTest, AppendAddsTheSegmentsAfterTheOldOnesAndNamesTheReportAfterTheNewFile) {
  WriteFile(work_.File("site.OMB"), TransectText().Marker("11:00:00").Line("0300 0000 0000").Marker("11:05:00").Text());
  ui().Click(ids::kSegmentBoxes[0]);
  ui().script().fileAnswers.push_back(work_.File("site.OMB"));
  ui().Click(ids::kAppend);
  const TransectDataSet& data = dialog_->session().data();
  EXPECT_EQ(data.segmentCount, 4);
  EXPECT_EQ(Reading(4, 0), 300);
  EXPECT_EQ(Reading(2, 1), 123);
  EXPECT_EQ(ui().GetText(ids::kOutputPath), work_.File("site.LAI"));
  EXPECT_EQ(ui().GetText(ids::kInputPath), work_.File("site.OMB"));
  EXPECT_EQ(ui().GetText(ids::kSegmentBoxes[3]), "Segment   4:     1");
  // The choice starts afresh.
  EXPECT_FALSE(ui().GetCheck(ids::kSegmentBoxes[0]));
  EXPECT_EQ(data.segmentsPreset, 0);

  // Cancelled, nothing changes.
  ui().script().fileAnswers.push_back(std::nullopt);
  ui().Click(ids::kAppend);
  EXPECT_EQ(dialog_->session().data().segmentCount, 4);
}

struct MeanCase {
  const char* name;
  bool tick;              // "Use mean as Above value"
  const char* above;      // typed into edit 1131 before Mean
  const char* shown;      // edit 1131 after Mean
  double ppfdAbove;       // the session's above PPFD afterwards
};

class MeanButtonTest : public ToolButtonsTest, public ::testing::WithParamInterface<MeanCase> {};

TEST_P(MeanButtonTest, RewritesTheAboveEditInSixCharactersAndABlank) {
  const MeanCase& c = GetParam();
  WriteFile(work_.File("mean.omb"), TransectText()
                                        .Marker("10:30:00").Line("0100 0 0").Line("0200 0 0").Line("0300 0 0")
                                        .Marker("10:40:00").Text());
  Load(work_.File("mean.omb"));
  ui().Click(ids::kSegmentBoxes[0]);
  ui().TypeText(ids::kPpfdAbove, c.above);
  const bool tick = c.tick;
  ui().script().modalActions.push_back([tick](platform::Ui& ui, platform::DialogObject&) {
    auto& h = static_cast<platform::HeadlessUi&>(ui);
    EXPECT_EQ(h.GetText(tool_ids::kMeanValue), "200");
    if (tick) h.Click(tool_ids::kUseMeanAsAbove);
  });
  ui().Click(ids::kMean);
  EXPECT_EQ(ui().GetText(ids::kPpfdAbove), c.shown);
  EXPECT_DOUBLE_EQ(dialog_->session().settings().ppfdAbove, c.ppfdAbove);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeanButtonTest,
                         ::testing::Values(MeanCase{"ticked", true, "0", "   200 ", 200},
                                           MeanCase{"unticked", false, "1234.6", "  1235 ", 1234.6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolButtonsTest, MeanDoesNotStartOnATypedListAlone) {
  ui().TypeText(ids::kSegmentList, "1");
  ui().Click(ids::kMean);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(ui().GetText(ids::kPpfdAbove), "0");
}

}  // namespace
}  // namespace ombral::testing
