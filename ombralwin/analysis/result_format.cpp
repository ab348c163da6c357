#include "ombralwin/analysis/result_format.h"

#include <cmath>

#include "platform/core/cformat.h"

namespace ombral {

std::string FormatResult(const char* conversion, double value) {
  if (std::isfinite(value)) return platform::Format(conversion, value);
  // The width the conversion gives a plain number is the width of the marker's field.
  const size_t width = platform::Format(conversion, 0.0).size();
  std::string marker = kUndefinedMarker;
  if (marker.size() < width) marker.insert(0, width - marker.size(), ' ');
  return marker;
}

}  // namespace ombral
