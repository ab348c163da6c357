// Every writing command on a disk that fills up while it writes: it exits 1 naming the file and
// the reason, and leaves every file either as it was or complete (byte for byte the file of a run
// with room), never cut, and no temporary behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/faults/small_disk.h"
#include "tests/faults/writing_commands.h"

namespace faults {
namespace {

constexpr size_t kPage = 4096;  // tmpfs counts whole pages
constexpr const char* kDiskSize = "16m";

size_t Pages(size_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

class FullDisk : public ::testing::TestWithParam<WritingCommand> {
 protected:
  // A run with room: the folder's files afterwards (inputs and outputs), and what the outputs
  // take on the disk.
  void RecordReference(const fs::path& folder) {
    GetParam().prepare(folder);
    inputs_ = ReadTree(folder);
    const RunEnd end = RunProgram(GetParam().args(folder), folder, home_.Path());
    ASSERT_EQ(end.code, 0) << end.err;
    reference_ = ReadTree(folder, kNotOutputs);
    for (const auto& [path, bytes] : reference_) {
      if (inputs_.count(path)) continue;
      outputPages_ += Pages(bytes.size());
      largest_ = std::max(largest_, Pages(bytes.size()));
    }
    ASSERT_GT(outputPages_, 0u);
  }

  // The run on a disk with `spare` bytes left: exit 1, the file named with the disk's reason,
  // every file as in the reference, no temporary left.
  void ExpectRefusedWhole(const fs::path& folder, CSmallDisk& disk, size_t spare, bool everyFile) {
    SCOPED_TRACE("spare bytes " + std::to_string(spare));
    disk.Fill(spare);
    const RunEnd end = RunProgram(GetParam().args(folder), folder, home_.Path());
    disk.Free();
    EXPECT_EQ(end.code, 1) << end.err;
    // The file named, or the folder whose lock file could not be written before anything else.
    EXPECT_TRUE(end.err.find("Cannot write ") != std::string::npos || end.err.find("Cannot lock ") != std::string::npos)
        << end.err;
    EXPECT_NE(end.err.find(": no space left on device"), std::string::npos) << end.err;
    std::vector<std::string> temporaries;
    const Tree after = ReadTree(folder, kNotOutputs, &temporaries);
    EXPECT_EQ(temporaries, std::vector<std::string>{});
    EXPECT_EQ(NotAsExpected(after, reference_), std::vector<std::string>{}) << "files cut or not the run's";
    if (everyFile)
      for (const auto& [path, bytes] : reference_) {
        const std::vector<std::string>& mayGo = GetParam().removedAtStart;
        if (std::find(mayGo.begin(), mayGo.end(), path) != mayGo.end()) continue;
        EXPECT_EQ(after.count(path), 1u) << "an old file was lost: " << path;
      }
  }

  CScratch home_;
  Tree inputs_, reference_;
  size_t outputPages_ = 0, largest_ = 0;
};

TEST_P(FullDisk, NewFilesAreWholeOrAbsent) {
  CSmallDisk disk(kDiskSize);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const fs::path folder = disk.Root() / "run";
  fs::create_directories(folder);
  ASSERT_NO_FATAL_FAILURE(RecordReference(folder));
  // Room for none of the outputs, about a third and about two thirds of them.
  for (size_t spare : {size_t{0}, outputPages_ / 3 / kPage * kPage, outputPages_ * 2 / 3 / kPage * kPage}) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    GetParam().prepare(folder);
    ExpectRefusedWhole(folder, disk, spare, /*everyFile=*/false);
  }
}

TEST_P(FullDisk, OldFilesStayWhenTheRewriteFails) {
  CSmallDisk disk(kDiskSize);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const fs::path folder = disk.Root() / "run";
  fs::create_directories(folder);
  ASSERT_NO_FATAL_FAILURE(RecordReference(folder));
  // Replacing a file needs room for its new copy beside the old one: less than the largest file.
  for (size_t spare : {size_t{0}, largest_ / 2 / kPage * kPage}) ExpectRefusedWhole(folder, disk, spare, true);
}

INSTANTIATE_TEST_SUITE_P(EveryWritingCommand, FullDisk, ::testing::ValuesIn(WritingCommands()),
                         [](const ::testing::TestParamInfo<WritingCommand>& info) {
                           std::string name;
                           for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace faults
