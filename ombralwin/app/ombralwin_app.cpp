#include "ombralwin/app/ombralwin_app.h"

#include "ombralwin/app/ombralwin_dlg.h"

namespace ombral {

std::unique_ptr<platform::DialogObject> COmbralWinApp::MakeMainDialog(const platform::Clock& clock) {
  return std::make_unique<COmbralWinDlg>(clock);
}

}  // namespace ombral
