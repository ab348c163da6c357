#include "ombralwin/transect/segment_mean.h"

#include <algorithm>

#include "platform/core/cformat.h"

namespace ombral {

SegmentMean MeanOfChosenSegments(const TransectDataSet& data) {
  const int n = std::min(data.segmentCount, kMaxSegments);
  const int entries = std::min(data.readingCount, static_cast<int>(data.readings.size()));
  double sum = 0;
  SegmentMean result;
  int start = 1;  // first reading of segment s
  for (int s = 1; s <= n; ++s) {
    const int length = data.segmentLength[static_cast<size_t>(s)];
    if (data.chosenFlags[static_cast<size_t>(s)] != 0) {
      // The segment's readings and the entry after them (the next marker, which drops out).
      for (int j = start; j <= start + length && j < entries; ++j) {
        const int v = data.readings[static_cast<size_t>(j)];
        if (v == kSegmentMarker) continue;
        sum += v;
        ++result.count;
      }
    }
    start += length + 1;
  }
  result.mean = result.count != 0 ? sum / result.count : 0.0;
  return result;
}

std::string PpfdAboveEditText(double ppfdAbove) { return platform::Format("%6.0f ", ppfdAbove); }

}  // namespace ombral
