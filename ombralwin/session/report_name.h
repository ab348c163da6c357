// The report name proposed for a loaded transect file.
#pragma once
#include <string>

namespace ombral {

inline constexpr const char* kEnterOutputName = "Please enter an output filename";

// "site.omb" -> "site.lai", "site.OMB" -> "site.LAI"; any other name (site.Omb, site.txt) gets
// the request to enter a name. Works on full paths and on bare file names alike.
std::string ReportNameForInput(const std::string& inputName);

}  // namespace ombral
