// Process: the processing run over the chosen segments.
#include "ombralwin/app/main_form.h"
#include "ombralwin/app/ombralwin_dlg.h"

namespace ombral {

// The observer shows the run's progress and messages while it works, the labels show its result
// texts after it; the above PPFD and the estimated width stay in their fields for the next run to
// read back.
void COmbralWinDlg::OnProcess() {
  FormFields fields;
  if (!ReadForm(fields)) return;
  ShowResultTexts(ui(), session_.Process(fields, *observer_).texts);
}

}  // namespace ombral
