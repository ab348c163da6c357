// One-line diagnostics on standard error, prefixed by the program's name, so that a script's log
// names the program, the file and the cause on one line each.
#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

namespace platform::cli {

// "PROGRAM: text". Line breaks and tabs inside the text (message box texts carry them) become
// blanks, so the result is always a single line.
std::string ErrorLine(std::string_view program, std::string_view text);
// "PROGRAM: FILE: why".
std::string FileErrorLine(std::string_view program, std::string_view file, std::string_view why);

// The same, written with a line end.
void PrintError(std::ostream& err, std::string_view program, std::string_view text);
void PrintFileError(std::ostream& err, std::string_view program, std::string_view file, std::string_view why);

}  // namespace platform::cli
