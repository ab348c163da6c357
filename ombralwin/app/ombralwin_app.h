// COmbralWinApp: the application object. It creates the main dialog, runs it modally through the
// toolkit and ends the program when the dialog closes.
#pragma once
#include <functional>

#include "platform/core/canvas.h"
#include "platform/core/clock.h"
#include "platform/ui/ui.h"

namespace ombral {

class COmbralWinApp {
 public:
  // The look of every dialog of the program.
  static constexpr platform::Rgb kDialogBackground{225, 209, 212};
  static constexpr platform::Rgb kDialogText{0, 0, 0};

  // The toolkit's modal loop: shows the dialog with the look, returns the exit code.
  using ModalRunner = std::function<int(platform::DialogObject& dialog, platform::Rgb background, platform::Rgb text)>;

  int InitInstance(const ModalRunner& runModal);

 private:
  platform::SystemClock clock_;
};

}  // namespace ombral
