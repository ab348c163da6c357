// Ring selection and threshold editing: UP/DOWN through the rings (ringCount meaning all rings),
// the two threshold sliders and the Apply button.
#include "platform/core/cformat.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"

namespace zenora {

// A selection above ringCount (left when the ring count was lowered) shows and acts as all rings
// until UP or DOWN brings it back into range.
void CZenoraDlg::ShowRingLabel() {
  ui().SetText(ids::kRingLabel, SingleRingSelected() ? platform::Format("RING # %d", selectedRing + 1) : "ALL RINGS");
}

void CZenoraDlg::RefreshSelection() {
  platform::Ui& u = ui();
  ShowRingLabel();
  if (SingleRingSelected()) {
    const auto k = static_cast<std::size_t>(selectedRing);
    u.SetText(ids::kMinEdit, platform::Format("%d", minThreshold[k]));
    u.SetText(ids::kMaxEdit, platform::Format("%d", maxThreshold[k]));
    u.SliderSetPos(ids::kMaxSlider, maxThreshold[k]);
    u.SliderSetPos(ids::kMinSlider, minThreshold[k]);
  } else {
    u.SetText(ids::kMinEdit, "0");
    u.SetText(ids::kMaxEdit, "0");
  }
  u.RepaintNow();
}

void CZenoraDlg::OnRingUp() {
  selectedRing = selectedRing + 1 > ringCount ? ringCount : selectedRing + 1;
  RefreshSelection();
}

void CZenoraDlg::OnRingDown() {
  selectedRing = selectedRing - 1 < 0 ? 0 : selectedRing - 1;
  RefreshSelection();
}

namespace {

void ShowThresholdEdits(platform::Ui& u, bool single, int minimum, int maximum) {
  u.SetText(ids::kMinEdit, single ? platform::Format("%d", minimum) : "  ");
  u.SetText(ids::kMaxEdit, single ? platform::Format("%d", maximum) : "  ");
}

}  // namespace

void CZenoraDlg::OnMinSliderReleased() {
  const bool single = SingleRingSelected();
  const auto k = static_cast<std::size_t>(single ? selectedRing : 0);
  if (single) minThreshold[k] = ui().SliderPos(ids::kMinSlider);
  ShowThresholdEdits(ui(), single, minThreshold[k], maxThreshold[k]);
  ui().RepaintNow();
}

void CZenoraDlg::OnMaxSliderReleased() {
  const bool single = SingleRingSelected();
  const auto k = static_cast<std::size_t>(single ? selectedRing : 0);
  if (single) maxThreshold[k] = ui().SliderPos(ids::kMaxSlider);
  ShowThresholdEdits(ui(), single, minThreshold[k], maxThreshold[k]);
  ui().RepaintNow();
}

void CZenoraDlg::OnApply() {
  UpdateData(true);
  if (SingleRingSelected()) {
    const auto k = static_cast<std::size_t>(selectedRing);
    minThreshold[k] = minEdit;
    maxThreshold[k] = maxEdit;
    ui().SliderSetPos(ids::kMinSlider, minEdit);
    ui().SliderSetPos(ids::kMaxSlider, maxEdit);
  }
  ui().RepaintNow();
}

}  // namespace zenora
