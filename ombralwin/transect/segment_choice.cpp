#include "ombralwin/transect/segment_choice.h"

#include <algorithm>

#include "ombralwin/app/control_ids.h"
#include "ombralwin/transect/segment_boxes.h"

namespace ombral {
namespace {

// The typed list and the boxes exclude each other: a choice made with the boxes empties the
// list and disables its edit.
void LockTypedList(platform::Ui& ui, TransectDataSet& data) {
  data.segmentListText.clear();
  ui.Enable(ids::kSegmentList, false);
}

}  // namespace

void PageForward(TransectDataSet& data) {
  if (data.pageOffset < data.segmentCount - kSegmentBoxCount) data.pageOffset += kSegmentPageStep;
}

void PageBack(TransectDataSet& data) {
  if (data.pageOffset > 10) data.pageOffset -= kSegmentPageStep;
}

void TakeBoxChoice(platform::Ui& ui, TransectDataSet& data) {
  for (int b = 1; b <= kSegmentBoxCount; ++b) {
    const int segment = data.pageOffset + b;
    if (segment < 0 || segment > kMaxSegments) continue;
    data.chosenFlags[static_cast<size_t>(segment)] = ui.GetCheck(ids::kSegmentBoxes[b - 1]) ? 1 : 0;
  }
  const auto first = data.chosenFlags.begin() + 1;
  data.segmentsPreset = std::any_of(first, data.chosenFlags.end(), [](int flag) { return flag != 0; }) ? 1 : 0;
  if (data.segmentsPreset)
    LockTypedList(ui, data);
  else
    ui.Enable(ids::kSegmentList, true);
}

void ChooseAllSegments(platform::Ui& ui, TransectDataSet& data) {
  const int last = std::min(data.segmentCount, kMaxSegments);
  for (int s = 1; s <= last; ++s) {
    data.chosenFlags[static_cast<size_t>(s)] = 1;
    data.segmentsPreset = 1;  // with no segment the preset flag keeps its value
  }
  LockTypedList(ui, data);
}

void ChooseNoSegment(platform::Ui& ui, TransectDataSet& data) {
  const int last = std::min(data.segmentCount, kMaxSegments);
  for (int s = 0; s <= last; ++s) data.chosenFlags[static_cast<size_t>(s)] = 0;
  data.segmentsPreset = 0;
  ui.Enable(ids::kSegmentList, true);  // its text stays
}

void ToggleShowTimes(platform::Ui& ui, TransectDataSet& data) {
  data.showTimes = data.showTimes ? 0 : 1;
  ui.SetText(ids::kTime, data.showTimes ? kDataCaption : kTimeCaption);
  ui.SetText(ids::kNone, data.showTimes ? kBoxesShowTimes : kBoxesShowCounts);
  if (data.segmentsPreset) LockTypedList(ui, data);
}

}  // namespace ombral
