// Sampling of the working image along whole zenith circles into the sampling table.
#pragma once
#include <cstdint>
#include <optional>

#include "zenora/transects/sampling_table.h"
#include "zenora/transects/series_input.h"

namespace zenora {

// x taken to the nearest integer, an exact half going down (0.5 -> 0, 1.5 -> 1, 0.51 -> 1).
// nullopt for a value that is not finite or lies outside the int range.
std::optional<int> NearestHalfDown(double x);

// Stores the grey level of every pixel lying on a whole zenith circle of the range
// fromAngle <= zenith < toAngle + 1 at (circle, position of its azimuth), zenith angle and
// azimuth being those of the hemisphere geometry. Pixels are visited row
// by row, left to right, so a later pixel replaces an earlier one at the same place. The table is
// not cleared here.
void SampleCircles(const SeriesInput& input, SamplingTable& table);

}  // namespace zenora
