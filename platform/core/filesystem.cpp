/*
 * Lists and changes folders through std::filesystem and matches file names against wildcard
 * patterns. ListDirectory reads the process-wide working directory, so an earlier ChangeDirectory
 * decides what it lists. Splitting and joining paths works on the text alone and takes both '/'
 * and '\' as separators on every system.
 */
#include "platform/core/filesystem.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace platform {
namespace fs = std::filesystem;

bool WildcardMatch(const std::string& pattern, const std::string& name, bool ignoreCase) {
  auto same = [ignoreCase](char a, char b) {
    if (!ignoreCase) return a == b;
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  // Iterative match with back-tracking to the last star: linear in practice, no recursion.
  size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      // On a mismatch the last star takes one more character and matching resumes just after it.
      // With "*.omb" and "a.b.omb" the first '.' matches, 'o' fails against 'b', and the search
      // goes on from n = 2 until the second '.' fits.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up here, so only trailing stars may be left in the pattern: "a*" matches "a",
  // "a?" does not.
  return p == pattern.size();
}

std::vector<std::string> ListDirectory(const std::string& pattern) {
#if defined(_WIN32)
  const bool ignoreCase = true;
#else
  const bool ignoreCase = false;
#endif
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened gives the end iterator at once, and the list comes back empty.
  for (const auto& entry : fs::directory_iterator(fs::current_path(ec), ec)) {
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;
    std::string name = entry.path().filename().string();
    if (WildcardMatch(pattern, name, ignoreCase)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string CurrentDirectory() {
  std::error_code ec;
  return fs::current_path(ec).string();
}

bool ChangeDirectory(const std::string& path) {
  std::error_code ec;
  fs::current_path(fs::path(path), ec);
  return !ec;
}

bool MakeDirectory(const std::string& path) {
  std::error_code ec;
  fs::create_directory(fs::path(path), ec);
  // Only the last folder of the path is created, so its parent must exist. The second test accepts
  // a folder that is there although creating it reported an error.
  return !ec || fs::is_directory(fs::path(path), ec);
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(fs::path(path), ec);
}

std::string FileNamePart(const std::string& path) {
  size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FolderPart(const std::string& path) {
  size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  char last = folder.back();
  if (last == '/' || last == '\\') return folder + name;
  return folder + kPathSeparator + name;
}

}  // namespace platform
