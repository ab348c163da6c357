// Zenora mode: the mode switch, Process Segments and Input File on a photo series.
#include "ombralwin/app/ombralwin_dlg.h"

namespace ombral {

void COmbralWinDlg::OnZenoraMode() {}

void COmbralWinDlg::OnProcessSegments() {}

void COmbralWinDlg::OnInputFileZenora() {}

}  // namespace ombral
