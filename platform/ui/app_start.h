// The start of a program without arguments, shared by both programs: the application object makes
// the program's main dialog over the system clock, and the toolkit's runner (the window module)
// shows it modally with the program's look until it closes. Each program gives its look and its
// main dialog.
#pragma once
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/clock.h"
#include "platform/ui/ui.h"
#include "platform/ui/window_module.h"

namespace platform {

// Shows a dialog modally with a look; returns the process exit code.
using ModalRunner = std::function<int(DialogObject& dialog, const WindowLook& look)>;

class CApp {
 public:
  explicit CApp(const WindowLook& look) : look_(look) {}
  virtual ~CApp() = default;
  const WindowLook& look() const { return look_; }

  // Makes the main dialog, runs it and returns the exit code when it closes.
  int InitInstance(const ModalRunner& run);

 protected:
  virtual std::unique_ptr<DialogObject> MakeMainDialog(const Clock& clock) = 0;

 private:
  WindowLook look_;
  SystemClock clock_;
};

// Runs the application's main dialog in the program's window module (RunWindowModule).
int RunAppInWindow(CApp& app, const std::string& program, int argc, char** argv, std::ostream& errors);

}  // namespace platform
