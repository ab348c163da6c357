// COmbralWinApp: the application object, the program's look and its main dialog over the start
// both programs share (platform::CApp).
#pragma once
#include <memory>
#include <string>

#include "platform/core/canvas.h"
#include "platform/ui/app_start.h"

namespace ombral {

class COmbralWinApp : public platform::CApp {
 public:
  // The look of every dialog of the program.
  static constexpr platform::Rgb kDialogBackground{225, 209, 212};
  static constexpr platform::Rgb kDialogText{0, 0, 0};

  // startFile: a transect file the window reads on start (IsWindowStartFile); none when empty.
  explicit COmbralWinApp(std::string startFile = std::string())
      : CApp({kDialogBackground, kDialogText}), startFile_(std::move(startFile)) {}

 protected:
  std::unique_ptr<platform::DialogObject> MakeMainDialog(const platform::Clock& clock) override;

 private:
  std::string startFile_;
};

// Whether the program's only argument is a transect file for the window to open (as a file
// manager passes it) rather than a command: an existing file ending in ".omb", any case.
bool IsWindowStartFile(const std::string& argument);

}  // namespace ombral
