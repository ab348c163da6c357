/*
 * Builds the folder and file names of a circle from its number, padded to two digits, and the
 * photo's base name.
 */
#include "zenora/transects/series_names.h"

#include "platform/core/cformat.h"

namespace zenora {

using platform::Format;

std::string CircleFolderName(int z) { return z <= 9 ? Format("T0%d", z) : Format("T%d", z); }

std::string SeriesBaseName(const std::string& inputFileName) {
  // A name under four characters gives an empty base, as the unsigned subtraction would wrap;
  // "a.jpeg" gives "a.".
  return inputFileName.size() < 4 ? std::string() : inputFileName.substr(0, inputFileName.size() - 4);
}

std::string TransectFileName(const std::string& base, int z) {
  return base + (z <= 9 ? Format("0%d.omb", z) : Format("_%d.omb", z));
}

std::string HistogramFileName(const std::string& base, int z) {
  return base + (z > 9.9999 ? Format("%2d.his", z) : Format("0%1d.his", z));
}

}  // namespace zenora
