// The mean reading of the chosen segments, offered as the above-canopy PPFD.
#pragma once
#include <string>

#include "ombralwin/transect/transect_data.h"

namespace ombral {

struct SegmentMean {
  double mean = 0;  // 0 when the chosen segments hold no reading
  int count = 0;    // readings averaged
};

// Averages every reading of the chosen segments 1..segmentCount (markers left out). Only the
// data set's own entries are looked at, so a last segment without a closing marker stays in range.
SegmentMean MeanOfChosenSegments(const TransectDataSet& data);

// The text edit 1131 shows after the Mean tool: "%6.0f " (six characters and a blank).
std::string PpfdAboveEditText(double ppfdAbove);

}  // namespace ombral
