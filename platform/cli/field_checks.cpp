/*
 * Builds checks that judge an option's text. The numeric and length checks share one template:
 * each call puts the text on a throwaway form, runs a single exchange call on it and turns a
 * failed exchange into the message the form captured. The other builders compare plain strings or
 * combine checks they are given. Acceptance is nullopt throughout, which is what lets checks be
 * nested. A check holds the caller's result pointer, so the target must still exist whenever the
 * check is called.
 */
#include "platform/cli/field_checks.h"

#include <utility>
#include <vector>

#include "platform/core/cformat.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/ui.h"

namespace platform::cli {
namespace {

// The constructor below sets the text under this id and the exchange calls read it by the same id,
// so both must use this constant.
constexpr int kFieldControl = 1000;

// A form of one edit holding the option's text; the field exchange's message box is kept as
// the refusal. Nothing modal ever runs on it.
class CExchangeUi : public Ui {
 public:
  explicit CExchangeUi(const std::string& text) { UserSetText(kFieldControl, text); }
  const std::optional<std::string>& Refusal() const { return refusal_; }

  void MessageBox(const std::string& text) override {
    // The first message is kept; a later one does not replace it.
    if (!refusal_) refusal_ = text;
  }
  bool YesNoBox(const std::string&, const std::string&) override { return false; }
  std::optional<FileChoice> OpenFileDialog(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<FileChoice> SaveFileDialog(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<Rgb> ColourDialog(Rgb) override { return std::nullopt; }
  int RunModal(DialogObject&) override { return kIdCancel; }
  void EndDialog(int) override {}
  void AppendSystemMenuItem(const std::string&, int) override {}

 private:
  std::optional<std::string> refusal_;
};

// Runs one exchange call on the text; stores the value read into `out` only when accepted.
template <typename T, typename Exchange>
FieldCheck ExchangeCheck(T* out, Exchange exchange) {
  return [out, exchange](const std::string& text) -> std::optional<std::string> {
    // A fresh form for each call keeps one text's refusal from reaching the next.
    CExchangeUi ui(text);
    DataExchange dx(ui, true);
    T value{};
    exchange(dx, value);
    // Should the exchange fail without showing a message box, this text stands in, so a failure
    // never comes out as nullopt.
    if (!dx.Ok()) return ui.Refusal().value_or(kMsgEnterNumber);
    if (out) *out = value;
    return std::nullopt;
  };
}

}  // namespace

FieldCheck IntegerField(int low, int high, int* value) {
  return ExchangeCheck<int>(value, [low, high](DataExchange& dx, int& v) { dx.Int(kFieldControl, v, low, high); });
}

FieldCheck IntegerField(int* value) {
  return ExchangeCheck<int>(value, [](DataExchange& dx, int& v) { dx.Int(kFieldControl, v); });
}

FieldCheck NumberField(double low, double high, double* value) {
  return ExchangeCheck<double>(value,
                               [low, high](DataExchange& dx, double& v) { dx.Double(kFieldControl, v, low, high); });
}

FieldCheck NumberField(double* value) {
  return ExchangeCheck<double>(value, [](DataExchange& dx, double& v) { dx.Double(kFieldControl, v); });
}

FieldCheck SingleNumberField(float low, float high, float* value) {
  return ExchangeCheck<float>(value,
                              [low, high](DataExchange& dx, float& v) { dx.Float(kFieldControl, v, low, high); });
}

// Only judges the text: with no target given, the string read is dropped.
FieldCheck TextField(int maxChars) {
  return ExchangeCheck<std::string>(nullptr, [maxChars](DataExchange& dx, std::string& v) {
    dx.Text(kFieldControl, v, maxChars);
  });
}

FieldCheck OneOf(std::vector<std::string> choices, std::string what) {
  return [choices = std::move(choices), what = std::move(what)](const std::string& text) -> std::optional<std::string> {
    for (const std::string& c : choices)
      if (c == text) return std::nullopt;
    // With an empty list every text is refused and the message ends at "one of:".
    std::string message = "unknown " + what + " \"" + text + "\"; one of:";
    for (std::size_t i = 0; i < choices.size(); ++i) message += (i ? ", \"" : " \"") + choices[i] + "\"";
    return message;
  };
}

FieldCheck PairOf(FieldCheck first, FieldCheck second, std::string form) {
  return [first = std::move(first), second = std::move(second),
          form = std::move(form)](const std::string& text) -> std::optional<std::string> {
    const std::size_t comma = text.find(',');
    // "3,4" is split into "3" and "4", while "3" and "3,4,5" are refused before either check runs.
    // The parts are passed on untrimmed, and an empty one, as in "3,", still goes to its check.
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
      return "takes two values: " + form;
    if (auto refusal = first(text.substr(0, comma))) return refusal;
    // The first check may already have stored its value, and a refusal here does not undo that;
    // read the targets only after nullopt.
    return second(text.substr(comma + 1));
  };
}

// Unlike in PairOf, each check gets the whole text, so the second can narrow what the first
// allows.
FieldCheck Both(FieldCheck first, FieldCheck second) {
  return [first = std::move(first), second = std::move(second)](const std::string& text) -> std::optional<std::string> {
    if (auto refusal = first(text)) return refusal;
    return second(text);
  };
}

std::string IntegerRangeText(int low, int high) { return Format("%d", low) + " to " + Format("%d", high); }

std::string NumberRangeText(double low, double high) { return FormatDouble15(low) + " to " + FormatDouble15(high); }

std::string SingleNumberRangeText(float low, float high) { return FormatFloat6(low) + " to " + FormatFloat6(high); }

}  // namespace platform::cli
