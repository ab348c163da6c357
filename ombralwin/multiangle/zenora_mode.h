// Zenora mode: the transects are photo circles, so the readings are grey levels (DN), the marker
// spacing an angular spacing, the element width a share of a pixel, and the zenith angle the view
// angle of the circle.
#pragma once

namespace ombral {

// Maximum DN: the largest value a photo transect holds with "Gamma GAP" on.
inline constexpr double kZenoraPpfdAbove = 1000.0;
// The Maximum and Minimum DN as their fields show them once the mode is switched on; the next read
// of the fields takes them back in this rounding.
inline constexpr const char* kZenoraPpfdFormat = "%6.0f ";

}  // namespace ombral
