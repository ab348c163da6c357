// Runs ombralwin's command line in the test's own process.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "ombralwin/app/command_line.h"

namespace ombral::testing {

// `ombralwin ARGS...`: the exit code, with standard output and error written to `out` and `err`;
// `errIsTerminal` as when standard error is a terminal (progress as a bar).
inline int RunOmbralwin(std::vector<std::string> args, std::ostream& out, std::ostream& err,
                        bool errIsTerminal = false) {
  args.insert(args.begin(), "ombralwin");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, errIsTerminal);
}

}  // namespace ombral::testing
