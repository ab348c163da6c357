// Where a program keeps its settings file.
#pragma once
#include <string>
#include <vector>

namespace platform {

// The places tried in order, for reading and for writing. On Windows: "C:\Windows\<file>", then
// "C:\WINNT\<file>". Elsewhere: $XDG_CONFIG_HOME/<appFolder>/<file> (default ~/.config).
std::vector<std::string> SettingsFileCandidates(const std::string& appFolder, const std::string& fileName);
// Creates the folder of a settings path when it is missing (a no-op for the Windows paths).
void PrepareSettingsFolder(const std::string& path);

}  // namespace platform
