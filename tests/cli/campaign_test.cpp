// Many instances of a command side by side, as a campaign over a folder of photos runs them
// (GNU parallel, a job array): each writes only its own outputs, reads the settings file without
// writing it, and gives exactly what a run alone gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr int kInstances = 8;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? text.str() : "<missing " + path.string() + ">";
}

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

class Campaign : public ::testing::Test {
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
           Quote(base_) + " " + Quote(zenora_) + " process " + Quote(base_ / name / "photo/hemiphoto.jpg") + " >" +
           Quote(log.string() + ".out") + " 2>" + Quote(log.string() + ".err") + "; echo $? >" +
           Quote(log.string() + ".rc") + ")";
  }

  struct Outcome {
    std::string out, err, rc, results;
    std::set<std::string> photoFolder, startFolder;
  };
  Outcome Collect(const std::string& name) const {
    const fs::path log = base_ / "logs" / name;
    return {ReadFile(log.string() + ".out"), ReadFile(log.string() + ".err"), ReadFile(log.string() + ".rc"),
            ReadFile(base_ / name / "photo/hemiphoto.txt"), Names(base_ / name / "photo"),
            Names(base_ / name / "cwd")};
  }

  const fs::path zenora_ = fs::path(CANOPY_BINARY_DIR) / "zenora/zenora";
  fs::path base_;
  fs::path config_ = fs::temp_directory_path() / ("cli_campaign_" + std::to_string(::getpid())) / "config";
  fs::path settings_ = config_ / "zenora/Zenora.ini";
  std::string settingsBefore_;
  fs::file_time_type settingsTime_;
};

TEST_F(Campaign, InstancesSideBySideGiveTheSerialOutputsAndLeaveTheSettingsFileAlone) {
  Prepare("serial");
  ASSERT_EQ(std::system(Command("serial").c_str()), 0);
  const Outcome serial = Collect("serial");
  ASSERT_EQ(serial.rc, "0\n") << serial.err;
  ASSERT_NE(serial.out.find("PAIe (Miller"), std::string::npos) << serial.out;
  ASSERT_EQ(serial.photoFolder, (std::set<std::string>{"hemiphoto.jpg", "hemiphoto.txt"}));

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
    EXPECT_EQ(run.results, serial.results);
    // Only its own results file beside its photo; nothing in the folder it was started in.
    EXPECT_EQ(run.photoFolder, serial.photoFolder);
    EXPECT_TRUE(run.startFolder.empty());
  }
  EXPECT_EQ(ReadFile(settings_), settingsBefore_);
  EXPECT_EQ(fs::last_write_time(settings_), settingsTime_);
  EXPECT_EQ(Names(config_ / "zenora"), std::set<std::string>{"Zenora.ini"});
}

}  // namespace
