// Working directory, folders and directory listing.
#pragma once
#include <string>
#include <vector>

namespace platform {

#if defined(_WIN32)
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Names (no folder) of the regular files in the working directory that match a wildcard pattern
// ("*.omb", "*.jpg"; '*' and '?'), sorted by name so that every file system gives the same order.
// Matching ignores case on Windows only.
std::vector<std::string> ListDirectory(const std::string& pattern);
bool WildcardMatch(const std::string& pattern, const std::string& name, bool ignoreCase);

std::string CurrentDirectory();
bool ChangeDirectory(const std::string& path);    // "../" returns to the parent
bool MakeDirectory(const std::string& path);      // an existing folder is accepted
bool IsFolder(const std::string& path);           // an existing folder (or a link to one)
std::string FileNamePart(const std::string& path);  // name and extension, no folder
std::string FolderPart(const std::string& path);    // the folder of a path ("" when none)
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace platform
