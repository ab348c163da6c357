// The segment table of a data set: counts and segment lengths rebuilt from the stored entries.
#pragma once
#include <string>

#include "ombralwin/transect/transect_data.h"

namespace ombral {

// Takes `entries` stored entries holding `markers` markers: sets the counts, rebuilds every
// segment length from the marker positions and drops a closing marker from the counts.
void BuildSegmentTable(TransectDataSet& data, int entries, int markers);

// The counts text: "%d datapoints in %d Segments" (readings without their opening markers).
std::string CountsLabelText(const TransectDataSet& data);

}  // namespace ombral
