// Ring selection and threshold editing: UP/DOWN through the rings (ringCount meaning all rings),
// the two threshold sliders and the Apply button.
#include "platform/core/cformat.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"

namespace zenora {

// A selection above ringCount (left when the ring count was lowered) shows and acts as all rings
// until UP or DOWN brings it back into range.
void CZenoraDlg::ShowRingLabel() {
  ui().SetText(ids::kRingLabel,
               SingleRingSelected() ? platform::Format("RING # %d", selectedRing_ + 1) : "ALL RINGS");
}

void CZenoraDlg::RefreshSelection() {
  platform::Ui& u = ui();
  ShowRingLabel();
  if (SingleRingSelected()) {
    const auto k = static_cast<std::size_t>(selectedRing_);
    u.SetText(ids::kMinEdit, platform::Format("%d", session_.MinThresholds()[k]));
    u.SetText(ids::kMaxEdit, platform::Format("%d", session_.MaxThresholds()[k]));
    u.SliderSetPos(ids::kMaxSlider, session_.MaxThresholds()[k]);
    u.SliderSetPos(ids::kMinSlider, session_.MinThresholds()[k]);
  } else {
    u.SetText(ids::kMinEdit, "0");
    u.SetText(ids::kMaxEdit, "0");
  }
  u.RepaintNow();
}

void CZenoraDlg::OnRingUp() {
  selectedRing_ = selectedRing_ + 1 > fields_.ringCount ? fields_.ringCount : selectedRing_ + 1;
  RefreshSelection();
}

void CZenoraDlg::OnRingDown() {
  selectedRing_ = selectedRing_ - 1 < 0 ? 0 : selectedRing_ - 1;
  RefreshSelection();
}

namespace {

// The selected ring's pair in the edits, or two blanks in both while all rings are selected.
void ShowThresholdEdits(platform::Ui& u, const CPhotoSession& session, bool single, int ring) {
  const auto k = static_cast<std::size_t>(ring);
  u.SetText(ids::kMinEdit, single ? platform::Format("%d", session.MinThresholds()[k]) : "  ");
  u.SetText(ids::kMaxEdit, single ? platform::Format("%d", session.MaxThresholds()[k]) : "  ");
}

}  // namespace

void CZenoraDlg::OnMinSliderReleased() {
  const bool single = SingleRingSelected();
  if (single) session_.SetRingMinimum(selectedRing_, ui().SliderPos(ids::kMinSlider));
  ShowThresholdEdits(ui(), session_, single, selectedRing_);
  ui().RepaintNow();
}

void CZenoraDlg::OnMaxSliderReleased() {
  const bool single = SingleRingSelected();
  if (single) session_.SetRingMaximum(selectedRing_, ui().SliderPos(ids::kMaxSlider));
  ShowThresholdEdits(ui(), session_, single, selectedRing_);
  ui().RepaintNow();
}

void CZenoraDlg::OnApply() {
  // A refused edit stores nothing: the ring keeps its thresholds rather than the last values read.
  if (!UpdateData(true)) return;
  if (SingleRingSelected()) {
    session_.SetRingThresholds(selectedRing_, fields_.minEdit, fields_.maxEdit);
    ui().SliderSetPos(ids::kMinSlider, fields_.minEdit);
    ui().SliderSetPos(ids::kMaxSlider, fields_.maxEdit);
  }
  ui().RepaintNow();
}

}  // namespace zenora
