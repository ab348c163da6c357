/*
 * Formats and parses numbers under a fixed "C" locale, so the result does not depend on the locale
 * the process runs in. Calls that take a locale get the shared handle from CLocale; where printf
 * and scanf have no such form, a guard switches the calling thread for the duration of the call.
 * Format and the two display helpers all end in FormatV. ParseDecimal first measures a decimal
 * prefix and then converts just that part through ParseDouble, while AtoI does its own arithmetic
 * and needs no locale.
 */
#include "platform/core/cformat.h"

#include <cctype>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <vector>

#if defined(_WIN32)
#include <locale.h>
#else
#include <locale.h>
#endif

namespace platform {
namespace {

#if defined(_WIN32)
_locale_t CLocale() {
  static const _locale_t c = _create_locale(LC_ALL, "C");
  return c;
}
#else
locale_t CLocale() {
  // Created once and never changed: an immutable handle, not program state.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// Switches the calling thread to the C locale for the lifetime of the guard.
class CLocaleScope {
 public:
  // uselocale returns the locale that was in force, so nested guards restore in reverse order.
  CLocaleScope() : previous_(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};
#endif

}  // namespace

std::string FormatV(const char* format, va_list args) {
  char small[512];
  va_list copy;
  // The arguments may be needed for a second pass, and a va_list is spent once a printf call has
  // read it, so the first pass works on a copy.
  va_copy(copy, args);
#if defined(_WIN32)
  int n = _vsnprintf_l(small, sizeof small, format, CLocale(), copy);
#else
  CLocaleScope scope;
  // The return value is the length the whole text needs, even when the buffer cut it: 600
  // characters give 600 here and are formatted again into 601 bytes.
  int n = vsnprintf(small, sizeof small, format, copy);
#endif
  va_end(copy);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::vector<char> big(static_cast<size_t>(n) + 1);
#if defined(_WIN32)
  _vsnprintf_l(big.data(), big.size(), format, CLocale(), args);
#else
  vsnprintf(big.data(), big.size(), format, args);
#endif
  return std::string(big.data(), static_cast<size_t>(n));
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = FormatV(format, args);
  va_end(args);
  return s;
}

int Scan(const char* text, const char* format, ...) {
  va_list args;
  va_start(args, format);
#if defined(_WIN32)
  int n = _vsscanf_l(text, format, CLocale(), args);
#else
  CLocaleScope scope;
  int n = vsscanf(text, format, args);
#endif
  va_end(args);
  return n;
}

double ParseDouble(const char* text, char** end) {
#if defined(_WIN32)
  return _strtod_l(text, end, CLocale());
#else
  return strtod_l(text, end, CLocale());
#endif
}

// "-.5e+3x" gives 6 and "." gives 0, as a point alone has no digit.
size_t DecimalNumberLength(const char* text) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  size_t i = 0;
  if (text[i] == '+' || text[i] == '-') ++i;
  size_t digits = 0;
  while (digit(text[i])) ++i, ++digits;
  if (text[i] == '.') {
    ++i;
    while (digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (text[i] == 'e' || text[i] == 'E') {
    // j probes ahead and i follows only when a digit is found, so "2e+" counts as "2" with length
    // 1.
    size_t j = i + 1;
    if (text[j] == '+' || text[j] == '-') ++j;
    if (digit(text[j])) {
      while (digit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

double ParseDecimal(const char* text, char** end) {
  const size_t length = DecimalNumberLength(text);
  if (length == 0) {
    if (end) *end = const_cast<char*>(text);
    return 0.0;
  }
  // Converting a copy keeps strtod from looking past the decimal prefix ("1e5x", "0x1p3").
  std::string number(text, length);
  char* stop = nullptr;
  double value = ParseDouble(number.c_str(), &stop);
  // stop points into the local copy, which dies on return, so its offset is carried over to the
  // caller's text.
  if (end) *end = const_cast<char*>(text) + (stop - number.c_str());
  return value;
}

std::string FormatDouble15(double value) { return Format("%.15g", value); }
std::string FormatFloat6(float value) { return Format("%.6g", static_cast<double>(value)); }

int AtoI(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  long long v = 0;
  while (*p >= '0' && *p <= '9') {
    if (v < 10000000000LL) v = v * 10 + (*p - '0');  // saturate long runs of digits
    ++p;
  }
  if (negative) v = -v;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace platform
