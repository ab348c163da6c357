// A pick that decodes only the disc's box against the pick that decodes the whole photo: every
// file the pass, the transects and the classified picture write must be the same bytes, and the
// progress must advance as often, whether the disc lies inside the frame, crosses its edges,
// misses it, or the box the pick guessed is not the pass's.
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/core/text_file.h"
#include "tests/zenora/app_test_support.h"
#include "tests/zenora/lens_test_support.h"
#include "zenora/app/classified_photo.h"
#include "zenora/session/photo_session.h"

namespace zenora {
namespace {

using app_test::TempFolder;

struct CountingObserver : PhotoObserver {
  void ProgressStart(int, int, int) override {}
  void ProgressAdvance() override { ++advances; }
  void ProgressReset() override {}
  void Warning(const std::string& text) override { warnings.push_back(text); }
  bool ReusePreviousThresholds() override { return false; }
  int advances = 0;
  std::vector<std::string> warnings;
};

// A bright sky with dark blotches of canopy and noise, so that the thresholds fall in between
// and every ring has sky, canopy and mixed pixels.
std::vector<std::uint8_t> CanopyPhoto(int width, int height) {
  std::vector<std::uint8_t> rgb;
  std::uint32_t seed = 5;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const bool leaf = ((x / 7) * 31 + (y / 5) * 17) % 11 < 4;
      const int base = leaf ? 40 : 210;
      const int v = std::clamp(base + static_cast<int>(seed >> 26) - 32 + (x + y) % 23, 0, 255);
      rgb.insert(rgb.end(), {static_cast<std::uint8_t>(v / 2), static_cast<std::uint8_t>(v * 3 / 4),
                             static_cast<std::uint8_t>(v)});
    }
  return rgb;
}

void WriteJpeg(const std::string& path, int width, int height, int subsampling) {
  std::vector<std::uint8_t> rgb = CanopyPhoto(width, height);
  tjhandle handle = tjInitCompress();
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  ASSERT_EQ(tjCompress2(handle, rgb.data(), width, width * 3, height, TJPF_RGB, &buffer, &size, subsampling, 90, 0), 0);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(buffer), static_cast<std::streamsize>(size));
  tjFree(buffer);
  tjDestroy(handle);
}

// Every file in the folder but the photo and the settings, by its path in the folder.
std::map<std::string, std::string> WrittenFiles(const std::string& folder, const std::string& photo) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = std::filesystem::relative(entry.path(), folder).string();
    if (relative == photo || relative.rfind("config", 0) == 0) continue;
    files[relative] = platform::ReadWholeFile(entry.path().string()).value_or("?");
  }
  return files;
}

struct Case {
  const char* name;
  int width, height, subsampling;
  HemisphereGeometry pass;  // the geometry the pass and the transects use
  HemisphereGeometry guess;  // the centre and pixels180 the pick's placeDisc gives
  const LensCurve* lens;
  double gammaBack;
  bool regionHeld;  // the disc-only session holds a region after the pass
};

struct Outputs {
  std::map<std::string, std::string> files;
  int advances = 0;
  bool whole = true;
};

Outputs PickPassAndWrite(const Case& c, const std::string& folder, bool discOnly) {
  CountingObserver observer;
  const platform::FixedClock clock = platform::FixedClock::At(2024, 5, 6, 7, 8, 9);
  CPhotoSession session(clock, observer, /*settingsWritable=*/false);
  session.SetLens(c.lens);
  PickInput input;
  input.path = folder + "/photo.jpg";
  input.fileName = "photo.jpg";
  input.useRed = true;
  input.useBlue = true;
  input.gammaBack = c.gammaBack;
  input.decodeDiscOnly = discOnly;
  input.placeDisc = [&c](HemisphereGeometry& g) {
    g.centreX = c.guess.centreX;
    g.centreY = c.guess.centreY;
    g.pixels180 = c.guess.pixels180;
  };
  const PickResult pick = session.Pick(input);
  EXPECT_TRUE(pick.loaded);
  PassInput pass;
  pass.geometry = c.pass;
  pass.ringCount = 8;
  pass.ringList = "1-7";
  pass.resultsPath = pick.resultsPath;
  EXPECT_TRUE(session.AnalysisPass(pass).resultsWritten);
  SeriesSettings series;
  series.geometry = c.pass;
  series.ringCount = 8;
  series.fromAngle = 5.0f;
  series.toAngle = 90.0f;
  series.stepDeg = 17.0;
  EXPECT_GT(session.WriteTransects(series).transectFiles, 0);
  EXPECT_TRUE(WriteClassifiedPhoto(session, folder + "/classified.png"));
  Outputs run;
  run.files = WrittenFiles(folder, "photo.jpg");
  run.advances = observer.advances;
  run.whole = session.ImageWhole();
  EXPECT_TRUE(observer.warnings.empty()) << c.name;
  for (const auto& [path, text] : run.files) std::filesystem::remove(folder + "/" + path);
  return run;
}

TEST(SessionDiscDecode, WritesTheFilesOfTheWholeDecode) {
  // 203 x 151 has no known size: the geometry step assumes a centred disc as wide as the image.
  const Case kCases[] = {
      {"disc inside the frame, 4:2:0", 203, 151, TJSAMP_420, {203, 151, 97, 80, 120}, {203, 151, 97, 80, 120},
       nullptr, 1.0, true},
      {"disc inside the frame, 4:4:4", 203, 151, TJSAMP_444, {203, 151, 110, 70, 100}, {203, 151, 110, 70, 100},
       nullptr, 1.0, true},
      // The correction stretches between the whole image's darkest and brightest levels.
      {"gamma back-correction decodes the whole photo", 203, 151, TJSAMP_444, {203, 151, 110, 70, 100},
       {203, 151, 110, 70, 100}, nullptr, 2.2, false},
      {"disc crossing every edge, 4:2:2", 203, 151, TJSAMP_422, {203, 151, 101, 75, 260}, {203, 151, 101, 75, 260},
       nullptr, 1.0, false},
      {"disc crossing the top and bottom only", 203, 151, TJSAMP_420, {203, 151, 101, 75, 180},
       {203, 151, 101, 75, 180}, nullptr, 1.0, true},
      {"disc off centre, cut by the left and top edges", 203, 151, TJSAMP_420, {203, 151, 20, 15, 110},
       {203, 151, 20, 15, 110}, nullptr, 1.0, true},
      {"another lens", 203, 151, TJSAMP_420, {203, 151, 97, 80, 120}, {203, 151, 97, 80, 120},
       &lens_test::kSpreadZenith, 1.0, true},
      {"the pick's guess too small: the pass decodes again", 203, 151, TJSAMP_420, {203, 151, 97, 80, 120},
       {203, 151, 97, 80, 40}, nullptr, 1.0, true},
      {"the pick's guess elsewhere", 203, 151, TJSAMP_444, {203, 151, 60, 60, 90}, {203, 151, 150, 100, 90},
       nullptr, 1.0, true},
      {"the pass on another size reads the whole decode", 203, 151, TJSAMP_420, {220, 140, 100, 70, 120},
       {203, 151, 97, 80, 120}, nullptr, 2.2, false},
      {"grey photo", 203, 151, TJSAMP_GRAY, {203, 151, 97, 80, 120}, {203, 151, 97, 80, 120}, nullptr, 1.0, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteJpeg(folder.Path("photo.jpg"), c.width, c.height, c.subsampling);
    const Outputs whole = PickPassAndWrite(c, folder.Path(""), /*discOnly=*/false);
    const Outputs disc = PickPassAndWrite(c, folder.Path(""), /*discOnly=*/true);
    EXPECT_TRUE(whole.whole);
    EXPECT_EQ(disc.whole, !c.regionHeld);
    EXPECT_EQ(disc.advances, whole.advances);
    ASSERT_EQ(disc.files.size(), whole.files.size());
    ASSERT_GE(whole.files.size(), 4u);  // results, classified picture, transects
    for (const auto& [path, text] : whole.files) {
      const auto found = disc.files.find(path);
      ASSERT_NE(found, disc.files.end()) << path;
      EXPECT_TRUE(found->second == text) << path << " differs";
    }
  }
}

// A batch of two photos and one cut short, serial and with jobs, each image's classified picture
// written after its pass: the disc-only batch writes the whole-decode batch's files, and skips the
// cut photo as it does.
TEST(SessionDiscDecode, TheBatchWritesTheFilesOfTheWholeDecode) {
  TempFolder folder;
  WriteJpeg(folder.Path("a.jpg"), 203, 151, TJSAMP_420);
  WriteJpeg(folder.Path("b.jpg"), 203, 151, TJSAMP_444);
  WriteJpeg(folder.Path("whole.jpg"), 203, 151, TJSAMP_420);
  const std::string whole = platform::ReadWholeFile(folder.Path("whole.jpg")).value_or("");
  std::filesystem::remove(folder.Path("whole.jpg"));
  std::ofstream(folder.Path("c.jpg"), std::ios::binary).write(whole.data(), static_cast<std::streamsize>(whole.size() * 9 / 10));
  const auto run = [&](bool discOnly, int jobs) {
    CountingObserver observer;
    const platform::FixedClock clock = platform::FixedClock::At(2024, 5, 6, 7, 8, 9);
    CPhotoSession session(clock, observer, /*settingsWritable=*/false);
    for (int ring = 0; ring < kMaxRings; ++ring) session.SetRingThresholds(ring, 90, 170);
    session.BeginBatch();
    session.SetBatchFile(folder.Path("run.txt"), "*.jpg");
    session.OpenBatchHistogram();
    BatchInput input;
    input.settings.centreX = 90;
    input.settings.centreY = 70;
    input.settings.pixels180 = 110;
    input.settings.stepDeg = 10.0;
    input.files = {"a.jpg", "b.jpg", "c.jpg"};
    input.jobs = jobs;
    input.decodeDiscOnly = discOnly;
    std::atomic<int> regions{0};
    input.afterImage = [&regions](const CPhotoSession& s, const std::string& name) {
      EXPECT_TRUE(WriteClassifiedPhoto(s, "classified-" + name + ".png")) << name;
      regions += s.ImageWhole() ? 0 : 1;
      return std::string();
    };
    const BatchResult result = session.RunBatch(input);
    EXPECT_EQ(regions.load(), discOnly ? 2 : 0);
    session.FinishBatch();
    EXPECT_EQ(result.images.size(), 3u);
    EXPECT_EQ(observer.warnings, (std::vector<std::string>{"Problem with image"}));
    std::map<std::string, std::string> files;
    for (const auto& [path, text] : WrittenFiles(folder.Path(""), "")) {
      if (path.size() > 4 && path.substr(path.size() - 4) == ".jpg") continue;
      files[path] = text;
      std::filesystem::remove(folder.Path(path));
    }
    return files;
  };
  for (const int jobs : {1, 3}) {
    SCOPED_TRACE("jobs " + std::to_string(jobs));
    const std::map<std::string, std::string> expected = run(false, jobs);
    const std::map<std::string, std::string> actual = run(true, jobs);
    ASSERT_GE(expected.size(), 10u);  // results, pictures, transects, the batch histogram
    EXPECT_EQ(actual.size(), expected.size());
    for (const auto& [path, text] : expected) {
      const auto found = actual.find(path);
      ASSERT_NE(found, actual.end()) << path;
      EXPECT_TRUE(found->second == text) << path << " differs";
    }
  }
}

}  // namespace
}  // namespace zenora
