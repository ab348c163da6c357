// The program's command line: `ombralwin COMMAND ARGS...` drives the main dialog without a
// window (see command_session.h). Without arguments the program opens its dialog instead.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace ombral {

using CommandArgs = std::vector<std::string>;  // the arguments after the command's name

struct Subcommand {
  const char* name;
  const char* usage;    // e.g. "info FILE.omb"
  const char* summary;  // one line for --help
  int (*run)(const CommandArgs& args, std::ostream& out, std::ostream& err);
};

// Exit codes of every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the command ran but could not do its work
inline constexpr int kExitUsage = 2;   // bad arguments

// ---- subcommands ----------------------------------------------------------------------------
// info FILE.omb [--append MORE.omb]...: the summary labels and one line per segment.
inline constexpr const char* kInfoUsage = "info FILE.omb [--append MORE.omb]...";
int RunInfoCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);
// process FILE.omb [options]: Process on the chosen segments; prints the result labels.
int RunProcessCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);

// Dispatches argv[1] to its subcommand; --help (or -h) prints the usage of every subcommand.
int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace ombral
