// Report names and outputs made from paths a user types: the cut that names .fmr, .pfl, .sts and
// .sta stays inside the file name, and no run writes over a file it reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ombralwin/analysis/report_files.h"
#include "ombralwin/app/command_line.h"
#include "ombralwin/multiangle/process_segments.h"
#include "ombralwin/transect/transect_reader.h"
#include "tests/ombralwin/process_test_support.h"
#include "transect_test_support.h"

namespace ombral {
namespace {

namespace fs = std::filesystem;

// Checks how report names are derived from an output path, and that a run refuses to start writing
// when one of those names is a file it reads. The first test covers the names alone. The others
// write a simulated transect or an exchange file into a temporary folder, run a command or the
// processing step on it, and then compare the input with the text written. Run empties err_ first,
// so a test must look at the messages of one run before starting the next.
TEST(ReportNameTest, NamesThatTheCutWouldLeaveGetTheExtensionAppended) {
  // Only a .lai ending gives the profile a name of its own; other endings use the default name.
  // Capitals carry over to .FMR and .PFL but not to .sts. Removing four characters from out/abcdef
  // without looking for a dot would leave out/ab, so such names are kept whole and extended.
  struct Case {
    const char* output;
    const char* fmr;
    const char* pfl;
    const char* sts;
  } cases[] = {
      {"out/site1.lai", "out/site1.fmr", "out/site1.pfl", "out/site1.sts"},
      {"out/SITE1.LAI", "out/SITE1.FMR", "out/SITE1.PFL", "out/SITE1.sts"},
      {"out/site1.txt", "out/site1.fmr", kDefaultProfileName, "out/site1.sts"},
      {"out/ab", "out/ab.fmr", kDefaultProfileName, "out/ab.sts"},
      {"ab", "ab.fmr", kDefaultProfileName, "ab.sts"},
      {"out/abcdef", "out/abcdef.fmr", kDefaultProfileName, "out/abcdef.sts"},
  };
  for (const Case& c : cases) {
    const ReportNames names = ReportFileNames(c.output);
    EXPECT_EQ(names.lai, c.output);
    EXPECT_EQ(names.fmr, c.fmr) << c.output;
    EXPECT_EQ(names.pfl, c.pfl) << c.output;
    EXPECT_EQ(SegmentTableName(c.output), c.sts) << c.output;
  }
  EXPECT_EQ(SegmentSummaryName("out/ab"), "out/ab.sta");
  EXPECT_EQ(SegmentReportName("out/ab", 2), "out/ab_2.lai");
}

TransectReadRequest Request(const std::string& path) {
  TransectReadRequest request;
  request.path = path;
  return request;
}

// folder_ must be declared before config_, whose path lies inside it. text_ keeps the exact input,
// so a test can tell whether a run changed the file.
class OutputOverInputTest : public ::testing::Test {
 protected:
  OutputOverInputTest() {
    canopy_sim::CanopyParams p;
    p.segments = 3;
    p.readingsPerSegment = 200;
    text_ = canopy_sim::TransectFileText(canopy_sim::Simulate(p));
  }
  std::string Write(const std::string& name) {
    const std::string path = (folder_.path() / name).string();
    platform::TextWriter(path).Write(text_);
    return path;
  }
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "ombralwin");
    std::vector<char*> argv;
    // The pointers are taken after the insertion above, which can move the strings and would leave
    // earlier pointers dangling. args outlives the call that uses them.
    for (std::string& a : args) argv.push_back(a.data());
    err_.str("");
    std::ostringstream out;
    const int code = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err_);
    // Makes the temporary folder the working folder again, wherever the command left it, so that
    // relative names in a later run resolve there.
    fs::current_path(folder_.path());
    return code;
  }
  // Counts the direct entries of the folder without descending into subfolders.
  size_t FileCount() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()));
  }

  std::string text_;
  test::TempFolder folder_;
  testing::ConfigHomeGuard config_{(folder_.path() / "config").string()};
  std::ostringstream err_;
};

TEST_F(OutputOverInputTest, CommandsRefuseToReplaceTheTransectAndWriteNothing) {
  struct Case {
    const char* command;
    const char* input;
    const char* output;  // relative to the folder
  } cases[] = {
      {"process", "same.omb", "same.omb"},
      {"process", "walk.fmr", "walk.lai"},          // a derived name
      {"process", "walk.pfl", "walk.lai"},          // the profile, written outside batch mode
      {"process", "walk.txt", "walk.txt"},
      {"process-segments", "walk.sts", "walk.lai"},  // the per-segment table
      {"process-segments", "same.omb", "same.omb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.input + " --output " + c.output);
    const std::string input = Write(c.input);
    // Counted once the input exists, so an equal count afterwards means the refused run left no
    // additional file, not even one whose own name was free.
    const size_t before = FileCount();
    EXPECT_EQ(Run({c.command, input, "--output", (folder_.path() / c.output).string()}), kExitFailed);
    EXPECT_NE(err_.str().find("Cannot write "), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("nothing was written"), std::string::npos) << err_.str();
    EXPECT_EQ(folder_.File(c.input), text_);
    EXPECT_EQ(FileCount(), before);
    // Removed so that the next case starts without it: a leftover walk.fmr, for example, would be
    // an existing output of the walk.pfl case.
    fs::remove(input);
  }
  // The same file under another name (a link) is refused too; a different output is not.
  const std::string input = Write("walk.omb");
  // The two paths differ as text but lead to one file, so comparing the strings would not be
  // enough to protect the input.
  fs::create_symlink(input, folder_.path() / "alias.lai");
  EXPECT_EQ(Run({"process", input, "--output", (folder_.path() / "alias.lai").string()}), kExitFailed);
  EXPECT_EQ(folder_.File("walk.omb"), text_);
  EXPECT_EQ(Run({"process", input, "--output", (folder_.path() / "walk.lai").string()}), kExitOk) << err_.str();
}

TEST_F(OutputOverInputTest, AnAppendedFileIsProtectedLikeTheFirst) {
  const std::string first = Write("a.omb");
  const std::string appended = Write("b.fmr");
  test::RunState run{TransectDataSet{}};
  RunObserver& reader = run.host.observer();
  ReadTransectFile(reader, run.data, Request(first), 0, 0);
  // Starting at the current counts appends to the data set, where 0, 0 begins a new one. Both
  // paths are then remembered as sources.
  ReadTransectFile(reader, run.data, Request(appended), run.data.readingCount, run.data.segmentCount);
  ASSERT_EQ(run.data.sourcePaths.size(), 2u);
  test::ChooseAll(run.data);
  run.site.forceZenith = 1;
  // b.lai itself is free, but the name derived from it, b.fmr, is the second source. A check of
  // the first source alone would let the run overwrite it.
  run.settings.outputPath = (folder_.path() / "b.lai").string();
  EXPECT_EQ(run.Process(), ProcessOutcome::FileError);
  EXPECT_EQ(folder_.File("b.fmr"), text_);
  EXPECT_FALSE(folder_.Has("b.lai"));
  EXPECT_FALSE(folder_.Has("outdefault.pfl"));
  // A new read forgets the files of the earlier data set.
  ReadTransectFile(reader, run.data, Request(first), 0, 0);
  test::ChooseAll(run.data);
  // The output path is unchanged and b.fmr still exists, but it is no longer a source, so the same
  // run now succeeds and may replace it.
  EXPECT_EQ(run.Process(), ProcessOutcome::Done);
}

TEST_F(OutputOverInputTest, SeriesRefusesAnExchangeFileThatIsItsOwnTable) {
  // An exchange file that does not end in .zen names the table default.tab in the working folder.
  const std::string exchange = (folder_.path() / "default.tab").string();
  // First angle 10, last angle 10 and step 1: a valid exchange file for a single angle, so the run
  // gets past reading it and is refused for its output.
  platform::TextWriter(exchange).Write(" 10\t 10\t  1\nGamma:  1.00");
  EXPECT_EQ(Run({"series", exchange}), kExitFailed);
  EXPECT_NE(err_.str().find("Cannot write "), std::string::npos) << err_.str();
  EXPECT_EQ(folder_.File("default.tab"), " 10\t 10\t  1\nGamma:  1.00");
}

TEST_F(OutputOverInputTest, AnOutputFolderNamedOutsideLatin1IsUsedAsGiven) {
  // "data" in Chinese, as the terminal passes it (UTF-8): no Latin-1 conversion on the way.
  const fs::path folder = folder_.path() / fs::path("\xE6\x95\xB0\xE6\x8D\xAE");
  fs::create_directories(folder);
  const std::string input = Write("walk.omb");
  EXPECT_EQ(Run({"process", input, "--output", (folder / "site.lai").string()}), kExitOk) << err_.str();
  // The files are looked for under the original bytes, so a converted folder name would leave them
  // missing here. The two derived names must keep the folder as well.
  for (const char* name : {"site.lai", "site.fmr", "site.pfl"}) EXPECT_TRUE(fs::exists(folder / name)) << name;
}

}  // namespace
}  // namespace ombral
