// The "Threshold:" choice (one threshold for the whole disc by Otsu's or Ridler-Calvard's method)
// and the canopy summary's line in the results list.
#include "platform/core/cformat.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"
#include "zenora/session/session_canopy.h"

namespace zenora {

namespace {

// Turns the threshold and lens choices into session state and keeps one canopy line in the results
// list. A pass first applies the threshold choice, which leaves its method and value in
// discThreshold_; after the results are written, the old line is removed and a new one, naming
// that threshold, goes in. A lens reaches the session when chosen or restored, but only a choice
// saves the camera record.
constexpr int kOtsuItem = 1;
constexpr int kRidlerItem = 2;

}  // namespace

void CZenoraDlg::ApplyThresholdChoice() {
  platform::Ui& u = ui();
  // Cleared before any return, so a pass without a disc threshold does not show an earlier T in
  // its canopy line.
  discThreshold_ = {};
  const int choice = u.ComboSelection(ids::kThresholdMethod);
  if ((choice != kOtsuItem && choice != kRidlerItem) || !session_.HasImage()) return;
  const GreyHistogram histogram = SessionDiscHistogram(session_, GeometryOf(fields_));
  const std::optional<int> threshold = choice == kOtsuItem ? OtsuThreshold(histogram) : RidlerThreshold(histogram);
  const char* method = choice == kOtsuItem ? "otsu" : "ridler";
  if (!threshold) {
    u.MessageBox(platform::Format("The disc holds fewer than two grey levels: no %s threshold separates sky from "
                                  "canopy; the rings keep their thresholds",
                                  choice == kOtsuItem ? "Otsu" : "Ridler"));
    return;
  }
  // Sky above the threshold, canopy at or below it: (t, t + 1) in every ring, kept.
  for (int ring = 0; ring < kMaxRings; ++ring) session_.SetRingThresholds(ring, *threshold, *threshold + 1);
  // RunPass builds the pass input from fields_ after this; the box is ticked too, or the next read
  // of the form would bring back its old state.
  fields_.forceThresholds = true;
  u.SetCheck(ids::kForceThresholds, true);
  discThreshold_ = {method, threshold};
}

void CZenoraDlg::RemoveCanopyLine() {
  platform::Ui& u = ui();
  if (canopyLine_.empty()) return;
  // The line's index is not kept, so it is found by its exact text, from the bottom up.
  for (int i = u.ListCount(ids::kResultsList) - 1; i >= 0; --i) {
    if (u.ListItem(ids::kResultsList, i) == canopyLine_) {
      u.ListDelete(ids::kResultsList, i);
      break;
    }
  }
  canopyLine_.clear();
}

void CZenoraDlg::ShowCanopyLine() {
  platform::Ui& u = ui();
  // With 10 rings the index is 11; a list of fewer than 11 lines takes the line at its end
  // instead.
  const int below = fields_.ringCount + 1;
  CanopyReport report;
  report.threshold = discThreshold_;
  report.summary = SessionCanopySummary(session_, report.layout);
  std::string line = CanopyListLine(report);
  if (discThreshold_.value) line += platform::Format("  T %d (%s)", *discThreshold_.value, discThreshold_.method.c_str());
  u.ListInsert(ids::kResultsList, below <= u.ListCount(ids::kResultsList) ? below : -1, line);
  canopyLine_ = line;
}

void CZenoraDlg::OnLensSelected() {
  platform::Ui& u = ui();
  const int index = u.ComboSelection(ids::kLens);
  const auto lenses = KnownLenses();
  if (index < 0 || index >= static_cast<int>(lenses.size())) return;
  const NamedLens& lens = lenses[static_cast<std::size_t>(index)];
  session_.SetLens(lens.curve, std::string(lens.name));
  // Kept with the last camera record, as the save step keeps the geometry.
  const LastCamera& record = session_.LastCameraRecord();
  // Geometry and gamma come from the record, not from the form, so edits not yet saved stay out of
  // it.
  session_.SaveCamera({record.width, record.height, record.centreX, record.centreY, record.pixels180}, record.gamma);
  u.RepaintNow();
}

void CZenoraDlg::ApplyRecordedLens() {
  const std::string& recorded = session_.LastCameraRecord().lens;
  const auto lenses = KnownLenses();
  for (std::size_t i = 0; i < lenses.size(); ++i) {
    // An empty or unknown name leaves the combo and the session's lens as they are.
    if (!recorded.empty() && lenses[i].name == recorded) {
      ui().ComboSetSelection(ids::kLens, static_cast<int>(i));
      session_.SetLens(lenses[i].curve, recorded);
    }
  }
}

}  // namespace zenora
