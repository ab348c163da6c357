// The checked writer: a target is the complete new file or the untouched old one.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/folder_lock.h"
#include "platform/core/interruption.h"
#include "platform/core/text_file.h"
#include "platform/core/whole_file.h"
#include "tests/faults/small_disk.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder, named by process id and test name, and works with full paths,
// so the working directory is never changed.
class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("whole_file_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an earlier run with the same process id are removed first, since tests compare
    // the folder's exact contents.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Binary mode stores the text byte for byte. The stream is a temporary object, so the file is
  // closed by the end of the statement and complete for the next call.
  static void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // Names in the folder, the temporaries of CWholeFile among them.
  std::vector<std::string> Names() const {
    // A directory iterator promises no order, so the names are sorted before they are compared. It
    // does not descend: a subfolder appears as a single name.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
};

TEST_F(WholeFile, CommitReplacesTheTargetAndLeavesNoTemporary) {
  const std::string path = Path("out.lai");
  Put(path, "old content that is longer than the new one\n");
  platform::CWholeFile file;
  ASSERT_TRUE(file.Open(path));
  EXPECT_TRUE(platform::IsWholeFileTemporaryName(file.TemporaryPath())) << file.TemporaryPath();
  // A rename cannot cross file systems, so the temporary has to be in the target's own folder for
  // the commit to put it in place by renaming.
  EXPECT_EQ(fs::path(file.TemporaryPath()).parent_path(), dir_) << "the temporary sits beside the target";
  file.Printf("%s\t%5.2f\n", "OmegaE", 0.875);
  file.Write("line two\n");
  EXPECT_EQ(platform::ReadWholeFile(path), "old content that is longer than the new one\n")
      << "the target is untouched until the commit";
  ASSERT_TRUE(file.Commit()) << file.Error();
  EXPECT_EQ(platform::ReadWholeFile(path), "OmegaE\t 0.88\nline two\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.lai"});
  EXPECT_TRUE(file.Error().empty());
}

TEST_F(WholeFile, DiscardAndDestructionLeaveTheOldFile) {
  const std::string path = Path("r.pfl");
  Put(path, "a good old report\n");
  {
    platform::CWholeFile file;
    ASSERT_TRUE(file.Open(path));
    file.Write("a cut new rep");
    file.Discard();
    EXPECT_FALSE(file.IsOpen());
  }
  {
    // Here neither Commit nor Discard is called, so the destructor alone has to remove the
    // temporary.
    platform::CWholeFile file;
    ASSERT_TRUE(file.Open(path));
    file.Write("a cut new rep");
  }  // not committed
  EXPECT_EQ(platform::ReadWholeFile(path), "a good old report\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"r.pfl"});
}

// Writers of one process to one target never share a temporary.
// Files synced at once, each by a thread of its own, stay temporaries until their commits, which
// only rename them; one discarded after its sync leaves the old file.
TEST_F(WholeFile, SyncedFilesGoInPlaceOnlyAtTheirCommits) {
  // Kept in sorted order, because the list is compared directly with the sorted result of Names at
  // the end.
  const std::vector<std::string> names = {"a.omb", "b.omb", "c.omb"};
  for (const std::string& name : names) Put(Path(name), "old " + name);
  // Made at full size before the threads start, so the elements do not move while the threads use
  // them.
  std::vector<platform::CWholeFile> files(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_TRUE(files[i].Open(Path(names[i])));
    files[i].Write("new " + names[i]);
  }
  std::vector<std::thread> syncs;
  // Chars, not bools: vector<bool> packs its elements into shared bits, and threads setting
  // neighbouring ones would race. Each char is a memory location of its own.
  std::vector<char> synced(names.size(), 0);
  // The index is captured by value, since the loop goes on changing its own copy while the threads
  // run. The vectors are captured by reference and outlive the joins.
  for (std::size_t i = 0; i < names.size(); ++i) syncs.emplace_back([&, i] { synced[i] = files[i].Sync(); });
  // All threads are joined before a result is read; the join also makes their writes visible here.
  for (std::thread& t : syncs) t.join();
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_TRUE(synced[i]) << files[i].Error();
    // After the sync the file is closed but not finished: its temporary still waits for Commit or
    // Discard.
    EXPECT_FALSE(files[i].IsOpen());
    EXPECT_EQ(platform::ReadWholeFile(Path(names[i])), "old " + names[i]) << "untouched until the commit";
  }
  // Three targets and three temporaries make six names.
  EXPECT_EQ(Names().size(), 2 * names.size());  // the targets and their temporaries
  EXPECT_TRUE(files[0].Commit()) << files[0].Error();
  files[1].Discard();
  EXPECT_TRUE(files[2].Commit()) << files[2].Error();
  EXPECT_EQ(platform::ReadWholeFile(Path("a.omb")), "new a.omb");
  EXPECT_EQ(platform::ReadWholeFile(Path("b.omb")), "old b.omb");
  EXPECT_EQ(platform::ReadWholeFile(Path("c.omb")), "new c.omb");
  EXPECT_EQ(Names(), names);
}

TEST_F(WholeFile, TwoWritersOfOneTargetHaveTheirOwnTemporaries) {
  const std::string path = Path("same.txt");
  platform::CWholeFile a, b;
  ASSERT_TRUE(a.Open(path));
  ASSERT_TRUE(b.Open(path));
  EXPECT_NE(a.TemporaryPath(), b.TemporaryPath());
  a.Write("from a\n");
  b.Write("from b\n");
  ASSERT_TRUE(a.Commit());
  ASSERT_TRUE(b.Commit());
  // Each commit replaces the whole target, so the later one wins and nothing of the first text is
  // mixed in.
  EXPECT_EQ(platform::ReadWholeFile(path), "from b\n");
}

TEST_F(WholeFile, AFileThatCannotBeCreatedIsNamedWithTheReason) {
  const std::string missing = Path("no/such/dir.txt");
  platform::CWholeFile file;
  EXPECT_FALSE(file.Open(missing));
  EXPECT_EQ(file.Error(), "Cannot write " + missing + ": no such file or directory");
  // A commit after a failed Open fails too, so a caller that checks only the commit still learns
  // of the failure.
  EXPECT_FALSE(file.Commit());
  std::string error;
  EXPECT_FALSE(platform::WriteWholeFile(missing, "text", &error));
  EXPECT_EQ(error, "Cannot write " + missing + ": no such file or directory");
  // A folder where the file should be: refused at once, nothing made.
  fs::create_directories(dir_ / "taken");
  // A rename could not put a file in place of this folder, so the target is refused before a
  // temporary is made; the check of the names below shows that none is left.
  EXPECT_FALSE(platform::WriteWholeFile(Path("taken"), "text", &error));
  EXPECT_EQ(error, "Cannot write " + Path("taken") + ": is a directory");
  EXPECT_EQ(Names(), (std::vector<std::string>{"taken"}));
}

// A link is followed: the file it points at gets the text, the link stays a link.
TEST_F(WholeFile, ALinkedTargetIsReplacedNotTheLink) {
  fs::create_directories(dir_ / "real");
  Put(Path("real/data.txt"), "old\n");
  fs::create_symlink("real/data.txt", dir_ / "link.txt");
  // Two links in a row: chain.txt leads to link.txt, which leads to real/data.txt. Both hold
  // relative paths, which are resolved from the folder of the link and not from the working
  // directory.
  fs::create_symlink("link.txt", dir_ / "chain.txt");
  std::string error;
  ASSERT_TRUE(platform::WriteWholeFile(Path("chain.txt"), "new\n", &error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "chain.txt"));
  EXPECT_EQ(platform::ReadWholeFile(Path("real/data.txt")), "new\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"chain.txt", "link.txt", "real"}));
  // A dangling link makes the file it names.
  fs::create_symlink("real/later.txt", dir_ / "dangling.txt");
  // The file is missing but its folder real exists, so following the link gives a path where a
  // file can be created.
  ASSERT_TRUE(platform::WriteWholeFile(Path("dangling.txt"), "made\n", &error)) << error;
  EXPECT_EQ(platform::ReadWholeFile(Path("real/later.txt")), "made\n");
}

// A device is written to, never replaced by a renamed file.
TEST_F(WholeFile, ADeviceIsWrittenStraight) {
  std::string error;
  ASSERT_TRUE(platform::WriteWholeFile("/dev/null", "bytes for nobody\n", &error)) << error;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // A temporary is placed beside its target, so one made for /dev/null would show up in this
  // folder.
  for (const auto& entry : fs::directory_iterator("/dev"))
    EXPECT_FALSE(platform::IsWholeFileTemporaryName(entry.path().string())) << entry.path();
}

// The commit puts a new file in place of the old one, and a new file has permissions of its own,
// so the old ones must be carried over for the target to keep them.
TEST_F(WholeFile, AReplacedFileKeepsItsPermissions) {
  const std::string path = Path("script.txt");
  Put(path, "old\n");
  // Others get no read permission, which a newly created file often grants, so a writer that
  // forgot to copy the mode would usually be noticed.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The length of 3 is given because a string built from the bare literal would stop at the NUL
  // and hold just "a".
  ASSERT_TRUE(platform::WriteWholeBinaryFile(path, std::string("a\0b", 3), nullptr));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(platform::ReadWholeFile(path), std::string("a\0b", 3));
}

TEST(WholeFileNames, TemporariesAreRecognisedByTheirPattern) {
  // A temporary name is a dot, the target's name, ".tmp-" and two numbers joined by a dash. Only
  // the last part of a path is judged. Missing numbers, a letter among the digits, no leading dot
  // or no target name each make it an ordinary file.
  struct Case {
    const char* name;
    bool temporary;
  } cases[] = {{".h_30.omb.tmp-123-0", true},  {"T30/.OmbralWin.zen.tmp-9-12", true},
               {"h_30.omb", false},            {".h_30.omb.tmp-", false},
               {".h_30.omb.tmp-12", false},    {".h_30.omb.tmp-12-", false},
               {"h_30.omb.tmp-12-0", false},   {".h_30.omb.tmp-1x-0", false},
               {".tmp-1-0", false}};
  for (const Case& c : cases) EXPECT_EQ(platform::IsWholeFileTemporaryName(c.name), c.temporary) << c.name;
}

// On a full disk: every size of cut, the commit fails with the disk's reason, the old file stays
// whole and no temporary is left.
TEST(WholeFileOnAFullDisk, ACommitThatCannotWriteLeavesTheOldFile) {
  faults::CSmallDisk disk;
  // The test needs a disk of its own that it can fill; where none can be mounted it is skipped
  // with the reason, not failed.
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const std::string path = (disk.Root() / "report.txt").string();
  const std::string old = "the old complete report\n";
  // The old report is written while there is still room, before the disk is filled.
  ASSERT_TRUE(platform::WriteWholeFile(path, old, nullptr));
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "row " + std::to_string(i) + " of the new report\n";  // ~90 KB
  // The text has 4000 rows of 23 fixed characters plus 14890 digits, 106890 bytes, more than the
  // largest spare of 65536. So every round runs out of room, but at a different point of the
  // writing.
  for (size_t spare : {size_t{0}, size_t{4096}, size_t{8192}, size_t{65536}}) {
    SCOPED_TRACE(spare);
    disk.Fill(spare);
    std::string error;
    EXPECT_FALSE(platform::WriteWholeFile(path, text, &error));
    EXPECT_EQ(error, "Cannot write " + path + ": no space left on device");
    EXPECT_EQ(platform::ReadWholeFile(path), old);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(disk.Root())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The filler is what Fill put there to use up the room; it is expected until Free is called.
    EXPECT_EQ(names, (std::vector<std::string>{"filler", "report.txt"}));
    // Gives the room back, so that the next round fills the disk to its own spare size.
    disk.Free();
  }
  // With room again the same text goes through.
  EXPECT_TRUE(platform::WriteWholeFile(path, text, nullptr));
  EXPECT_EQ(platform::ReadWholeFile(path), text);
}

// A sync that runs out of room fails with the disk's reason, and the commit after it too: the old
// file stays, no temporary is left.
TEST(WholeFileOnAFullDisk, ASyncThatCannotWriteFailsItsCommit) {
  faults::CSmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const std::string path = (disk.Root() / "T10.omb").string();
  ASSERT_TRUE(platform::WriteWholeFile(path, "old", nullptr));
  std::string text;
  // The rows add up to 58890 bytes, far above the 4096 left free, while the empty temporary can
  // still be opened.
  for (int i = 0; i < 4000; ++i) text += "\n0123 0010 " + std::to_string(i);
  disk.Fill(4096);
  platform::CWholeFile file;
  ASSERT_TRUE(file.Open(path));
  file.Write(text);
  // The result of Write is not looked at; running out of room is reported by the sync at the
  // latest. The commit must then refuse as well, or it would rename a cut file over the old one.
  EXPECT_FALSE(file.Sync());
  EXPECT_FALSE(file.Commit());
  // Takes the filler away before the names are compared. The error is read after this and must
  // still give the reason from the time of the failure.
  disk.Free();
  EXPECT_EQ(file.Error(), "Cannot write " + path + ": no space left on device");
  EXPECT_EQ(platform::ReadWholeFile(path), "old");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(disk.Root())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"T10.omb"}));
}

TEST(Interruption, TheFlagIsSetBySignalsAndByRequest) {
  // The flag belongs to the whole process, so it is cleared at the start and again at the end, to
  // keep tests from affecting one another.
  platform::ClearInterruption();
  {
    // While this object lives SIGTERM sets the flag; without a handler the signal raised below
    // would end the test process.
    platform::CInterruption handlers;
    EXPECT_FALSE(handlers.Requested());
    ::raise(SIGTERM);
    EXPECT_TRUE(platform::InterruptRequested()) << "the handler caught the signal and set the flag";
  }
  platform::ClearInterruption();
  // Sets the flag without a signal and with no handler object alive.
  platform::RequestInterruption();
  EXPECT_TRUE(platform::InterruptRequested());
  platform::ClearInterruption();
  EXPECT_FALSE(platform::InterruptRequested());
}

// Adds nothing to the fixture; it gives the lock tests a suite name of their own.
class FolderLock : public WholeFile {};

TEST_F(FolderLock, ASecondRunIsRefusedNamingTheFolderAndTheHolder) {
  // Both locks are in one process, so the holder's id in the message is the test's own. The second
  // must be refused all the same, which a check for a foreign process id would not achieve.
  platform::CFolderLock first, second;
  ASSERT_TRUE(first.Acquire(dir_.string())) << first.Error();
  EXPECT_EQ(platform::ReadWholeFile(Path(platform::kFolderLockName)), std::to_string(::getpid()) + "\n");
  EXPECT_FALSE(second.Acquire(dir_.string()));
  EXPECT_EQ(second.Error(),
            "Cannot run in " + dir_.string() + ": another run (process " + std::to_string(::getpid()) + ") is using it");
  first.Release();
  EXPECT_FALSE(fs::exists(Path(platform::kFolderLockName))) << "released, the lock file is gone";
  // A refused lock object can be used again once the holder has let go.
  EXPECT_TRUE(second.Acquire(dir_.string())) << second.Error();
}

// A lock file left by a run that died (its pid no longer runs, its flock gone with it).
TEST_F(FolderLock, AStaleLockIsTakenOver) {
  // The child ends at once and is waited for, which frees its process id; unreaped, it would still
  // count as an existing process. _exit skips the exit handlers and buffered output copied from
  // the parent.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Only the text of a lock file is written here, with no lock held on it, as after a run that
  // died.
  Put(Path(platform::kFolderLockName), std::to_string(child) + "\n");
  platform::CFolderLock lock;
  ASSERT_TRUE(lock.Acquire(dir_.string())) << lock.Error();
  // Taking over replaces the dead id with the new holder's, so that a later refusal would name the
  // right process.
  EXPECT_EQ(platform::ReadWholeFile(Path(platform::kFolderLockName)), std::to_string(::getpid()) + "\n");
  platform::CFolderLock missing;
  EXPECT_FALSE(missing.Acquire(Path("no/such")));
  EXPECT_EQ(missing.Error(), "Cannot lock " + Path("no/such") + ": no such file or directory");
}

}  // namespace
