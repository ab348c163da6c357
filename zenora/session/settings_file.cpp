#include "zenora/session/settings_file.h"

#include "platform/core/cformat.h"
#include "platform/core/settings_path.h"
#include "platform/core/text_file.h"

namespace zenora {

std::vector<std::string> SettingsFilePaths() { return platform::SettingsFileCandidates("zenora", "Zenora.ini"); }

void LoadLastCamera(LastCamera& record) { LoadLastCamera(record, SettingsFilePaths()); }
void SaveLastCamera(const LastCamera& record) { SaveLastCamera(record, SettingsFilePaths()); }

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

void SaveLastCamera(const LastCamera& record, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    platform::PrepareSettingsFolder(path);
    platform::TextWriter writer;
    if (!writer.Open(path)) continue;
    writer.Write(FormatLastCamera(record));
    return;
  }
}

}  // namespace zenora
