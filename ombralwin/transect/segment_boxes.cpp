/*
 * Turns the data set into the captions and ticks of the segment boxes, changing nothing in it. A
 * box caption passes through ShowsSegment first, whose range test guards the table lookups, and
 * showTimes then selects count or start time. The page captions follow from pageOffset and, for
 * MORE, segmentCount.
 */
#include "ombralwin/transect/segment_boxes.h"

#include "ombralwin/transect/stamp_text.h"
#include "platform/core/cformat.h"

namespace ombral {
namespace {

constexpr const char* kEmptyBoxCaption = "   ";
constexpr const char* kNoPageCaption = "    ";

}  // namespace

bool ShowsSegment(const TransectDataSet& data, int segment) {
  return segment >= 1 && segment <= kMaxSegments && data.segmentLength[static_cast<size_t>(segment)] != 0;
}

bool SegmentBoxTicked(const TransectDataSet& data, int segment) {
  return segment >= 0 && segment <= kMaxSegments && data.chosenFlags[static_cast<size_t>(segment)] != 0;
}

std::string SegmentReadingsCaption(int segment, int readings) {
  return platform::Format("Segment %3d: %5d", segment, readings);
}

std::string SegmentBoxCaption(const TransectDataSet& data, int segment) {
  if (!ShowsSegment(data, segment)) return kEmptyBoxCaption;
  if (!data.showTimes) return SegmentReadingsCaption(segment, data.segmentLength[static_cast<size_t>(segment)]);
  // Segment s opens at marker s - 1, so segment 1 reads entry 0.
  const SegmentTime& start = data.segmentTime[static_cast<size_t>(segment - 1)];
  return platform::Format("Segment %3d: %2d:%s:%s", segment, start.hour, ClockFieldText(start.minute).c_str(),
                          ClockFieldText(start.second).c_str());
}

std::string MoreCaption(const TransectDataSet& data) {
  // With 40 segments, offset 0 is below 40 - 30 and gives MORE; offset 15 is not.
  bool more = data.segmentCount > kSegmentBoxCount && data.pageOffset < data.segmentCount - kSegmentBoxCount;
  return more ? "MORE" : kNoPageCaption;
}

std::string BackCaption(const TransectDataSet& data) { return data.pageOffset > 0 ? "BACK" : kNoPageCaption; }

}  // namespace ombral
