// `zenora process`: the pick and pass of the window, driven from the command line.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/text_file.h"
#include "tests/zenora/app_test_support.h"
#include "zenora/app/command_line.h"

namespace zenora {
namespace {

using app_test::TempFolder;

struct CommandOutput {
  int code = 0;
  std::string out, err;
  std::vector<std::string> lines;
};

CommandOutput Zenora(std::vector<std::string> args) {
  args.insert(args.begin(), "zenora");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  platform::FixedClock clock = platform::FixedClock::At(2024, 1, 2, 3, 4, 5);
  CommandContext context{out, err, clock};
  CommandOutput r;
  r.code = RunCommandLine(static_cast<int>(argv.size()), argv.data(), context);
  r.out = out.str();
  r.err = err.str();
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
  return r;
}

std::string Read(const std::string& path) { return platform::ReadWholeFile(path).value_or("<missing>"); }

class ProcessCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app_test::WritePng(folder.Path("sky.png"), app_test::StripedSky(120, 90, 60, 45, 60), 120, 90));
  }
  TempFolder folder;
};

TEST_F(ProcessCommand, PrintsTheResultsListAndWritesTheResultsFileButNotTheSettings) {
  const CommandOutput r = Zenora({"process", "sky.png"});  // relative to the working folder
  EXPECT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 11u) << r.out;
  EXPECT_EQ(r.lines[0].rfind("PAIe (Miller 0.0 to 81.0 deg.): ", 0), 0u);
  EXPECT_EQ(r.lines[1].rfind("1) Gap(4.5)= ", 0), 0u);
  EXPECT_EQ(r.lines[10].rfind("10) Gap(85.5)= ", 0), 0u);
  EXPECT_EQ(r.err, "");
  EXPECT_NE(Read(folder.Path("sky.txt")).find("\nX: 120\nY: 90\nCenter X: 60\nCenter Y: 45 \nNPixel180: 120\n"),
            std::string::npos);
  EXPECT_FALSE(platform::FileExists(folder.SettingsFile()));
  const CommandOutput saved = Zenora({"process", folder.Path("sky.png"), "--save-settings"});
  EXPECT_EQ(saved.code, 0);
  EXPECT_EQ(Read(folder.SettingsFile()), "120\n90\n120\n60\n45\n1\n");
}

TEST_F(ProcessCommand, OptionsAreTypedIntoTheDialog) {
  struct Case {
    std::vector<std::string> options;
    std::size_t lines;
    std::string expectInOut;   // a text of the printed list
    std::string expectInFile;  // a text of sky.txt
    std::string expectInErr;
  };
  const Case cases[] = {
      {{"--rings", "5", "--ring-list", "1-3"}, 6, "PAIe (Miller 0.0 to 54.0 deg.):", "", ""},
      {{"--rings", "11"}, 11, "10) Gap", "", "Please enter an integer between 1 and 10.\n"},
      {{"--thresholds", "50,150"}, 11, "T: 50 - 150", "\nThresholds:\t50 \t150\t50 \t150", ""},
      {{"--centre", "50,40", "--pixels180", "80"}, 11, "", "Center X: 50\nCenter Y: 40 \nNPixel180: 80\n", ""},
      {{"--camera", "CoolPix 5000"}, 11, "", "X: 2560\nY: 1920\nCenter X: 1305", ""},
      {{"--ring-list", ""}, 11, "PAIe:", "", ""},
      {{"--gamma", "2", "--channels", "r,g"}, 11, "", "Gamma:  2.00", ""},
      {{"--gamma", "5"}, 11, "", "Gamma:  1.00", "Please enter a number between 0.999 and 3.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"process", "sky.png"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    SCOPED_TRACE(c.options[0]);
    const CommandOutput r = Zenora(args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.lines.size(), c.lines) << r.out;
    EXPECT_NE(r.out.find(c.expectInOut), std::string::npos) << r.out;
    EXPECT_NE(Read(folder.Path("sky.txt")).find(c.expectInFile), std::string::npos);
    EXPECT_NE(r.err.find(c.expectInErr), std::string::npos) << r.err;
  }
}

TEST_F(ProcessCommand, ThresholdsFromFilesAndEarlierResults) {
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("t.txt"), {'T', 'h', 'r', 'e', 's', 'h', 'o', 'l', 'd', 's', ':', ' ', '4', '0', ' ', '9', '9'}));
  const CommandOutput imported = Zenora({"process", "sky.png", "--import-thresholds", "t.txt"});
  EXPECT_EQ(imported.code, 0);
  EXPECT_NE(imported.lines[1].find("T: 40 - 99"), std::string::npos) << imported.out;
  // sky.txt now exists: the question is answered No unless asked otherwise.
  const CommandOutput no = Zenora({"process", "sky.png"});
  EXPECT_NE(no.err.find("use thresholds from previous run? [No]"), std::string::npos);
  EXPECT_EQ(no.lines[1].find("T: 40 - 99"), std::string::npos);
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("sky.txt"), {'T', 'h', 'r', 'e', 's', 'h', 'o', 'l', 'd', 's', ':', ' ', '7', ' ', '9'}));
  const CommandOutput yes = Zenora({"process", "sky.png", "--reuse-thresholds"});
  EXPECT_NE(yes.err.find("[Yes]"), std::string::npos);
  EXPECT_NE(yes.lines[1].find("T: 7 - 9"), std::string::npos) << yes.out;
}

TEST_F(ProcessCommand, ResultsElsewhere) {
  const CommandOutput r = Zenora({"process", "sky.png", "--results", "out/../other.txt"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(Read(folder.Path("other.txt")).find("Zenora Version 4.5"), std::string::npos);
  EXPECT_TRUE(platform::FileExists(folder.Path("sky.txt")));  // the pick's own pass wrote it, as in the window
}

TEST_F(ProcessCommand, FailuresAndUsage) {
  const CommandOutput missing = Zenora({"process", "nothing.jpg"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "Problem with image\n");
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("ro"), {'x'}));
  const CommandOutput unwritable = Zenora({"process", "sky.png", "--results", "ro/x.txt"});
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_NE(unwritable.err.find("Error during opening Image Out File "), std::string::npos);

  struct Usage {
    std::vector<std::string> args;
    int code;
    const char* err;
  };
  const Usage usages[] = {
      {{}, 2, "usage: zenora"},
      {{"frobnicate"}, 2, "unknown subcommand \"frobnicate\""},
      {{"process"}, 2, "no image given"},
      {{"process", "a.jpg", "--bogus"}, 2, "unknown option --bogus"},
      {{"process", "a.jpg", "--rings"}, 2, "--rings needs a value"},
      {{"process", "a.jpg", "--camera", "Box"}, 2, "unknown camera \"Box\""},
      {{"process", "a.jpg", "--centre", "5"}, 2, "--centre takes X,Y"},
      {{"process", "a.jpg", "--channels", "r,x"}, 2, "--channels takes a list of r, g and b"},
  };
  for (const Usage& u : usages) {
    const CommandOutput r = Zenora(u.args);
    EXPECT_EQ(r.code, u.code);
    EXPECT_NE(r.err.find(u.err), std::string::npos) << r.err;
  }
  const CommandOutput help = Zenora({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("zenora process IMAGE [options]"), std::string::npos);
  EXPECT_NE(help.out.find("--reuse-thresholds"), std::string::npos);
  EXPECT_EQ(Zenora({"process", "--help"}).code, 0);
}

}  // namespace
}  // namespace zenora
