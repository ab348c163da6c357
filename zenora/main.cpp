// zenora: with no argument the photo analyser's window (the window module beside the executable);
// with a subcommand the same dialog object driven from the command line (zenora --help).
#include <iostream>

#include "platform/core/clock.h"
#include "zenora/app/command_line.h"
#include "zenora/app/zenora_app.h"

int main(int argc, char** argv) {
#if defined(CANOPY_WITH_GUI)
  if (argc <= 1) {
    zenora::CZenoraApp app;
    return platform::RunAppInWindow(app, "zenora", argc, argv, std::cerr);
  }
#endif
  platform::SystemClock clock;
  zenora::CommandContext context{std::cout, std::cerr, clock, platform::cli::StandardErrorIsTerminal()};
  return zenora::RunCommandLine(argc, argv, context);
}
