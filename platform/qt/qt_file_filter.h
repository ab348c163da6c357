// File-dialog filters: "Name (*.ext)|*.ext|…||" turned into Qt name filters ("Name (*.ext)").
#pragma once
#include <string>
#include <vector>

namespace platform::qt {

// One Qt name filter per entry, in order (Latin-1). Qt takes the patterns from the last
// parenthesised group of a name filter, so each entry ends with its own patterns: a name that
// already ends with them keeps its text, any other name gets them appended. "*.*" becomes "*"
// (elsewhere than on Windows "*.*" would skip names without a dot).
std::vector<std::string> QtNameFilters(const std::string& filter);

}  // namespace platform::qt
