// Many instances of a command side by side, as a campaign over a folder of photos runs them
// (GNU parallel, a job array): each writes only its own outputs, reads the settings file without
// writing it, and gives exactly what a run alone gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/support/mask_stamps.h"

namespace {

namespace fs = std::filesystem;

constexpr int kInstances = 6;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? text.str() : "<missing " + path.string() + ">";
}

// Every file under a folder, by its path relative to the folder, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
  return files;
}

// Each occurrence of `from` in `text` replaced by `to`.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

using test_support::MaskStamps;

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Single quotes for the shell.
std::string Quote(const fs::path& path) {
  std::string out = "'";
  for (const char c : path.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The command each instance runs on its copy of the photo, and the files it leaves beside it.
struct CampaignCommand {
  const char* name;
  std::size_t photoFolderFiles;  // the photo, its results file and, for transects, the series
};

class Campaign : public ::testing::TestWithParam<CampaignCommand> {
 protected:
  void SetUp() override {
    if (!fs::exists(zenora_)) GTEST_SKIP() << "build the target zenora to run this test";
    base_ = fs::temp_directory_path() / ("cli_campaign_" + std::to_string(::getpid()));
    fs::remove_all(base_);
    fs::create_directories(config_ / "zenora");
    fs::create_directories(base_ / "logs");
    // A settings file is there to be read, with a geometry no command here asks for.
    std::ofstream(settings_, std::ios::binary) << "2048\n1536\n1450\n1020\n790\n1.25\n";
    settingsBefore_ = ReadFile(settings_);
    settingsTime_ = fs::last_write_time(settings_);
  }
  void TearDown() override {
    if (!base_.empty()) fs::remove_all(base_);
  }

  // A copy of the example photo in its own folder, and an empty folder to start the command in.
  void Prepare(const std::string& name) {
    fs::create_directories(base_ / name / "photo");
    fs::create_directories(base_ / name / "cwd");
    fs::copy_file(fs::path(CANOPY_SOURCE_DIR) / "examples/hemiphoto.jpg", base_ / name / "photo/hemiphoto.jpg");
  }

  // The shell line that runs `zenora process` on the copy `name`, its outputs kept under logs/.
  std::string Command(const std::string& name) const {
    const fs::path log = base_ / "logs" / name;
    return "(cd " + Quote(base_ / name / "cwd") + " && XDG_CONFIG_HOME=" + Quote(config_) + " HOME=" +
           Quote(base_) + " " + Quote(zenora_) + " " + GetParam().name + " " +
           Quote(base_ / name / "photo/hemiphoto.jpg") + " >" +
           Quote(log.string() + ".out") + " 2>" + Quote(log.string() + ".err") + "; echo $? >" +
           Quote(log.string() + ".rc") + ")";
  }

  // What a run left: its output streams and exit status, and the files beside its photo (its own
  // folder's path, which transects prints, reads as PHOTO).
  struct Outcome {
    std::string out, err, rc;
    std::map<std::string, std::string> photoFolder;
    std::set<std::string> startFolder;
  };
  // The transect files stamp their markers with the clock, which moves between runs: a stamp
  // reads as STAMP.
  Outcome Collect(const std::string& name) const {
    const fs::path log = base_ / "logs" / name;
    const std::string folder = (base_ / name / "photo").string();
    Outcome o{ReplaceAll(ReadFile(log.string() + ".out"), folder, "PHOTO"), ReadFile(log.string() + ".err"),
              ReadFile(log.string() + ".rc"), Tree(folder), Names(base_ / name / "cwd")};
    for (auto& [path, bytes] : o.photoFolder) bytes = MaskStamps(ReplaceAll(bytes, folder, "PHOTO"));
    return o;
  }

  const fs::path zenora_ = fs::path(CANOPY_BINARY_DIR) / "zenora/zenora";
  fs::path base_;
  fs::path config_ = fs::temp_directory_path() / ("cli_campaign_" + std::to_string(::getpid())) / "config";
  fs::path settings_ = config_ / "zenora/Zenora.ini";
  std::string settingsBefore_;
  fs::file_time_type settingsTime_;
};

TEST_P(Campaign, InstancesSideBySideGiveTheSerialOutputsAndLeaveTheSettingsFileAlone) {
  Prepare("serial");
  ASSERT_EQ(std::system(Command("serial").c_str()), 0);
  const Outcome serial = Collect("serial");
  ASSERT_EQ(serial.rc, "0\n") << serial.err;
  ASSERT_NE(serial.out.find("PAIe (Miller"), std::string::npos) << serial.out;
  ASSERT_EQ(serial.photoFolder.size(), GetParam().photoFolderFiles);
  ASSERT_EQ(serial.photoFolder.count("hemiphoto.txt"), 1u);

  // All instances start at once from one shell and are waited for together.
  std::string script;
  for (int i = 0; i < kInstances; ++i) {
    Prepare("run" + std::to_string(i));
    script += Command("run" + std::to_string(i)) + " & ";
  }
  script += "wait";
  ASSERT_EQ(std::system(script.c_str()), 0);

  for (int i = 0; i < kInstances; ++i) {
    SCOPED_TRACE("instance " + std::to_string(i));
    const Outcome run = Collect("run" + std::to_string(i));
    EXPECT_EQ(run.rc, serial.rc);
    EXPECT_EQ(run.out, serial.out);
    EXPECT_EQ(run.err, serial.err);
    // Only its own outputs beside its photo, byte for byte; nothing in the folder it was started in.
    EXPECT_EQ(run.photoFolder.size(), serial.photoFolder.size());
    for (const auto& [path, bytes] : serial.photoFolder) {
      const auto found = run.photoFolder.find(path);
      EXPECT_TRUE(found != run.photoFolder.end() && found->second == bytes) << path << " differs or is missing";
    }
    EXPECT_TRUE(run.startFolder.empty());
  }
  EXPECT_EQ(ReadFile(settings_), settingsBefore_);
  EXPECT_EQ(fs::last_write_time(settings_), settingsTime_);
  EXPECT_EQ(Names(config_ / "zenora"), std::set<std::string>{"Zenora.ini"});
}

// process: the photo and its results file. transects: also the 71 transect files of T10 .. T80
// and the exchange file.
INSTANTIATE_TEST_SUITE_P(Commands, Campaign,
                         ::testing::Values(CampaignCommand{"process", 2}, CampaignCommand{"transects", 2 + 71 + 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
