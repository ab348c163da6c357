#include "ombralwin/analysis/gap_detection.h"

#include <cmath>

namespace ombral {

bool DetectGaps(const CorrectedSequence& sequence, double reference, double meanShade, size_t maxGaps, GapList& gaps,
                const std::function<void()>& onGap, std::vector<size_t>* startSegments) {
  gaps.Clear();
  if (startSegments) startSegments->clear();
  const std::vector<double>& v = sequence.values;
  const size_t n = v.size();
  const double range = reference - meanShade;
  size_t segment = 0;
  // The step of reading i: i only grows, so the segment index only moves forward.
  auto stepAt = [&](size_t i) {
    while (segment + 1 < sequence.segmentStart.size() && i >= sequence.segmentStart[segment + 1]) ++segment;
    return segment < sequence.step.size() ? sequence.step[segment] : 0.0;
  };

  double prev = kGapStartReference;
  size_t i = 0;
  while (i < n) {
    double x = v[i];
    // Rise test.
    if (!((x - prev) / (x + 5.0) > kRiseThreshold)) {
      prev = x;
      ++i;
      continue;
    }
    double sumLight = 0, length = 0;
    int count = 0;
    bool firstTaken = false, fell = false;
    size_t startSegment = 0;
    for (;;) {
      // The first reading of a gap adds to its length and count only.
      if (firstTaken) {
        sumLight += x;
        prev = x;
      } else {
        firstTaken = true;
      }
      length += stepAt(i);
      if (count == 0) startSegment = segment;
      ++count;
      // A gap still open at the end is not recorded.
      if (++i >= n) return true;
      x = v[i];
      // Fall test.
      if ((prev - x) / (x + 5.0) > kRiseThreshold && std::fabs((x - reference) / reference) > kDepartureThreshold)
        fell = true;
      // The gap ends before x once the light has fallen and stops falling.
      if (fell && x > prev - 1.0) {
        if (gaps.Size() >= maxGaps) return false;
        const double size = range > 0 ? length * sumLight / count / range : 0.0;
        gaps.Append(GapPair{length, size});
        if (startSegments) startSegments->push_back(startSegment);
        if (onGap) onGap();
        prev = x;
        ++i;  // x itself is not tested for a rise
        break;
      }
    }
  }
  return true;
}

std::vector<double> GapSizes(GapList& gaps) {
  std::vector<double> sizes;
  sizes.reserve(gaps.Size());
  gaps.Rewind();
  while (!gaps.AtEnd()) sizes.push_back(gaps.Next().size);
  return sizes;
}

}  // namespace ombral
