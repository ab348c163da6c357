// Handlers that only change a setting of the main dialog.
#include "ombralwin/app/about_dlg.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/ombralwin_dlg.h"

namespace ombral {
namespace {

// Sets one flag of a pair of radio buttons and shows both.
void SelectRadio(platform::Ui& ui, int& chosen, int chosenId, int& other, int otherId) {
  chosen = 1;
  other = 0;
  ui.SetCheck(chosenId, true);
  ui.SetCheck(otherId, false);
}

// The site controls that a forced zenith angle makes pointless.
constexpr int kSiteControls[] = {ids::kLatitudeDeg, ids::kLatitudeMin,  ids::kLatitudeSec,     ids::kLongitudeDeg,
                                 ids::kLongitudeMin, ids::kLongitudeSec, ids::kRefLongitudeDeg, ids::kRefLongitudeMin,
                                 ids::kNorth,        ids::kSouth,        ids::kLonEast,         ids::kLonWest,
                                 ids::kRefEast,      ids::kRefWest};

}  // namespace

void COmbralWinDlg::OnOutputFiles() {
  std::optional<platform::FileChoice> choice = ui().SaveFileDialog(kOmbralOutputFilter, settings.outputPath);
  if (!choice) return;
  settings.outputPath = choice->path;
  settings.outputFileName = choice->fileName;
  ui().SetText(ids::kOutputPath, settings.outputPath);
}

void COmbralWinDlg::OnSummerTime() {
  SelectRadio(ui(), site.summerTime, ids::kSummerTime, site.referenceTime, ids::kReferenceTime);
}
void COmbralWinDlg::OnReferenceTime() {
  SelectRadio(ui(), site.referenceTime, ids::kReferenceTime, site.summerTime, ids::kSummerTime);
}
void COmbralWinDlg::OnNorth() { SelectRadio(ui(), site.isNorth, ids::kNorth, site.isSouth, ids::kSouth); }
void COmbralWinDlg::OnSouth() { SelectRadio(ui(), site.isSouth, ids::kSouth, site.isNorth, ids::kNorth); }
void COmbralWinDlg::OnLonEast() { SelectRadio(ui(), site.lonEast, ids::kLonEast, site.lonWest, ids::kLonWest); }
void COmbralWinDlg::OnLonWest() { SelectRadio(ui(), site.lonWest, ids::kLonWest, site.lonEast, ids::kLonEast); }
void COmbralWinDlg::OnRefEast() { SelectRadio(ui(), site.refEast, ids::kRefEast, site.refWest, ids::kRefWest); }
void COmbralWinDlg::OnRefWest() { SelectRadio(ui(), site.refWest, ids::kRefWest, site.refEast, ids::kRefEast); }

void COmbralWinDlg::OnWLoop() { settings.wLoop = settings.wLoop ? 0 : 1; }

void COmbralWinDlg::OnForcedZenithAngle() {
  if (settings.zenoraMode) {
    // A photo series always takes the view angle of its folder. The box is checked again so that
    // the next read back keeps the flag on.
    site.forceZenith = 1;
    ui().SetCheck(ids::kForceZenith, true);
  } else {
    site.forceZenith = site.forceZenith ? 0 : 1;
  }
  for (int id : kSiteControls) ui().Enable(id, site.forceZenith == 0);
}

void COmbralWinDlg::OnAbout() {
  CAboutDlg about;
  ui().RunModal(about);
}

}  // namespace ombral
