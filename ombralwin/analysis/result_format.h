// Numbers of the results as the reports and labels print them. A result that the data leave
// undefined (a logarithm of a zero gap fraction, an OmegaE of zero, a width that no estimate
// gives) is kept as a non-finite value and printed as the marker "n/a", right-aligned in the
// width the number would have had, never as "inf" or "nan".
#pragma once
#include <string>

namespace ombral {

inline constexpr const char* kUndefinedMarker = "n/a";

// One printf conversion for one double ("%6.2f"); the marker when the value is not finite.
std::string FormatResult(const char* conversion, double value);

}  // namespace ombral
