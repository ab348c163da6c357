// Handlers that only change a setting of the main dialog.
#include "ombralwin/app/about_dlg.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/main_form.h"
#include "ombralwin/app/ombralwin_dlg.h"

namespace ombral {

void COmbralWinDlg::OnOutputFiles() {
  std::optional<platform::FileChoice> choice = ui().SaveFileDialog(kOmbralOutputFilter, session_.settings().outputPath);
  if (!choice) return;
  session_.ChooseOutputFile(*choice);
  ui().SetText(ids::kOutputPath, session_.settings().outputPath);
}

void COmbralWinDlg::OnRadio(int controlId) {
  const RadioPair* pair = FindRadioPair(controlId);
  session_.Choose(pair->choice);
  CheckRadio(ui(), *pair);
}

void COmbralWinDlg::OnWLoop() { session_.ToggleWLoop(); }

void COmbralWinDlg::OnForcedZenithAngle() {
  const bool forced = session_.ToggleForcedZenith();
  // In Zenora mode the box is checked again so that the next read keeps the flag on.
  if (session_.settings().zenoraMode) ui().SetCheck(ids::kForceZenith, true);
  EnableSiteControls(ui(), !forced);
}

void COmbralWinDlg::OnAbout() {
  CAboutDlg about;
  ui().RunModal(about);
}

}  // namespace ombral
