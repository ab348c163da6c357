// A batch killed at random moments, by SIGINT (it stops at the next file boundary) and by SIGKILL
// (it stops wherever it is): every file left is complete, byte for byte the file of a run that was
// not stopped, or absent; a temporary left by SIGKILL is named as one; a rerun completes the
// folder to exactly what an uninterrupted run leaves.
#include <gtest/gtest.h>
#include <signal.h>

#include <random>
#include <regex>

#include "tests/faults/writing_commands.h"

namespace faults {
namespace {

constexpr int kPhotos = 24;
constexpr int kMoments = 10;
constexpr unsigned kSeed = 20270104;  // the moments repeat from run to run of the test

std::vector<std::string> LongBatch(const fs::path& folder, int jobs) {
  return {Zenora(),   "batch",        folder.string(), "--type", "jpg",  "--pixels180", "560",
          "--centre", "400,300",      "--thresholds",  "90,180", "--from", "10",        "--to",
          "80",       "--step",       "10",            "--jobs", std::to_string(jobs)};
}

void Reset(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  CInputs::Photos(folder, kPhotos);
}

TEST(Interruption, AKilledBatchLeavesWholeFilesAndARerunCompletesIt) {
  CScratch scratch;
  const fs::path folder = scratch / "run";
  Reset(folder);
  const RunEnd reference = RunProgram(LongBatch(folder, 1), folder, scratch / "home");
  ASSERT_EQ(reference.code, 0) << reference.err;
  const Tree complete = ReadTree(folder, kNotOutputs);
  const double seconds = reference.took.count();

  std::mt19937 random(kSeed);
  std::uniform_real_distribution<double> moment(0.0, seconds);
  const std::regex interrupted("zenora: interrupted: [0-9]+ of 24 photos written\n$");
  const std::regex finishedFirst("zenora: interrupted\n$");
  int stoppedMidway = 0;
  for (int trial = 0; trial < kMoments; ++trial) {
    const int signal = trial % 2 == 0 ? SIGINT : SIGKILL;
    const int jobs = trial % 4 < 2 ? 1 : 4;
    const double after = moment(random);
    SCOPED_TRACE(std::string(signal == SIGINT ? "SIGINT" : "SIGKILL") + " after " + std::to_string(after) +
                 " s, --jobs " + std::to_string(jobs));
    Reset(folder);
    const RunEnd end = RunProgram(LongBatch(folder, jobs), folder, scratch / "home",
                                  Kill{signal, std::chrono::duration<double>(after)});
    std::vector<std::string> temporaries;
    const Tree left = ReadTree(folder, kNotOutputs, &temporaries);
    EXPECT_EQ(NotAsExpected(left, complete), std::vector<std::string>{}) << "cut files, or files of no run";
    if (signal == SIGINT) {
      EXPECT_EQ(temporaries, std::vector<std::string>{}) << "the file being written is removed";
      EXPECT_FALSE(fs::exists(folder / ".run.lock"));
      // Stopped at a file boundary (130), done before the signal came (0), or ended by it before
      // the handlers were installed.
      EXPECT_TRUE(end.code == 130 || end.code == 0 || end.signal == SIGINT) << end.code << " " << end.err;
      // A signal after the last file boundary finds the batch done: every file is in place and
      // the program still says it was interrupted.
      const bool cameAfterTheWork = end.code == 130 && std::regex_search(end.err, finishedFirst);
      if (cameAfterTheWork) {
        EXPECT_EQ(left, complete);
      }
      if (end.code == 130 && !cameAfterTheWork) {
        EXPECT_TRUE(std::regex_search(end.err, interrupted)) << end.err;
        // The shared files are written last: a stopped run claims no photo it lacks.
        EXPECT_FALSE(fs::exists(folder / "OmbralWin.zen"));
        EXPECT_FALSE(fs::exists(folder / "BatchHisto58_5.txt"));
        ++stoppedMidway;
      }
    }
    // The rerun takes over a stale lock and completes the folder.
    const RunEnd rerun = RunProgram(LongBatch(folder, jobs), folder, scratch / "home");
    EXPECT_EQ(rerun.code, 0) << rerun.err;
    EXPECT_EQ(ReadTree(folder, kNotOutputs), complete);
  }
  EXPECT_GT(stoppedMidway, 0) << "no SIGINT came while the batch was writing";
}

// The transect series stopped the same way says how far it came.
TEST(Interruption, AnInterruptedSeriesSaysHowManyFilesItWrote) {
  CScratch scratch;
  const fs::path folder = scratch / "run";
  fs::create_directories(folder);
  CInputs::Photos(folder, 1);
  const std::vector<std::string> args{Zenora(), "transects", (folder / "p1.jpg").string(), "--step", "1"};
  const RunEnd reference = RunProgram(args, folder, scratch / "home");
  ASSERT_EQ(reference.code, 0) << reference.err;
  const Tree complete = ReadTree(folder, kNotOutputs);
  fs::remove_all(folder);
  fs::create_directories(folder);
  CInputs::Photos(folder, 1);
  const RunEnd end = RunProgram(args, folder, scratch / "home",
                                Kill{SIGTERM, std::chrono::duration<double>(reference.took.count() / 2)});
  std::vector<std::string> temporaries;
  const Tree left = ReadTree(folder, kNotOutputs, &temporaries);
  EXPECT_EQ(temporaries, std::vector<std::string>{});
  EXPECT_EQ(NotAsExpected(left, complete), std::vector<std::string>{});
  if (end.code == 130) {
    EXPECT_TRUE(std::regex_search(end.err, std::regex("zenora: interrupted: [0-9]+ of 71 transect files written\n")))
        << end.err;
    EXPECT_FALSE(fs::exists(folder / "OmbralWin.zen"));
  } else {
    EXPECT_EQ(end.code, 0) << end.err;  // it was done before the signal came
  }
}

}  // namespace
}  // namespace faults
