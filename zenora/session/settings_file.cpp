#include "zenora/session/settings_file.h"

#include "platform/core/cformat.h"
#include "platform/core/settings_path.h"
#include "platform/core/text_file.h"
#include "platform/core/whole_file.h"

namespace zenora {

std::vector<std::string> SettingsFilePaths() { return platform::SettingsFileCandidates("zenora", "Zenora.ini"); }

void LoadLastCamera(LastCamera& record) { LoadLastCamera(record, SettingsFilePaths()); }
std::string SaveLastCamera(const LastCamera& record) { return SaveLastCamera(record, SettingsFilePaths()); }

void LoadLastCamera(LastCamera& record, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    platform::TextReader reader;
    if (!reader.Open(path)) continue;
    // A failed read consumes nothing, so every later value fails as well: a short file loads as
    // far as its values go.
    if (!reader.ReadInt(record.width)) return;
    if (!reader.ReadInt(record.height)) return;
    if (!reader.ReadInt(record.pixels180)) return;
    if (!reader.ReadInt(record.centreX)) return;
    if (!reader.ReadInt(record.centreY)) return;
    reader.ReadDouble(record.gamma);
    return;
  }
}

std::string FormatLastCamera(const LastCamera& r) {
  return platform::Format("%d\n%d\n%d\n%d\n%d\n%.15g\n", r.width, r.height, r.pixels180, r.centreX, r.centreY, r.gamma);
}

std::string SaveLastCamera(const LastCamera& record, const std::vector<std::string>& paths) {
  const std::string text = FormatLastCamera(record);
  for (const std::string& path : paths) {
    // A file that already holds the record is left as it is: a run writes the record at every
    // pick, and a whole-file write syncs the disk each time.
    if (platform::ReadWholeFile(path) == text) return {};
    platform::PrepareSettingsFolder(path);
    platform::CWholeFile file;
    if (!file.Open(path)) continue;
    file.Write(text);
    return file.Commit() ? std::string() : file.Error();
  }
  return {};
}

}  // namespace zenora
