// The Batch button of the main dialog on a scripted Ui: the settings confirmed in the Batch
// Settings dialog, then every image of the type analysed into its results file, the zenith folders
// and the batch histogram file, and the summary shown and listed.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

#include "platform/core/cformat.h"
#include "platform/core/filesystem.h"
#include "platform/core/folder_lock.h"
#include "platform/core/text_file.h"
#include "tests/zenora/app_test_support.h"
#include "tests/zenora/transects_test_support.h"
#include "generators/hemiphoto_write.h"
#include "zenora/app/batch_settings_dlg.h"
#include "zenora/session/batch_run.h"

namespace zenora {
namespace {

namespace fs = std::filesystem;
namespace b = batch_ids;
using app_test::Session;
using app_test::TempFolder;

constexpr int kWidth = 200, kHeight = 150;

void WritePhoto(const std::string& path, int stripe) {
  const auto rgb = app_test::MakeRgb(kWidth, kHeight, [=](int x, int y) {
    const int dx = x - 100, dy = y - 75;
    if (dx * dx + dy * dy > 70 * 70) return 5;
    return (x / stripe) % 2 ? 30 : 220;
  });
  ASSERT_TRUE(hemiphoto::WriteJpeg(path, rgb.data(), kWidth, kHeight, hemiphoto::JpegOptions{}));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The dialog's answer: type jpg, the disc of the photos, thresholds 90..170, zenith 10..80 step 10.
std::function<void(platform::Ui&, platform::DialogObject&)> Settings(const std::string& batchFile,
                                                                     int typeItem = 1, bool cancel = false,
                                                                     std::string gamma = "1.24") {
  return [=](platform::Ui& ui, platform::DialogObject&) {
    auto& h = static_cast<platform::HeadlessUi&>(ui);
    h.SelectItem(b::kFileType, typeItem);
    h.SetText(b::kFilePath, batchFile);
    h.SetText(b::kPixels180, "140");
    h.SetText(b::kCentreX, "100");
    h.SetText(b::kCentreY, "75");
    h.SetText(b::kMinThreshold, "90");
    h.SetText(b::kMaxThreshold, "170");
    h.SetText(b::kFromAngle, "10");
    h.SetText(b::kToAngle, "80");
    h.SetText(b::kStep, "10");
    h.SetText(b::kMarkerInterval, "45");
    h.SetText(b::kGamma, gamma);
    if (cancel) h.Click(platform::kIdCancel);
  };
}

const std::regex kSummary(R"(LAI\(LX\): ( *[0-9]+\.[0-9]{3}| {3}n/a)  ( *[0-9]+\.[0-9]{3}| {3}n/a) \( ?[0-9]+ of  2\))");

class BatchRun : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePhoto(folder.Path("a.jpg"), 4);
    WritePhoto(folder.Path("b.jpg"), 6);
  }
  void ClickBatch(std::function<void(platform::Ui&, platform::DialogObject&)> answer) {
    s.script->modalActions.push_back(std::move(answer));
    s.ui.Click(ids::kBatch);
  }
  TempFolder folder;
  Session s;
};

TEST_F(BatchRun, TwoImagesGiveResultsTransectsAndOneHistogramFile) {
  ClickBatch(Settings(folder.Path("run.txt")));

  EXPECT_TRUE(platform::FileExists(folder.Path("a.txt")));
  EXPECT_TRUE(platform::FileExists(folder.Path("b.txt")));
  for (int z = 10; z <= 80; z += 10) {
    const fs::path t = fs::path(folder.Path("T" + std::to_string(z)));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(t)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a_" + std::to_string(z) + ".omb", "b_" + std::to_string(z) + ".omb"}))
        << t;
  }
  EXPECT_FALSE(fs::exists(folder.Path("T90")));

  const std::vector<std::string> histogram = Lines(platform::ReadWholeFile(folder.Path("BatchHisto58_5.txt")).value());
  ASSERT_EQ(histogram.size(), 19u);
  EXPECT_EQ(histogram[0], "Histogram Output from Batch file. Zenora Version 4.5\t(2024-05-06 07:08:09)");
  long long counted = 0;
  for (std::size_t i = 1; i < histogram.size(); ++i) {
    const std::string& line = histogram[i];
    ASSERT_EQ(std::count(line.begin(), line.end(), '\t'), 256) << i;
    ASSERT_EQ(line.back(), '\t');
    std::istringstream fields(line);
    for (long long v; fields >> v;) counted += v;
  }
  EXPECT_GT(counted, 0);  // ring 7 of both photos lies on the disc

  // The batch file as confirmed, the settings as shown, the thresholds of all ten rings.
  EXPECT_EQ(Lines(platform::ReadWholeFile(folder.Path("run.txt")).value())[0], "jpg");
  EXPECT_EQ(s.ui.GetText(ids::kFromAngle), "  10");
  EXPECT_EQ(s.ui.GetText(ids::kStep), " 10");
  // The run works with the gamma to one decimal, as shown.
  EXPECT_EQ(s.ui.GetText(ids::kGamma), "1.2");
  EXPECT_EQ(s.d().fields().gamma, 1.2);
  EXPECT_EQ(s.ui.GetText(ids::kImageWidth), "200");
  EXPECT_EQ(s.d().session().MinThresholds(), (Thresholds{90, 90, 90, 90, 90, 90, 90, 90, 90, 90}));
  EXPECT_EQ(s.d().session().MaxThresholds(), (Thresholds{170, 170, 170, 170, 170, 170, 170, 170, 170, 170}));
  EXPECT_EQ(s.d().session().BatchFileType(), "*.jpg");
  EXPECT_EQ(s.d().session().BatchFilePath(), folder.Path("run.txt"));
  EXPECT_FALSE(s.d().session().BatchRunning());

  // The summary: a message box, and line 1 of the results list below the last image's summary.
  const std::string summary = s.messages().back();
  EXPECT_TRUE(std::regex_match(summary, kSummary)) << summary;
  EXPECT_EQ(summary.substr(summary.size() - 7), " of  2)");
  ASSERT_EQ(s.ui.ListCount(ids::kResultsList), 12);
  EXPECT_EQ(s.ui.ListItem(ids::kResultsList, 1), summary);
  EXPECT_EQ(s.ui.ListItem(ids::kResultsList, 2).rfind("1) Gap(4.5)= ", 0), 0u);
}

TEST_F(BatchRun, TheCorrectedMeanIsTakenOverTheImagesThatGaveOne) {
  // Two lossless photos of the batch disc (centre 100, 75; 140 pixels for 180 degrees), whose ring
  // 7 (42 < r <= 49) is, in the first, mixed grey 130 between the thresholds 90 and 170 (a gap
  // fraction of 1/2 with gamma 1 in every sector) and, in the second, canopy with a saturated red
  // byte (no sector qualifies for the corrected LX, which the image therefore lacks).
  const auto photo = [](int ring7Blue, std::uint8_t red) {
    return app_test::MakeRgb(kWidth, kHeight, [=](int x, int y) {
      const int d2 = (x - 100) * (x - 100) + (y - 75) * (y - 75);
      if (d2 > 70 * 70) return 5;
      return d2 > 42 * 42 && d2 <= 49 * 49 ? ring7Blue : 220;
    }, red);
  };
  ASSERT_TRUE(app_test::WriteBmp(folder.Path("half.bmp"), photo(130, 10), kWidth, kHeight));
  ASSERT_TRUE(app_test::WriteBmp(folder.Path("saturated.bmp"), photo(5, 255), kWidth, kHeight));
  ClickBatch(Settings(folder.Path("run.txt"), /*typeItem=*/0, /*cancel=*/false, "1.0"));

  // Ring 7's LX terms are 2 cos(58.5 deg) ln(n_s / g_s) per sector, divided by the 72 sectors:
  // 2 c ln 2 for the mixed ring, 2 c ln(2 n_s) for the saturated canopy (no gap counts half a
  // pixel), n_s the sector's pixels (the same disc in both photos).
  const double c = std::cos(58.5 * 0.017453292222222222);
  const auto& sectorPixels = s.d().session().Tables().sectorPixelCount[6];
  double saturated = 0;
  int sectorsWithPixels = 0;
  for (const double n : sectorPixels) {
    if (n > 0) saturated += 2 * c * std::log(2 * n);
    sectorsWithPixels += n > 0;
  }
  saturated /= 72;
  const double half = 2 * c * std::log(2.0);
  ASSERT_EQ(sectorsWithPixels, 72);
  // LX over both images; LXc over the one image that gave it, not over both.
  const std::string summary = platform::Format("LAI(LX): %6.3f  %6.3f ( 1 of  2)", (half + saturated) / 2, half);
  EXPECT_EQ(s.messages().back(), summary);
  EXPECT_EQ(s.ui.ListItem(ids::kResultsList, 1), summary);
}

TEST_F(BatchRun, ProcessAfterTheRunKeepsTheBatchThresholdsUntilForceIsCleared) {
  ClickBatch(Settings(folder.Path("run.txt")));
  ASSERT_TRUE(s.d().fields().forceThresholds);
  ASSERT_TRUE(s.ui.GetCheck(ids::kForceThresholds));
  s.Pick(folder.Path("b.jpg"));  // b.txt exists: the question is answered No
  s.ui.Click(ids::kProcess);
  EXPECT_EQ(s.d().session().MinThresholds()[3], 90);
  EXPECT_EQ(s.d().session().MaxThresholds()[3], 170);

  s.ui.Click(ids::kForceThresholds);  // cleared: the next pass searches
  s.ui.Click(ids::kProcess);
  EXPECT_NE(s.d().session().MaxThresholds(), (Thresholds{170, 170, 170, 170, 170, 170, 170, 170, 170, 170}));
}

TEST_F(BatchRun, AFolderHeldByAnotherRunIsRefusedAndNothingIsWritten) {
  platform::CFolderLock other;
  ASSERT_TRUE(other.Acquire(platform::CurrentDirectory()));
  ClickBatch(Settings(folder.Path("run.txt")));
  EXPECT_EQ(s.messages().back().rfind("Cannot run in ", 0), 0u) << s.messages().back();
  EXPECT_FALSE(platform::FileExists(folder.Path("a.txt")));
  EXPECT_FALSE(platform::FileExists(folder.Path("BatchHisto58_5.txt")));
  other.Release();
  ClickBatch(Settings(folder.Path("run.txt")));
  EXPECT_TRUE(platform::FileExists(folder.Path("a.txt")));
}

TEST_F(BatchRun, TheGammaComesBackAsTypedToTheOneDecimalTheRunUses) {
  struct Case {
    const char* typed;
    const char* shown;
    double gamma;
  };
  for (const Case& c : std::vector<Case>{{"1", "1", 1.0}, {"1.0", "1", 1.0}, {"2", "2", 2.0}, {"1.5", "1.5", 1.5},
                                         {"1.24", "1.2", 1.2}, {"1.96", "2", 2.0}}) {
    ClickBatch(Settings(folder.Path("run.txt"), 1, false, c.typed));
    EXPECT_EQ(s.ui.GetText(ids::kGamma), c.shown) << c.typed;
    EXPECT_EQ(s.d().fields().gamma, c.gamma) << c.typed;
  }
}

TEST_F(BatchRun, TheRunTakesTheFolderOfTheDialogAndTheBatchFileRecordsIt) {
  // The photos in a folder of their own; the working folder (the last file dialog's) elsewhere.
  const std::string photos = folder.Path("photos");
  fs::create_directory(photos);
  fs::rename(folder.Path("a.jpg"), photos + "/a.jpg");
  fs::rename(folder.Path("b.jpg"), photos + "/b.jpg");
  const std::string working = platform::CurrentDirectory();
  std::string shownFolder;
  ClickBatch([&](platform::Ui& ui, platform::DialogObject& dialog) {
    shownFolder = ui.GetText(b::kFolder);
    Settings(folder.Path("run.txt"))(ui, dialog);
    ui.SetText(b::kFolder, photos);
  });
  EXPECT_EQ(shownFolder, working) << "the dialog opens on the working folder";
  EXPECT_TRUE(platform::FileExists(photos + "/a.txt"));
  EXPECT_TRUE(platform::FileExists(photos + "/T10/b_10.omb"));
  EXPECT_FALSE(platform::FileExists(folder.Path("a.txt")));
  EXPECT_TRUE(std::regex_match(s.messages().back(), kSummary)) << s.messages().back();
  const std::vector<std::string> lines = Lines(platform::ReadWholeFile(folder.Path("run.txt")).value());
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[7], "===========================");
  EXPECT_EQ(lines[8], "Folder\t" + photos);
  // A folder that is not there keeps the dialog open with its message; the script then gives up.
  s.messages().clear();
  ClickBatch([&](platform::Ui& ui, platform::DialogObject& dialog) {
    Settings(folder.Path("run2.txt"))(ui, dialog);
    ui.SetText(b::kFolder, folder.Path("nowhere"));
  });
  EXPECT_NE(std::find(s.messages().begin(), s.messages().end(),
                      "The folder " + folder.Path("nowhere") + " does not exist: choose the folder of the images"),
            s.messages().end());
  EXPECT_FALSE(platform::FileExists(folder.Path("run2.txt")));
}

TEST_F(BatchRun, CancelStillShowsTheSummaryOfNothing) {
  ClickBatch(Settings(folder.Path("run.txt"), 1, /*cancel=*/true));
  const std::string summary = "LAI(LX):    n/a     n/a ( 0 of  0)";
  EXPECT_EQ(s.messages().back(), summary);
  EXPECT_EQ(s.ui.ListItem(ids::kResultsList, 1), summary);
  EXPECT_FALSE(platform::FileExists(folder.Path("run.txt")));
  EXPECT_FALSE(platform::FileExists(folder.Path("a.txt")));
  EXPECT_FALSE(platform::FileExists(folder.Path("BatchHisto58_5.txt")));
  EXPECT_FALSE(s.d().fields().forceThresholds);
}

TEST_F(BatchRun, AnImageTheDecoderRefusesIsSkippedWithOneMessage) {
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("a2.jpg"), {0xff, 0xd8, 0xff, 0x00, 0x10}));
  ClickBatch(Settings(folder.Path("run.txt")));
  EXPECT_EQ(std::count(s.messages().begin(), s.messages().end(), "Problem with image"), 1);
  EXPECT_FALSE(platform::FileExists(folder.Path("a2.txt")));
  EXPECT_FALSE(platform::FileExists(folder.Path("T10/a2_10.omb")));
  EXPECT_TRUE(platform::FileExists(folder.Path("b.txt")));  // the run went on
  EXPECT_EQ(Lines(platform::ReadWholeFile(folder.Path("BatchHisto58_5.txt")).value()).size(), 19u);
  EXPECT_TRUE(std::regex_match(s.messages().back(), kSummary)) << s.messages().back();  // analysed images only
}

TEST_F(BatchRun, RunsThatCannotStartSayWhyAndStillSummarise) {
  struct Case {
    const char* what;
    std::string batchFile;
    int typeItem;
    std::string message;
    bool imagesAnalysed;
  };
  fs::create_directory(folder.Path("BatchHisto58_5.txt"));  // a folder in the histogram file's place
  const std::vector<Case> cases = {
      {"no such folder for the batch file", folder.Path("missing/run.txt"), 1,
       "Cannot Save batch File " + folder.Path("missing/run.txt"), false},
      {"no image of the type", folder.Path("run.txt"), 2, "No *.tga Images in directory!", false},
      {"histogram file cannot be created", folder.Path("run.txt"), 1,
       "Cannot Save Histogram information in BatchHisto58_5.txt", true},
  };
  for (const Case& c : cases) {
    fs::remove(folder.Path("a.txt"));
    s.messages().clear();
    ClickBatch(Settings(c.batchFile, c.typeItem));
    ASSERT_GE(s.messages().size(), 2u) << c.what;
    EXPECT_NE(std::find(s.messages().begin(), s.messages().end(), c.message), s.messages().end()) << c.what;
    EXPECT_EQ(platform::FileExists(folder.Path("a.txt")), c.imagesAnalysed) << c.what;
    EXPECT_EQ(s.messages().back().rfind("LAI(LX): ", 0), 0u) << c.what;
    EXPECT_EQ(s.messages().back() == "LAI(LX):    n/a     n/a ( 0 of  0)", !c.imagesAnalysed) << c.what;
  }
}

}  // namespace
}  // namespace zenora

namespace zenora {
namespace {

// Each line of the batch histogram is one 40-degree bin: every grey level's count as printf's
// "%5d\t" prints it, a count wider than five columns whole.
TEST(BatchHistogramFile, EachCountIsPrintedAsPrintfPrintsIt) {
  transects_test::ScopedWorkingDirectory folder;
  CBatchRun run;
  ASSERT_TRUE(run.OpenHistogram("v", platform::FixedClock::At(2024, 5, 6, 7, 8, 9).Now()));
  const std::int32_t counts[] = {0, 7, -3, 42, 1234, 12345, 99999, 100000, -12345, INT_MAX, INT_MIN};
  AzimuthHistogram histogram{};
  std::string expected = "Histogram Output from Batch file. v\t(2024-05-06 07:08:09)\n";
  for (int b = 0; b < kAzimuthBins; ++b) {
    for (int g = 0; g < kGreyLevelCount; ++g) {
      const std::int32_t n = counts[static_cast<std::size_t>(g + b) % std::size(counts)];
      histogram[static_cast<std::size_t>(g)][static_cast<std::size_t>(b)] = n;
      expected += platform::Format("%5d\t", n);
    }
    expected += "\n";
  }
  run.AppendHistogram(histogram);
  ASSERT_TRUE(run.HistogramFile().Commit());
  EXPECT_EQ(platform::ReadWholeFile(kBatchHistogramName).value_or(""), expected);
}

}  // namespace
}  // namespace zenora
