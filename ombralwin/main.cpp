// ombralwin: without arguments the main dialog (the window module), with a transect file alone the
// main dialog reading it; with a command, the same dialog without a window.
#include <iostream>

#include "ombralwin/app/command_line.h"
#include "ombralwin/app/ombralwin_app.h"
#include "platform/cli/error_line.h"
#include "platform/cli/exit_codes.h"
#include "platform/core/interruption.h"

int main(int argc, char** argv) {
#if defined(CANOPY_WITH_GUI)
  // A transect file as the only argument (a file manager's "open with") opens it in the window.
  const bool startFile = argc == 2 && ombral::IsWindowStartFile(argv[1]);
#else
  const bool startFile = false;
#endif
  if (argc > 1 && !startFile) {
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
  ombral::COmbralWinApp app(startFile ? argv[1] : "");
  return platform::RunAppInWindow(app, "ombralwin", startFile ? 1 : argc, argv, std::cerr);
#else
  std::cerr << "ombralwin was built without its window; see ombralwin --help\n";
  return ombral::kExitUsage;
#endif
}
