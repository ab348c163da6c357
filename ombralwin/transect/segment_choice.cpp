/*
 * Edits the paging, chosen flags and time switch held in the data set. segmentsPreset carries the
 * state between calls: the box and ALL choices set it, and ToggleShowTimes reads it to decide
 * whether the typed list is locked again. The returned TypedListEdit tells the caller how to treat
 * the list's edit.
 */
#include "ombralwin/transect/segment_choice.h"

#include <algorithm>

namespace ombral {
namespace {

TypedListEdit LockTypedList(TransectDataSet& data) {
  data.segmentListText.clear();
  return TypedListEdit::Locked;
}

}  // namespace

void PageForward(TransectDataSet& data) {
  // With 50 segments the offset goes 0, 15, 30 and stays there, as 30 is not below 50 - 30.
  if (data.pageOffset < data.segmentCount - kSegmentBoxCount) data.pageOffset += kSegmentPageStep;
}

void PageBack(TransectDataSet& data) {
  if (data.pageOffset > 10) data.pageOffset -= kSegmentPageStep;
}

TypedListEdit TakeBoxChoice(const PageTicks& ticks, TransectDataSet& data) {
  for (int b = 1; b <= kSegmentBoxCount; ++b) {
    const int segment = SegmentOfBox(data, b);
    // A page can reach past the last possible segment; skipping those boxes keeps the write inside
    // the flag table.
    if (segment < 0 || segment > kMaxSegments) continue;
    data.chosenFlags[static_cast<size_t>(segment)] = ticks[static_cast<size_t>(b - 1)] ? 1 : 0;
  }
  // Flags of the other pages count too, so clearing this page leaves the choice preset while
  // another page holds one. Flag 0 is left out.
  const auto first = data.chosenFlags.begin() + 1;
  data.segmentsPreset = std::any_of(first, data.chosenFlags.end(), [](int flag) { return flag != 0; }) ? 1 : 0;
  return data.segmentsPreset ? LockTypedList(data) : TypedListEdit::Freed;
}

TypedListEdit ChooseAllSegments(TransectDataSet& data) {
  const int last = std::min(data.segmentCount, kMaxSegments);
  for (int s = 1; s <= last; ++s) {
    data.chosenFlags[static_cast<size_t>(s)] = 1;
    data.segmentsPreset = 1;  // with no segment the preset flag keeps its value
  }
  return LockTypedList(data);
}

TypedListEdit ChooseNoSegment(TransectDataSet& data) {
  const int last = std::min(data.segmentCount, kMaxSegments);
  for (int s = 0; s <= last; ++s) data.chosenFlags[static_cast<size_t>(s)] = 0;
  data.segmentsPreset = 0;
  return TypedListEdit::Freed;
}

TypedListEdit ToggleShowTimes(TransectDataSet& data) {
  data.showTimes = data.showTimes ? 0 : 1;
  return data.segmentsPreset ? LockTypedList(data) : TypedListEdit::Unchanged;
}

const char* TimeButtonCaption(const TransectDataSet& data) { return data.showTimes ? kDataCaption : kTimeCaption; }
const char* SegmentBoxesTitle(const TransectDataSet& data) {
  return data.showTimes ? kBoxesShowTimes : kBoxesShowCounts;
}

}  // namespace ombral
