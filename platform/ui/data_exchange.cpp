#include "platform/ui/data_exchange.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/core/cformat.h"

namespace platform {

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
  if (!ParseExchangedDouble(ui_.GetText(id), v) || std::fabs(v) > FLT_MAX) return Fail(id, kMsgEnterNumber);
  field = static_cast<float>(v);
}

void DataExchange::Float(int id, float& field, float low, float high) {
  if (!ok_) return;
  if (!save_) return Float(id, field);
  double v;
  if (!ParseExchangedDouble(ui_.GetText(id), v) || std::fabs(v) > FLT_MAX) return Fail(id, kMsgEnterNumber);
  float f = static_cast<float>(v);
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
  field = ui_.GetCheck(id) ? 1 : 0;
}

}  // namespace platform
