// File-dialog filters in the "Name (*.ext)|*.ext|Other|*.*||" form.
#pragma once
#include <string>
#include <vector>

namespace platform {

struct FileFilter {
  std::string name;     // "Ombral Files (*.omb)"
  std::string pattern;  // "*.omb" (may hold several patterns separated by ';')
};

std::vector<FileFilter> ParseFileFilter(const std::string& filter);

}  // namespace platform
