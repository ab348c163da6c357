// ombralwin: without arguments the main dialog (the window module beside the executable); with a
// command, the same dialog without a window.
#include <iostream>

#include "ombralwin/app/command_line.h"
#include "ombralwin/app/ombralwin_app.h"
#include "platform/cli/error_line.h"
#include "platform/cli/exit_codes.h"
#include "platform/core/interruption.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    // SIGINT and SIGTERM end a run at its next file boundary (docs/command-line.md, exit 130).
    platform::InstallInterruptionHandlers();
    const int code = ombral::RunCommandLine(argc, argv, std::cout, std::cerr, platform::cli::StandardErrorIsTerminal());
    if (platform::InterruptRequested() && code != platform::cli::kExitInterrupted) {
      platform::cli::PrintError(std::cerr, "ombralwin", "interrupted");
      return platform::cli::kExitInterrupted;
    }
    return code;
  }
#if defined(CANOPY_WITH_GUI)
  ombral::COmbralWinApp app;
  return platform::RunAppInWindow(app, "ombralwin", argc, argv, std::cerr);
#else
  std::cerr << "ombralwin was built without its window; see ombralwin --help\n";
  return ombral::kExitUsage;
#endif
}
