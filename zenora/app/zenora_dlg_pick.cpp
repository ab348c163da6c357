// "&Browse Input": pick an image, place the hemisphere, show the geometry, analyse it; and the
// camera presets of the camera combo box.
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"

namespace zenora {
namespace {

constexpr const char* kImageFilter =
    " Jpeg (*.jpg) |*.jpg| BMP (*.bmp) |*.bmp| PNG (*.png) |*.png| Targa (*.tga) |*.tga| Raw Binary File "
    "(*.raw)|*.raw| PCI Interlaced by File (*.0*)|*.0*|All Files (*.*)|*.*||";

}  // namespace

void CZenoraDlg::OnBrowseInput() {
  platform::Ui& u = ui();
  session_.BeginPick();
  auto choice = u.OpenFileDialog(kImageFilter, session_.InputPath());
  if (!choice) return;
  u.SetText(ids::kInputPath, choice->path);

  const PickResult pick = session_.Pick(PickInputOf(fields_, choice->path, choice->fileName));
  fields_.resultsPath = pick.resultsPath;
  u.SetText(ids::kResultsPath, fields_.resultsPath);
  TakeGeometrySettings(fields_, pick.settings);
  if (!pick.loaded) {
    ShowForgottenSize(u);
    return;
  }
  // The geometry goes into its edits, and the pass that follows reads it back from them.
  ShowPickedGeometry(u, fields_);
  RunPass(/*justLoaded=*/true);
  u.ProgressStepIt(ids::kProgress);
  u.ProgressSetPos(ids::kProgress, 0);
}

void CZenoraDlg::OnCameraSelected() {
  platform::Ui& u = ui();
  const int index = u.ComboSelection(ids::kCamera);
  UpdateData(true);
  u.RepaintNow();
  const auto presets = CameraPresets();
  if (index < 0 || index >= static_cast<int>(presets.size())) return;
  ApplyCameraPreset(u, fields_, presets[static_cast<std::size_t>(index)]);
  u.RepaintNow();
  // The geometry step writes the fields and the settings file but not the edits: they keep
  // showing the preset, which the next pass reads back as the working geometry.
  TakeGeometrySettings(fields_, session_.GeometryStep(GeometrySettingsOf(fields_)));
}

}  // namespace zenora
