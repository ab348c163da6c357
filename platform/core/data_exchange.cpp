/*
 * Moves values between the controls of a user interface and the program's variables, in the
 * direction save_ gives: false shows the fields, true reads, checks and stores them. The first bad
 * entry goes through Fail, which clears ok_, and the exchanges after it return at once, so the
 * user sees one message and the focus stays on that control. Fields exchanged before the failure
 * already hold their new values, while the failing one and those after it are unchanged. Reading
 * relies on the two Parse functions, which set their output only on success.
 */
#include "platform/core/data_exchange.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/core/cformat.h"

namespace platform {

// The message is scanned once and inserted text is not scanned again, so a "%2" inside first stays
// as it is. Other percent signs are copied unchanged.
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
  // ParseDecimal returns 0 both for a real zero and for no number at all, and the first character
  // tells them apart. This refuses "abc", and also ".0" and a nonzero entry such as "1e-400" that
  // shrinks to 0.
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
  const char first = *p;
  if (*p < '0' || *p > '9') return false;
  long long v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + (*p - '0');
    // Checked after every digit, so v cannot overflow however long the entry is. The limit is the
    // largest 32-bit unsigned value, which Unsigned needs; the sign is applied later, so callers
    // must still check for their own type.
    if (v > 4294967295LL) return false;
    ++p;
  }
  // As for reals, a zero must be written starting with '0'.
  if (v == 0 && first != '0') return false;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != '\0') return false;
  value = negative ? -v : v;
  return true;
}

void DataExchange::Fail(int id, const std::string& message) {
  ok_ = false;
  ui_.MessageBox(message);
  ui_.SetFocus(id);
}

void DataExchange::Text(int id, std::string& field, int maxChars) {
  if (!ok_) return;
  if (!save_) {
    ui_.SetText(id, field);
    return;
  }
  std::string text = ui_.GetText(id);
  // A negative maxChars means no limit.
  if (maxChars >= 0 && static_cast<int>(text.size()) > maxChars) {
    Fail(id, FillMessage(kMsgMaxChars, Format("%d", maxChars)));
    return;
  }
  field = text;
}

void DataExchange::Double(int id, double& field) {
  if (!ok_) return;
  if (!save_) {
    ui_.SetText(id, FormatDouble15(field));
    return;
  }
  double v;
  if (!ParseExchangedDouble(ui_.GetText(id), v)) return Fail(id, kMsgEnterNumber);
  field = v;
}

void DataExchange::Double(int id, double& field, double low, double high) {
  if (!ok_) return;
  // Showing a value does not check its range: one outside the limits is displayed as it is and
  // refused only on saving.
  if (!save_) return Double(id, field);
  double v;
  if (!ParseExchangedDouble(ui_.GetText(id), v)) return Fail(id, kMsgEnterNumber);
  if (v < low || v > high) return Fail(id, FillMessage(kMsgNumberRange, FormatDouble15(low), FormatDouble15(high)));
  field = v;
}

void DataExchange::Float(int id, float& field) {
  if (!ok_) return;
  if (!save_) {
    ui_.SetText(id, FormatFloat6(field));
    return;
  }
  double v;
  // An entry such as 1e39 is a valid double but too large for a float, and converting it would be
  // undefined, so it is refused before the cast.
  if (!ParseExchangedDouble(ui_.GetText(id), v) || std::fabs(v) > FLT_MAX) return Fail(id, kMsgEnterNumber);
  field = static_cast<float>(v);
}

void DataExchange::Float(int id, float& field, float low, float high) {
  if (!ok_) return;
  if (!save_) return Float(id, field);
  double v;
  if (!ParseExchangedDouble(ui_.GetText(id), v) || std::fabs(v) > FLT_MAX) return Fail(id, kMsgEnterNumber);
  float f = static_cast<float>(v);
  // Compared after rounding to float, so that an entry equal to a limit passes: 0.1 as a double
  // lies just below 0.1f and would fail a lower limit of 0.1f.
  if (f < low || f > high) return Fail(id, FillMessage(kMsgNumberRange, FormatFloat6(low), FormatFloat6(high)));
  field = f;
}

void DataExchange::Int(int id, int& field) {
  if (!ok_) return;
  if (!save_) {
    ui_.SetText(id, Format("%d", field));
    return;
  }
  long long v;
  // A value beyond the 32-bit range is refused rather than wrapped.
  if (!ParseExchangedInt(ui_.GetText(id), v) || v < INT_MIN || v > INT_MAX) return Fail(id, kMsgEnterInteger);
  field = static_cast<int>(v);
}

void DataExchange::Int(int id, int& field, int low, int high) {
  if (!ok_) return;
  if (!save_) return Int(id, field);
  long long v;
  if (!ParseExchangedInt(ui_.GetText(id), v)) return Fail(id, kMsgEnterInteger);
  // The range is checked on the value read, so no wrapped 32-bit pattern can slip into it.
  if (v < low || v > high) return Fail(id, FillMessage(kMsgIntegerRange, Format("%d", low), Format("%d", high)));
  field = static_cast<int>(v);
}

void DataExchange::Unsigned(int id, unsigned& field, unsigned low, unsigned high) {
  if (!ok_) return;
  if (!save_) {
    ui_.SetText(id, Format("%u", field));
    return;
  }
  long long v;
  if (!ParseExchangedInt(ui_.GetText(id), v)) return Fail(id, kMsgEnterInteger);
  // The parser accepts a minus sign, so -1 arrives here as a negative number and fails the lower
  // limit instead of turning into a large unsigned value.
  if (v < static_cast<long long>(low) || v > static_cast<long long>(high))
    return Fail(id, FillMessage(kMsgIntegerRange, Format("%u", low), Format("%u", high)));
  field = static_cast<unsigned>(v);
}

void DataExchange::Check(int id, int& field) {
  if (!ok_) return;
  if (!save_) {
    ui_.SetCheck(id, field != 0);
    return;
  }
  // Saving normalises the field: a 2 is shown as checked and comes back as 1.
  field = ui_.GetCheck(id) ? 1 : 0;
}

}  // namespace platform
