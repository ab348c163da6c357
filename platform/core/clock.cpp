/*
 * Supplies local time as a std::tm, from the system or from fixed parts, and writes it out by a
 * strftime-like pattern. FixedClock::At and FormatTime apply opposite offsets, because std::tm
 * counts years from 1900 and months from 0.
 */
#include "platform/core/clock.h"

#include "platform/core/cformat.h"

namespace platform {

std::tm SystemClock::Now() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return local;
}

// The parts are stored as given: nothing is normalised, and the weekday and day of the year stay
// 0.
FixedClock FixedClock::At(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return FixedClock(t);
}

std::string FormatTime(const std::tm& t, const char* pattern) {
  static const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
  std::string out;
  for (const char* p = pattern; *p; ++p) {
    // A lone '%' at the end is copied here, so the switch below never steps past the terminator.
    if (*p != '%' || p[1] == '\0') {
      out += *p;
      continue;
    }
    switch (*++p) {
      case 'Y': out += Format("%04d", t.tm_year + 1900); break;
      case 'm': out += Format("%02d", t.tm_mon + 1); break;
      case 'd': out += Format("%02d", t.tm_mday); break;
      case 'H': out += Format("%02d", t.tm_hour); break;
      case 'M': out += Format("%02d", t.tm_min); break;
      case 'S': out += Format("%02d", t.tm_sec); break;
      // A month outside 0..11 prints "?" instead of reading beyond the table.
      case 'B': out += (t.tm_mon >= 0 && t.tm_mon < 12) ? kMonths[t.tm_mon] : "?"; break;
      case '%': out += '%'; break;
      // Unknown letters keep their percent sign: "%j" stays "%j".
      default: out += '%'; out += *p; break;
    }
  }
  return out;
}

}  // namespace platform
