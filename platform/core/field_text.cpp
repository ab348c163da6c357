#include "platform/core/field_text.h"

#include <cmath>

#include "platform/core/cformat.h"

namespace platform {

std::string FillMessage(const char* message, const std::string& first, const std::string& second) {
  std::string out;
  for (const char* p = message; *p; ++p) {
    if (p[0] == '%' && p[1] == '1') {
      out += first;
      ++p;
    } else if (p[0] == '%' && p[1] == '2') {
      out += second;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

bool ParseExchangedDouble(const std::string& text, double& value) {
  // Decimal notation only: "inf", "nan" and hexadecimal forms are not numbers here, and neither is
  // a value too large for a double.
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  const char first = (*p == '+' || *p == '-') ? p[1] : *p;
  char* end = nullptr;
  const double v = ParseDecimal(p, &end);
  if (v == 0.0 && first != '0') return false;
  if (!std::isfinite(v)) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return false;
  // "-0" and "-0.0" are 0: a negative zero would show as "-0" and fail a test against 0.
  value = v == 0.0 ? 0.0 : v;
  return true;
}

bool ParseExchangedInt(const std::string& text, long long& value) {
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // At least one digit after the sign: "-0" and "+0" read as 0.
  if (*p < '0' || *p > '9') return false;
  long long v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + (*p - '0');
    if (v > 4294967295LL) return false;
    ++p;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != '\0') return false;
  value = negative ? -v : v;
  return true;
}

}  // namespace platform
