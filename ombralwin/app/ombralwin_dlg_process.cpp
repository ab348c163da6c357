// Process (button 1038): the processing run over the chosen segments.
#include "ombralwin/analysis/process_run.h"
#include "ombralwin/app/ombralwin_dlg.h"

namespace ombral {

void COmbralWinDlg::OnProcess() { RunProcess(*this, data, site, settings, results); }

}  // namespace ombral
