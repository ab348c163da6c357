// The transect analyser's series killed at random moments, by SIGINT or SIGTERM (it stops after
// the angle whose files it has written) and by SIGKILL (it stops wherever it is): every file left
// is complete, byte for byte the file of a series that was not stopped, or absent; a stopped
// series leaves no table; a rerun completes the folder to exactly what an uninterrupted series
// leaves.
#include <gtest/gtest.h>
#include <signal.h>

#include <random>
#include <regex>

#include "tests/faults/writing_commands.h"

namespace faults {
namespace {

constexpr int kMoments = 10;
constexpr unsigned kSeed = 20270105;  // the moments repeat from run to run of the test

// One photo's transects at every whole angle from 10 to 80 degrees: 71 angles.
void Reset(const fs::path& folder, const fs::path& home) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  CInputs::Photos(folder, 1);
  const RunEnd made = RunProgram({Zenora(), "transects", (folder / "p1.jpg").string(), "--from", "10", "--to", "80",
                                  "--step", "1"},
                                 folder, home);
  ASSERT_EQ(made.code, 0) << made.err;
}

std::vector<std::string> Series(const fs::path& folder) {
  return {Ombralwin(), "series", (folder / "OmbralWin.zen").string(), "--quiet"};
}

TEST(SeriesInterruption, AKilledSeriesLeavesWholeFilesAndARerunCompletesIt) {
  CScratch scratch;
  const fs::path folder = scratch / "run", home = scratch / "home";
  ASSERT_NO_FATAL_FAILURE(Reset(folder, home));
  const RunEnd reference = RunProgram(Series(folder), folder, home);
  ASSERT_EQ(reference.code, 0) << reference.err;
  const Tree complete = ReadTree(folder, kNotOutputs);
  ASSERT_TRUE(complete.count("OmbralWin.tab"));
  const double seconds = reference.took.count();

  std::mt19937 random(kSeed);
  std::uniform_real_distribution<double> moment(0.0, seconds);
  const std::regex interrupted("ombralwin: interrupted: [0-9]+ of 71 angles written\n");
  const std::regex finishedFirst("ombralwin: interrupted\n$");
  const int signals[] = {SIGINT, SIGTERM, SIGKILL};
  int stoppedMidway = 0;
  for (int trial = 0; trial < kMoments; ++trial) {
    const int signal = signals[trial % 3];
    const double after = moment(random);
    SCOPED_TRACE("signal " + std::to_string(signal) + " after " + std::to_string(after) + " s");
    ASSERT_NO_FATAL_FAILURE(Reset(folder, home));
    const RunEnd end = RunProgram(Series(folder), folder, home, Kill{signal, std::chrono::duration<double>(after)});
    std::vector<std::string> temporaries;
    const Tree left = ReadTree(folder, kNotOutputs, &temporaries);
    EXPECT_EQ(NotAsExpected(left, complete), std::vector<std::string>{}) << "cut files, or files of no run";
    if (signal != SIGKILL) {
      EXPECT_EQ(temporaries, std::vector<std::string>{}) << "the file being written is removed";
      EXPECT_FALSE(fs::exists(folder / ".run.lock"));
      // Stopped at a file boundary (130), done before the signal came (0), or ended by it before
      // the handlers were installed.
      EXPECT_TRUE(end.code == 130 || end.code == 0 || end.signal == signal) << end.code << " " << end.err;
      // A signal after the last file boundary finds the series done: every file is in place and
      // the program still says it was interrupted.
      const bool cameAfterTheWork = end.code == 130 && std::regex_search(end.err, finishedFirst);
      if (cameAfterTheWork) {
        EXPECT_EQ(left, complete);
      }
      if (end.code == 130 && !cameAfterTheWork) {
        EXPECT_TRUE(std::regex_search(end.err, interrupted)) << end.err;
        EXPECT_FALSE(fs::exists(folder / "OmbralWin.tab")) << "a stopped series claims no angle it lacks";
        ++stoppedMidway;
      }
    }
    // The rerun takes over a stale lock and completes the folder.
    const RunEnd rerun = RunProgram(Series(folder), folder, home);
    EXPECT_EQ(rerun.code, 0) << rerun.err;
    EXPECT_EQ(ReadTree(folder, kNotOutputs), complete);
  }
  EXPECT_GT(stoppedMidway, 0) << "no signal came while the series was writing";
}

}  // namespace
}  // namespace faults
