// The gap table of each chosen segment on its own: its light-weighted gap sizes (found in its
// corrected readings alone, so a gap never spans two segments), the sum and count of its
// corrected readings and its sampling step. A resample of the segments rebuilds the run's gap
// analysis from these without reading the transect again.
#pragma once
#include <vector>

#include "ombralwin/analysis/open_sky.h"

namespace ombral {

struct SegmentGapTable {
  std::vector<double> sizes;  // mm, larger first
  double correctedSum = 0;    // sum of the corrected readings
  int readings = 0;
  double step = 0;            // mm between two readings
};

struct SegmentTables {
  std::vector<SegmentGapTable> segments;  // in the order of the chosen segments
  double reference = 0;                   // R of the run
  double meanShade = 0;                   // Mbar of the run
  double zenith = 0;                      // radians: the angle PAIe was computed at
  OpenSkyNoise openSky;                   // the noise of the open-sky readings R is the largest of
};

}  // namespace ombral
