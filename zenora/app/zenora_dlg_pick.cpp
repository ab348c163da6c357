// "&Browse Input": pick an image, place the hemisphere, show the geometry, analyse it; the
// camera presets of the camera combo box; and "Find Circle".
#include "platform/core/cformat.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/hemisphere_texts.h"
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
  // The camera combo box names the preset the photograph was placed by (or nothing).
  const HemisphereGeometry& placed = pick.settings.geometry;
  u.ComboSetSelection(ids::kCamera, PresetOfGeometry({placed.imageWidth, placed.imageHeight, placed.pixels180,
                                                      placed.centreX, placed.centreY}));
  if (pick.discAssumed) {
    const HemisphereGeometry& g = pick.settings.geometry;
    u.MessageBox(AssumedDiscWindowText({g.imageWidth, g.imageHeight, g.pixels180, g.centreX, g.centreY}));
  }
  RunPass(/*justLoaded=*/true);
  u.ProgressStepIt(ids::kProgress);
  u.ProgressSetPos(ids::kProgress, 0);
}

// "Find Circle": the disc found in the working image goes into the centre and #Pixels edits, as
// if typed; the next "&Process" analyses with it (keeping the thresholds unless "Force
// Thresholds" is cleared).
void CZenoraDlg::OnFindCircle() {
  platform::Ui& u = ui();
  if (!session_.HasImage()) {
    u.MessageBox("No image to find the circle in: pick an image first");
    return;
  }
  const FisheyeDisc disc = session_.FindCircle();
  if (!disc.found) {
    u.MessageBox(NoDiscText(session_.InputPath()));
    return;
  }
  UpdateData(true);
  fields_.centreX = disc.centreX;
  fields_.centreY = disc.centreY;
  fields_.pixels180 = disc.pixels180;
  u.SetText(ids::kCentreX, platform::Format("%d", disc.centreX));
  u.SetText(ids::kCentreY, platform::Format("%d", disc.centreY));
  u.SetText(ids::kPixels180, platform::Format("%d", disc.pixels180));
  u.RepaintNow();
  u.MessageBox(DiscFoundText(disc) + ": press Process to analyse with it");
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
