#include "zenora/transects/transect_fields.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/core/cformat.h"

namespace zenora {

using platform::Format;

namespace {

// `lead` then n in decimal, as printf's %d prints it: written out by hand, since a series formats
// tens of thousands of these fields.
std::string LeadAndNumber(std::string_view lead, int n) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  std::string field(lead);
  field.append(digits, end);
  return field;
}

// The zero padding of the four formats of a whole-number field ("%4d", "0%3d", "00%2d",
// "000%1d"), chosen by the size of n: n itself fills the rest (a negative n, or one of five
// digits or more, keeps all its characters, as printf prints it).
std::string_view FourDigitPadding(int n) {
  if (n >= 1000) return "";
  if (n >= 100) return "0";
  if (n >= 10) return "00";
  return "000";
}

}  // namespace

std::string GreyValueLine(int v) { return LeadAndNumber(std::string("\n").append(FourDigitPadding(v)), v); }

std::string GapValueLine(double w) {
  if (w > 1000) return Format("\n%4.0f", 1000.0);
  if (w < 0 || std::isnan(w)) return Format("\n000%1.0f", 0.0);
  if (w > 999.99999) return Format("\n%4.0f", w);
  if (w > 99.999999) return Format("\n0%3.0f", w);
  if (w > 9.9999999) return Format("\n00%2.0f", w);
  return Format("\n000%1.0f", w);
}

std::string ZenithField(int z) { return LeadAndNumber(std::string(" ").append(FourDigitPadding(z)), z); }

// The grey-level and gap forms of the program use slightly different thresholds here
// (99.99999 or 99.9999); for whole numbers both choose the same format.
std::string AzimuthField(int a) { return LeadAndNumber(std::string(" ").append(FourDigitPadding(a)), a); }

}  // namespace zenora
