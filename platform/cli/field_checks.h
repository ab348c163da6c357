// Checks of an option's text by the dialog's own field exchange, so that the command line accepts
// exactly what the window accepts and refuses the rest with the toolkit's message.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::cli {

// Judges an option's text: nullopt when accepted, else the message the dialog would show (for
// the field exchange, the toolkit's text, e.g. "Please enter an integer between 1 and 10.").
using FieldCheck = std::function<std::optional<std::string>(const std::string& text)>;

// Each check runs the text through platform::DataExchange on a one-control form, so the parsing
// rules and the messages are those of the dialogs' edits. The value read is stored in `value`
// (when given) only when the text is accepted.
FieldCheck IntegerField(int low, int high, int* value = nullptr);
FieldCheck IntegerField(int* value = nullptr);  // any 32-bit integer
FieldCheck NumberField(double low, double high, double* value = nullptr);
FieldCheck NumberField(double* value = nullptr);
// A single-precision edit: the range is checked on the value converted to float.
FieldCheck SingleNumberField(float low, float high, float* value = nullptr);
FieldCheck TextField(int maxChars);

// Not a field exchange check: the text must be one of `choices` (case-sensitive). The message
// names the list: "unknown camera "X"; one of: "A", "B"".
FieldCheck OneOf(std::vector<std::string> choices, std::string what);

// Two values in one option, "X,Y", as two edits of the dialog (centre x and y, a minimum and a
// maximum threshold): each part goes through its own check, the first refusal is kept, and a
// text without exactly one comma is refused with "takes two values: X,Y" in the option's words.
FieldCheck PairOf(FieldCheck first, FieldCheck second, std::string form);

// Runs two checks in turn (the second sees the text only when the first accepts it).
FieldCheck Both(FieldCheck first, FieldCheck second);

// The range texts --help states for the numeric checks: "1 to 10", "0.999 to 3".
std::string IntegerRangeText(int low, int high);
std::string NumberRangeText(double low, double high);
std::string SingleNumberRangeText(float low, float high);

}  // namespace platform::cli
