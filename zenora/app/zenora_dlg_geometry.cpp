// Camera presets, the size-based geometry step and the save step of the last camera record.
#include "platform/core/cformat.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"
#include "zenora/image/camera.h"

namespace zenora {

// Settles the working geometry and records it as the last camera. GeometryStep takes it either
// from that record or from the size of the image, then goes through SaveStep, which updates the
// record in memory even when the settings cannot be written. A chosen preset fills the geometry
// fields and their edits first, then runs the same step.
void CZenoraDlg::SaveStep() {
  lastCamera = {imageWidth, imageHeight, pixels180, centreX, centreY, gamma};
  if (settingsWritable) SaveLastCamera(lastCamera);
}

void CZenoraDlg::GeometryStep() {
  if (useLastCamera) {
    imageWidth = lastCamera.width;
    imageHeight = lastCamera.height;
    pixels180 = lastCamera.pixels180;
    centreX = lastCamera.centreX;
    centreY = lastCamera.centreY;
    gamma = lastCamera.gamma;
    SaveStep();
  } else {
    // A raw image is decided from its pixel count alone, so its size starts at zero; a library
    // image passes its previous size in beside the decoded one.
    if (!imageFromLibrary) {
      imageWidth = 0;
      imageHeight = 0;
    }
    centreX = 0;
    centreY = 0;
    pixels180 = 0;
    const GeometryDecision d = imageFromLibrary
                                   ? DecideLibraryGeometry(decodedWidth, decodedHeight, imageWidth, imageHeight)
                                   : DecideRawGeometry(pixelCount);
    // The message does not end the step: the decided geometry is taken either way.
    if (d.message) ui().MessageBox(*d.message);
    imageWidth = d.geometry.imageWidth;
    imageHeight = d.geometry.imageHeight;
    pixels180 = d.geometry.pixels180;
    centreX = d.geometry.centreX;
    centreY = d.geometry.centreY;
    fromAngle = d.fromAngle;
    toAngle = d.toAngle;
    SaveStep();
  }
  // Comes after both branches because the range is the height just settled: 1200 rows give 0 to
  // 1200.
  ui().ProgressSetRange(ids::kProgress, 0, imageHeight);
  ui().ProgressSetStep(ids::kProgress, 1);
  ui().ProgressSetPos(ids::kProgress, 0);
}

void CZenoraDlg::OnCameraSelected() {
  platform::Ui& u = ui();
  const int index = u.ComboSelection(ids::kCamera);
  // The form is read before the preset is written, so the old edits cannot overwrite the preset's
  // values.
  UpdateData(true);
  u.RepaintNow();
  const auto presets = CameraPresets();
  if (index < 0 || index >= static_cast<int>(presets.size())) return;
  const CameraPreset& preset = presets[static_cast<std::size_t>(index)];
  imageWidth = preset.geometry.imageWidth;
  imageHeight = preset.geometry.imageHeight;
  pixels180 = preset.geometry.pixels180;
  centreX = preset.geometry.centreX;
  centreY = preset.geometry.centreY;
  u.SetText(ids::kImageWidth, platform::Format("%d", imageWidth));
  u.SetText(ids::kImageHeight, platform::Format("%d", imageHeight));
  u.SetText(ids::kCentreX, platform::Format("%d", centreX));
  u.SetText(ids::kCentreY, platform::Format("%d", centreY));
  u.SetText(ids::kPixels180, platform::Format("%d", pixels180));
  if (preset.setsAngles) {
    fromAngle = preset.fromAngle;
    toAngle = preset.toAngle;
    // No decimals, padded to three characters: 75 is shown with one leading space.
    u.SetText(ids::kFromAngle, platform::Format("%3.0f", static_cast<double>(fromAngle)));
    u.SetText(ids::kToAngle, platform::Format("%3.0f", static_cast<double>(toAngle)));
  }
  u.RepaintNow();
  // The step writes the fields and the settings file but not the edits: they keep showing the
  // preset, which the next pass reads back as the working geometry.
  GeometryStep();
}

}  // namespace zenora
