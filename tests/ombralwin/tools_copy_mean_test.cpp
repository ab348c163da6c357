// The segment tools: Copy (with its exact marker and reading lines, the reversal against K in the
// file and in the data set) and Mean, as plain functions and through their dialogs.
#include <gtest/gtest.h>

#include "ombralwin/app/copy_segments_dlg.h"
#include "ombralwin/app/mean_ppfd_dlg.h"
#include "ombralwin/app/segment_tools.h"
#include "ombralwin/app/tool_ids.h"
#include "ombralwin/transect/segment_copy.h"
#include "ombralwin/transect/segment_mean.h"
#include "platform/core/text_file.h"
#include "tools_test_support.h"

namespace ombral::testing {
namespace {

// Checks how chosen segments of a transect are copied to a file and averaged, first through direct
// calls and then through dialogs driven by a script. The fixture reads a fresh three-segment data
// set for each test; a test then marks segments with Choose, runs a tool and compares the exact
// text, outcome or mean. A reversing copy rewrites the readings in the shared data set as well as
// the file, so the order of calls within a test matters.
class SegmentTools : public ::testing::Test {
 protected:
  // Must stay declared before data_, whose initializer already writes walk.omb into this
  // directory.
  TempDir dir_;
  TransectDataSet data_ = ReadDataSet(dir_, ThreeSegmentText());

  // Returns the whole file, so callers compare markers and line ends too. Without reverse, k has
  // no effect: 5 is still written as 0005 with k at 1000.
  std::string Copy(bool reverse = false, double k = 1000) {
    EXPECT_EQ(CopyChosenSegments(data_, {dir_.File("copy.omb"), reverse, k}), CopyOutcome::Written);
    return ReadFile(dir_.File("copy.omb"));
  }
  // SegmentStart points just past the opening marker, so i counts from 0 within the segment.
  // Segment 2 starts at entry 4 (marker, 100, 200, marker), which makes Reading(2, 1) entry 5, the
  // 123.
  int Reading(int segment, int i) const { return data_.readings[static_cast<size_t>(data_.SegmentStart(segment) + i)]; }
};

TEST_F(SegmentTools, CopyOfOneSegmentWritesItsMarkerReadingsAndTheClosingMarker) {
  Choose(data_, {2});
  EXPECT_EQ(Copy(),
            "9999 2005-07-15 10:35:00\n"
            "0005 0005 0005\n"
            "0123 0123 0123\n"
            "9999 2005-07-15 10:40:00\n");
}

TEST_F(SegmentTools, ReverseTurnsReadingsInTheFileAndInTheDataSet) {
  struct Case {
    double k;
    const char* line5;
    const char* line123;
    int turned5, turned123;
  };
  // The padding goes by value, not width: a negative result gets the same three zeros as a single
  // digit, so 100 - 123 is written as 000-23.
  const Case cases[] = {
      {1000, "0995 0995 0995\n", "0877 0877 0877\n", 995, 877},
      {100, "0095 0095 0095\n", "000-23 000-23 000-23\n", 95, -23},
      {123.9, "0118 0118 0118\n", "0000 0000 0000\n", 118, 0},  // K - r truncated toward zero
  };
  for (const Case& c : cases) {
    // The previous case left its turned readings in data_; without a fresh read the second case
    // would start from 995 instead of 5.
    data_ = ReadDataSet(dir_, ThreeSegmentText());
    Choose(data_, {2});
    EXPECT_EQ(Copy(true, c.k), std::string("9999 2005-07-15 10:35:00\n") + c.line5 + c.line123 +
                                   "9999 2005-07-15 10:40:00\n")
        << c.k;
    EXPECT_EQ(Reading(2, 0), c.turned5) << c.k;
    EXPECT_EQ(Reading(2, 1), c.turned123) << c.k;
    EXPECT_EQ(Reading(1, 0), 100) << "segments not copied keep their readings";
  }
}

TEST_F(SegmentTools, CopyingTwiceWithTheSameKTurnsTheReadingsBack) {
  Choose(data_, {2});
  // The second call works on the result of the first: 1000 - 5 = 995, then 1000 - 995 = 5.
  Copy(true, 1000);
  Copy(true, 1000);
  EXPECT_EQ(Reading(2, 0), 5);
  EXPECT_EQ(Reading(2, 1), 123);
}

TEST_F(SegmentTools, SegmentsOneAndThreeReadBackAsTwoSegments) {
  Choose(data_, {1, 3});
  const std::string text = Copy();
  EXPECT_EQ(text,
            "9999 2005-07-15 10:30:00\n0100 0100 0100\n0200 0200 0200\n"
            "9999 2005-07-15 10:38:00\n0007 0007 0007\n"
            "9999 2005-07-15 10:40:00\n");
  // Segment 3 becomes segment 2 on reading back. Its opening time sits in slot 1, so slot 2 holds
  // the closing marker's 10:40.
  const TransectDataSet back = ReadDataSet(dir_, text, "back.omb");
  EXPECT_EQ(back.segmentCount, 2);
  EXPECT_EQ(back.segmentLength[1], 2);
  EXPECT_EQ(back.segmentLength[2], 1);
  EXPECT_EQ(back.segmentTime[2].minute, 40);
}

TEST_F(SegmentTools, AReversalOntoTheMarkerValueIsRefusedAndChangesNothing) {
  Choose(data_, {2});
  // The existing content shows that a refusal comes before the target file is touched.
  WriteFile(dir_.File("copy.omb"), "old content");
  // 10004 - 5 = 9999 would open a new segment when the file is read back.
  EXPECT_EQ(CopyChosenSegments(data_, {dir_.File("copy.omb"), true, 10004}), CopyOutcome::ReverseHitsMarker);
  // 1e12 - 5 does not fit the int in which readings are held.
  EXPECT_EQ(CopyChosenSegments(data_, {dir_.File("copy.omb"), true, 1e12}), CopyOutcome::ReverseOutOfRange);
  EXPECT_EQ(ReadFile(dir_.File("copy.omb")), "old content");
  // Only the 5 would have hit the marker value, yet the 123 must stay unturned too: the copy is
  // refused as a whole.
  EXPECT_EQ(Reading(2, 0), 5);
  EXPECT_EQ(Reading(2, 1), 123);
}

TEST_F(SegmentTools, EdgesOfTheLineFormats) {
  EXPECT_EQ(ReadingLine(0), "0000 0000 0000\n");
  EXPECT_EQ(ReadingLine(10), "0010 0010 0010\n");
  EXPECT_EQ(ReadingLine(1000), "1000 1000 1000\n");
  EXPECT_EQ(ReadingLine(12345), "12345 12345 12345\n");
  EXPECT_EQ(MarkerLine({2005, 12, 1, 9, 5, 10}), "9999 2005-12-01 09:05:10\n");
  // A short year is padded to four places with blanks, not zeros, while hours, minutes and seconds
  // get zeros.
  EXPECT_EQ(MarkerLine({5, 10, 31, 23, 59, 9}), "9999    5-10-31 23:59:09\n");
}

TEST_F(SegmentTools, CopyWithNothingChosenWritesOnlyTheClosingMarker) {
  Choose(data_, {});
  // The closing marker takes its time from the end of the data set, not from the last chosen
  // segment, so it is written even when nothing is chosen.
  EXPECT_EQ(Copy(), "9999 2005-07-15 10:40:00\n");
  EXPECT_EQ(CopyListText(data_), kCopyNothingChosen);
  Choose(data_, {1, 3});
  EXPECT_EQ(CopyListText(data_), "Blocks to be copied:\n1, 3, ");
}

TEST_F(SegmentTools, CopyOntoItsOwnInputFileReplacesTheFileAndKeepsTheDataSet) {
  Choose(data_, {2});
  // walk.omb is the file the fixture read data_ from. The copy shrinks it to one segment while the
  // three in memory remain.
  ASSERT_EQ(CopyChosenSegments(data_, {dir_.File("walk.omb"), false, 1000}), CopyOutcome::Written);
  EXPECT_EQ(data_.segmentCount, 3);
  EXPECT_EQ(ReadDataSet(dir_, ReadFile(dir_.File("walk.omb")), "again.omb").segmentCount, 1);
}

TEST_F(SegmentTools, MeanOfTheChosenSegmentsLeavesTheMarkersOut) {
  Choose(data_, {1});
  EXPECT_DOUBLE_EQ(MeanOfChosenSegments(data_).mean, 150);
  Choose(data_, {1, 3});
  // The mean is taken over the pooled readings, (100 + 200 + 7) / 3, not over the segment means,
  // which would give (150 + 7) / 2 = 78.5.
  EXPECT_DOUBLE_EQ(MeanOfChosenSegments(data_).mean, 307.0 / 3);
  EXPECT_EQ(MeanOfChosenSegments(data_).count, 3);
  Choose(data_, {});
  // An empty choice gives 0 rather than a division by a zero count.
  EXPECT_DOUBLE_EQ(MeanOfChosenSegments(data_).mean, 0);
  // The number is right-aligned in six places and followed by one blank.
  EXPECT_EQ(PpfdAboveEditText(200), "   200 ");
}

TEST_F(SegmentTools, MeanOfALastSegmentWithoutClosingMarkerStaysInsideTheData) {
  // No marker entry follows the 100 here, so the segment's end cannot be found by looking for one.
  data_ = ReadDataSet(dir_, TransectText().Marker("10:00:00").Line("0300 0 0").Line("0100 0 0").Text(), "open.omb");
  Choose(data_, {1});
  EXPECT_DOUBLE_EQ(MeanOfChosenSegments(data_).mean, 200);
}

// The tools through their dialogs on a scripted Ui.
class ToolDialogs : public SegmentTools {
 protected:
  platform::HeadlessUi ui_;
  platform::Script& script() { return ui_.script(); }
};

TEST_F(ToolDialogs, MeanDialogShowsTheMeanAndSetsTheAboveValueWhenTicked) {
  data_ = ReadDataSet(dir_, TransectText().Marker("10:00:00").Line("0100 0 0").Line("0200 0 0").Line("0300 0 0").Marker("10:05:00").Text(), "m.omb");
  Choose(data_, {1});
  double above = 1500;
  // The queued action plays the user while the dialog is open, so it has to be queued before the
  // tool runs. Returning without a click on Cancel counts as OK.
  script().modalActions.push_back([](platform::Ui& ui, platform::DialogObject&) {
    EXPECT_EQ(ui.GetText(tool_ids::kMeanValue), "200");
    EXPECT_EQ(ui.GetText(tool_ids::kFluxLabel), "Downward Flux");
    ui.UserSetCheck(tool_ids::kUseMeanAsAbove, true);
  });
  EXPECT_EQ(RunMeanTool(ui_, data_, false, above), "   200 ");
  EXPECT_DOUBLE_EQ(above, 200);

  // The box left off: the above value stays, and edit 1131 is still rewritten from it.
  EXPECT_EQ(RunMeanTool(ui_, data_, false, above = 1234.4), "  1234 ");
  // No action was queued for the second run, so the dialog is confirmed untouched. The returned
  // text drops the decimals, but the value itself keeps them.
  EXPECT_DOUBLE_EQ(above, 1234.4);
}

TEST_F(ToolDialogs, MeanDialogInZenoraModeSaysDnAndCancelChangesNothing) {
  Choose(data_, {1});
  double above = 42;
  script().modalActions.push_back([](platform::Ui& ui, platform::DialogObject&) {
    EXPECT_EQ(ui.GetText(tool_ids::kFluxLabel), "DN");
    // The box is ticked before Cancel so that the test would notice a value taken over at the tick
    // instead of at OK.
    ui.UserSetCheck(tool_ids::kUseMeanAsAbove, true);
    static_cast<platform::HeadlessUi&>(ui).Click(platform::kIdCancel);
  });
  EXPECT_EQ(RunMeanTool(ui_, data_, true, above), std::nullopt);
  EXPECT_DOUBLE_EQ(above, 42);
}

TEST_F(ToolDialogs, MeanNeedsAChoiceMadeWithTheBoxes) {
  Choose(data_, {1});
  // The flag of segment 1 is still set, so this shows that the flags alone are not enough for the
  // tool to run.
  data_.segmentsPreset = 0;  // a typed list only
  double above = 42;
  EXPECT_EQ(RunMeanTool(ui_, data_, false, above), std::nullopt);
  EXPECT_TRUE(script().messages.empty());
}

TEST_F(ToolDialogs, CopyWithReverseThroughTheDialogKeepsTheKTypedBeforeTheFileWasChosen) {
  Choose(data_, {2});
  const std::string path = dir_.File("reversed.omb");
  // Answers the file prompt that the click on kCopySaveIn opens.
  script().fileAnswers.push_back(path);
  script().modalActions.push_back([](platform::Ui& ui, platform::DialogObject&) {
    auto& h = static_cast<platform::HeadlessUi&>(ui);
    EXPECT_EQ(h.GetText(tool_ids::kCopyList), "Blocks to be copied:\n2");
    EXPECT_EQ(h.GetText(tool_ids::kReverseBase), "1000");
    // K is typed before the file is chosen, and the results 95 and -23 prove that 100, not the
    // initial 1000, was used.
    h.UserSetText(tool_ids::kReverseBase, "100");
    h.Click(tool_ids::kReverse);
    h.Click(tool_ids::kCopySaveIn);
  });
  const CopyToolResult result = RunCopyTool(ui_, data_);
  EXPECT_TRUE(result.confirmed);
  EXPECT_EQ(result.outcome, CopyOutcome::Written);
  EXPECT_EQ(ReadFile(path), "9999 2005-07-15 10:35:00\n0095 0095 0095\n000-23 000-23 000-23\n9999 2005-07-15 10:40:00\n");
  EXPECT_EQ(Reading(2, 1), -23);
}

TEST_F(ToolDialogs, CopyWritesNothingWithoutAFileOrOnCancel) {
  Choose(data_, {2});
  script().modalActions.push_back([](platform::Ui&, platform::DialogObject&) {});  // OK, no file
  // OK alone does not confirm the copy; a file must have been chosen as well.
  EXPECT_FALSE(RunCopyTool(ui_, data_).confirmed);
  script().fileAnswers.push_back(dir_.File("never.omb"));
  script().modalActions.push_back([](platform::Ui& ui, platform::DialogObject&) {
    auto& h = static_cast<platform::HeadlessUi&>(ui);
    h.Click(tool_ids::kCopySaveIn);
    h.Click(platform::kIdCancel);
  });
  EXPECT_FALSE(RunCopyTool(ui_, data_).confirmed);
  // A file was chosen before Cancel, so its absence shows that choosing one does not yet create
  // it.
  EXPECT_FALSE(platform::FileExists(dir_.File("never.omb")));
}

TEST_F(ToolDialogs, ARefusedReversalIsReported) {
  Choose(data_, {2});
  script().fileAnswers.push_back(dir_.File("r.omb"));
  script().modalActions.push_back([](platform::Ui& ui, platform::DialogObject&) {
    auto& h = static_cast<platform::HeadlessUi&>(ui);
    h.UserSetText(tool_ids::kReverseBase, "10122");  // 10122 - 123 = 9999
    h.Click(tool_ids::kReverse);
    h.Click(tool_ids::kCopySaveIn);
  });
  // One reading on the marker value is enough: 10122 - 5 = 10117 would have been acceptable by
  // itself.
  EXPECT_EQ(RunCopyTool(ui_, data_).outcome, CopyOutcome::ReverseHitsMarker);
  EXPECT_EQ(script().messages.back(), kMsgReverseHitsMarker);
  EXPECT_FALSE(platform::FileExists(dir_.File("r.omb")));
}

}  // namespace
}  // namespace ombral::testing
