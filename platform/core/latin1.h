// The programs keep texts as Latin-1 bytes (the degree sign is 0xB0). They are converted only at
// the toolkit boundary and for terminal output.
#pragma once
#include <string>

namespace platform {

std::string Latin1ToUtf8(const std::string& latin1);
// Characters outside Latin-1 become '?'.
std::string Utf8ToLatin1(const std::string& utf8);

inline constexpr char kDegreeSign = '\xB0';

}  // namespace platform
