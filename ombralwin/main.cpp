// ombralwin: without arguments the main dialog (the window module beside the executable); with a
// command, the same dialog without a window.
#include <iostream>

#include "ombralwin/app/command_line.h"
#include "ombralwin/app/ombralwin_app.h"

int main(int argc, char** argv) {
  if (argc > 1)
    return ombral::RunCommandLine(argc, argv, std::cout, std::cerr, platform::cli::StandardErrorIsTerminal());
#if defined(CANOPY_WITH_GUI)
  ombral::COmbralWinApp app;
  return platform::RunAppInWindow(app, "ombralwin", argc, argv, std::cerr);
#else
  std::cerr << "ombralwin was built without its window; see ombralwin --help\n";
  return ombral::kExitUsage;
#endif
}
