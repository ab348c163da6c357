// The transect file reader: records, markers, appending, the store and the limits.
#include <gtest/gtest.h>

#include <optional>

#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/window_observer.h"
#include "ombralwin/transect/support_contact.h"
#include "ombralwin/transect/transect_reader.h"
#include "platform/core/path_identity.h"
#include "transect_test_support.h"

namespace ombral {
namespace {

using testing::TempDir;
using testing::TransectText;
using testing::WriteFile;

class ReaderTest : public ::testing::Test {
 protected:
  // Writes `text` to a file and reads it (new, or appended after what the data set holds).
  void Read(const std::string& text, bool append = false, bool zenora = false) {
    const std::string path = dir_.File("file" + std::to_string(files_++) + ".omb");
    WriteFile(path, text);
    ReadPath(path, append, zenora);
  }
  void ReadPath(const std::string& path, bool append = false, bool zenora = false) {
    TransectReadRequest request;
    request.path = path;
    request.zenoraMode = zenora;
    request.markerSpacing = &spacing_;
    const int readings = append ? data_.readingCount : 0, segments = append ? data_.segmentCount : 0;
    last_ = ReadTransectFile(observer_, data_, request, readings, segments);
    if (last_.dated) ++datedReads_;
  }
  std::string Label(int id) const { return ui_.GetText(id); }
  const std::vector<std::string>& Messages() { return ui_.script().messages; }

  TempDir dir_;
  int files_ = 0;
  platform::HeadlessUi ui_;
  CWindowObserver observer_{ui_};  // the labels and messages as the main dialog shows them
  TransectDataSet data_;
  double spacing_ = 0;
  int datedReads_ = 0;  // reads that gave the date and time span
  TransectReadTexts last_;
};

// How much of the file the last read used: segments and readings, used and in the file.
void ExpectCut(const TransectReadExtent& e, int segmentsUsed, int segmentsInFile, long long readingsUsed,
               long long readingsInFile) {
  EXPECT_TRUE(e.cut);
  EXPECT_EQ(e.segmentsUsed, segmentsUsed);
  EXPECT_EQ(e.segmentsInFile, segmentsInFile);
  EXPECT_EQ(e.readingsUsed, readingsUsed);
  EXPECT_EQ(e.readingsInFile, readingsInFile);
}

// The walk of the examples: 100 readings, a marker, 50 readings, with or without a closing marker.
TransectText TwoSegmentWalk(bool closing, const std::string& lineEnd = "\r\n") {
  TransectText t(lineEnd);
  t.Marker("10:30:00").Readings(100).Marker("10:35:00").Readings(50);
  if (closing) t.Marker("10:40:00");
  return t;
}

TEST_F(ReaderTest, TwoSegmentsWithClosingMarker) {
  Read(TwoSegmentWalk(true).Text());
  EXPECT_EQ(data_.segmentCount, 2);
  EXPECT_EQ(data_.readingCount, 152);  // both opening markers counted, the closing one not
  EXPECT_EQ(data_.segmentLength[1], 100);
  EXPECT_EQ(data_.segmentLength[2], 50);
  EXPECT_EQ(data_.segmentLength[3], 0);
  EXPECT_EQ(data_.readings[0], kSegmentMarker);
  EXPECT_EQ(data_.readings[101], kSegmentMarker);
  EXPECT_EQ(data_.SegmentStart(2), 102);
  EXPECT_EQ(data_.segmentTime[2].minute, 40);  // the closing marker's slot
  EXPECT_EQ(Label(ids::kCountsLabel), "150 datapoints in 2 Segments");
  EXPECT_EQ(Label(ids::kDateLabel), "15 July 2005");
  EXPECT_EQ(Label(ids::kTimeSpanLabel), " 10:30 - 10:40");
  EXPECT_EQ(data_.monthName, "July");
  EXPECT_EQ(datedReads_, 1);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(ui_.ProgressPos(ids::kProgress), 0);
}

TEST_F(ReaderTest, WithoutClosingMarkerTheSpanEndsAtTheLastMarker) {
  Read(TwoSegmentWalk(false).Text());
  EXPECT_EQ(data_.segmentCount, 2);
  EXPECT_EQ(data_.segmentLength[1], 100);
  EXPECT_EQ(data_.segmentLength[2], 50);
  EXPECT_EQ(Label(ids::kCountsLabel), "150 datapoints in 2 Segments");
  EXPECT_EQ(Label(ids::kTimeSpanLabel), " 10:30 - 10:35");
}

TEST_F(ReaderTest, AppendingAFileToItselfContinuesTheSegments) {
  const std::string walk = TwoSegmentWalk(true).Text();
  Read(walk);
  Read(walk, /*append=*/true);
  EXPECT_EQ(data_.segmentCount, 4);
  EXPECT_EQ(Label(ids::kCountsLabel), "300 datapoints in 4 Segments");
  const int expected[] = {0, 100, 50, 100, 50, 0};
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(data_.segmentLength[s], expected[s]) << "segment " << s;
  // Segment 3 opens with the second file's opening marker, in the slot of the dropped closing one.
  EXPECT_EQ(data_.segmentTime[2].minute, 30);
  EXPECT_EQ(data_.segmentTime[3].minute, 35);
  EXPECT_EQ(data_.segmentTime[4].minute, 40);
  EXPECT_EQ(data_.readings[static_cast<size_t>(data_.SegmentStart(3) - 1)], kSegmentMarker);
  EXPECT_EQ(Label(ids::kTimeSpanLabel), " 10:30 - 10:40");
}

TEST_F(ReaderTest, TwoMarkersInARowMakeAnEmptySegment) {
  Read(TransectText().Marker("10:30:00").Readings(20).Marker("10:31:00").Marker("10:32:00").Readings(5).Text());
  EXPECT_EQ(data_.segmentCount, 3);
  EXPECT_EQ(data_.segmentLength[1], 20);
  EXPECT_EQ(data_.segmentLength[2], 0);
  EXPECT_EQ(data_.segmentLength[3], 5);
  EXPECT_EQ(Label(ids::kCountsLabel), "25 datapoints in 3 Segments");
}

TEST_F(ReaderTest, TokensReadAsAtoiReadsThem) {
  Read(TransectText()
           .Marker("10:30:00")
           .Line("0123 0005 0000")
           .Line("123 x y")
           .Line("00010 0 0")
           .Line("-7 0 0")
           .Line("abc 0 0")
           .Line("9999.9 2005-07-15 10:31:00")  // a marker: atoi stops at the point
           .Line("42 0 0")
           .Text());
  ASSERT_EQ(data_.segmentCount, 2);
  const std::vector<int> expected = {kSegmentMarker, 123, 123, 10, -7, 0, kSegmentMarker, 42};
  EXPECT_EQ(std::vector<int>(data_.readings.begin(), data_.readings.begin() + 8), expected);
  EXPECT_EQ(data_.segmentTime[1].minute, 31);
}

TEST_F(ReaderTest, RecordsAreTakenThreeTokensAtATimeWhateverTheLines) {
  // Tokens spread over lines and tabs read the same as one record per line; a last record with
  // only its first token is still taken.
  Read("9999\t2005-07-15\n10:30:00 0100\n0 0 0200 0 \r\n 0\n9999 2005-07-15 10:35:00 77");
  ASSERT_EQ(data_.segmentCount, 2);
  EXPECT_EQ(data_.segmentLength[1], 2);
  EXPECT_EQ(data_.segmentLength[2], 1);
  EXPECT_EQ(data_.readings[4], 77);
}

TEST_F(ReaderTest, DateAndTimeFieldsTakeAnySeparator) {
  Read(TransectText().Marker("2004/3/9", "7:5:3").Readings(10).Text());
  const SegmentTime& t = data_.segmentTime[0];
  EXPECT_EQ(t.year, 2004);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 9);
  EXPECT_EQ(t.hour, 7);
  EXPECT_EQ(t.minute, 5);
  EXPECT_EQ(t.second, 3);
  EXPECT_EQ(Label(ids::kDateLabel), " 9 March 2004");
  EXPECT_EQ(Label(ids::kTimeSpanLabel).substr(0, 6), "  7:05");
}

TEST_F(ReaderTest, UnreadableStampFieldsKeepTheirValues) {
  data_.segmentTime[0] = {1999, 12, 31, 23, 59, 58};
  Read("9999 2005-xx-15 10:zz:00\n0100 0 0\n");
  const SegmentTime& t = data_.segmentTime[0];
  EXPECT_EQ(t.year, 2005);
  EXPECT_EQ(t.month, 12);  // "xx" stops the date after the year
  EXPECT_EQ(t.day, 31);
  EXPECT_EQ(t.hour, 10);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(data_.monthName, "December");
}

TEST_F(ReaderTest, PhotoFileWithoutReadingsGivesNoSegment) {
  Read("9999 2005-07-15 10:30:00\n\n");
  EXPECT_EQ(data_.segmentCount, 0);
  EXPECT_EQ(data_.readingCount, 0);
  EXPECT_EQ(Label(ids::kCountsLabel), "0 datapoints in 0 Segments");
}

TEST_F(ReaderTest, EmptyFileGivesAnEmptyDataSetAndBlankBoxes) {
  Read("");
  EXPECT_EQ(data_.segmentCount, 0);
  EXPECT_EQ(data_.readingCount, 0);
  EXPECT_EQ(data_.segmentLength[1], 0);  // not -1: box 1 must stay blank
  EXPECT_EQ(ui_.GetText(ids::kSegmentBoxes[0]), "   ");
  EXPECT_FALSE(ui_.IsEnabled(ids::kSegmentBoxes[0]));
  EXPECT_EQ(Label(ids::kCountsLabel), "0 datapoints in 0 Segments");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ReaderTest, MissingFileLeavesTheCountsAsPassedWithoutAMessage) {
  Read(TwoSegmentWalk(true).Text());
  data_.chosenFlags[1] = 1;
  ui_.SetText(ids::kDateLabel, "kept");
  ReadPath(dir_.File("missing.omb"));
  EXPECT_EQ(data_.segmentCount, 0);
  EXPECT_EQ(data_.readingCount, 0);
  EXPECT_EQ(Label(ids::kCountsLabel), "0 datapoints in 0 Segments");
  EXPECT_EQ(Label(ids::kDateLabel), "kept");
  EXPECT_EQ(data_.chosenFlags[1], 0);
  EXPECT_EQ(datedReads_, 1);  // only the first read reached the labels
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ReaderTest, LfFileAndItsCrLfTwinReadTheSame) {
  Read(TwoSegmentWalk(true, "\n").Text());
  const TransectDataSet lf = data_;
  Read(TwoSegmentWalk(true, "\r\n").Text());
  EXPECT_EQ(lf.readings, data_.readings);
  EXPECT_EQ(lf.segmentLength, data_.segmentLength);
  EXPECT_EQ(ui_.State(ids::kProgress).rangeHigh, static_cast<int>(TwoSegmentWalk(true).Text().size() / 16));
  // The writers' 16-byte lines fit the store estimate exactly: no support message either way.
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(EstimatedFileBytes(TwoSegmentWalk(true, "\n").Text()), EstimatedFileBytes(TwoSegmentWalk(true).Text()));
}

TEST_F(ReaderTest, MoreRecordsThanTheEstimateShowTheSupportMessageAtEachLaterMarkerAndKeepEveryEntry) {
  std::string text = "9999 2005-07-15 10:30:00\n";
  for (int s = 0; s < 3; ++s) {
    for (int i = 0; i < 200; ++i) text += "5 0 0\n";  // 6-byte lines: more than one entry per 16 bytes
    text += "9999 2005-07-15 10:31:00\n";
  }
  // 3700 bytes and 604 line ends estimate 269 entries: the markers at entries 202, 403 and 604
  // find 202 within it and the two later ones past it.
  Read(text);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0], std::string("Error 01, Contact ") + kSupportContact);
  EXPECT_EQ(Messages()[1], Messages()[0]);
  EXPECT_EQ(data_.segmentCount, 3);
  EXPECT_EQ(Label(ids::kCountsLabel), "600 datapoints in 3 Segments");
}

TEST_F(ReaderTest, TooManySegmentsStopsAtThe2001stMarker) {
  TransectText t;
  t.Segments(2001, 1).Readings(30).Marker("23:00:00").Readings(5);
  Read(t.Text());
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "ERROR TOO MANY SEGMENT-OMBRAL_WIN may crash");
  EXPECT_EQ(data_.segmentCount, 2000);
  EXPECT_EQ(data_.readingCount, 4000);
  EXPECT_EQ(data_.segmentLength[2000], 1);
  EXPECT_EQ(data_.segmentLength[2001], 0);  // nothing after the 2001st marker was read
  EXPECT_EQ(Label(ids::kCountsLabel), "2000 datapoints in 2000 Segments");
  // The file has 2002 segments (no closing marker) and 2000 + 31 + 5 readings.
  ExpectCut(last_.extent, 2000, 2002, 2000, 2036);
}

TEST_F(ReaderTest, ExactlyTwoThousandSegmentsWithClosingMarkerAreNoError) {
  TransectText full;
  full.Segments(2000, 2).Marker("23:59:00");
  Read(full.Text());
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(data_.segmentCount, 2000);
  EXPECT_EQ(data_.segmentTime[2000].minute, 59);
  EXPECT_FALSE(last_.extent.cut);
}

TEST_F(ReaderTest, AppendingToAFullDataSetTakesNoSegment) {
  TransectText full;
  full.Segments(2000, 2).Marker("23:59:00");
  Read(full.Text());
  ASSERT_EQ(data_.segmentCount, 2000);
  Read(TwoSegmentWalk(true).Text(), /*append=*/true);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "ERROR TOO MANY SEGMENT-OMBRAL_WIN may crash");
  EXPECT_EQ(data_.segmentCount, 2000);
  EXPECT_EQ(data_.readingCount, 6000);
  // Nothing of the appended file was used.
  ExpectCut(last_.extent, 0, 2, 0, 150);
}

TEST_F(ReaderTest, TooManyEntriesStopsAtTheReadingThatPassesTheLimit) {
  TransectText t("\n");
  t.Marker("10:30:00").Readings(100000).Marker("11:30:00").Readings(5).Marker("11:40:00").Readings(7);
  Read(t.Text());
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "ERROR FILE TOO LARGE-OMBRAL_WIN may crash");
  // The 100000th reading is entry 100001: it is the last one kept, and no marker closes the walk.
  EXPECT_EQ(data_.segmentCount, 1);
  EXPECT_EQ(data_.readingCount, 100001);
  EXPECT_EQ(data_.segmentLength[1], 100000);
  EXPECT_EQ(Label(ids::kTimeSpanLabel), " 10:30 - 10:30");
  ExpectCut(last_.extent, 1, 3, 100000, 100012);
}

TEST_F(ReaderTest, TooManyEntriesAtAMarkerStopsThere) {
  TransectText t("\n");
  t.Marker("10:30:00").Readings(99999).Marker("11:30:00").Readings(5);
  Read(t.Text());
  ASSERT_EQ(Messages().size(), 1u);
  // Entry 100001 is the marker: it closes the walk.
  EXPECT_EQ(data_.segmentCount, 1);
  EXPECT_EQ(data_.readingCount, 100000);
  EXPECT_EQ(Label(ids::kTimeSpanLabel), " 10:30 - 11:30");
  ExpectCut(last_.extent, 1, 2, 99999, 100004);
}

TEST_F(ReaderTest, ALastSegmentWithoutMarkerIsHeldToTheLimitToo) {
  TransectText t("\n");
  t.Marker("10:30:00").Readings(100500);
  Read(t.Text());
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "ERROR FILE TOO LARGE-OMBRAL_WIN may crash");
  EXPECT_EQ(data_.segmentLength[1], 100000);
  EXPECT_EQ(static_cast<int>(data_.readings.size()), 100001);
  ExpectCut(last_.extent, 1, 1, 100000, 100500);
}

TEST_F(ReaderTest, ExactlyTheLimitAsTheLastReadingLosesNothing) {
  TransectText t("\n");
  t.Marker("10:30:00").Readings(100000);
  Read(t.Text());
  // The limit is passed by the last record: the message, but the whole file is held.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(data_.segmentLength[1], 100000);
  EXPECT_FALSE(last_.extent.cut);
}

TEST_F(ReaderTest, BothLimitsAtOneMarkerShowBothMessagesSizeFirst) {
  // 2000 segments of 49 readings: the 2001st marker is entry 100001.
  TransectText t;
  t.Segments(2001, 49).Readings(3);
  Read(t.Text());
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0], "ERROR FILE TOO LARGE-OMBRAL_WIN may crash");
  EXPECT_EQ(Messages()[1], "ERROR TOO MANY SEGMENT-OMBRAL_WIN may crash");
  EXPECT_EQ(data_.segmentCount, 2000);
  ExpectCut(last_.extent, 2000, 2001, 98000, 98052);
}

TEST_F(ReaderTest, OverlongTokensCountByTheirFirstCharactersAndKeepTheRecordsInStep) {
  const std::string zeros(120, '0');
  Read(TransectText()
           .Line("9999 2005-07-15" + std::string(30, 'x') + " 0000000000010:30:456" + std::string(30, '9'))
           .Line(zeros + "5 0000 0000")   // the 5 lies past the first 99 characters
           .Line(std::string(98, '0') + "7 " + std::string(40, '1') + " 0")
           .Marker("10:35:00")
           .Readings(1)
           .Text());
  ASSERT_EQ(data_.segmentCount, 2);
  EXPECT_EQ(data_.segmentLength[1], 2);
  EXPECT_EQ(data_.readings[1], 0);
  EXPECT_EQ(data_.readings[2], 7);
  EXPECT_EQ(data_.segmentTime[0].day, 15);
  EXPECT_EQ(data_.segmentTime[0].hour, 10);
  EXPECT_EQ(data_.segmentTime[0].second, 45);  // the time token is cut after 19 characters
  EXPECT_EQ(data_.segmentTime[1].minute, 35);
}

TEST_F(ReaderTest, ProgressRangeStaysWithinSixteenBits) {
  TransectText t("\n");
  t.Marker("10:30:00").Readings(60000).Marker("11:00:00");
  Read(t.Text());
  const platform::ControlState& bar = ui_.State(ids::kProgress);
  EXPECT_GT(bar.rangeHigh, 16000);
  EXPECT_LE(bar.rangeHigh, 32767);
  EXPECT_EQ(bar.position, 0);
}

TEST_F(ReaderTest, ZenoraSeriesChoosesEverySegmentAndSetsTheSpacing) {
  TransectText photo("\n");
  photo.Segments(8, 1000);
  Read(photo.Text(), false, /*zenora=*/true);
  Read(photo.Text(), true, true);
  Read(photo.Text(), true, true);
  EXPECT_EQ(data_.segmentCount, 24);
  EXPECT_EQ(data_.readingCount, 24024);
  for (int s = 1; s <= 24; ++s) EXPECT_EQ(data_.chosenFlags[s], 1) << s;
  EXPECT_EQ(data_.chosenFlags[25], 0);
  EXPECT_EQ(data_.segmentsPreset, 1);
  EXPECT_DOUBLE_EQ(spacing_, 10.0);
  EXPECT_EQ(ui_.GetText(ids::kMarkerSpacing), "10.0");
  EXPECT_EQ(datedReads_, 0);  // a photo series has no date to show
  EXPECT_EQ(Label(ids::kDateLabel), "");
}

TEST_F(ReaderTest, ANewReadClearsTheChoiceAndThePage) {
  Read(TwoSegmentWalk(true).Text());
  data_.chosenFlags[2] = 1;
  data_.chosenFlags[1500] = 1;
  data_.pageOffset = 15;
  ui_.Enable(ids::kSegmentList, false);
  Read(TwoSegmentWalk(false).Text());
  EXPECT_EQ(data_.chosenFlags[2], 0);
  EXPECT_EQ(data_.chosenFlags[1500], 0);
  EXPECT_EQ(data_.pageOffset, 0);
  EXPECT_TRUE(ui_.IsEnabled(ids::kSegmentList));
  EXPECT_EQ(ui_.GetText(ids::kSegmentBoxes[1]), "Segment   2:    50");
}

}  // namespace
}  // namespace ombral

namespace ombral {
namespace {

// Files that are not transects: the data set is what the reader made of them, and the flaw is
// named once per read (in a message box naming the file, as the window shows it).
struct FlawCase {
  const char* name;
  std::string text;
  std::optional<std::string> flaw;  // after "FILE: "
  int segments;
};

TEST_F(ReaderTest, FlawsOfFilesThatAreNotTransects) {
  const std::string marker = "9999 2005-07-15 10:30:00\n";
  const std::string reading = "0100 0001 0002\n";
  std::string lineFour = marker + reading + reading + "abc\n" + reading + reading;
  const FlawCase cases[] = {
      {"a word alone", "hello\n", "no segment marker (9999) found: not a transect file", 0},
      {"readings without a marker", reading + reading, "no segment marker (9999) found: not a transect file", 0},
      {"a word among readings", lineFour,
       "line 4 is not a reading ('abc'): the readings after it are out of step", 1},
      {"a sign alone", marker + reading + "-\n", "line 3 is not a reading ('-'): the readings after it are out of step",
       1},
      {"only the first is named", marker + "x y z\n" + "q r s\n",
       "line 2 is not a reading ('x'): the readings after it are out of step", 1},
      {"a long word is cut", marker + std::string(60, 'w') + " 0 0\n",
       "line 2 is not a reading ('" + std::string(40, 'w') + "'): the readings after it are out of step", 1},
      // Sound files: the second and third tokens of a reading are not read, a leading zero or a
      // sign is a number, and a file of nothing is an empty data set.
      {"words after the value", marker + "123 x y\n", std::nullopt, 1},
      {"signed and padded values", marker + "+12 0 0\n-0005 0 0\n9999.9 2005-07-15 10:31:00\n", std::nullopt, 1},
      {"an empty file", "", std::nullopt, 0},
      {"an opening marker alone", marker, std::nullopt, 0},
  };
  for (const FlawCase& c : cases) {
    ui_.script().messages.clear();
    Read(c.text);
    EXPECT_EQ(TransectFlawText(last_.flaws), c.flaw) << c.name;
    EXPECT_EQ(data_.segmentCount, c.segments) << c.name;
    const std::string path = dir_.File("file" + std::to_string(files_ - 1) + ".omb");
    if (c.flaw) {
      ASSERT_EQ(Messages().size(), 1u) << c.name;
      EXPECT_EQ(Messages()[0], platform::AbsolutePath(path) + ": " + *c.flaw) << c.name;
    } else {
      EXPECT_TRUE(Messages().empty()) << c.name;
    }
  }
}

TEST_F(ReaderTest, AWordInTheMiddleShiftsTheLaterRecordsAsBefore) {
  // The data set is the reader's as it always was: the word is a reading of 0 and every later
  // record is read one token off its line.
  Read("9999 2005-07-15 10:30:00\n0100 0001 0002\nabc\n0100 0001 0002\n");
  EXPECT_EQ(data_.segmentCount, 1);
  ASSERT_EQ(data_.readingCount, 4);
  EXPECT_EQ(data_.readings[2], 0);
  EXPECT_EQ(data_.readings[3], 2);
  EXPECT_EQ(last_.flaws.notANumberLine, 3);
  EXPECT_TRUE(last_.flaws.markerFound);
}

}  // namespace
}  // namespace ombral
