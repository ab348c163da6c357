#include "zenora/session/settings_file.h"

#include "platform/core/cformat.h"
#include "platform/core/settings_path.h"
#include "platform/core/text_file.h"
#include "platform/core/whole_file.h"

namespace zenora {

std::vector<std::string> SettingsFilePaths() { return platform::SettingsFileCandidates("zenora", "Zenora.ini"); }

std::vector<std::string> LoadLastCamera(LastCamera& record) { return LoadLastCamera(record, SettingsFilePaths()); }
std::string SaveLastCamera(const LastCamera& record) { return SaveLastCamera(record, SettingsFilePaths()); }

namespace {

constexpr const char* kLensKey = "Lens=";

// A failed read consumes nothing, so every later value fails as well: a short file loads as far
// as its values go.
void ReadValues(platform::TextReader& reader, LastCamera& record) {
  if (!reader.ReadInt(record.width)) return;
  if (!reader.ReadInt(record.height)) return;
  if (!reader.ReadInt(record.pixels180)) return;
  if (!reader.ReadInt(record.centreX)) return;
  if (!reader.ReadInt(record.centreY)) return;
  if (!reader.ReadDouble(record.gamma)) return;
  std::string word;
  if (reader.ReadWord(word) && word.rfind(kLensKey, 0) == 0) record.lens = word.substr(std::string(kLensKey).size());
}

// Stored values no pass can use become the start values, each with its line.
std::vector<std::string> KeepUsableValues(const std::string& path, LastCamera& record) {
  const LastCamera start;
  std::vector<std::string> notes;
  if (record.pixels180 < kLowestPixels180) {
    notes.push_back(platform::Format("%s: pixels180 %d is below %d: the start value %d is used", path.c_str(),
                                     record.pixels180, kLowestPixels180, start.pixels180));
    record.pixels180 = start.pixels180;
  }
  // Tested in single precision, as the gamma edit tests it; a NaN is outside too.
  const float gamma = static_cast<float>(record.gamma);
  if (!(gamma >= static_cast<float>(kGammaLow) && gamma <= static_cast<float>(kGammaHigh))) {
    notes.push_back(platform::Format("%s: gamma %s is outside %s to %s: the start value %s is used", path.c_str(),
                                     platform::FormatDouble15(record.gamma).c_str(),
                                     platform::FormatDouble15(kGammaLow).c_str(),
                                     platform::FormatDouble15(kGammaHigh).c_str(),
                                     platform::FormatDouble15(start.gamma).c_str()));
    record.gamma = start.gamma;
  }
  return notes;
}

}  // namespace

std::vector<std::string> LoadLastCamera(LastCamera& record, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    platform::TextReader reader;
    if (!reader.Open(path)) continue;
    ReadValues(reader, record);
    return KeepUsableValues(path, record);
  }
  return {};
}

std::string FormatLastCamera(const LastCamera& r) {
  std::string text =
      platform::Format("%d\n%d\n%d\n%d\n%d\n%.15g\n", r.width, r.height, r.pixels180, r.centreX, r.centreY, r.gamma);
  if (!r.lens.empty()) text += kLensKey + r.lens + "\n";
  return text;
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
