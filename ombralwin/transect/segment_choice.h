// The user's choice of segments: paging, the boxes, ALL, NONE and the Time switch. Each function
// changes the data set and says what becomes of the typed segment list's edit.
#pragma once
#include <array>

#include "ombralwin/transect/segment_boxes.h"
#include "ombralwin/transect/transect_data.h"

namespace ombral {

inline constexpr const char* kTimeCaption = "Time";
inline constexpr const char* kDataCaption = "Data";
inline constexpr const char* kBoxesShowCounts = "Ombral segments with number of datapoints";
inline constexpr const char* kBoxesShowTimes = "Ombral segments with acquisition time";

// The typed list and the boxes exclude each other: a choice made with the boxes empties the list
// and locks its edit; clearing the choice frees it again.
enum class TypedListEdit { Unchanged, Freed, Locked };

// The ticks of the 30 boxes of the page shown, box 1 first.
using PageTicks = std::array<bool, kSegmentBoxCount>;

// MORE and BACK: move the page by 15 boxes when there is a page in that direction.
void PageForward(TransectDataSet& data);
void PageBack(TransectDataSet& data);

// A box was clicked: the page's ticks become the chosen flags; any ticked segment makes the
// choice preset and locks the typed list, none frees it again.
TypedListEdit TakeBoxChoice(const PageTicks& ticks, TransectDataSet& data);

// ALL: every segment chosen. NONE: no segment (flag 0 included); the typed list is freed and
// keeps its text.
TypedListEdit ChooseAllSegments(TransectDataSet& data);
TypedListEdit ChooseNoSegment(TransectDataSet& data);

// Time: the boxes switch between reading counts and start times.
TypedListEdit ToggleShowTimes(TransectDataSet& data);
// The Time button's caption and the boxes' title for the current switch.
const char* TimeButtonCaption(const TransectDataSet& data);
const char* SegmentBoxesTitle(const TransectDataSet& data);

}  // namespace ombral
