#include "platform/ui/app_start.h"

namespace platform {

int CApp::InitInstance(const ModalRunner& run) {
  const std::unique_ptr<DialogObject> dialog = MakeMainDialog(clock_);
  return run(*dialog, look_);
}

int RunAppInWindow(CApp& app, const std::string& program, int argc, char** argv, std::ostream& errors) {
  return app.InitInstance([&](DialogObject& dialog, const WindowLook& look) {
    return RunWindowModule(program, argc, argv, dialog, look, errors);
  });
}

}  // namespace platform
