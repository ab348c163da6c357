// CZenoraApp: the application object. It creates the main dialog, runs it modally through the
// toolkit's runner and ends the program when the dialog closes.
#pragma once
#include <functional>

#include "platform/core/canvas.h"
#include "platform/core/clock.h"
#include "platform/ui/ui.h"

namespace zenora {

class CZenoraApp {
 public:
  // Background and text colour of every dialog of the program.
  static constexpr platform::Rgb kBackground{190, 190, 220};
  static constexpr platform::Rgb kText{0, 0, 0};

  // Shows a dialog modally with the program's look; returns the process exit code.
  using ModalRunner = std::function<int(platform::DialogObject& dialog, platform::Rgb background, platform::Rgb text)>;

  // Constructs CZenoraDlg, runs it, and returns the exit code when it closes.
  int InitInstance(const ModalRunner& run);

 private:
  platform::SystemClock clock_;
};

}  // namespace zenora
