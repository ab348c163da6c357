// Zenora.ini: the last camera geometry and gamma, kept between runs.
#pragma once
#include <string>
#include <vector>

namespace zenora {

struct LastCamera {
  int width = 1000;
  int height = 1000;
  int pixels180 = 500;
  int centreX = 0;
  int centreY = 0;
  double gamma = 1.0;
  // The lens chosen in the window: empty for the equidistant lens. Written as a seventh line
  // "Lens=NAME" only when not empty, so files of the equidistant lens stay as they always were
  // and older files, which lack the line, read as equidistant.
  std::string lens;
  friend bool operator==(const LastCamera&, const LastCamera&) = default;
};

// The places tried in order, for reading and for writing.
std::vector<std::string> SettingsFilePaths();

// The values the geometry and the gamma can take: the rings' radii divide by pixels180, so it is
// at least 1; the gamma edit takes 0.999 to 3.
inline constexpr int kLowestPixels180 = 1;
inline constexpr double kGammaLow = 0.999, kGammaHigh = 3.0;

// Reads the six values from the first path that opens; a value that cannot be read leaves its
// entry (and the ones after it) unchanged. A stored pixels180 or gamma that no pass can use is
// replaced by the record's start value (500, 1); the result says so, one line per value.
std::vector<std::string> LoadLastCamera(LastCamera& record);

// Writes the six lines, whole, to the first path that can be created; silently does nothing
// when none can, and leaves a file that already holds them as it is. A file created but not
// written (a full disk) keeps its old record: its "Cannot write FILE: why" is returned, empty
// otherwise. The gamma is written with "%.15g", the form the gamma edit shows, so it reads back
// exactly as typed.
std::string SaveLastCamera(const LastCamera& record);

// The same on an explicit list of paths (the tests' own folder).
std::vector<std::string> LoadLastCamera(LastCamera& record, const std::vector<std::string>& paths);
std::string SaveLastCamera(const LastCamera& record, const std::vector<std::string>& paths);
std::string FormatLastCamera(const LastCamera& record);

}  // namespace zenora
