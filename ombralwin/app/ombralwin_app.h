// COmbralWinApp: the application object, the program's look and its main dialog over the start
// both programs share (platform::CApp).
#pragma once
#include <memory>

#include "platform/core/canvas.h"
#include "platform/ui/app_start.h"

namespace ombral {

class COmbralWinApp : public platform::CApp {
 public:
  // The look of every dialog of the program.
  static constexpr platform::Rgb kDialogBackground{225, 209, 212};
  static constexpr platform::Rgb kDialogText{0, 0, 0};

  COmbralWinApp() : CApp({kDialogBackground, kDialogText}) {}

 protected:
  std::unique_ptr<platform::DialogObject> MakeMainDialog(const platform::Clock& clock) override;
};

}  // namespace ombral
