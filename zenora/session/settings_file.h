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
  friend bool operator==(const LastCamera&, const LastCamera&) = default;
};

// The places tried in order, for reading and for writing.
std::vector<std::string> SettingsFilePaths();

// Reads the six values from the first path that opens; a value that cannot be read leaves its
// entry (and the ones after it) unchanged. Nothing is ever reported.
void LoadLastCamera(LastCamera& record);

// Writes the six lines, whole, to the first path that can be created; silently does nothing
// when none can, and leaves a file that already holds them as it is. A file created but not
// written (a full disk) keeps its old record: its "Cannot write FILE: why" is returned, empty
// otherwise. The gamma is written with "%.15g", the form the gamma edit shows, so it reads back
// exactly as typed.
std::string SaveLastCamera(const LastCamera& record);

// The same on an explicit list of paths (the tests' own folder).
void LoadLastCamera(LastCamera& record, const std::vector<std::string>& paths);
std::string SaveLastCamera(const LastCamera& record, const std::vector<std::string>& paths);
std::string FormatLastCamera(const LastCamera& record);

}  // namespace zenora
