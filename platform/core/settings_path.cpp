/*
 * Builds settings paths from the platform and the environment without checking that they exist;
 * creating the folder is a separate step, so asking for candidates changes nothing on disk.
 */
#include "platform/core/settings_path.h"

#include <cstdlib>
#include <filesystem>

namespace platform {

std::vector<std::string> SettingsFileCandidates(const std::string& appFolder, const std::string& fileName) {
#if defined(_WIN32)
  (void)appFolder;
  return {"C:\\Windows\\" + fileName, "C:\\WINNT\\" + fileName};
#else
  std::string base;
  // A variable that is set but empty counts as unset; otherwise the path would begin at the root
  // folder.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.config";
  } else {
    base = ".config";
  }
  return {base + "/" + appFolder + "/" + fileName};
#endif
}

void PrepareSettingsFolder(const std::string& path) {
#if !defined(_WIN32)
  std::error_code ec;
  auto folder = std::filesystem::path(path).parent_path();
  // A bare file name has no parent folder, so there is nothing to create.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
#else
  (void)path;
#endif
}

}  // namespace platform
