// A file the user chose, or a command line named: its full path and its name without the folder.
#pragma once
#include <string>

namespace platform {

struct FileChoice {
  std::string path;      // full path
  std::string fileName;  // name and extension, no folder
};

}  // namespace platform
