// `zenora batch`: the Batch Settings confirmed from the options or a batch file, one progress line
// per image, the summary on standard output, the same files with any number of jobs; and the
// classified photograph of `--classified`.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/text_file.h"
#include "tests/zenora/app_test_support.h"
#include "generators/hemiphoto_write.h"
#include "zenora/app/command_line.h"
#include "zenora/batch/batch_file.h"

namespace zenora {
namespace {

namespace fs = std::filesystem;
using app_test::TempFolder;

using app_test::CommandOutput;
using app_test::Zenora;

void WritePhoto(const std::string& path, int stripe) {
  const auto rgb = app_test::MakeRgb(160, 120, [=](int x, int y) {
    const int dx = x - 80, dy = y - 60;
    if (dx * dx + dy * dy > 55 * 55) return 5;
    return ((x + y) / stripe) % 2 ? 25 : 225;
  });
  ASSERT_TRUE(hemiphoto::WriteJpeg(path, rgb.data(), 160, 120, hemiphoto::JpegOptions{}));
}

// Every file below `root` by its relative path, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), root).string()] = platform::ReadWholeFile(entry.path().string()).value();
  return files;
}

const std::vector<std::string> kSettings = {"--type",  "jpg", "--pixels180", "110", "--centre", "80,60",
                                            "--thresholds", "80,180", "--from", "10", "--to", "70",
                                            "--step", "20"};

std::vector<std::string> BatchArgs(const std::string& folder, std::vector<std::string> more) {
  std::vector<std::string> args = {"batch", folder};
  args.insert(args.end(), kSettings.begin(), kSettings.end());
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

class BatchCommand : public ::testing::Test {
 protected:
  // A campaign folder: six photos and one file the decoder refuses, in the middle of the listing.
  void MakeCampaign(const std::string& name) {
    fs::create_directory(folder.Path(name));
    for (int i = 0; i < 6; ++i) WritePhoto(folder.Path(name + "/p" + std::to_string(i) + ".jpg"), 3 + i);
    ASSERT_TRUE(app_test::WriteBytes(folder.Path(name + "/p3b.jpg"), {1, 2, 3}));
  }
  TempFolder folder;
};

TEST_F(BatchCommand, JobsWriteTheSameTreeAsTheSerialRun) {
  MakeCampaign("serial");
  MakeCampaign("parallel");
  const CommandOutput serial = Zenora(BatchArgs(folder.Path("serial"), {"--jobs", "1"}));
  const CommandOutput parallel = Zenora(BatchArgs(folder.Path("parallel"), {"--jobs", "4"}));
  EXPECT_EQ(serial.code, 1) << serial.err;  // one image was not analysed
  EXPECT_EQ(serial.out, parallel.out);
  EXPECT_EQ(serial.err, parallel.err);  // progress and messages in listing order
  const auto serialTree = Tree(folder.Path("serial"));
  EXPECT_EQ(serialTree, Tree(folder.Path("parallel")));
  // What the tree holds: six results files, four zenith folders of six transects each, the
  // exchange file, the batch file and the histogram of the six analysed photos.
  EXPECT_EQ(serialTree.size(), 7u /*photos*/ + 6u + 24u + 3u);
  EXPECT_EQ(serialTree.count("T70/p5_70.omb"), 1u);
  EXPECT_EQ(serialTree.count("p3b.txt"), 0u);
  EXPECT_EQ(std::count(serialTree.at("BatchHisto58_5.txt").begin(), serialTree.at("BatchHisto58_5.txt").end(), '\n'),
            1 + 6 * 9);
  EXPECT_EQ(serialTree.at("BatchDefault.txt").substr(0, 4), "jpg\n");

  std::istringstream lines(serial.err);
  std::vector<std::string> progress;
  for (std::string line; std::getline(lines, line);) progress.push_back(line);
  ASSERT_EQ(progress.size(), 9u) << serial.err;
  EXPECT_EQ(progress[0], "image p0.jpg: analysed, 4 transect files (1/7)");
  EXPECT_EQ(progress[4], "Problem with image");
  EXPECT_EQ(progress[5], "image p3b.jpg: skipped, it could not be decoded (5/7)");
  EXPECT_EQ(progress[8], "zenora: 1 of 7 images were not analysed");
  EXPECT_EQ(serial.out.rfind("LAI(LX): ", 0), 0u);
  EXPECT_NE(serial.out.find(" of  6)\n"), std::string::npos) << serial.out;
}

// The transects of a batch read every photo through the circles found once for its geometry; the
// photos' sizes differ (the disc past the bottom or the right edge of some, more sizes than the run
// keeps plans for), and every photo's files are those it gets in a batch of its own.
TEST_F(BatchCommand, PhotosOfManySizesGetTheFilesEachGetsAlone) {
  struct Photo {
    const char* name;
    int width, height;
  };
  const Photo photos[] = {{"a", 160, 120}, {"b", 200, 150}, {"c", 130, 100}, {"d", 160, 120},
                          {"e", 220, 90},  {"f", 110, 130}, {"g", 200, 150}};
  auto write = [](const std::string& path, int width, int height) {
    const auto rgb = app_test::MakeRgb(width, height, [](int x, int y) { return (x * 7 + y * 3) % 200 + 20; });
    ASSERT_TRUE(hemiphoto::WriteJpeg(path, rgb.data(), width, height, hemiphoto::JpegOptions{}));
  };
  for (const char* run : {"serial", "jobs"}) {
    fs::create_directory(folder.Path(run));
    for (const Photo& p : photos) write(folder.Path(std::string(run) + "/" + p.name + ".jpg"), p.width, p.height);
  }
  ASSERT_EQ(Zenora(BatchArgs(folder.Path("serial"), {"--jobs", "1"})).code, 0);
  ASSERT_EQ(Zenora(BatchArgs(folder.Path("jobs"), {"--jobs", "3"})).code, 0);
  const auto serial = Tree(folder.Path("serial"));
  EXPECT_EQ(serial, Tree(folder.Path("jobs")));
  for (const Photo& p : photos) {
    SCOPED_TRACE(p.name);
    const std::string alone = folder.Path(std::string("alone-") + p.name);
    fs::create_directory(alone);
    write(alone + "/" + p.name + ".jpg", p.width, p.height);
    ASSERT_EQ(Zenora(BatchArgs(alone, {})).code, 0);
    int compared = 0;
    for (const auto& [path, bytes] : Tree(alone)) {
      if (path.find(p.name + std::string(".txt")) == std::string::npos && path.find(".omb") == std::string::npos) continue;
      ASSERT_EQ(serial.count(path), 1u) << path;
      EXPECT_TRUE(serial.at(path) == bytes) << path << " differs";
      ++compared;
    }
    EXPECT_EQ(compared, 1 + 4);  // the results file and four transects
  }
}

TEST_F(BatchCommand, ABatchFileGivesTheSettingsAsTheDialogReadsThem) {
  fs::create_directory(folder.Path("c"));
  WritePhoto(folder.Path("c/one.jpg"), 4);
  WritePhoto(folder.Path("c/two.jpg"), 5);
  ASSERT_TRUE(WriteBatchFile(folder.Path("settings.txt"), {"jpg", 110, 80, 60, 80, 180, 20, 40, 10, 45, 1.0f}));
  const CommandOutput r = Zenora({"batch", folder.Path("c"), "--batch-file", folder.Path("settings.txt")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(platform::FileExists(folder.Path("c/T40/two_40.omb")));
  EXPECT_FALSE(fs::exists(folder.Path("c/T50")));
  EXPECT_FALSE(platform::FileExists(folder.Path("c/BatchDefault.txt")));  // the named file was written back
  EXPECT_NE(platform::ReadWholeFile(folder.Path("c/two.txt")).value().find("NPixel180: 110"), std::string::npos);
}

TEST_F(BatchCommand, RefusedSettingsRunNothing) {
  fs::create_directory(folder.Path("d"));
  WritePhoto(folder.Path("d/one.jpg"), 4);
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("short.txt"), {'j', 'p', 'g', '\n'}));
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"batch", folder.Path("d"), "--pixels180", "99"}, 2, "zenora: --pixels180: Please enter an integer between 100 and 5000.\n"},
      {{"batch", folder.Path("d"), "--jobs", "0"}, 2, "--jobs"},
      {{"batch", folder.Path("d"), "--batch-file", folder.Path("short.txt"), "--type", "jpg"}, 2, "excludes"},
      {{"batch", folder.Path("d"), "--batch-file", folder.Path("short.txt")}, 1, "line 2 is missing"},
      {{"batch", folder.Path("d"), "--batch-file", folder.Path("none.txt")}, 1, "Problem Opening Batch File"},
  };
  for (const Case& c : cases) {
    const CommandOutput r = Zenora(c.args);
    EXPECT_EQ(r.code, c.code) << c.args.back() << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_FALSE(platform::FileExists(folder.Path("d/one.txt"))) << c.args.back();
  }
}

TEST_F(BatchCommand, JsonListsEveryImageTheSummaryAndTheFilesWritten) {
  fs::create_directory(folder.Path("j"));
  WritePhoto(folder.Path("j/a.jpg"), 4);
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("j/b.jpg"), {1, 2, 3}));
  const CommandOutput r = Zenora(BatchArgs(folder.Path("j"), {"--json", "--jobs", "2"}));
  EXPECT_EQ(r.code, 1) << r.err;  // b.jpg was not analysed
  const nlohmann::ordered_json o = nlohmann::ordered_json::parse(r.out);
  EXPECT_EQ(o["command"], "batch");
  EXPECT_EQ(o["folder"], folder.Path("j"));
  EXPECT_EQ(o["settings"]["type"], "jpg");
  EXPECT_EQ(o["settings"]["pixels180"], 110);
  ASSERT_EQ(o["images"].size(), 2u);
  const auto& a = o["images"][0];
  EXPECT_EQ(a["name"], "a.jpg");
  EXPECT_EQ(a["results_file"], folder.Path("j/a.txt"));
  EXPECT_EQ(a["transect_files"], 4);
  EXPECT_TRUE(a["lx"].is_number());
  const auto& b = o["images"][1];
  EXPECT_FALSE(b["decoded"].get<bool>());
  EXPECT_TRUE(b["results_file"].is_null());
  EXPECT_TRUE(b["lx"].is_null());
  EXPECT_EQ(o["image_count"], 1);
  EXPECT_EQ(o["lx_mean"], a["lx"]);
  EXPECT_EQ(o["summary"].get<std::string>().rfind("LAI(LX): ", 0), 0u);
  // The messages are the run's own: the progress lines are not among them.
  EXPECT_EQ(o["messages"], nlohmann::ordered_json::array({"Problem with image"}));
  const std::vector<std::string> written = o["files_written"];
  const std::vector<std::string> expected = {folder.Path("j/BatchDefault.txt"), folder.Path("j/a.txt"),
                                             folder.Path("j/T10/a_10.omb"),     folder.Path("j/T30/a_30.omb"),
                                             folder.Path("j/T50/a_50.omb"),     folder.Path("j/T70/a_70.omb"),
                                             folder.Path("j/BatchHisto58_5.txt"), folder.Path("j/OmbralWin.zen")};
  EXPECT_EQ(written, expected);
  for (const std::string& file : written) EXPECT_TRUE(platform::FileExists(file)) << file;
  EXPECT_EQ(o["exit_code"], 1);
}

// The PNG's size as its header states it.
std::pair<int, int> PngSize(const std::string& path) {
  const std::string bytes = platform::ReadWholeFile(path).value_or("");
  if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") return {0, 0};
  auto at = [&](std::size_t i) {
    return (static_cast<unsigned char>(bytes[i]) << 24) | (static_cast<unsigned char>(bytes[i + 1]) << 16) |
           (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
  };
  return {at(16), at(20)};
}

TEST_F(BatchCommand, ClassifiedPhotographsOfProcessTransectsAndBatch) {
  fs::create_directory(folder.Path("e"));
  WritePhoto(folder.Path("e/one.jpg"), 4);
  WritePhoto(folder.Path("e/two.jpg"), 5);
  EXPECT_EQ(Zenora({"process", folder.Path("e/one.jpg"), "--classified", folder.Path("one.png")}).code, 0);
  EXPECT_EQ(PngSize(folder.Path("one.png")), (std::pair<int, int>{160, 120}));
  EXPECT_EQ(Zenora({"transects", folder.Path("e/two.jpg"), "--to", "20", "--classified", folder.Path("two.png")}).code, 0);
  EXPECT_EQ(PngSize(folder.Path("two.png")), (std::pair<int, int>{160, 120}));
  const CommandOutput batch = Zenora(BatchArgs(folder.Path("e"), {"--classified", folder.Path("pictures")}));
  EXPECT_EQ(batch.code, 0) << batch.err;
  EXPECT_EQ(PngSize(folder.Path("pictures/one.png")), (std::pair<int, int>{160, 120}));
  EXPECT_EQ(PngSize(folder.Path("pictures/two.png")), (std::pair<int, int>{160, 120}));
  // Not a path that can be written: the analysis stands, the command says so.
  const CommandOutput refused = Zenora({"process", folder.Path("e/one.jpg"), "--classified", folder.Path("no/x.png")});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("zenora: Cannot write " + folder.Path("no/x.png") + ": no such file or directory"),
            std::string::npos)
      << refused.err;
}

}  // namespace
}  // namespace zenora
