/*
 * Splits the text at each '|' and pairs the pieces as name and pattern, so "A|*.a|B|*.*||" gives
 * two filters; a last piece without a partner is dropped.
 */
#include "platform/core/file_filter.h"

namespace platform {

std::vector<FileFilter> ParseFileFilter(const std::string& filter) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : filter) {
    if (c == '|') {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  std::vector<FileFilter> filters;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) break;  // the closing "||"
    filters.push_back({parts[i], parts[i + 1]});
  }
  return filters;
}

}  // namespace platform
