/*
 * Runs a built program in a child process, keeps what it printed and how it ended, and reads the
 * folder it leaves so that two runs can be compared byte for byte. Inputs are generated once per
 * process into a shared folder and copied from there, so cases start from the same bytes without
 * running the generator again. Running a program and reading its files depend on the same
 * question, whether the clock library is installed: with it the clock is frozen, without it time
 * stamps are masked before comparing.
 */
#include "tests/faults/fault_harness.h"

#include <fcntl.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/core/whole_file.h"
#include "tests/support/mask_stamps.h"

namespace faults {
namespace {

// The moment the clock stands at in every run (as scripts/record-outputs has it).
constexpr const char* kFrozenMoment = "2026-06-15 10:30:00";
constexpr const char* kFakeTimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1";

// The preloaded clock keeps a shared-memory segment and a semaphore named by its process id and
// never removes them; one left by an earlier process with the same id makes the next fail at its
// start ("shm_open failed: File exists"). The child clears its own id's entries before it starts the
// program, and the harness removes them once the program has ended.
void ForgetClockEntries(pid_t pid) {
  const std::string id = std::to_string(static_cast<long>(pid));
  ::shm_unlink(("/faketime_shm_" + id).c_str());
  ::sem_unlink(("/faketime_sem_" + id).c_str());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using test_support::MaskStamps;

fs::path SharedInputsPath() { return fs::temp_directory_path() / ("fault_inputs_" + std::to_string(::getpid())); }

void RemoveSharedInputs() {
  std::error_code ec;
  fs::remove_all(SharedInputsPath(), ec);
}

fs::path SharedInputs() {
  static const fs::path folder = [] {
    fs::create_directories(SharedInputsPath());
    std::atexit(RemoveSharedInputs);
    return SharedInputsPath();
  }();
  return folder;
}

// Makes `name` in the shared folder once, by `make`, and copies it to `target`.
void CopyMade(const std::string& name, const fs::path& target, const std::vector<std::string>& make) {
  static std::mutex mutex;
  // The lock covers the test for the file, its making and the copy, so a second thread cannot copy
  // a file that is still being written.
  const std::lock_guard<std::mutex> lock(mutex);
  const fs::path made = SharedInputs() / name;
  if (!fs::exists(made)) {
    std::string command;
    for (const std::string& part : make) command += "'" + part + "' ";
    command += ">/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
  }
  fs::copy_file(made, target, fs::copy_options::overwrite_existing);
}

}  // namespace

bool ClockFrozen() { return fs::exists(kFakeTimeLibrary); }

std::string Zenora() { return std::string(CANOPY_BINARY_DIR) + "/zenora/zenora"; }
std::string Ombralwin() { return std::string(CANOPY_BINARY_DIR) + "/ombralwin/ombralwin"; }
std::string Tool(const std::string& name) { return std::string(CANOPY_BINARY_DIR) + "/generators/" + name; }

RunEnd RunProgram(const std::vector<std::string>& args, const fs::path& folder, const fs::path& home,
                  std::optional<Kill> kill) {
  RunEnd end;
  const fs::path outPath = home / ".stdout", errPath = home / ".stderr";
  fs::create_directories(home);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    // The child leaves by _exit on failure, which skips exit handlers: an ordinary exit would run
    // RemoveSharedInputs and delete the parent's inputs. The codes 99, 98 and 97 tell a failed
    // folder change, redirection and program start apart.
    if (::chdir(folder.c_str()) != 0) ::_exit(99);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    if (ClockFrozen()) {
      // execv keeps the process id, so the entries cleared here are those the program will use.
      ForgetClockEntries(::getpid());
      ::setenv("LD_PRELOAD", kFakeTimeLibrary, 1);
      ::setenv("FAKETIME", kFrozenMoment, 1);
      ::setenv("DONT_FAKE_MONOTONIC", "1", 1);
      // A sanitizer build's programs refuse a preloaded library ahead of their runtime otherwise.
      const char* asan = std::getenv("ASAN_OPTIONS");
      // Options already set are kept: "a=1" becomes "a=1:verify_asan_link_order=0".
      const std::string options = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") +
                                  "verify_asan_link_order=0";
      ::setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
    // These files are opened after the change of folder, so home must be an absolute path for the
    // parent to read the same files afterwards.
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int none = ::open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || none < 0) ::_exit(98);
    ::dup2(none, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(97);
  }
  if (kill) {
    // If the program has already ended, it stays unreaped until waitpid below, so its process id
    // cannot have passed to another process that the signal would hit.
    std::this_thread::sleep_for(kill->after);
    ::kill(child, kill->signal);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (ClockFrozen()) ForgetClockEntries(child);
  end.took = std::chrono::steady_clock::now() - start;
  if (WIFEXITED(status)) end.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  end.out = ReadFile(outPath);
  end.err = ReadFile(errPath);
  return end;
}

Tree ReadTree(const fs::path& folder, const std::vector<std::string>& ignored, std::vector<std::string>* temporaries) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() && !entry.is_symlink()) continue;
    const std::string name = entry.path().filename().string();
    const std::string relative = fs::relative(entry.path(), folder).string();
    // Ignored names are dropped before temporaries are looked for, so an ignored file is not
    // reported as one.
    if (std::find(ignored.begin(), ignored.end(), name) != ignored.end()) continue;
    if (platform::IsWholeFileTemporaryName(name)) {
      if (temporaries) temporaries->push_back(relative);
      continue;
    }
    const std::string bytes = ReadFile(entry.path());
    tree[relative] = ClockFrozen() ? bytes : MaskStamps(bytes);
  }
  return tree;
}

std::vector<std::string> NotAsExpected(const Tree& actual, const Tree& expected) {
  std::vector<std::string> wrong;
  // One direction only: a file in expected but not in actual is not reported, so {a} against {a,
  // b} gives an empty list. A caller that needs every file must check for the missing ones itself.
  for (const auto& [path, bytes] : actual) {
    const auto it = expected.find(path);
    if (it == expected.end() || it->second != bytes) wrong.push_back(path);
  }
  return wrong;
}

void CInputs::Photos(const fs::path& folder, int count) {
  for (int i = 1; i <= count; ++i) {
    std::string name = "p";  // appended: GCC 12 misreads "p" + a temporary as an overlapping copy
    name += std::to_string(i);
    name += ".jpg";
    // The photo's number is also its seed, so the photos differ from each other while p1.jpg is
    // made the same way for every case.
    CopyMade(name, folder / name,
             {Tool("make_hemiphoto"), "--output", (SharedInputs() / name).string(), "--size", "800x600", "--centre",
              "400,300", "--pixels180", "560", "--seed", std::to_string(i), "--lai", "2.5"});
  }
}

void CInputs::Transect(const fs::path& folder) {
  CopyMade("walk.omb", folder / "walk.omb",
           {Tool("simulate_canopy"), "--lai", "2", "--width", "30", "--segments", "6", "--readings", "800", "--seed",
            "3", "--out", (SharedInputs() / "walk.omb").string()});
}

CScratch::CScratch() {
  static int serial = 0;
  path_ = fs::temp_directory_path() / ("faults_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  // Process ids are reused, so a folder left by an earlier process could have this name and bring
  // its files into the test.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

CScratch::~CScratch() {
  // The error code form keeps a failed removal from throwing out of the destructor, which would
  // end the test program.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace faults
