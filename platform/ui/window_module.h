// The window as a module loaded at run time. Each program is an executable that runs its commands
// without the toolkit, plus a window module (lib<program>_window.so, <program>_window.dll,
// lib<program>_window.dylib) that holds the toolkit's renderer: beside it in the build tree, in the
// installed module folder after installation. Only a start without arguments
// loads the module, so a command line run never pays for loading and relocating the toolkit.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/canvas.h"
#include "platform/ui/ui.h"

namespace platform {

// Background and text colour of every dialog of a program.
struct WindowLook {
  Rgb background;
  Rgb text{0, 0, 0};
};

// The one entry point a window module exports, with C linkage: runs `dialog` as the program's main
// dialog, modally, and returns the process exit code.
using WindowEntry = int (*)(int argc, char** argv, DialogObject* dialog, const WindowLook* look);
inline constexpr const char* kWindowEntryName = "CanopyRunMainDialog";

// Exit code of a start whose window module cannot be loaded.
inline constexpr int kExitNoWindow = 1;

// "lib<program>_window.so" on Linux and the like, "<program>_window.dll" on Windows,
// "lib<program>_window.dylib" on macOS.
std::string WindowModuleFileName(const std::string& program);
// The folder of the running executable (no trailing separator); empty when it cannot be told.
std::string ExecutableFolder();

// A loaded window module and its entry point. The module stays loaded until the process ends:
// a toolkit registers exit handlers and thread data that must not outlive its code.
class CWindowModule {
 public:
  explicit CWindowModule(const std::string& path);
  bool Loaded() const { return entry_ != nullptr; }
  const std::string& Error() const { return error_; }  // why it is not loaded
  int Run(int argc, char** argv, DialogObject& dialog, const WindowLook& look) const;

 private:
  WindowEntry entry_ = nullptr;
  std::string error_;
};

// Where a program looks for its window module, in order: beside the executable (the build tree, or
// an installation that keeps them together), then the installed module folder, named relative to
// the executable's folder (moduleSubfolder, e.g. "../lib/canopy-tools"; none when empty), so an
// installed tree works under any prefix it is copied to.
std::vector<std::string> WindowModuleCandidates(const std::string& executableFolder, const std::string& program,
                                                const std::string& moduleSubfolder);
// The installed module folder relative to the executable's folder, as the build configured it.
std::string InstalledModuleSubfolder();

// Loads the program's window module from the first candidate folder holding it and runs `dialog`
// in it; when the module cannot be loaded says why on `errors` and returns kExitNoWindow.
int RunWindowModule(const std::string& program, int argc, char** argv, DialogObject& dialog, const WindowLook& look,
                    std::ostream& errors);

}  // namespace platform
