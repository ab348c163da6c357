// The fault-injection suite's harness: the built programs run as a user runs them (their own
// process, a settings home of their own, the clock standing still so that files stamped with
// the run time repeat byte for byte), the folders they leave compared file by file, and the
// inputs every case starts from.
#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace faults {

namespace fs = std::filesystem;

// How a program run ended.
struct RunEnd {
  int code = -1;    // exit code, -1 when a signal ended it
  int signal = 0;   // the signal that ended it, 0 when it exited
  std::string out, err;
  std::chrono::duration<double> took{};
};

// A signal sent to the run `after` it started (the program's own process: nothing in between).
struct Kill {
  int signal = 0;
  std::chrono::duration<double> after{};
};

// Runs `args` (args[0] a path) in `folder` with HOME and XDG_CONFIG_HOME in `home`, the clock
// standing still at one moment.
RunEnd RunProgram(const std::vector<std::string>& args, const fs::path& folder, const fs::path& home,
                  std::optional<Kill> kill = std::nullopt);

// The built programs and the example-data generators.
std::string Zenora();
std::string Ombralwin();
std::string Tool(const std::string& name);

// Whether the clock can be made to stand still (libfaketime); without it files stamped with the
// run time are compared with their stamps masked.
bool ClockFrozen();

// Every regular file under `folder` by its path relative to it, with its bytes (stamps masked when
// the clock cannot be frozen). Names in `ignored` (file names, any folder) are left out, and so
// are the writer's temporaries, which go to `temporaries` when given.
using Tree = std::map<std::string, std::string>;
Tree ReadTree(const fs::path& folder, const std::vector<std::string>& ignored = {},
              std::vector<std::string>* temporaries = nullptr);

// The paths of `actual` whose bytes differ from `expected`'s, or that `expected` lacks.
std::vector<std::string> NotAsExpected(const Tree& actual, const Tree& expected);

// Inputs made once per test program with the repo's generators, copied into a case's folder.
class CInputs {
 public:
  // Small photographs (800 x 600, hemisphere at 400,300 spanning 560 pixels) p1.jpg .. pN.jpg.
  static void Photos(const fs::path& folder, int count);
  // A transect of 6 segments, walk.omb.
  static void Transect(const fs::path& folder);
};

// A folder of its own for one test, removed afterwards.
class CScratch {
 public:
  CScratch();
  ~CScratch();
  CScratch(const CScratch&) = delete;
  CScratch& operator=(const CScratch&) = delete;
  const fs::path& Path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

}  // namespace faults
