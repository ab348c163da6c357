// The transect output end to end on tiny synthetic images: bytes of the transect files, markers,
// both value forms, circles and rings, folders and names, histogram files and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/core/cformat.h"
#include "platform/core/path_identity.h"
#include "tests/faults/small_disk.h"
#include "tests/zenora/transects_test_support.h"
#include "zenora/transects/transect_series.h"

namespace zenora {
namespace {

namespace fs = std::filesystem;
using transects_test::FileText;
using transects_test::ScopedWorkingDirectory;
using transects_test::TestImage;

constexpr const char* kStamp = "2005-07-15 10:30:00";

// A clock that moves on one second at every reading, to show when the series takes the time.
class TickingClock : public platform::Clock {
 public:
  std::tm Now() const override {
    std::tm t = platform::FixedClock::At(2005, 7, 15, 10, 30, 0).Now();
    t.tm_sec += calls_++;
    return t;
  }
  int calls() const { return calls_; }

 private:
  mutable int calls_ = 0;
};

// What the series reported: its progress and its warnings.
struct RecordedReport : SeriesReport {
  void ProgressStart(int f, int l, int s) override {
    first = f;
    last = l;
    step = s;
  }
  void ProgressAdvance() override { ++advances; }
  void ProgressReset() override { reset = true; }
  void Warning(const std::string& text) override { messages.push_back(text); }
  int first = -1, last = -1, step = -1, advances = 0;
  bool reset = false;
  std::vector<std::string> messages;
};

class TransectsSeries : public ::testing::Test {
 protected:
  SeriesSummary Run(const SeriesInput& input) {
    return WriteTransectSeries(input, histogram, SeriesHooks{clock, report});
  }
  std::vector<std::string>& messages() { return report.messages; }

  // The first field of every reading line (not the marker lines) of a transect file.
  static std::vector<std::string> Values(const std::string& text) {
    std::vector<std::string> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line.rfind("9999 ", 0) != 0) values.push_back(line.substr(0, line.find(' ')));
    return values;
  }
  static int HeaderLines(const std::string& text) {
    int count = 0;
    for (size_t at = text.find("9999 "); at != std::string::npos; at = text.find("9999 ", at + 1)) ++count;
    return count;
  }

  ScopedWorkingDirectory folder;
  platform::FixedClock clock = platform::FixedClock::At(2005, 7, 15, 10, 30, 0);
  RecordedReport report;
  std::array<float, 256> histogram{};
};

// 21 × 21 pixels, centre (10, 10), 20 pixels for 180 degrees: one pixel is 9 degrees, and circle
// 45 holds the 20 pixels at r = 5 and r = √26 (grey level 10 x + y).
int PositionGrey(int x, int y) { return 10 * x + y; }

TEST_F(TransectsSeries, TinyImageGivesTheExactTransectOfCircle45) {
  TestImage image(21, 21, 10, 10, 20, PositionGrey);
  image.input.gammaGap = false;
  const SeriesSummary summary = Run(image.input);

  // Eight header lines with readings all around at 45-degree markers; the second comes before
  // the first reading at 45 degrees or more (53.13 degrees), and the reading at 89.9999985
  // degrees is position 4500, i.e. whole degree 90, which already opens the third segment.
  const std::string marker = std::string("\n9999 ") + kStamp;
  EXPECT_EQ(FileText("T45/IMG_0001_45.omb"),
            std::string("9999 ") + kStamp + "\n0105 0045 0000\n0115 0045 0113\n0136 0045 0369" + marker +
                "\n0147 0045 0531\n0159 0045 0787" + marker + "\n0160 0045 0900\n0161 0045 1013\n0153 0045 1269" +
                marker + "\n0144 0045 1431\n0125 0045 1687" + marker +
                "\n0115 0045 1800\n0105 0045 1913\n0084 0045 2169" + marker + "\n0073 0045 2331\n0061 0045 2587" +
                marker + "\n0060 0045 2700\n0059 0045 2813\n0067 0045 3069" + marker +
                "\n0076 0045 3231\n0095 0045 3487\n\n");

  // 10 to 80 in steps of 1: 71 files in T10 .. T80, no histogram files for a JPEG.
  EXPECT_EQ(summary.transectFiles, 71);
  EXPECT_EQ(summary.histogramFiles, 0);
  ASSERT_EQ(summary.circles.size(), 71u);
  EXPECT_EQ(summary.circles.front(), 10);
  EXPECT_EQ(summary.circles.back(), 80);
  EXPECT_TRUE(fs::exists("T10/IMG_0001_10.omb"));
  EXPECT_TRUE(fs::exists("T80/IMG_0001_80.omb"));
  EXPECT_FALSE(fs::exists("T09"));
  EXPECT_FALSE(fs::exists("T81"));
  EXPECT_EQ(FileText("OmbralWin.zen"), " 10\t 80\t  1\nGamma:  1.00");
  EXPECT_TRUE(messages().empty());
  // The progress runs over the circles up to trunc(toAngle + 3): two steps, then one per circle.
  EXPECT_EQ(report.first, 10);
  EXPECT_EQ(report.last, 83);
  EXPECT_EQ(report.step, 1);
  EXPECT_EQ(report.advances, 2 + 71);
  EXPECT_TRUE(report.reset);
}

TEST_F(TransectsSeries, MarkersCatchUpOneReadingAtATimeAfterAGap) {
  // Centre in the image's corner: only the quarter from 90 to 180 degrees lies in the image.
  // The first reading (90 degrees) and the next (101 degrees) each get one marker.
  TestImage image(11, 11, 0, 0, 20, PositionGrey);
  image.input.gammaGap = false;
  Run(image.input);
  const std::string marker = std::string("\n9999 ") + kStamp;
  EXPECT_EQ(FileText("T45/IMG_0001_45.omb"), std::string("9999 ") + kStamp + marker + "\n0050 0045 0900" + marker +
                                                 "\n0051 0045 1013\n0043 0045 1269" + marker +
                                                 "\n0034 0045 1431\n0015 0045 1687" + marker + "\n0005 0045 1800\n\n");
}

TEST_F(TransectsSeries, MarkerIntervalsUpTo360GiveOneHeaderPerInterval) {
  // One pixel per degree: circle 45 holds some 160 readings all around, two of them (357.5 and
  // 358.7 degrees) at 357 degrees or more. A marker comes when 10 × (d − A × s) > 9.9 × A, so
  // already at 357 degrees for A = 360 and at 199 for A = 200; the readings left in that interval
  // lie just behind the new marker (d − A × s < 0) and must not open one segment each.
  struct Case {
    unsigned interval;
    int headers;
  };
  const Case cases[] = {{14, 26}, {45, 8}, {90, 4}, {200, 2}, {360, 2}};
  for (const Case& c : cases) {
    TestImage image(201, 201, 100, 100, 180, [](int, int) { return 100; });
    image.input.fromAngle = 45.0f;
    image.input.toAngle = 45.0f;
    image.input.markerInterval = c.interval;
    Run(image.input);
    const std::string text = FileText("T45/IMG_0001_45.omb");
    EXPECT_EQ(HeaderLines(text), c.headers) << c.interval;
    EXPECT_GT(Values(text).size(), 150u);
  }
}

TEST_F(TransectsSeries, GapValuesUseTheRingsThresholdsAndTheGamma) {
  // Ring 5 (circle 45 of 10 rings) gets 50 .. 150; every other ring a range that would change
  // every value. Grey levels: 40 and 50 (at or below the minimum), 150 and 200 (at or above the
  // maximum), 100 and 51 in between.
  auto grey = [](int x, int y) {
    const int dx = x - 10, dy = y - 10;
    if (dx > 0 && dy == 3) return 200;
    if (dx < 0 && dy == 4) return 51;
    if (dx > 0 && dy < 0) return 50;
    if (dx > 0) return 150;
    if (dy > 0) return 100;
    return 40;
  };
  struct Case {
    double gamma;
    const char* mid;
    const char* nearMin;
  };
  const Case cases[] = {{1.0, "0500", "0010"}, {2.0, "0375", "0005"}};
  for (const Case& c : cases) {
    TestImage image(21, 21, 10, 10, 20, grey);
    image.input.minThreshold.fill(0);
    image.input.maxThreshold.fill(255);
    image.input.minThreshold[5] = 50;
    image.input.maxThreshold[5] = 150;
    image.input.gamma = c.gamma;
    image.input.fromAngle = 45.0f;
    image.input.toAngle = 45.0f;
    Run(image.input);
    const std::string lo = "0000", hi = "1000", mid = c.mid;
    const std::vector<std::string> expected = {lo, lo,  lo,  lo,        lo,  hi, hi, hi, hi, hi,
                                               mid, mid, c.nearMin, mid, mid, lo, lo, lo, lo, lo};
    EXPECT_EQ(Values(FileText("T45/IMG_0001_45.omb")), expected) << c.gamma;
  }
}

TEST_F(TransectsSeries, EqualThresholdsGiveNothingButZeroAndThousand) {
  // G(max) = G(min): the quotient is infinite or not a number; nothing of it reaches the file.
  TestImage image(21, 21, 10, 10, 20, [](int x, int) { return x < 10 ? 80 : x == 10 ? 100 : 120; });
  image.input.minThreshold.fill(100);
  image.input.maxThreshold.fill(100);
  image.input.fromAngle = 45.0f;
  image.input.toAngle = 45.0f;
  Run(image.input);
  const std::string lo = "0000", hi = "1000";
  // Around from the top: straight up (x 10), the right half, straight down, the left half.
  const std::vector<std::string> expected = {lo, hi, hi, hi, hi, hi, hi, hi, hi, hi,
                                             lo, lo, lo, lo, lo, lo, lo, lo, lo, lo};
  EXPECT_EQ(Values(FileText("T45/IMG_0001_45.omb")), expected);
}

TEST_F(TransectsSeries, CircleNinetyKeepsTheRingOfTheCircleBeforeIt) {
  // All pixels 100; ring 0 maps them to 500, ring 9 (circle 89) to 0000. Circle 90 lies in no
  // ring: after circle 89 it keeps ring 9; as the first circle it takes ring 0.
  struct Case {
    float fromAngle;
    const char* value;
  };
  const Case cases[] = {{89.0f, "0000"}, {90.0f, "0500"}};
  for (const Case& c : cases) {
    TestImage image(21, 21, 10, 10, 20, [](int, int) { return 100; });
    image.input.minThreshold[0] = 50;
    image.input.maxThreshold[0] = 150;
    image.input.minThreshold[9] = 100;
    image.input.maxThreshold[9] = 200;
    image.input.fromAngle = c.fromAngle;
    image.input.toAngle = 90.0f;
    Run(image.input);
    const std::vector<std::string> values = Values(FileText("T90/IMG_0001_90.omb"));
    ASSERT_EQ(values.size(), 20u) << c.fromAngle;
    for (const std::string& v : values) EXPECT_EQ(v, c.value) << c.fromAngle;
  }
}

TEST_F(TransectsSeries, FractionalStartWritesItsFirstCircleEmpty) {
  // One pixel per degree: circle 10 collects zenith angles 9.5 .. 10.5, all below 10.7.
  struct Case {
    float fromAngle;
    bool circle10Empty;
    const char* exchange;
  };
  const Case cases[] = {{10.7f, true, " 11\t 80\t  1\nGamma:  1.00"}, {10.0f, false, " 10\t 80\t  1\nGamma:  1.00"}};
  for (const Case& c : cases) {
    TestImage image(201, 201, 100, 100, 180, [](int, int) { return 100; });
    image.input.fromAngle = c.fromAngle;
    const SeriesSummary summary = Run(image.input);
    EXPECT_EQ(summary.circles.front(), 10);
    const std::string circle10 = FileText("T10/IMG_0001_10.omb");
    if (c.circle10Empty)
      EXPECT_EQ(circle10, std::string("9999 ") + kStamp + "\n\n");
    else
      EXPECT_EQ(Values(circle10).size(), 44u);
    EXPECT_FALSE(Values(FileText("T11/IMG_0001_11.omb")).empty());
    EXPECT_EQ(FileText("OmbralWin.zen"), c.exchange);
  }
}

TEST_F(TransectsSeries, HistogramFilesOnlyBesideTheTransectsOfRawImages) {
  struct Case {
    const char* image;
    std::vector<const char*> files;
    std::vector<const char*> absent;
  };
  const Case cases[] = {
      {"IMG_0001.jpg", {"T05/IMG_000105.omb", "T45/IMG_0001_45.omb"}, {"T05/IMG_000105.his", "T45/IMG_000145.his"}},
      {"PLOT1.raw", {"T05/PLOT105.omb", "T05/PLOT105.his", "T45/PLOT1_45.omb", "T45/PLOT145.his"}, {}},
      {"PLOT1.RAW", {"T05/PLOT105.his", "T45/PLOT145.his"}, {}},
      {"PLOT1.Raw", {"T05/PLOT105.omb", "T45/PLOT1_45.omb"}, {"T05/PLOT105.his", "T45/PLOT145.his"}},
  };
  for (const Case& c : cases) {
    ScopedWorkingDirectory own;
    TestImage image(21, 21, 10, 10, 20, [](int, int) { return 9; });
    image.input.inputFileName = c.image;
    image.input.fromAngle = 5.0f;
    image.input.toAngle = 45.0f;
    image.input.stepDeg = 40.0;
    const SeriesSummary summary = Run(image.input);
    EXPECT_EQ(summary.circles, (std::vector<int>{5, 45})) << c.image;
    for (const char* f : c.files) EXPECT_TRUE(fs::exists(f)) << c.image << " " << f;
    for (const char* f : c.absent) EXPECT_FALSE(fs::exists(f)) << c.image << " " << f;
  }
}

TEST_F(TransectsSeries, HistogramFileCountsTheCirclesReadings) {
  TestImage image(21, 21, 10, 10, 20, [](int, int) { return 9; });
  image.input.inputFileName = "PLOT1.raw";
  image.input.fromAngle = 45.0f;
  image.input.toAngle = 45.0f;
  Run(image.input);
  const std::string his = FileText("T45/PLOT145.his");
  std::string expected;
  for (int g = 0; g < 256; ++g) expected += g == 9 ? "\n9   20" : platform::Format("\n%d    0", g);
  EXPECT_EQ(his, expected);
  // The image histogram is left holding that circle's counts.
  EXPECT_EQ(histogram[9], 20.0f);
  EXPECT_EQ(histogram[8], 0.0f);
}

TEST_F(TransectsSeries, StepsBelowOneDegreeAndImpossibleSettingsAreRefusedBeforeWriting) {
  struct Case {
    double step;
    float fromAngle, toAngle;
    int rings;
    const char* message;
  };
  const Case cases[] = {
      {0.0, 10, 80, 10, "Step must be at least 1 degree"},
      {0.5, 10, 80, 10, "Step must be at least 1 degree"},
      {0.999, 10, 80, 10, "Step must be at least 1 degree"},
      {-3.0, 10, 80, 10, "Step must be at least 1 degree"},
      {std::nan(""), 10, 80, 10, "Step must be at least 1 degree"},
      {1.0, -1, 80, 10, "Zenith angles must lie between 0 and 90 degrees"},
      {1.0, 10, 95, 10, "Zenith angles must lie between 0 and 90 degrees"},
      {1.0, 10, 80, 0, "Number of rings must lie between 1 and 10"},
      {1.0, 10, 80, 11, "Number of rings must lie between 1 and 10"},
  };
  for (const Case& c : cases) {
    ScopedWorkingDirectory own;
    messages().clear();
    TestImage image(21, 21, 10, 10, 20, PositionGrey);
    image.input.stepDeg = c.step;
    image.input.fromAngle = c.fromAngle;
    image.input.toAngle = c.toAngle;
    image.input.ringCount = c.rings;
    const SeriesSummary summary = Run(image.input);
    EXPECT_TRUE(summary.refused);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.step;
    EXPECT_TRUE(fs::is_empty(own.folder())) << c.step;
  }
}

TEST_F(TransectsSeries, WholeAndFractionalStepsAdvanceByTruncation) {
  struct Case {
    float fromAngle, toAngle;
    double step;
    std::vector<int> circles;
    const char* exchangeFirstLine;
  };
  const Case cases[] = {
      {10, 80, 5.0, {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80}, " 10\t 80\t  5"},
      // 2.6 advances by 2 (trunc(z + 2.6)) while the exchange file says 3.
      {10, 20, 2.6, {10, 12, 14, 16, 18, 20}, " 10\t 20\t  3"},
      {0, 90, 30.0, {0, 30, 60, 90}, "  0\t 90\t 30"},
      {80.5f, 80.5f, 1.0, {80, 81}, " 80\t 80\t  1"},  // z < toAngle + 1 lets 81 in
  };
  for (const Case& c : cases) {
    ScopedWorkingDirectory own;
    TestImage image(21, 21, 10, 10, 20, PositionGrey);
    image.input.fromAngle = c.fromAngle;
    image.input.toAngle = c.toAngle;
    image.input.stepDeg = c.step;
    const SeriesSummary summary = Run(image.input);
    EXPECT_EQ(summary.circles, c.circles) << c.step;
    EXPECT_EQ(summary.transectFiles, static_cast<int>(c.circles.size()));
    EXPECT_EQ(FileText("OmbralWin.zen").substr(0, 11), c.exchangeFirstLine);
  }
}

TEST_F(TransectsSeries, AFileThatCannotBeCreatedIsReportedAndTheRunGoesOn) {
  { platform::TextWriter blocker("T45"); }  // a plain file where the folder should go
  TestImage image(21, 21, 10, 10, 20, PositionGrey);
  image.input.inputFileName = "PLOT1.raw";
  image.input.fromAngle = 44.0f;
  image.input.toAngle = 46.0f;
  const SeriesSummary summary = Run(image.input);
  EXPECT_EQ(messages(), std::vector<std::string>{"Cannot save data to file"});
  EXPECT_EQ(summary.transectFiles, 2);
  EXPECT_EQ(summary.histogramFiles, 2);
  EXPECT_TRUE(fs::exists("T44/PLOT1_44.omb"));
  EXPECT_TRUE(fs::exists("T46/PLOT1_46.omb"));
  EXPECT_TRUE(fs::is_regular_file("T45"));
}

TEST_F(TransectsSeries, TheStampIsTakenOncePerCircle) {
  TickingClock ticking;
  TestImage image(21, 21, 10, 10, 20, PositionGrey);
  image.input.fromAngle = 44.0f;
  image.input.toAngle = 45.0f;
  WriteTransectSeries(image.input, histogram, SeriesHooks{ticking, report});
  EXPECT_EQ(ticking.calls(), 2);
  const std::string circle45 = FileText("T45/IMG_0001_45.omb");
  EXPECT_EQ(HeaderLines(circle45), 8);
  size_t sameStamp = 0;
  for (size_t at = circle45.find("9999 2005-07-15 10:30:01"); at != std::string::npos;
       at = circle45.find("9999 2005-07-15 10:30:01", at + 1))
    ++sameStamp;
  EXPECT_EQ(sameStamp, 8u);
  EXPECT_EQ(FileText("T44/IMG_0001_44.omb").substr(0, 24), "9999 2005-07-15 10:30:00");
}

TEST_F(TransectsSeries, EachRunStartsFromAnEmptyTable) {
  // A first run with the whole circle in the image, then one with the centre near the left
  // edge: the second file must not keep the first run's readings at 233 .. 307 degrees.
  TestImage centred(21, 21, 10, 10, 20, [](int, int) { return 9; });
  centred.input.gammaGap = false;
  Run(centred.input);
  TestImage nearEdge(21, 21, 3, 10, 20, [](int, int) { return 9; });
  nearEdge.input.gammaGap = false;
  Run(nearEdge.input);
  std::vector<std::string> azimuths;
  std::istringstream lines(FileText("T45/IMG_0001_45.omb"));
  for (std::string line; std::getline(lines, line);)
    if (line.size() == 14 && line.rfind("9999", 0) != 0) azimuths.push_back(line.substr(10));
  EXPECT_EQ(azimuths, (std::vector<std::string>{"0000", "0113", "0369", "0531", "0787", "0900", "1013", "1269",
                                                "1431", "1687", "1800", "1913", "2169", "3231", "3487"}));
}

}  // namespace
}  // namespace zenora

namespace zenora {
namespace {

// A report that asks the series to stop once `files` circles have started.
struct StoppingReport : RecordedReport {
  explicit StoppingReport(int files) : files(files) {}
  void CircleStarted(int) override { ++started; }
  // Asked before each circle and before each file is put in place: the circle that reaches the
  // count is still sampled but its file is discarded.
  bool StopRequested() override { return started >= files; }
  int files, started = 0;
};

TEST(TransectsSeriesStop, AStopRequestEndsTheSeriesAtAFileBoundaryWithoutTheExchangeFile) {
  for (int stopAt : {1, 3}) {
    SCOPED_TRACE(stopAt);
    transects_test::ScopedWorkingDirectory folder;
    StoppingReport report(stopAt);
    platform::FixedClock clock = platform::FixedClock::At(2005, 7, 15, 10, 30, 0);
    std::array<float, 256> histogram{};
    transects_test::TestImage image(21, 21, 10, 10, 20, [](int, int) { return 100; });
    image.input.fromAngle = 40.0f;
    image.input.toAngle = 45.0f;
    const SeriesSummary summary = WriteTransectSeries(image.input, histogram, SeriesHooks{clock, report});
    EXPECT_TRUE(summary.interrupted);
    EXPECT_EQ(summary.transectFiles, stopAt - 1);
    EXPECT_EQ(static_cast<int>(summary.filesWritten.size()), stopAt - 1);
    // The files in place are those of the circles done; no temporary and no exchange file.
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator("."))
      if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(".").string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, summary.filesWritten);
  }
}

// A link in place of a transect file pointing at the photo: nothing is written.
TEST(TransectsSeriesLinks, ALinkOntoThePhotoRefusesTheWholeSeries) {
  transects_test::ScopedWorkingDirectory folder;
  { platform::TextWriter photo("photo.jpg"); photo.Write("the photograph's bytes"); }
  fs::create_directory("T41");
  fs::create_symlink("../photo.jpg", "T41/photo_41.omb");
  RecordedReport report;
  platform::FixedClock clock = platform::FixedClock::At(2005, 7, 15, 10, 30, 0);
  std::array<float, 256> histogram{};
  transects_test::TestImage image(21, 21, 10, 10, 20, [](int, int) { return 100; });
  image.input.inputFileName = "photo.jpg";
  image.input.fromAngle = 40.0f;
  image.input.toAngle = 42.0f;
  const platform::CInputFiles inputs({"photo.jpg"});
  image.input.inputs = &inputs;
  const SeriesSummary summary = WriteTransectSeries(image.input, histogram, SeriesHooks{clock, report});
  EXPECT_TRUE(summary.refused);
  EXPECT_EQ(summary.transectFiles, 0);
  ASSERT_EQ(report.messages.size(), 1u);
  EXPECT_EQ(report.messages[0].rfind("Cannot write T41/photo_41.omb: it is the input file photo.jpg.", 0), 0u)
      << report.messages[0];
  EXPECT_EQ(platform::ReadWholeFile("photo.jpg"), "the photograph's bytes");
  EXPECT_FALSE(fs::exists("T40/photo_40.omb"));
  EXPECT_FALSE(fs::exists("OmbralWin.zen"));
}

}  // namespace
}  // namespace zenora

namespace zenora {
namespace {

// On a disk that fills up during the series: the series stops at the first file with no room,
// as when each file is put in place before the next is written, although the files are synced
// together: the files before it complete, none after it, no temporary, no folder made after it,
// and the summary ends at that circle. Into new folders, and into folders there already; and
// over an earlier series, whose files give their room to the new ones one by one.
TEST(TransectsSeriesFullDisk, TheSeriesStopsAtTheFirstFileWithNoRoom) {
  faults::CSmallDisk disk("256k");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const fs::path previous = fs::current_path();
  const fs::path run = disk.Root() / "run";
  transects_test::TestImage image(401, 401, 200, 200, 400, [](int x, int y) { return (x * 3 + y) % 256; });
  image.input.fromAngle = 10.0f;
  image.input.toAngle = 80.0f;
  image.input.stepDeg = 10.0;
  image.input.exchangeFile = false;
  const std::vector<int> circles = {10, 20, 30, 40, 50, 60, 70, 80};
  platform::FixedClock clock = platform::FixedClock::At(2005, 7, 15, 10, 30, 0);
  auto series = [&](std::size_t spare, bool folders, RecordedReport& report) {
    fs::remove_all(run);
    fs::create_directories(run);
    if (folders)
      for (const int z : circles) fs::create_directory(run / ("T" + std::to_string(z)));
    fs::current_path(run);
    if (spare != SIZE_MAX) disk.Fill(spare);
    std::array<float, 256> histogram{};
    const SeriesSummary summary = WriteTransectSeries(image.input, histogram, SeriesHooks{clock, report});
    disk.Free();
    fs::current_path(previous);
    return summary;
  };
  RecordedReport roomy;
  const SeriesSummary whole = series(SIZE_MAX, false, roomy);
  ASSERT_EQ(whole.transectFiles, 8);
  std::vector<std::size_t> pages;  // each file's size in whole pages, circle by circle
  for (const std::string& path : whole.filesWritten) pages.push_back((fs::file_size(run / path) + 4095) / 4096 * 4096);
  // Room for the first three files and half of the fourth.
  const std::size_t spare = pages[0] + pages[1] + pages[2] + pages[3] / 2;
  for (const bool folders : {false, true}) {
    SCOPED_TRACE(folders ? "folders there" : "new folders");
    RecordedReport report;
    const SeriesSummary cut = series(spare, folders, report);
    EXPECT_EQ(cut.circles, (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(cut.transectFiles, 3);
    EXPECT_EQ(cut.filesWritten, std::vector<std::string>(whole.filesWritten.begin(), whole.filesWritten.begin() + 3));
    EXPECT_EQ(cut.writeError, "Cannot write T40/IMG_0001_40.omb: no space left on device");
    EXPECT_EQ(report.messages, std::vector<std::string>{cut.writeError});
    EXPECT_FALSE(cut.interrupted);
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(run))
      if (entry.is_regular_file() || !folders) left.push_back(entry.path().lexically_relative(run).string());
    std::sort(left.begin(), left.end());
    const std::vector<std::string> files = {"T10/IMG_0001_10.omb", "T20/IMG_0001_20.omb", "T30/IMG_0001_30.omb"};
    const std::vector<std::string> withFolders = {"T10", files[0], "T20", files[1], "T30", files[2], "T40"};
    EXPECT_EQ(left, folders ? files : withFolders);
  }

  // Over the whole series written before, with room for its largest file: each new file takes
  // the room of the old one it replaces, and every file goes in place.
  series(SIZE_MAX, false, roomy);
  fs::current_path(run);
  disk.Fill(*std::max_element(pages.begin(), pages.end()));
  RecordedReport report;
  std::array<float, 256> histogram{};
  const SeriesSummary again = WriteTransectSeries(image.input, histogram, SeriesHooks{clock, report});
  disk.Free();
  fs::current_path(previous);
  EXPECT_EQ(again.transectFiles, 8);
  EXPECT_EQ(again.writeError, "");
  EXPECT_TRUE(report.messages.empty()) << report.messages.front();
}

}  // namespace
}  // namespace zenora
