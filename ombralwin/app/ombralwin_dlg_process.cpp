// Process: the processing run over the chosen segments.
#include "ombralwin/app/ombralwin_dlg.h"

namespace ombral {

// The observer shows the run's labels as it gives them, its progress and its messages; the
// above PPFD and the estimated width stay in their fields for the next run to read back.
void COmbralWinDlg::OnProcess() {
  FormFields fields;
  if (!ReadForm(fields)) return;
  session_.Process(fields, *observer_);
}

}  // namespace ombral
