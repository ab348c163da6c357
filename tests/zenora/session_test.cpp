// The photo session without any dialog: operations driven by their input structs, reports through
// the observer, and the sampling table made only for a series.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/text_file.h"
#include "tests/zenora/app_test_support.h"
#include "tests/zenora/lens_test_support.h"
#include "zenora/session/photo_session.h"

namespace zenora {
namespace {

using app_test::TempFolder;

// Records what the session reports and answers its question as told.
struct RecordingObserver : PhotoObserver {
  void ProgressStart(int, int, int) override { ++starts; }
  void ProgressAdvance() override { ++advances; }
  void ProgressReset() override {}
  void Warning(const std::string& text) override { warnings.push_back(text); }
  bool ReusePreviousThresholds() override {
    ++questions;
    return answer;
  }
  void ThresholdsRead() override { ++blocksRead; }
  void ViewsUpdated() override { ++viewsUpdated; }
  bool answer = false;
  int starts = 0, advances = 0, questions = 0, blocksRead = 0, viewsUpdated = 0;
  std::vector<std::string> warnings;
};

class PhotoSession : public ::testing::Test {
 protected:
  void SetUp() override {
    image = folder.Path("sky.png");
    ASSERT_TRUE(app_test::WritePng(image, app_test::StripedSky(120, 90, 60, 45, 60), 120, 90));
  }
  PickResult Pick() {
    PickInput input;
    input.path = image;
    input.fileName = "sky.png";
    return session.Pick(input);
  }
  PassInput PassOf(const PickResult& pick) const {
    PassInput in;
    in.geometry = pick.settings.geometry;
    in.resultsPath = pick.resultsPath;
    return in;
  }

  TempFolder folder;
  std::string image;
  platform::FixedClock clock = platform::FixedClock::At(2024, 5, 6, 7, 8, 9);
  RecordingObserver observer;
  CPhotoSession session{clock, observer, /*settingsWritable=*/false};
};

TEST_F(PhotoSession, APickAndAPassNeedNoDialog) {
  const PickResult pick = Pick();
  ASSERT_TRUE(pick.loaded);
  EXPECT_EQ(pick.resultsPath, folder.Path("sky.txt"));
  EXPECT_EQ(pick.settings.geometry, (HemisphereGeometry{120, 90, 60, 45, 120}));
  const PassResult pass = session.AnalysisPass(PassOf(pick));
  EXPECT_TRUE(pass.classified && pass.thresholdsSearched && pass.resultsWritten && pass.forceThresholds);
  EXPECT_EQ(pass.results.ringCount, 10);
  EXPECT_EQ(observer.viewsUpdated, 1);
  EXPECT_EQ(observer.advances, 2 * 90);  // the histogram pass and the classification, row by row
  EXPECT_TRUE(observer.warnings.empty());
  EXPECT_TRUE(platform::FileExists(folder.Path("sky.txt")));
  // The settings file is left alone, the record is kept in memory.
  EXPECT_FALSE(platform::FileExists(folder.SettingsFile()));
  EXPECT_EQ(session.LastCameraRecord(), (LastCamera{120, 90, 120, 60, 45, 1.0, ""}));
}

TEST_F(PhotoSession, TheLensReachesThePassAndTheSeries) {
  // A photograph whose grey level is each pixel's distance from the centre, rounded, through the
  // equidistant lens and through one that spreads the zenith: the pass counts each ring's pixels
  // on that lens's bounds, and circle 45 of the series (read from 45 up to 46 degrees) lies 30
  // pixels out on the 120-pixel disc, or 37.5 to 38 with the other lens.
  const std::string rings = folder.Path("rings.png");
  ASSERT_TRUE(app_test::WritePng(
      rings, app_test::MakeRgb(120, 90, [](int x, int y) { return static_cast<int>(std::lround(std::hypot(x - 60.0, y - 45.0))); }),
      120, 90));
  struct Case {
    const LensCurve* lens;
    int distance;  // of every reading on circle 45
  };
  for (const Case& c : {Case{nullptr, 30}, Case{&lens_test::kSpreadZenith, 38}}) {
    SCOPED_TRACE(c.lens == nullptr ? "equidistant" : "another lens");
    session.SetLens(c.lens);
    PickInput input;
    input.path = rings;
    input.fileName = "rings.png";
    const PickResult pick = session.Pick(input);
    ASSERT_TRUE(session.AnalysisPass(PassOf(pick)).resultsWritten);
    const HemisphereGeometry& g = pick.settings.geometry;
    for (int k = 0; k < 10; ++k) {
      double pixels = 0;
      for (int y = 0; y < g.imageHeight; ++y)
        for (int x = 0; x < g.imageWidth; ++x)
          pixels += RingOfPixel(x - g.centreX, y - g.centreY, 10, LensProjection(g.pixels180, c.lens)) == k;
      EXPECT_EQ(session.Tables().ringPixelCount[static_cast<std::size_t>(k)], pixels) << "ring " << k;
    }
    SeriesSettings series;
    series.geometry = g;
    series.fromAngle = 45.0f;
    series.toAngle = 45.0f;
    series.gammaGap = false;  // the readings are the grey levels
    ASSERT_EQ(session.WriteTransects(series).transectFiles, 1);
    // Reading lines are the three four-digit fields "vvvv zzzz aaaa"; the headers are longer.
    std::istringstream text(platform::ReadWholeFile(folder.Path("T45/rings_45.omb")).value_or(""));
    int readings = 0;
    for (std::string line; std::getline(text, line);) {
      if (line.size() != 14) continue;
      ++readings;
      ASSERT_EQ(std::stoi(line.substr(0, 4)), c.distance) << line;
    }
    EXPECT_GT(readings, 50);
  }
}

TEST_F(PhotoSession, SensitivityUnmovedIsThePassAndHigherThresholdsGiveMorePaie) {
  const PickResult pick = Pick();
  const PassResult pass = session.AnalysisPass(PassOf(pick));
  ASSERT_TRUE(pass.resultsWritten && pass.results.overallDefined);
  const ThresholdSensitivity s = session.Sensitivity();
  EXPECT_NEAR(s.estimates[1].paie, pass.results.paie, 1e-9 * std::fabs(pass.results.paie) + 1e-12);
  EXPECT_EQ(s.estimates[1].partialDefined, pass.results.partialDefined);
  if (pass.results.partialDefined) {
    EXPECT_NEAR(s.estimates[1].paiePartial, pass.results.paiePartial, 1e-9);
  }
  // Raising the thresholds counts less as gap: PAIe can only grow (the striped sky has no grey
  // level near its thresholds, so it may stay).
  EXPECT_LE(s.estimates[0].paie, s.estimates[1].paie);
  EXPECT_LE(s.estimates[1].paie, s.estimates[2].paie);
}

TEST_F(PhotoSession, TheEarlierResultsQuestionAndTheSearchFollowThePassInput) {
  const PickResult pick = Pick();
  session.AnalysisPass(PassOf(pick));  // writes sky.txt with its thresholds block
  struct Case {
    bool justLoaded, batchRunning, forceThresholds, answer;
    int questions;
    bool searched;
  };
  const Case cases[] = {
      {true, false, false, false, 1, true},   // asked, No: searched
      {true, false, false, true, 1, false},   // asked, Yes: the file's thresholds
      {false, false, false, true, 0, true},   // "&Process" asks nothing
      {true, true, false, true, 0, false},    // a batch asks nothing and searches nothing
      {false, false, true, false, 0, false},  // kept thresholds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.justLoaded << c.batchRunning << c.forceThresholds << c.answer);
    observer.questions = 0;
    observer.answer = c.answer;
    PassInput in = PassOf(pick);
    in.justLoaded = c.justLoaded;
    in.batchRunning = c.batchRunning;
    in.forceThresholds = c.forceThresholds;
    const PassResult pass = session.AnalysisPass(in);
    EXPECT_EQ(observer.questions, c.questions);
    EXPECT_EQ(pass.thresholdsSearched, c.searched);
    EXPECT_TRUE(pass.forceThresholds);  // the results file was written
  }
}

TEST_F(PhotoSession, AnImageThatCannotBeReadLeavesNoImage) {
  PickInput input;
  input.path = folder.Path("missing.png");
  input.settings.geometry = {640, 480, 320, 240, 400};
  const PickResult pick = session.Pick(input);
  EXPECT_FALSE(pick.loaded);
  EXPECT_EQ(observer.warnings, std::vector<std::string>{"Problem with image"});
  EXPECT_FALSE(session.HasImage());
  EXPECT_EQ(pick.settings.geometry, (HemisphereGeometry{0, 0, 320, 240, 400}));  // the size only is forgotten
  PassInput in;
  in.geometry = pick.settings.geometry;
  EXPECT_FALSE(session.AnalysisPass(in).classified);
  EXPECT_EQ(observer.warnings.back(), "Sorry X size is zero... ");
}

TEST_F(PhotoSession, ASeriesAfterThePassWritesTheCirclesOfItsRange) {
  const PickResult pick = Pick();
  session.AnalysisPass(PassOf(pick));
  SeriesSettings series;
  series.geometry = pick.settings.geometry;
  series.fromAngle = 10.0f;
  series.toAngle = 12.0f;
  EXPECT_EQ(session.WriteTransects(series).circles, (std::vector<int>{10, 11, 12}));
  EXPECT_TRUE(platform::FileExists(folder.Path("T12/sky_12.omb")));
}

}  // namespace
}  // namespace zenora
