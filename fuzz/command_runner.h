// Runs a program's command line the way main() does, collecting what it prints.
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "ombralwin/app/command_line.h"
#include "platform/core/clock.h"
#include "zenora/app/command_line.h"

namespace fuzz {

// Each of the two Run functions puts the program's name in front of the arguments, calls its
// command line inside this process with string streams for the console, and returns the exit code
// with both texts.
struct CommandResult {
  int code = 0;
  std::string out, err;
};

// The pointers lead into the strings of args, so args must outlive the result and stay unresized;
// the closing null is not counted in argc.
inline std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

inline CommandResult RunOmbralwin(std::vector<std::string> args) {
  args.insert(args.begin(), "ombralwin");
  std::vector<char*> argv = Argv(args);
  std::ostringstream out, err;
  CommandResult r;
  r.code = ombral::RunCommandLine(static_cast<int>(args.size()), argv.data(), out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

inline CommandResult RunZenora(std::vector<std::string> args) {
  args.insert(args.begin(), "zenora");
  std::vector<char*> argv = Argv(args);
  std::ostringstream out, err;
  // The clock stands at one moment, so the time of day cannot make two runs of the same input
  // differ.
  const platform::FixedClock clock = platform::FixedClock::At(2024, 1, 2, 3, 4, 5);
  zenora::CommandContext context{out, err, clock};
  CommandResult r;
  r.code = zenora::RunCommandLine(static_cast<int>(args.size()), argv.data(), context);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace fuzz
