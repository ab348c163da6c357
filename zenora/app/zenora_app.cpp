#include "zenora/app/zenora_app.h"

#include "zenora/app/zenora_dlg.h"

namespace zenora {

int CZenoraApp::InitInstance(const ModalRunner& run) {
  CZenoraDlg dialog(clock_);
  return run(dialog, kBackground, kText);
}

}  // namespace zenora
