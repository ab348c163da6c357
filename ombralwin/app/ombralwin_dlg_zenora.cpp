// Zenora mode: the mode switch, Process Segments and Input File on a photo series.
#include "ombralwin/app/main_form.h"
#include "ombralwin/app/ombralwin_dlg.h"

namespace ombral {

void COmbralWinDlg::OnZenoraMode() { ShowZenoraMode(ui(), session_.ToggleZenoraMode()); }

void COmbralWinDlg::OnProcessSegments() {
  FormFields fields;
  if (!ReadForm(fields)) return;
  ShowResultTexts(ui(), session_.ProcessSegments(fields, *observer_).texts);
}

// The walk shows each angle's file names and view angle as it reaches them, and at the end the
// series results in the labels.
void COmbralWinDlg::OnInputFileZenora() {
  session_.ForgetSeriesAngle();
  std::optional<platform::FileChoice> choice = ui().OpenFileDialog(kZenoraInputFilter, "");
  if (!choice) return;
  FormFields fields;
  if (!ReadForm(fields)) return;
  ShowResultTexts(ui(), session_.Series(fields, *choice, *observer_).texts);
}

}  // namespace ombral
