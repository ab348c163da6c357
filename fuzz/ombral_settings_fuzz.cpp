// ombral.ini: the plain reader (what it reads, written as Process writes it, settles on a text that
// reads back to itself), then the file as start-up reads it, under a Process run of a small walk.
#include "fuzz/command_runner.h"
#include "fuzz/fixtures.h"
#include "fuzz/fuzz_folder.h"
#include "ombralwin/session/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrivateFolder& folder = fuzz::PrivateFolder::Get();
  folder.Reset();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = folder.WriteInput("ombral.ini", bytes);

  ombral::SiteSettings site;
  ombral::AnalysisSettings settings;
  ombral::ReadSettings({path}, site, settings);
  // Process writes the file after it has set the hemisphere texts from the radio flags.
  auto fromRadios = [](ombral::SiteSettings& s) {
    s.latHemisphere = s.isNorth ? "North" : "South";
    s.longHemisphere = s.lonWest ? "West" : "East";
    s.refHemisphere = s.refWest ? "West" : "East";
  };
  fromRadios(site);
  // Rewritten once more, the file must come back unchanged. (Not after the first rewrite: a
  // spacing or width that prints as 0.000 is read back as 0 and replaced by its start value.)
  auto rewrite = [&](const std::string& name, const std::string& text) {
    ombral::SiteSettings s;
    ombral::AnalysisSettings a;
    ombral::ReadSettings({folder.WriteInput(name, text)}, s, a);
    fromRadios(s);
    return ombral::SettingsFileText(s, a);
  };
  const std::string first = ombral::SettingsFileText(site, settings);
  const std::string text = rewrite("again.ini", first);
  if (rewrite("third.ini", text) != text) fuzz::Fail("settings do not read back as written:\n" + text);

  // The file where the program looks for it; the run stores nothing (no --save-settings).
  folder.WriteInput(folder.root() / "config" / "ombralwin" / "ombral.ini", bytes);
  const std::string walk = folder.WriteInput("walk.omb", fuzz::SmallTransect());
  const fuzz::CommandResult r = fuzz::RunOmbralwin({"process", walk, "--output", (folder.work() / "out.lai").string()});
  folder.CheckAll(
      [](const std::string& name) {
        return name == "config/ombralwin/ombral.ini" ||
               fuzz::WorkNameMatches(name, {"ombral.ini", "again.ini", "third.ini", "walk.omb", "out.lai", "out.fmr", "out.pfl"});
      },
      {r.out, first, text});
  return 0;
}
