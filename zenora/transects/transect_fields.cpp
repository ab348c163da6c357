#include "zenora/transects/transect_fields.h"

#include <cmath>

#include "platform/core/cformat.h"

namespace zenora {

using platform::Format;

std::string GreyValueLine(int v) {
  if (v > 999.99999) return Format("\n%4d", v);
  if (v > 99.999999) return Format("\n0%3d", v);
  if (v > 9.9999) return Format("\n00%2d", v);
  return Format("\n000%1d", v);
}

std::string GapValueLine(double w) {
  if (w > 1000) return Format("\n%4.0f", 1000.0);
  if (w < 0 || std::isnan(w)) return Format("\n000%1.0f", 0.0);
  if (w > 999.99999) return Format("\n%4.0f", w);
  if (w > 99.999999) return Format("\n0%3.0f", w);
  if (w > 9.9999999) return Format("\n00%2.0f", w);
  return Format("\n000%1.0f", w);
}

std::string ZenithField(int z) {
  if (z > 999.99999) return Format(" %4d", z);
  if (z > 99.99999) return Format(" 0%3d", z);
  if (z > 9.99999) return Format(" 00%2d", z);
  return Format(" 000%1d", z);
}

// The grey-level and gap forms of the program use slightly different thresholds here
// (99.99999 or 99.9999); for whole tenths of a degree both choose the same format.
std::string AzimuthField(int a) {
  if (a > 999.9999) return Format(" %4d", a);
  if (a > 99.99999) return Format(" 0%3d", a);
  if (a > 9.99999) return Format(" 00%2d", a);
  return Format(" 000%1d", a);
}

}  // namespace zenora
