// The 30 paged segment check boxes and their MORE and BACK buttons.
#pragma once
#include <string>

#include "ombralwin/transect/transect_data.h"
#include "platform/core/ui.h"

namespace ombral {

inline constexpr int kSegmentBoxCount = 30;
inline constexpr int kSegmentPageStep = 15;  // pages overlap by 15 boxes

// "Segment %3d: %5d": a segment with its number of readings.
std::string SegmentReadingsCaption(int segment, int readings);
// What box b shows for segment s: its readings or, with showTimes, its start time; three blanks
// for an empty segment or a number past the last possible segment.
std::string SegmentBoxCaption(const TransectDataSet& data, int segment);
// "MORE" / "BACK" when there is a page in that direction, four blanks otherwise.
std::string MoreCaption(const TransectDataSet& data);
std::string BackCaption(const TransectDataSet& data);

// Redraws the boxes (check, caption, enabled) and the MORE and BACK captions.
void RefreshSegmentBoxes(platform::Ui& ui, const TransectDataSet& data);

}  // namespace ombral
