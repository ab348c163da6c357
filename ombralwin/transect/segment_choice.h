// The user's choice of segments: paging, the boxes, ALL, NONE and the Time switch. Each function
// is the part of a button's handler between the dialog's read back and its write out.
#pragma once
#include "ombralwin/transect/transect_data.h"
#include "platform/core/ui.h"

namespace ombral {

inline constexpr const char* kTimeCaption = "Time";
inline constexpr const char* kDataCaption = "Data";
inline constexpr const char* kBoxesShowCounts = "Ombral segments with number of datapoints";
inline constexpr const char* kBoxesShowTimes = "Ombral segments with acquisition time";

// MORE and BACK: move the page by 15 boxes when there is a page in that direction.
void PageForward(TransectDataSet& data);
void PageBack(TransectDataSet& data);

// A box was clicked: the page's check states become the chosen flags; any ticked segment makes
// the choice preset and locks the typed list, none frees it again.
void TakeBoxChoice(platform::Ui& ui, TransectDataSet& data);

// ALL: every segment chosen. NONE: no segment (flag 0 included); the typed list is freed.
void ChooseAllSegments(platform::Ui& ui, TransectDataSet& data);
void ChooseNoSegment(platform::Ui& ui, TransectDataSet& data);

// Time: the boxes switch between reading counts and start times.
void ToggleShowTimes(platform::Ui& ui, TransectDataSet& data);

}  // namespace ombral
