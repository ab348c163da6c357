#include "ombralwin/app/ombralwin_app.h"

#include "ombralwin/app/ombralwin_dlg.h"

namespace ombral {

int COmbralWinApp::InitInstance(const ModalRunner& runModal) {
  COmbralWinDlg dialog(clock_);
  return runModal(dialog, kDialogBackground, kDialogText);
}

}  // namespace ombral
