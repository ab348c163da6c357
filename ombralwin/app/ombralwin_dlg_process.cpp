// Process (button 1038): the processing run over the chosen segments.
#include "ombralwin/app/ombralwin_dlg.h"

namespace ombral {

void COmbralWinDlg::OnProcess() {}

}  // namespace ombral
