// ombralwin: without arguments the main dialog (the window module beside the executable); with a
// command, the same dialog without a window.
#include <iostream>

#include "ombralwin/app/command_line.h"
#include "ombralwin/app/ombralwin_app.h"

#if defined(CANOPY_WITH_GUI)
#include "platform/ui/window_module.h"
#endif

int main(int argc, char** argv) {
  if (argc > 1)
    return ombral::RunCommandLine(argc, argv, std::cout, std::cerr, platform::cli::StandardErrorIsTerminal());
#if defined(CANOPY_WITH_GUI)
  ombral::COmbralWinApp app;
  return app.InitInstance([argc, argv](platform::DialogObject& dialog, platform::Rgb background, platform::Rgb text) {
    return platform::RunWindowModule("ombralwin", argc, argv, dialog, platform::WindowLook{background, text}, std::cerr);
  });
#else
  std::cerr << "ombralwin was built without its window; see ombralwin --help\n";
  return ombral::kExitUsage;
#endif
}
