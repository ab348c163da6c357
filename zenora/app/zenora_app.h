// CZenoraApp: the application object, the program's look and its main dialog over the start both
// programs share (platform::CApp).
#pragma once
#include <memory>

#include "platform/core/canvas.h"
#include "platform/ui/app_start.h"

namespace zenora {

class CZenoraApp : public platform::CApp {
 public:
  // Background and text colour of every dialog of the program.
  static constexpr platform::Rgb kBackground{190, 190, 220};
  static constexpr platform::Rgb kText{0, 0, 0};

  CZenoraApp() : CApp({kBackground, kText}) {}

 protected:
  // CZenoraDlg.
  std::unique_ptr<platform::DialogObject> MakeMainDialog(const platform::Clock& clock) override;
};

}  // namespace zenora
