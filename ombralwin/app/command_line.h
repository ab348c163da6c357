// The program's command line: `ombralwin COMMAND [options]` drives the main dialog without a
// window (see command_session.h). Without arguments the program opens its dialog instead.
//
// Every command is declared in one place (command_line.cpp): its options bind into that
// command's struct (command_options.h), and its run function takes the struct once the parse
// has accepted every value.
#pragma once
#include <ostream>

#include "ombralwin/app/command_options.h"
#include "platform/cli/command_line.h"
#include "platform/cli/exit_codes.h"

namespace ombral {

inline constexpr int kExitOk = platform::cli::kExitOk;
inline constexpr int kExitFailed = platform::cli::kExitFailed;
inline constexpr int kExitUsage = platform::cli::kExitUsage;

// The program's name, version text and summary as --help and --version show them.
platform::cli::ProgramInfo OmbralProgram();

// Declares every command on `cli`, bound into `options`. A command is added in three places: its
// options struct (a member of CommandOptions), its declaration here (arguments and options bound
// into the struct's fields, with the checks of the form's edits), and its run function
// `int RunXCommand(const XOptions&, const RunContext&)` in a file of its own, which builds a
// CommandSession, types the options into the form and calls the session.
void DeclareCommands(platform::cli::CCommandLine& cli, CommandOptions& options);

// Parses argv[1..], runs the command and returns its exit code.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   bool errIsTerminal = false);

}  // namespace ombral
