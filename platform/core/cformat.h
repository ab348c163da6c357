// Number formatting and parsing by the C printf/scanf rules in the C locale,
// whatever locale the process (or the toolkit) has set.
#pragma once
#include <cstdarg>
#include <string>

namespace platform {

// printf-style formatting into a string, C locale ('.' as decimal point).
std::string Format(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
std::string FormatV(const char* format, va_list args);

// sscanf in the C locale; returns what sscanf returns.
int Scan(const char* text, const char* format, ...);

// strtod in the C locale.
double ParseDouble(const char* text, char** end);

// Length of the longest prefix of text that is a decimal number: optional sign, digits with an
// optional point (at least one digit on either side), optional exponent ("e", optional sign,
// digits). 0 when none starts there. strtod also reads "inf", "nan" and hexadecimal numbers, which
// are not numbers for the programs' fields and files.
size_t DecimalNumberLength(const char* text);
// strtod restricted to that decimal prefix (C locale). *end is text when no number starts there.
double ParseDecimal(const char* text, char** end);

// The toolkit's display of an exchanged double: "%.15g"; of a float: "%.6g".
std::string FormatDouble15(double value);
std::string FormatFloat6(float value);

// atoi: optional blanks, optional sign, decimal digits; anything else ends the number.
int AtoI(const char* text);

}  // namespace platform
