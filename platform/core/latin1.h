// The programs keep texts as Latin-1 bytes (the degree sign is 0xB0). They are converted only at
// the toolkit boundary and for terminal output.
#pragma once
#include <string>

namespace platform {

std::string Latin1ToUtf8(const std::string& latin1);
// Characters outside Latin-1 become '?'.
std::string Utf8ToLatin1(const std::string& utf8);

// A text to show that may carry a path: the programs' own texts are Latin-1, a path is the
// system's bytes (UTF-8). A text that is valid UTF-8 and holds a character beyond ASCII is taken
// as UTF-8 (a message quoting a path); any other is Latin-1. The programs' own non-ASCII bytes (the
// degree sign 0xB0) never form a valid UTF-8 sequence in their texts.
std::string DisplayTextToUtf8(const std::string& text);
bool IsUtf8BeyondAscii(const std::string& text);

inline constexpr char kDegreeSign = '\xB0';

}  // namespace platform
