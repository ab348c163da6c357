// "&Process" (one analysis pass over the working image) and "Import Thresholds ".
#include "zenora/app/control_ids.h"
#include "zenora/app/results_list.h"
#include "zenora/app/zenora_dlg.h"

namespace zenora {

// Runs one analysis pass from the form and shows its outcome. The bootstrap request is read first,
// so refused resamples end the handler before the session is touched. RunPass then reads the
// fields, applies the threshold choice, calls the session and refreshes the list, sliders and ring
// selection.
void CZenoraDlg::OnProcess() {
  std::optional<PhotoBootstrapRequest> bootstrap;
  if (!ReadBootstrap(bootstrap)) return;
  RunPass(/*justLoaded=*/false, bootstrap);
}

void CZenoraDlg::RunPass(bool justLoaded, const std::optional<PhotoBootstrapRequest>& bootstrap) {
  platform::Ui& u = ui();
  UpdateData(true);
  // Must come before the pass input is built, since the choice can change both the ring thresholds
  // and forceThresholds.
  ApplyThresholdChoice();
  const int ringCount = fields_.ringCount;
  // The view size as painted (a frame's size does not change).
  int viewWidth = 0;
  int viewHeight = 0;
  u.FrameSize(ids::kImageView, viewWidth, viewHeight);
  const PassResult pass = session_.AnalysisPass(PassInputOf(fields_, justLoaded, viewWidth, viewHeight));
  if (pass.classified) {
    viewWidth_ = viewWidth;
    viewHeight_ = viewHeight;
  }
  fields_.forceThresholds = pass.forceThresholds;
  if (pass.thresholdsSearched && SingleRingSelected()) {
    const auto k = static_cast<std::size_t>(selectedRing_);
    u.SliderSetPos(ids::kMinSlider, session_.MinThresholds()[k]);
    u.SliderSetPos(ids::kMaxSlider, session_.MaxThresholds()[k]);
  }
  if (pass.resultsWritten) {
    RemoveBootstrapLine();
    RemoveCanopyLine();
    UpdateResultsList(u, ids::kResultsList, pass.results, session_.MinThresholds(), session_.MaxThresholds());
    // The canopy line goes in by index and the intervals' line at the end, so this order keeps the
    // latter last.
    if (u.GetCheck(ids::kCanopySummary)) ShowCanopyLine();
    if (bootstrap) ShowBootstrapLine(*bootstrap);
    u.SetCheck(ids::kForceThresholds, true);
  }
  // All rings selected again, label, edits and sliders refreshed.
  selectedRing_ = ringCount - 1;
  OnRingUp();
}

void CZenoraDlg::OnImportThresholds() {
  auto choice = ui().OpenFileDialog("Output File (*.txt)|*.txt|All Files (*.*)|*.*||", "");
  if (!choice) return;
  session_.ImportThresholds(choice->path);
}

}  // namespace zenora
