// The command line: dispatch, --help, and the info command on files made in the test.
#include <gtest/gtest.h>

#include <sstream>

#include "ombralwin/app/command_line.h"
#include "transect_test_support.h"

namespace ombral {
namespace {

using testing::TransectText;
using testing::WriteFile;

class CommandLineTest : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "ombralwin");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    out_.str("");
    err_.str("");
    return RunCommandLine(static_cast<int>(argv.size()), argv.data(), out_, err_);
  }
  std::string Write(const std::string& name, const std::string& text) {
    WriteFile(work_.File(name), text);
    return work_.File(name);
  }

  testing::TempDir config_;
  testing::ConfigHomeGuard configGuard_{config_.Path()};
  testing::WorkingDirectoryGuard cwdGuard_;
  testing::TempDir work_;
  std::ostringstream out_, err_;
};

TEST_F(CommandLineTest, InfoPrintsTheLabelsAndEverySegment) {
  const std::string path = Write("walk.omb", TransectText()
                                                 .Marker("2005-07-15", "10:30:00").Readings(100)
                                                 .Marker("2005-07-15", "10:35:00")
                                                 .Marker("2005-07-15", "10:36:00").Readings(50)
                                                 .Marker("2005-07-15", "10:40:00")
                                                 .Text());
  EXPECT_EQ(Run({"info", path}), 0);
  EXPECT_EQ(out_.str(),
            "150 datapoints in 3 Segments\n"
            "15 July 2005\n"
            " 10:30 - 10:40\n"
            "Segment   1:   100\n"
            "Segment   2:     0\n"
            "Segment   3:    50\n");
  EXPECT_EQ(err_.str(), "");
}

TEST_F(CommandLineTest, InfoListsSegmentsBeyondTheFirstPage) {
  const std::string path = Write("long.omb", TransectText().Segments(45, 11).Text());
  EXPECT_EQ(Run({"info", path}), 0);
  std::istringstream lines(out_.str());
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  ASSERT_EQ(all.size(), 3u + 45u);
  EXPECT_EQ(all[0], "495 datapoints in 45 Segments");
  EXPECT_EQ(all.back(), "Segment  45:    11");
}

TEST_F(CommandLineTest, InfoTakesARelativePathFromTheWorkingDirectory) {
  Write("here.omb", TransectText().Segments(2, 12).Text());
  platform::ChangeDirectory(work_.Path());
  EXPECT_EQ(Run({"info", "here.omb"}), 0);
  EXPECT_EQ(out_.str().substr(0, 27), "24 datapoints in 2 Segments");
}

TEST_F(CommandLineTest, ReaderMessagesGoToStandardError) {
  const std::string path = Write("full.omb", TransectText().Segments(2001, 1).Readings(4).Text());
  EXPECT_EQ(Run({"info", path}), 0);
  EXPECT_EQ(err_.str(), "ERROR TOO MANY SEGMENT-OMBRAL_WIN may crash\n");
  EXPECT_EQ(out_.str().substr(0, 32), "2000 datapoints in 2000 Segments");
}

TEST_F(CommandLineTest, MissingFileFailsWithAClearMessage) {
  EXPECT_EQ(Run({"info", work_.File("absent.omb")}), kExitFailed);
  EXPECT_EQ(out_.str(), "");
  EXPECT_NE(err_.str().find("cannot open transect file"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("absent.omb"), std::string::npos);
}

TEST_F(CommandLineTest, BadUsageIsRefused) {
  const std::vector<std::vector<std::string>> bad = {{"info"}, {"info", "a.omb", "b.omb"}, {"info", "--x"}};
  for (const auto& args : bad) {
    EXPECT_EQ(Run(args), kExitUsage) << args.size();
    EXPECT_NE(err_.str().find("Usage: ombralwin info FILE.omb"), std::string::npos) << err_.str();
  }
  EXPECT_EQ(Run({"frobnicate"}), kExitUsage);
  EXPECT_NE(err_.str().find("unknown command 'frobnicate'"), std::string::npos);
}

TEST_F(CommandLineTest, HelpDocumentsEveryCommand) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out_.str().find("info FILE.omb"), std::string::npos);
  EXPECT_NE(out_.str().find("standard"), std::string::npos);
  EXPECT_NE(out_.str().find(config_.Path() + "/ombralwin/ombral.ini"), std::string::npos);
  EXPECT_EQ(Run({"info", "--help"}), 0);
  EXPECT_NE(out_.str().find("Usage: ombralwin info FILE.omb"), std::string::npos);
}

}  // namespace
}  // namespace ombral
