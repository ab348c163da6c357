// Start of a dialog-based program on Qt: the application object, the look of every dialog, and
// the main dialog run modally.
#pragma once
#include "platform/core/canvas.h"
#include "platform/ui/ui.h"

namespace platform::qt {

// Background and text colour of all dialogs (and message boxes) of a program.
struct AppLook {
  platform::Rgb background;
  platform::Rgb text{0, 0, 0};
};

// Creates the QApplication (and puts C numeric formatting back right after: QApplication calls
// setlocale(LC_ALL, "")), applies the look, builds the main dialog from its template, runs it
// modally and returns the process exit code (0).
int RunMainDialog(int argc, char** argv, platform::DialogObject& dialog, const AppLook& look);

// Applies a look to the running QApplication (RunMainDialog does it; tests may too).
void ApplyLook(const AppLook& look);

}  // namespace platform::qt
