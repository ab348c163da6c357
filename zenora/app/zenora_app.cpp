/*
 * Supplies the application's main dialog; the caller owns it through the returned pointer.
 */
#include "zenora/app/zenora_app.h"

#include "zenora/app/zenora_dlg.h"

namespace zenora {

std::unique_ptr<platform::DialogObject> CZenoraApp::MakeMainDialog(const platform::Clock& clock) {
  return std::make_unique<CZenoraDlg>(clock);
}

}  // namespace zenora
