// The histogram of the chosen segments: gathering, counting per segment and summing, its
// messages, the plot input and the "Save ..." table.
#include <gtest/gtest.h>

#include "ombralwin/app/plot_ids.h"
#include "ombralwin/app/plots_dlg.h"
#include "ombralwin/plots/segment_histogram.h"
#include "platform/headless/picture_paint.h"
#include "platform/headless/raster_canvas.h"
#include "tools_test_support.h"

namespace ombral::testing {
namespace {

// Follows the histogram from readings to saved table at three levels. HistogramOfChosenSegments
// runs the whole path from a data set and returns its messages with the result.
// CountAndSumSegments is fed hand-written readings in which 9999 closes a segment. CPlotsDlg then
// gets the histogram through HistogramPlotInput and is clicked and painted under a headless UI.
constexpr const char* kContact = "the support desk";

TransectDataSet Walk(const TempDir& dir, const std::string& text) { return ReadDataSet(dir, text); }

TEST(Histogram, CountsWholeValuesAndSavesOneRowPerValueUpToTheLastCounted) {
  TempDir dir;
  TransectDataSet data = Walk(dir, TransectText().Marker("10:00:00").Line("0005 0 0").Line("0005 0 0").Line("0007 0 0")
                                       .Marker("10:05:00").Line("0009 0 0").Marker("10:10:00").Text());
  // Segment numbers start at 1, so the reading 9 after the second marker belongs to segment 2 and
  // stays out. Were it counted, saveCount below would be 10 instead of 8.
  Choose(data, {1});
  const HistogramRun run = HistogramOfChosenSegments(data, kContact);
  ASSERT_TRUE(run.opened);
  EXPECT_TRUE(run.messages.empty());
  EXPECT_EQ(run.histogram.counts[5], 2);
  EXPECT_EQ(run.histogram.counts[7], 1);
  EXPECT_EQ(run.histogram.plotMax, 2);
  // One past the highest value counted: 7 gives 8 rows, 0 to 7, with the empty values between them
  // kept.
  EXPECT_EQ(run.histogram.saveCount, 8);
  EXPECT_EQ(HistogramTableText(run.histogram.counts, run.histogram.saveCount),
            "\tDN\tN\n\t0\t0\n\t1\t0\n\t2\t0\n\t3\t0\n\t4\t0\n\t5\t2\n\t6\t0\n\t7\t1\n");

  const PlotsInput in = HistogramPlotInput(run.histogram);
  EXPECT_EQ(in.kind, PlotKind::Histogram);
  // The plot input spans all 4000 bins however few are filled; only saveCount follows the data.
  EXPECT_EQ(in.count, 4000);
  EXPECT_EQ(in.referenceLevel, 4000);
  EXPECT_EQ(in.saveCount, 8);
}

TEST(Histogram, ReadingsOutsideTheBinsAreLeftOutOfPlotAndFile) {
  // 4000 and more go to the overflow, readings below 0 (after a reversal) to the underflow.
  const ReadingsHistogram h = CountAndSumSegments({3999, 4000, 12000, -23, -1, 9999, 2, 9999});
  // 4000 and 12000 go over; the two 9999 entries close segments and are not counted as readings.
  EXPECT_EQ(h.overflow, 2);
  EXPECT_EQ(h.underflow, 2);
  EXPECT_EQ(h.counts[3999], 1);
  // A reading of -1 must not be clamped into bin 0.
  EXPECT_EQ(h.counts[0], 0);
  EXPECT_EQ(h.segments, 2);
  EXPECT_EQ(h.saveCount, 4000);
  const ReadingsHistogram only = CountAndSumSegments({4000, 5000, -3, 9999});
  // With every reading outside the bins there is no highest counted value, so the table shrinks to
  // its header.
  EXPECT_EQ(only.saveCount, 0);
  EXPECT_EQ(only.plotMax, 0);
  EXPECT_EQ(HistogramTableText(only.counts, only.saveCount), "\tDN\tN\n");
}

TEST(Histogram, TwoChosenSegmentsCountIntoOneSum) {
  TempDir dir;
  TransectDataSet data = Walk(dir, ThreeSegmentText());
  Choose(data, {1, 3});
  const HistogramRun run = HistogramOfChosenSegments(data, kContact);
  EXPECT_EQ(run.histogram.counts[100], 1);
  EXPECT_EQ(run.histogram.counts[200], 1);
  EXPECT_EQ(run.histogram.counts[7], 1);
  EXPECT_EQ(run.histogram.counts[5], 0) << "segment 2 is not chosen";
  EXPECT_EQ(run.histogram.segments, 2);
}

TEST(Histogram, MessagesOfTheButton) {
  TempDir dir;
  TransectDataSet empty;
  const HistogramRun none = HistogramOfChosenSegments(empty, kContact);
  EXPECT_FALSE(none.opened);
  EXPECT_EQ(none.messages, std::vector<std::string>{kMsgChooseSegments});

  // Segments but none chosen: an empty histogram opens.
  TransectDataSet data = Walk(dir, ThreeSegmentText());
  Choose(data, {});
  const HistogramRun unchosen = HistogramOfChosenSegments(data, kContact);
  EXPECT_TRUE(unchosen.opened);
  EXPECT_EQ(unchosen.histogram.saveCount, 0);

  // A segment table that runs past the readings held: reported once, the rest still counted.
  Choose(data, {3});
  // The length now claims more readings than segment 3 has, so gathering runs into the end of the
  // data.
  data.segmentLength[3] = 50;
  const HistogramRun past = HistogramOfChosenSegments(data, kContact);
  EXPECT_EQ(past.messages, std::vector<std::string>{kMsgGatherPosition});
  EXPECT_EQ(past.histogram.counts[7], 1);

  // A last segment read whole beyond the gathering limit: reported once with the contact, and
  // the histogram holds the 350000 values that fit.
  TransectDataSet huge;
  huge.readings.assign(400001, 5);
  // The marker takes index 0, which leaves exactly the 400000 readings that segmentLength[1]
  // announces.
  huge.readings[0] = kSegmentMarker;
  huge.readingCount = 400001;
  huge.segmentCount = 1;
  huge.segmentLength[1] = 400000;
  huge.chosenFlags[1] = 1;
  const HistogramRun limited = HistogramOfChosenSegments(huge, kContact);
  EXPECT_EQ(limited.messages, std::vector<std::string>{std::string(kMsgGatherLimitPrefix) + kContact});
  // Every reading is 5, so this one bin equals the number of values gathered.
  EXPECT_EQ(limited.histogram.counts[5], kMaxGatheredValues);
}

TEST(Histogram, SaveThroughThePlotsDialog) {
  TempDir dir;
  ReadingsHistogram h = CountAndSumSegments({5, 5, 7, 9999});
  CPlotsDlg dlg(HistogramPlotInput(h));
  platform::HeadlessUi ui;
  ui.Attach(dlg);
  ASSERT_TRUE(ui.IsEnabled(plot_ids::kSave));
  // The answer has to be queued before the click, because the click itself asks for the file name.
  ui.script().fileAnswers.push_back(dir.File("histo.txt"));
  ui.Click(plot_ids::kSave);
  const std::string saved = ReadFile(dir.File("histo.txt"));
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 9) << "a header and eight rows";
  EXPECT_NE(saved.find("\t5\t2\n\t6\t0\n\t7\t1\n"), std::string::npos);

  ui.script().fileAnswers.push_back(dir.File("no/such/folder/histo.txt"));
  ui.Click(plot_ids::kSave);
  EXPECT_EQ(ui.script().messages.back(), kMsgCouldNotSave);
}

TEST(Histogram, SaveIsOffInTheOtherKinds) {
  PlotsInput in;
  in.kind = PlotKind::Ppfd;
  CPlotsDlg dlg(in);
  platform::HeadlessUi ui;
  ui.Attach(dlg);
  EXPECT_FALSE(ui.IsEnabled(plot_ids::kSave));
}

TEST(Histogram, ACountOf9999IsABarNotASeparator) {
  ReadingsHistogram h;
  // The separator's number is used here as a count. As plotMax has the same value, the bar must
  // reach the top of the plot area.
  h.counts[1] = 9999;
  h.plotMax = 9999;
  h.saveCount = 2;
  CPlotsDlg dlg(HistogramPlotInput(h));
  platform::HeadlessUi ui;
  ui.Attach(dlg);
  // Both canvases need the same size, or PlotAreaOf would describe another area than the one
  // OnPaint drew in.
  platform::RasterCanvas c(624, 342);
  dlg.OnPaint(plot_ids::kPlotFrame, c);
  const PlotArea a = PlotAreaOf(dlg.input(), dlg.view(), platform::PictureCanvas(624, 342));
  // Just below the top edge, only a bar of nearly full height can give the curve colour.
  EXPECT_EQ(c.Pixel(a.left + 1, a.top + 5), PlotColours{}.curve);
}

}  // namespace
}  // namespace ombral::testing
