// Report names made from another path by cutting its last four characters (".lai" -> ".fmr",
// "img.jpg" -> "img.txt"). The cut is kept exactly for every ordinary name, since stored files and
// users rely on it, but it never reaches past the file name into its folder.
#pragma once
#include <string>

namespace platform {

// Index of the first character of the file name in a path (after the last '/' or '\').
size_t FileNameStart(const std::string& path);

// The last four characters of a path ("site.lai" -> ".lai"), or the whole path when it is shorter.
std::string LastFourCharacters(const std::string& path);

// The path without its last four characters when all four belong to the file name's extension
// (the part from the name's last '.'): "out/site.lai" -> "out/site", "img.jpeg" -> "img.". Any
// other path is returned whole, so that the caller's extension is appended to it: a name without
// an extension ("out/ab", "sub/a", "out/abcdef") or with one shorter than four characters
// ("run.1") keeps every character and gets "run.1.fmr", instead of a cut into its name or folder.
std::string WithoutFourCharacterEnding(const std::string& path);

}  // namespace platform
