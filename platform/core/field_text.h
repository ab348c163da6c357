// The toolkit's field texts: its parsers of a control's text and the messages of a refused field,
// shared by the field exchange of the dialogs and by the checks of the sessions.
#pragma once
#include <string>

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

}  // namespace platform
