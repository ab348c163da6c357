#include "ombralwin/transect/segment_table.h"

#include <algorithm>

#include "platform/core/cformat.h"

namespace ombral {

void BuildSegmentTable(TransectDataSet& data, int entries, int markers) {
  data.readingCount = entries;
  data.segmentCount = markers;
  if (static_cast<int>(data.readings.size()) < entries) data.readings.resize(static_cast<size_t>(entries), 0);

  // The entry at index 0 always opens segment 1; every later marker closes one segment and
  // opens the next. A file that does not start with a marker can give one table entry more than
  // it has markers, so the segment number is held inside the table.
  constexpr int kLastSlot = kMaxSegments + 1;
  int lastMarker = 0;
  int segment = 1;
  for (int i = 1; i < entries; ++i) {
    if (data.readings[static_cast<size_t>(i)] != kSegmentMarker) continue;
    data.segmentLength[static_cast<size_t>(segment)] = i - lastMarker - 1;
    lastMarker = i;
    segment = std::min(segment + 1, kLastSlot);
  }
  // With no entry at all there is no segment to measure (the length would come out as -1).
  if (entries > 0) data.segmentLength[static_cast<size_t>(segment)] = entries - lastMarker - 1;

  // A marker as the very last entry only closes the walk: it opens no segment.
  if (entries > 0 && data.readings[static_cast<size_t>(entries - 1)] == kSegmentMarker) {
    data.segmentCount = std::max(0, markers - 1);
    data.readingCount = entries - 1;
  }
}

std::string CountsLabelText(const TransectDataSet& data) {
  return platform::Format("%d datapoints in %d Segments", data.readingCount - data.segmentCount, data.segmentCount);
}

}  // namespace ombral
