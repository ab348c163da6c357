// A file written whole or not at all: the text goes into a temporary file beside the target,
// every write is checked, and only a complete file is renamed over the target.
#pragma once
#include <string>

namespace zenora {

bool WriteWholeFile(const std::string& path, const std::string& text);

}  // namespace zenora
