// What the commands say of files that are not transects, of walks cut by the readings limit and
// of runs that cannot start: one line naming the file as typed, the exit code, and --json's
// "error" key. Each case is the smallest input that shows it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "command_test_support.h"
#include "ombralwin/transect/support_contact.h"
#include "platform/cli/exit_codes.h"
#include "platform/core/filesystem.h"
#include "transect_test_support.h"

namespace ombral {
namespace {

using testing::WriteFile;

const std::string kMarker = "9999 2005-07-15 10:30:00\n";
const std::string kReading = "0100 0001 0002\n";

std::string Readings(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += kReading;
  return text;
}

struct Ran {
  int code;
  std::string out, err;
};

class ReadFlawsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ChangeDirectory(work_.Path());  // files are named as typed, relative to it
    WriteFile("hello.omb", "hello\n");
    WriteFile("word.omb", kMarker + kReading + kReading + "abc\n" + Readings(20));
    WriteFile("walk.omb", kMarker + Readings(20) + "9999 2005-07-15 10:35:00\n" + Readings(20));
    WriteFile("short.omb", kMarker + Readings(5));
    std::string lines = kMarker;
    for (int s = 0; s < 3; ++s) {
      for (int i = 0; i < 200; ++i) lines += "5 0 0\n";  // shorter than the writers' 16-byte lines
      lines += "9999 2005-07-15 10:31:00\n";
    }
    WriteFile("lines.omb", lines);
  }
  Ran Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = testing::RunOmbralwin(std::move(args), out, err);
    return {code, out.str(), err.str()};
  }

  testing::TempDir config_;
  testing::ConfigHomeGuard home_{config_.Path()};
  testing::WorkingDirectoryGuard cwd_;
  testing::TempDir work_;
};

TEST_F(ReadFlawsCommandTest, MessagesAndExitCodes) {
  const std::string noMarker = "no segment marker (9999) found: not a transect file";
  const std::string word = "line 4 is not a reading ('abc'): the readings after it are out of step";
  const std::string cannot = "Cannot Process...\nThe followings are needed before you can continue:\n";
  const struct {
    std::vector<std::string> args;
    int code;
    std::string err;
  } cases[] = {
      {{"info", "hello.omb"}, platform::cli::kExitFailed, "ombralwin: hello.omb: " + noMarker + "\n"},
      {{"info", "word.omb"}, platform::cli::kExitFailed, "ombralwin: word.omb: " + word + "\n"},
      {{"info", "walk.omb", "--append", "word.omb"}, platform::cli::kExitFailed, "ombralwin: word.omb: " + word + "\n"},
      {{"info", "walk.omb"}, platform::cli::kExitOk, ""},
      {{"info", "walk.omb", "--append", "nothere.omb"}, platform::cli::kExitFailed,
       "ombralwin: nothere.omb: no such file\n"},
      {{"process", "hello.omb"},
       platform::cli::kExitFailed,
       "ombralwin: hello.omb: " + noMarker + "\n" + cannot +
           "1) You need to read a data file\n2) Choose one or more segments to be analysed\n\n"
           "ombralwin: hello.omb: cannot be processed: no data file read, no segment chosen\n"},
      {{"process", "short.omb"},
       platform::cli::kExitFailed,
       cannot + "1) You have segment(s) with less than 10 points,\nPlease uncheck it/them \n\n"
                "ombralwin: short.omb: cannot be processed: a chosen segment has fewer than 10 readings\n"},
      {{"process", "walk.omb", "--spacing", "0"},
       platform::cli::kExitFailed,
       cannot + "1) You need to enter the spacing between markers\n\n"
                "ombralwin: walk.omb: cannot be processed: no spacing between markers given\n"},
      {{"mean", "word.omb", "--segments", "1"}, platform::cli::kExitFailed, "ombralwin: word.omb: " + word + "\n"},
      // More entries than one per 16 bytes (lines shorter than the writers'): every reading is
      // kept, so the support message is only a notice and the command succeeds.
      {{"info", "lines.omb"},
       platform::cli::kExitOk,
       std::string("Error 01, Contact ") + kSupportContact + "\nError 01, Contact " + kSupportContact + "\n"},
  };
  for (const auto& c : cases) {
    const Ran r = Run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.err, c.err) << c.args[0] << " " << c.args[1];
  }
}

TEST_F(ReadFlawsCommandTest, JsonCarriesTheErrorOfTheRead) {
  const struct {
    std::vector<std::string> args;
    const char* error;  // nullptr: no "error" key
  } cases[] = {
      {{"info", "--json", "hello.omb"}, "no segment marker (9999) found: not a transect file"},
      {{"info", "--json", "word.omb"}, "line 4 is not a reading ('abc'): the readings after it are out of step"},
      {{"info", "--json", "missing.omb"}, "no such file"},
      {{"process", "--json", "short.omb"}, "cannot be processed: a chosen segment has fewer than 10 readings"},
      {{"info", "--json", "walk.omb"}, nullptr},
  };
  for (const auto& c : cases) {
    const Ran r = Run(c.args);
    const auto o = nlohmann::json::parse(r.out);
    if (c.error) {
      EXPECT_EQ(o.value("error", ""), c.error) << c.args[2];
      EXPECT_EQ(o["exit_code"], platform::cli::kExitFailed) << c.args[2];
    } else {
      EXPECT_FALSE(o.contains("error")) << c.args[2];
    }
  }
}

// One segment of 1 000 000 readings: the readings limit holds at every reading, so the walk is
// cut at 100 000, said on one line, and the command exits 1.
TEST_F(ReadFlawsCommandTest, ALongLastSegmentIsCutAtTheReadingsLimit) {
  WriteFile("long.omb", kMarker + Readings(1000000));
  const Ran r = Run({"info", "long.omb"});
  EXPECT_EQ(r.code, platform::cli::kExitFailed);
  EXPECT_EQ(r.err,
            "ERROR FILE TOO LARGE-OMBRAL_WIN may crash\nombralwin: long.omb: cut by the reader's limits (100000 "
            "readings, 2000 segments): used 1 of 1 segments, 100000 of 1000000 readings\n");
  EXPECT_EQ(r.out.substr(0, 32), "100000 datapoints in 1 Segments\n");
  const auto o = nlohmann::json::parse(Run({"info", "--json", "long.omb"}).out);
  EXPECT_EQ(o["cut_by_limits"], true);
  EXPECT_EQ(o["readings_in_file"], 1000000);
  EXPECT_EQ(o["datapoints"], 100000);
  EXPECT_EQ(o["exit_code"], platform::cli::kExitFailed);
}

TEST_F(ReadFlawsCommandTest, VersionNamesTheProgram) {
  for (const char* command : {"--version", "info"}) {
    std::vector<std::string> args{command};
    if (std::string(command) == "info") args.push_back("--version");
    const Ran r = Run(args);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "ombralwin 3.9.1 (OmbralWin Windows Version 3.9.1)\n");
  }
}

}  // namespace
}  // namespace ombral
