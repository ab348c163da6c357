// Field exchange between a dialog's fields and its controls, with the toolkit's validation.
//
// Reading back (saveAndValidate) converts each control's text into its field in the order of
// the calls. The first failure shows the toolkit's message, puts the focus on that control and
// stops the exchange: earlier fields hold their new values, the failing field and the later ones
// keep their old values. Writing out shows every field in its control; doubles in "%.15g",
// floats in "%.6g".
#pragma once
#include <string>

#include "platform/core/ui.h"

namespace platform {

// The toolkit's texts.
inline constexpr const char* kMsgEnterNumber = "Please enter a number.";
inline constexpr const char* kMsgEnterInteger = "Please enter an integer.";
inline constexpr const char* kMsgNumberRange = "Please enter a number between %1 and %2.";
inline constexpr const char* kMsgIntegerRange = "Please enter an integer between %1 and %2.";
inline constexpr const char* kMsgMaxChars = "Please enter no more than %1 characters.";

// Replaces %1 and %2 in a toolkit message.
std::string FillMessage(const char* message, const std::string& first, const std::string& second = "");

// The toolkit's parsers: blanks and tabs around the text, nothing else after it.
// A number whose value is 0 must start with '0' after its optional sign (so ".5" is accepted but
// ".0" is not; "-0", "+0" and "-0.0" read as 0).
// Reals are decimal ("inf", "nan", hexadecimal and overflowing values are refused).
bool ParseExchangedDouble(const std::string& text, double& value);
// Optional sign, digits; magnitudes above 4294967295 are refused. Int and Unsigned refuse what
// falls outside their type (or their range) instead of storing a wrapped value.
bool ParseExchangedInt(const std::string& text, long long& value);

class DataExchange {
 public:
  DataExchange(Ui& ui, bool saveAndValidate) : ui_(ui), save_(saveAndValidate) {}
  bool Ok() const { return ok_; }
  bool Saving() const { return save_; }

  void Text(int id, std::string& field, int maxChars = -1);
  void Double(int id, double& field);
  void Double(int id, double& field, double low, double high);
  void Float(int id, float& field);
  void Float(int id, float& field, float low, float high);
  void Int(int id, int& field);
  void Int(int id, int& field, int low, int high);
  void Unsigned(int id, unsigned& field, unsigned low, unsigned high);
  // Check boxes and radio buttons: 1 when checked.
  void Check(int id, int& field);

 private:
  void Fail(int id, const std::string& message);
  Ui& ui_;
  bool save_;
  bool ok_ = true;
};

}  // namespace platform
