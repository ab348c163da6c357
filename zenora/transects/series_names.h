// Names of the folders and files of a synthetic transect series.
#pragma once
#include <string>

namespace zenora {

// The folder of a zenith circle: "T05", "T45".
std::string CircleFolderName(int z);

// The image's file name without its last four characters (the extension and its dot).
std::string SeriesBaseName(const std::string& inputFileName);

// Transect file of a circle: base + "05.omb" up to 9 degrees, base + "_45.omb" above.
std::string TransectFileName(const std::string& base, int z);

// Histogram file of a circle: base + "05.his", base + "45.his".
std::string HistogramFileName(const std::string& base, int z);

}  // namespace zenora
