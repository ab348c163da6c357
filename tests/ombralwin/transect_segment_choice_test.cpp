// Choosing segments through the main dialog: paging, boxes, ALL, NONE, Time and the typed list.
#include <gtest/gtest.h>

#include "transect_test_support.h"

namespace ombral {
namespace {

using testing::TransectText;

// Works the main dialog through its scripted Ui and checks both what the controls show and the
// session data behind them. A test loads a transect text through Input File, clicks or types, and
// then compares captions, ticks and enabled states with pageOffset, chosenFlags and
// segmentsPreset. Box b shows segment pageOffset + b, while chosenFlags is indexed by the segment
// number itself, with slot 0 belonging to no box. The typed list and the boxes share the flags,
// and segmentsPreset tells which of the two holds the choice.
class SegmentChoiceTest : public testing::DialogTest {
 protected:
  // Start has to come before the first ui() or dlg() call, because the dialog does not exist until
  // then and the Ui has nothing attached.
  void SetUp() override { Start(); }
  // A data set of `segments` segments of 10 readings each (segment k opens at 09:00 + k-1 minutes).
  void LoadSegments(int segments, int readings = 10) { LoadText(TransectText().Segments(segments, readings).Text()); }
  int Box(int b) const { return ids::kSegmentBoxes[b - 1]; }
  std::string Caption(int b) { return ui().GetText(Box(b)); }
};

TEST_F(SegmentChoiceTest, FortyFiveSegmentsPageForwardAndBack) {
  LoadSegments(45);
  EXPECT_EQ(Caption(1), "Segment   1:    10");
  EXPECT_EQ(Caption(30), "Segment  30:    10");
  EXPECT_EQ(ui().GetText(ids::kMore), "MORE");
  EXPECT_EQ(ui().GetText(ids::kBack), "    ");

  ui().Click(ids::kMore);
  // MORE moves by 15, half of the 30 boxes, so the pages overlap: box 1 becomes segment 15 + 1 =
  // 16 and box 30 segment 45, the last.
  EXPECT_EQ(dlg().session().data().pageOffset, 15);
  EXPECT_EQ(Caption(1), "Segment  16:    10");
  EXPECT_EQ(Caption(30), "Segment  45:    10");
  EXPECT_EQ(ui().GetText(ids::kMore), "    ");
  EXPECT_EQ(ui().GetText(ids::kBack), "BACK");

  ui().Click(ids::kMore);  // no further page: stays
  EXPECT_EQ(dlg().session().data().pageOffset, 15);

  ui().Click(ids::kBack);
  EXPECT_EQ(dlg().session().data().pageOffset, 0);
  EXPECT_EQ(Caption(1), "Segment   1:    10");
  EXPECT_EQ(ui().GetText(ids::kBack), "    ");
}

TEST_F(SegmentChoiceTest, ThirtyOneSegmentsShowBlankDisabledBoxesPastTheEnd) {
  LoadSegments(31);
  ui().Click(ids::kMore);
  // The step stays 15 though a single segment lies past the first page: 31 - 15 = 16, so boxes 17
  // to 30 have no segment.
  EXPECT_EQ(Caption(16), "Segment  31:    10");
  EXPECT_TRUE(ui().IsEnabled(Box(16)));
  for (int b = 17; b <= 30; ++b) {
    EXPECT_EQ(Caption(b), "   ") << b;
    EXPECT_FALSE(ui().IsEnabled(Box(b))) << b;
  }
}

TEST_F(SegmentChoiceTest, AnEmptySegmentShowsABlankDisabledBox) {
  // Two markers in a row leave segment 2 without readings; it keeps its number, so the three
  // readings after it belong to segment 3.
  LoadText(TransectText().Marker("09:00:00").Readings(12).Marker("09:01:00").Marker("09:02:00").Readings(3).Text());
  EXPECT_EQ(Caption(1), "Segment   1:    12");
  EXPECT_EQ(Caption(2), "   ");
  EXPECT_FALSE(ui().IsEnabled(Box(2)));
  EXPECT_EQ(Caption(3), "Segment   3:     3");
}

TEST_F(SegmentChoiceTest, TickingABoxOnALaterPageChoosesItsSegmentAndLocksTheList) {
  LoadSegments(45);
  ui().Click(ids::kMore);
  ui().TypeText(ids::kSegmentList, "8");
  ui().Click(Box(5));
  // Box 5 on the page with offset 15 is segment 20.
  EXPECT_EQ(dlg().session().data().chosenFlags[20], 1);
  EXPECT_EQ(dlg().session().data().segmentsPreset, 1);
  EXPECT_EQ(ui().GetText(ids::kSegmentList), "");
  EXPECT_FALSE(ui().IsEnabled(ids::kSegmentList));

  ui().Click(Box(5));  // the last ticked box unticked
  EXPECT_EQ(dlg().session().data().chosenFlags[20], 0);
  EXPECT_EQ(dlg().session().data().segmentsPreset, 0);
  EXPECT_TRUE(ui().IsEnabled(ids::kSegmentList));
}

TEST_F(SegmentChoiceTest, ATypedListShowsAsTicksAfterPagingButStaysATypedList) {
  LoadSegments(45);
  ui().TypeText(ids::kSegmentList, "3-7");
  ui().Click(ids::kMore);
  ui().Click(ids::kBack);
  for (int b = 1; b <= 10; ++b) EXPECT_EQ(ui().GetCheck(Box(b)), b >= 3 && b <= 7) << b;
  // Paging has put 3 to 7 into the flags, yet this stays 0, which keeps the list open for typing.
  EXPECT_EQ(dlg().session().data().segmentsPreset, 0);
  EXPECT_TRUE(ui().IsEnabled(ids::kSegmentList));
}

TEST_F(SegmentChoiceTest, AllChoosesEverySegmentAndNoneClearsThemWithFlagZero) {
  LoadSegments(10);
  // A list must start with 1 to 9, so the 0 that sets flag 0 stands second.
  ui().TypeText(ids::kSegmentList, "1,0");
  ui().Click(ids::kMore);  // merges the typed list; ten segments fit on the page
  // Without flag 0 set here, the check that NONE clears it would prove nothing.
  ASSERT_EQ(dlg().session().data().chosenFlags[0], 1);

  ui().Click(ids::kAll);
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(dlg().session().data().chosenFlags[s], 1) << s;
  EXPECT_EQ(dlg().session().data().chosenFlags[11], 0);
  EXPECT_EQ(dlg().session().data().segmentsPreset, 1);
  EXPECT_FALSE(ui().IsEnabled(ids::kSegmentList));
  EXPECT_TRUE(ui().GetCheck(Box(10)));

  ui().TypeText(ids::kSegmentList, "4");
  ui().Click(ids::kNone);
  for (int s = 0; s <= 10; ++s) EXPECT_EQ(dlg().session().data().chosenFlags[s], 0) << s;
  EXPECT_EQ(dlg().session().data().segmentsPreset, 0);
  EXPECT_TRUE(ui().IsEnabled(ids::kSegmentList));
  EXPECT_EQ(ui().GetText(ids::kSegmentList), "4");  // NONE keeps the typed text
  EXPECT_FALSE(ui().GetCheck(Box(1)));
}

TEST_F(SegmentChoiceTest, AllWithoutSegmentsLeavesThePresetFlag) {
  ui().Click(ids::kAll);
  EXPECT_EQ(dlg().session().data().segmentsPreset, 0);
}

TEST_F(SegmentChoiceTest, TimeShowsStartTimesAndSwitchesBack) {
  LoadText(TransectText()
               .Marker("09:00:00").Readings(10)
               .Marker("09:01:30").Readings(10)
               .Marker("09:05:07").Readings(10)
               .Marker("10:25:40").Readings(10)
               .Text());
  ui().Click(ids::kTime);
  // Hours are padded with a blank to two places, minutes and seconds with a zero.
  EXPECT_EQ(Caption(3), "Segment   3:  9:05:07");
  EXPECT_EQ(Caption(4), "Segment   4: 10:25:40");
  EXPECT_EQ(ui().GetText(ids::kTime), "Data");
  EXPECT_EQ(ui().GetText(ids::kBoxesHeading), "Ombral segments with acquisition time");
  EXPECT_EQ(ui().GetText(ids::kNone), "NONE");  // the heading has its own label: NONE keeps its caption

  ui().Click(ids::kTime);
  EXPECT_EQ(Caption(3), "Segment   3:    10");
  EXPECT_EQ(ui().GetText(ids::kTime), "Time");
  EXPECT_EQ(ui().GetText(ids::kBoxesHeading), "Ombral segments with number of datapoints");
  EXPECT_EQ(ui().GetText(ids::kNone), "NONE");
}

TEST_F(SegmentChoiceTest, ANewFileClearsTheChoice) {
  LoadSegments(45);
  ui().Click(ids::kAll);
  ui().Click(ids::kMore);
  LoadSegments(5);
  EXPECT_EQ(dlg().session().data().segmentsPreset, 0);
  EXPECT_EQ(dlg().session().data().pageOffset, 0);
  // Runs to 45, not 5, so that flags left over from the longer file would show.
  for (int s = 0; s <= 45; ++s) EXPECT_EQ(dlg().session().data().chosenFlags[s], 0) << s;
  EXPECT_TRUE(ui().IsEnabled(ids::kSegmentList));
}

}  // namespace
}  // namespace ombral
