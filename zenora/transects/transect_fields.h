// The fields of a synthetic transect file: zero-padded four-digit readings, zenith circle and
// azimuth, each chosen among the same four formats by the size of the number.
#pragma once
#include <string>

namespace zenora {

// Grey level as a reading line: "\n0123".
std::string GreyValueLine(int v);

// Gap value w = 1000 × (G(v) − G(min)) / (G(max) − G(min)) as a reading line: above 1000 prints 1000, below 0 or not a number prints 0000;
// otherwise the nearest whole number, so 9.7 prints with five characters ("\n00010").
std::string GapValueLine(double w);

// Zenith circle in degrees and azimuth in tenths of a degree: " 0005", " 3600".
std::string ZenithField(int z);
std::string AzimuthField(int a);

}  // namespace zenora
