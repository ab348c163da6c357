// zenora: with no argument the photo analyser's window (the window module beside the executable);
// with a subcommand the same dialog object driven from the command line (zenora --help).
#include <iostream>

#include "platform/cli/error_line.h"
#include "platform/cli/exit_codes.h"
#include "platform/core/clock.h"
#include "platform/core/interruption.h"
#include "zenora/app/command_line.h"
#include "zenora/app/zenora_app.h"

int main(int argc, char** argv) {
#if defined(CANOPY_WITH_GUI)
  if (argc <= 1) {
    zenora::CZenoraApp app;
    return platform::RunAppInWindow(app, "zenora", argc, argv, std::cerr);
  }
#endif
  // SIGINT and SIGTERM end a run at its next file boundary (docs/command-line.md, exit 130).
  platform::InstallInterruptionHandlers();
  platform::SystemClock clock;
  zenora::CommandContext context{std::cout, std::cerr, clock, platform::cli::StandardErrorIsTerminal()};
  const int code = zenora::RunCommandLine(argc, argv, context);
  if (platform::InterruptRequested() && code != platform::cli::kExitInterrupted) {
    platform::cli::PrintError(std::cerr, "zenora", "interrupted");
    return platform::cli::kExitInterrupted;
  }
  return code;
}
