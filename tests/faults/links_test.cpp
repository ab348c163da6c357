// An output that is a link onto an input of the run is refused, the input untouched; a second run
// into a folder a live run holds is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/folder_lock.h"
#include "tests/faults/writing_commands.h"

namespace faults {
namespace {

// Each entry of WritingCommands() becomes one case of this suite, so a new command in that table
// is tested here without a change to this file.
class LinkOntoInput : public ::testing::TestWithParam<WritingCommand> {};

TEST_P(LinkOntoInput, IsRefusedAndTheInputStays) {
  const WritingCommand& c = GetParam();
  // An entry with no link must leave here: an empty `linkAt` would make the link path the folder
  // itself.
  if (c.linkAt.empty()) GTEST_SKIP() << c.name << " replaces its input by design";
  CScratch scratch;
  const fs::path folder = scratch / "run";
  fs::create_directories(folder);
  c.prepare(folder);
  const fs::path link = folder / c.linkAt;
  // The link may lie in a subfolder that the command would otherwise make itself, such as T40, and
  // create_symlink makes no parent folders.
  fs::create_directories(link.parent_path());
  fs::create_symlink(c.linkTo, link);
  const Tree before = ReadTree(folder);
  const RunEnd end = RunProgram(c.args(folder), folder, scratch / "home");
  EXPECT_EQ(end.code, 1) << end.err;
  EXPECT_NE(end.err.find("it is the input file"), std::string::npos) << end.err;
  // Checks the link itself, not its target: a new file renamed over the link would leave the input
  // whole and still fail here.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadTree(folder).at(c.linkedInput), before.at(c.linkedInput)) << c.linkedInput << " was replaced";
}

INSTANTIATE_TEST_SUITE_P(EveryWritingCommand, LinkOntoInput, ::testing::ValuesIn(WritingCommands()),
                         [](const ::testing::TestParamInfo<WritingCommand>& info) {
                           // googletest takes only letters, digits and underscores in a case name,
                           // so "zenora batch --jobs 4" becomes "zenora_batch___jobs_4". Two
                           // commands whose names differ only in punctuation would collide.
                           std::string name;
                           for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// The folder held by a live run (this test's own process holds the lock).
TEST(FolderLock, ASecondRunIntoAHeldFolderIsRefused) {
  CScratch scratch;
  const fs::path folder = scratch / "run";
  fs::create_directories(folder);
  CInputs::Photos(folder, 1);
  platform::CFolderLock held;
  ASSERT_TRUE(held.Acquire(folder.string())) << held.Error();
  // The message names the process that holds the lock, which here is the test itself, hence
  // getpid().
  const std::string expected =
      "Cannot run in " + folder.string() + ": another run (process " + std::to_string(::getpid()) + ") is using it";
  const RunEnd batch = RunProgram({Zenora(), "batch", folder.string(), "--type", "jpg", "--pixels180", "560",
                                   "--centre", "400,300", "--thresholds", "90,180", "--from", "30", "--to", "30"},
                                  folder, scratch / "home");
  EXPECT_EQ(batch.code, 1);
  EXPECT_EQ(batch.err, "zenora: " + expected + "\n");
  EXPECT_FALSE(fs::exists(folder / "p1.txt"));
  {
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the series reads it.
    std::ofstream(folder / "OmbralWin.zen") << " 30\t 30\t 10\nGamma:  1.00";
  }
  const RunEnd series = RunProgram({Ombralwin(), "series", (folder / "OmbralWin.zen").string()}, folder, scratch / "home");
  EXPECT_EQ(series.code, 1);
  EXPECT_NE(series.err.find("ombralwin: " + expected + "\n"), std::string::npos) << series.err;
  // Has to come before the last run, which would be refused like the two above.
  held.Release();
  // Released, the folder takes a run again.
  EXPECT_EQ(RunProgram({Zenora(), "batch", folder.string(), "--type", "jpg", "--pixels180", "560", "--centre",
                        "400,300", "--thresholds", "90,180", "--from", "30", "--to", "30"},
                       folder, scratch / "home")
                .code,
            0);
  EXPECT_FALSE(fs::exists(folder / platform::kFolderLockName));
}

}  // namespace
}  // namespace faults
