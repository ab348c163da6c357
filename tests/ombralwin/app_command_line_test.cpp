// The command line: dispatch, --help, and the info command on files made in the test.
#include <gtest/gtest.h>

#include <sstream>

#include "ombralwin/app/command_line.h"
#include "tests/support/declaration_cases.h"
#include "transect_test_support.h"

namespace ombral {
namespace {

using testing::TransectText;
using testing::WriteFile;

// Drives the command line in-process: Run() passes a list of words to RunCommandLine and keeps the
// exit code, standard output and standard error for the test to compare. Transect files are
// written into a temporary folder first, and the configuration home points to another one, so the
// user's own settings play no part. The later tests skip RunCommandLine and build the parser
// directly, to check the declared options and to compare a run that declares only the commands it
// needs with one that declares them all.
class CommandLineTest : public ::testing::Test {
 protected:
  // The argv pointers point into the strings of args, so the program name has to be inserted
  // before they are taken, and args must outlive the call. Both streams are emptied first, so
  // after each call they hold the output of that call alone.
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

  // Members are built in the order written here, so config_ has to stay above the guard that takes
  // its path.
  testing::TempDir config_;
  testing::ConfigHomeGuard configGuard_{config_.Path()};
  testing::WorkingDirectoryGuard cwdGuard_;
  testing::TempDir work_;
  std::ostringstream out_, err_;
};

TEST_F(CommandLineTest, InfoPrintsTheLabelsAndEverySegment) {
  // Two markers with no reading between them still make a segment, listed with 0. The last marker
  // only closes the third segment, so four markers give three segments and the end time 10:40.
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
  // Three label lines come before the segments. A hard stop here keeps all[0] and back() from
  // being read on an empty list.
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

// A file past the reader's segment limit: the reader's own message, what the window would show
// of the part kept, one line saying how much of the file was used, and exit 1.
TEST_F(CommandLineTest, AFileCutByTheReadersLimitsSaysHowMuchWasUsed) {
  // The four extra readings make the totals differ, 2001 segments against 2005 readings, so
  // swapped counts would show in the message. The kept part has 2000 segments of one reading each;
  // 2005 is far below the reading limit, so the segment limit alone does the cutting.
  const std::string path = Write("full.omb", TransectText().Segments(2001, 1).Readings(4).Text());
  EXPECT_EQ(Run({"info", path}), kExitFailed);
  EXPECT_EQ(err_.str(), "ERROR TOO MANY SEGMENT-OMBRAL_WIN may crash\n"
                        "ombralwin: " + path + ": cut by the reader's limits (100000 readings, 2000 segments): "
                        "used 2000 of 2001 segments, 2000 of 2005 readings\n");
  EXPECT_EQ(out_.str().substr(0, 32), "2000 datapoints in 2000 Segments");
}

TEST_F(CommandLineTest, AFileWithin2000SegmentsIsNotCut) {
  // The limit itself is allowed: exactly 2000 segments pass, and the marker after the last reading
  // must not count as the start of another one.
  const std::string path = Write("exact.omb", TransectText().Segments(2000, 1).Marker("2005-07-15", "11:00:00").Text());
  EXPECT_EQ(Run({"info", path}), kExitOk);
  EXPECT_EQ(err_.str(), "");
}

// Inputs that cannot be read: one line naming the file and why, exit 1, nothing on standard output.
TEST_F(CommandLineTest, UnreadableInputsNameTheFileAndWhy) {
  // The name ends in .omb, so the reader can tell a photo only by its first bytes.
  const std::string jpeg = Write("photo.omb", std::string("\xFF\xD8\xFF\xE0") + std::string(100, 'x'));
  const std::string empty = Write("empty.omb", "");
  const struct {
    std::string path, why;
  } cases[] = {
      {work_.File("absent.omb"), "no such file"},
      {empty, "is empty (0 bytes)"},
      {jpeg, "a JPEG photo, not a transect file"},
      {work_.Path(), "is a folder, not a file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run({"info", c.path}), kExitFailed) << c.path;
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "ombralwin: " + c.path + ": " + c.why + "\n");
  }
}

// No a.omb exists in these cases, yet the answer is about the words and has the usage exit code:
// the arguments are refused before a file is looked for. A bad command points to the general help,
// a bad argument to the help of its command.
TEST_F(CommandLineTest, BadUsageIsRefusedWithOneLine) {
  const struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"info"}, "ombralwin: info: FILE.omb is required (see ombralwin info --help)\n"},
      {{"info", "a.omb", "b.omb"}, "ombralwin: unexpected argument \"b.omb\" (see ombralwin info --help)\n"},
      {{"info", "a.omb", "--x"}, "ombralwin: unknown option --x (see ombralwin info --help)\n"},
      {{"frobnicate"}, "ombralwin: unknown command \"frobnicate\" (see ombralwin --help)\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), kExitUsage) << c.line;
    EXPECT_EQ(err_.str(), c.line);
    EXPECT_EQ(out_.str(), "");
  }
}

TEST_F(CommandLineTest, HelpDocumentsEveryCommand) {
  EXPECT_EQ(Run({"--help"}), 0);
  for (const char* command : {"info", "process", "process-segments", "series"})
    EXPECT_NE(out_.str().find("\n  " + std::string(command) + " "), std::string::npos) << command;
  EXPECT_NE(out_.str().find("Exit status: 0"), std::string::npos);
  // The help names the settings file under the folder set by the guard, which also shows that the
  // redirection reaches the program.
  EXPECT_NE(out_.str().find(config_.Path() + "/ombralwin/ombral.ini"), std::string::npos);
  EXPECT_EQ(Run({"info", "--help"}), 0);
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(out_.str().rfind("Usage: ombralwin info FILE.omb [options]\n", 0), 0u);
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out_.str(), "ombralwin 3.9.1 (OmbralWin Windows Version 3.9.1)\n");
  EXPECT_EQ(Run({"series", "--version"}), 0);
  EXPECT_EQ(out_.str(), "ombralwin 3.9.1 (OmbralWin Windows Version 3.9.1)\n");
}

// Every value option states in --help what its value may be.
TEST_F(CommandLineTest, EveryValueOptionStatesItsRange) {
  platform::cli::CCommandLine cli(OmbralProgram());
  CommandOptions options;
  DeclareCommands(cli, options);
  // Comparing with an empty list rather than testing for emptiness makes a failure print the names
  // of the options at fault.
  EXPECT_EQ(cli.OptionsWithoutRange(), std::vector<std::string>{});
  // The same option has the same range in both commands but another unit, so each help text must
  // carry its own wording.
  EXPECT_NE(cli.Help("process").find("--element-width W         mean element width (mm); 1 to 2000"),
            std::string::npos);
  EXPECT_NE(cli.Help("series").find("--element-width W         mean element width (% pixel x10); 1 to 2000"),
            std::string::npos);
}

// A run declares only the commands named among its words: it must answer every help, version,
// refusal and run as the command line with every command declared up front does.
TEST_F(CommandLineTest, ARunAnswersAsWithEveryCommandDeclared) {
  // Exit code and both outputs are joined into one string, so a single comparison covers the whole
  // answer. The parser and its options are new for each run, so nothing declared by one case
  // carries over to the next.
  const auto run = [](const std::vector<std::string>& args, bool declareAll) {
    platform::cli::CCommandLine cli(OmbralProgram());
    CommandOptions options;
    DeclareCommands(cli, options);
    if (declareAll) cli.Describe();
    std::ostringstream out, err;
    const int code = cli.Run(args, out, err);
    return std::to_string(code) + "\n" + out.str() + "\n---\n" + err.str();
  };
  const auto cases = test_support::DeclarationCases(
      {"info", "process", "process-segments", "series", "plot", "histogram", "copy", "mean"},
      {"--segments", "-o", "--kind", "--json", "--bootstrap", "--element-width", "--append", "--reverse"});
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(test_support::Joined(args));
    EXPECT_EQ(run(args, false), run(args, true));
  }
  // The comparisons above would also pass if both sides lacked a text, so one option line is
  // checked by its words.
  EXPECT_NE(run({"copy", "--help"}, false).find("\n  --reverse K               turn every copied reading"),
            std::string::npos)
      << run({"copy", "--help"}, false);
}

}  // namespace
}  // namespace ombral
