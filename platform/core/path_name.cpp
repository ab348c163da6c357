/*
 * Works on the path as plain text and never looks at the disk; the start of the file name limits
 * the search for a dot, so a dot in a folder name does not count.
 */
#include "platform/core/path_name.h"

namespace platform {

inline constexpr size_t kEndingLength = 4;

size_t FileNameStart(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? 0 : cut + 1;
}

std::string LastFourCharacters(const std::string& path) {
  return path.size() >= kEndingLength ? path.substr(path.size() - kEndingLength) : path;
}

std::string WithoutFourCharacterEnding(const std::string& path) {
  const size_t nameStart = FileNameStart(path);
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < nameStart) return path;  // no extension in the name
  // The size test comes first because the unsigned subtraction would wrap. For "run.1" the dot is
  // at 3 and 5 - 4 = 1, so the path stays whole.
  if (path.size() < kEndingLength || dot > path.size() - kEndingLength) return path;  // extension too short
  return path.substr(0, path.size() - kEndingLength);
}

}  // namespace platform
