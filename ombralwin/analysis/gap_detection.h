// Finding the gaps in the corrected readings of a run. A gap starts where the light rises by more
// than the rise threshold relative to the previous reading, and ends once the light has fallen
// away from the reference and stops falling; its length adds each reading's sampling step, and
// its light-weighted size scales that length by the mean corrected light inside the gap relative
// to the full range R - Mbar.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "ombralwin/analysis/gap_list.h"

namespace ombral {

inline constexpr double kRiseThreshold = 0.01;       // T1
inline constexpr double kDepartureThreshold = 0.1;   // T2
inline constexpr double kGapStartReference = 7.0;    // the comparison reading before the first

// The corrected readings of the chosen segments in order, without end markers: segment s
// (0-based) holds values[segmentStart[s] .. segmentStart[s + 1] - 1] and has sampling step
// step[s] (mm). Keeping the segment bounds apart from the values means a corrected reading can
// never be mistaken for an end marker.
struct CorrectedSequence {
  std::vector<double> values;
  std::vector<size_t> segmentStart;  // one entry per segment, plus values.size() at the end
  std::vector<double> step;          // one entry per segment
};

// Appends every closed gap to `gaps` (cleared first) and calls onGap after each. A gap still open
// when the readings end is dropped. Stops, returning false, as soon as `gaps` would hold more than
// maxGaps entries. With no light range (R - Mbar not above 0) every size is 0: there is no light
// to weigh the lengths by.
// startSegments, when given, receives for each gap the segment (0-based) of its first reading.
bool DetectGaps(const CorrectedSequence& sequence, double reference, double meanShade, size_t maxGaps, GapList& gaps,
                const std::function<void()>& onGap, std::vector<size_t>* startSegments = nullptr);

// The light-weighted sizes of the gaps in list order (rewinds the list).
std::vector<double> GapSizes(GapList& gaps);

}  // namespace ombral
