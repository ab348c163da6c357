#include "ombralwin/transect/segment_boxes.h"

#include "ombralwin/app/control_ids.h"
#include "ombralwin/transect/stamp_text.h"
#include "platform/core/cformat.h"

namespace ombral {
namespace {

constexpr const char* kEmptyBoxCaption = "   ";
constexpr const char* kNoPageCaption = "    ";

bool ShowsSegment(const TransectDataSet& data, int segment) {
  return segment >= 1 && segment <= kMaxSegments && data.segmentLength[static_cast<size_t>(segment)] != 0;
}

}  // namespace

std::string SegmentReadingsCaption(int segment, int readings) {
  return platform::Format("Segment %3d: %5d", segment, readings);
}

std::string SegmentBoxCaption(const TransectDataSet& data, int segment) {
  if (!ShowsSegment(data, segment)) return kEmptyBoxCaption;
  if (!data.showTimes) return SegmentReadingsCaption(segment, data.segmentLength[static_cast<size_t>(segment)]);
  const SegmentTime& start = data.segmentTime[static_cast<size_t>(segment - 1)];
  return platform::Format("Segment %3d: %2d:%s:%s", segment, start.hour, ClockFieldText(start.minute).c_str(),
                          ClockFieldText(start.second).c_str());
}

std::string MoreCaption(const TransectDataSet& data) {
  bool more = data.segmentCount > kSegmentBoxCount && data.pageOffset < data.segmentCount - kSegmentBoxCount;
  return more ? "MORE" : kNoPageCaption;
}

std::string BackCaption(const TransectDataSet& data) { return data.pageOffset > 0 ? "BACK" : kNoPageCaption; }

void RefreshSegmentBoxes(platform::Ui& ui, const TransectDataSet& data) {
  for (int b = 1; b <= kSegmentBoxCount; ++b) {
    const int id = ids::kSegmentBoxes[b - 1];
    const int segment = data.pageOffset + b;
    const bool exists = segment >= 0 && segment <= kMaxSegments;
    ui.SetCheck(id, exists && data.chosenFlags[static_cast<size_t>(segment)] != 0);
    ui.SetText(id, SegmentBoxCaption(data, segment));
    ui.Enable(id, ShowsSegment(data, segment));
  }
  // Both buttons stay enabled with a blank caption: their handlers test whether they can move.
  ui.SetText(ids::kMore, MoreCaption(data));
  ui.SetText(ids::kBack, BackCaption(data));
}

}  // namespace ombral
