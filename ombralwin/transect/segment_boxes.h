// What the 30 paged segment check boxes and their MORE and BACK buttons show.
#pragma once
#include <string>

#include "ombralwin/transect/transect_data.h"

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

// Box b (1..30) shows this segment; it is enabled when the segment exists and has readings.
inline int SegmentOfBox(const TransectDataSet& data, int box) { return data.pageOffset + box; }
bool ShowsSegment(const TransectDataSet& data, int segment);
// The box of segment s is ticked when s is chosen.
bool SegmentBoxTicked(const TransectDataSet& data, int segment);

}  // namespace ombral
