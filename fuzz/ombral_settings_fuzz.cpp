// ombral.ini: the plain reader (what it reads, written as Process writes it, reads again to the same
// text), then the file as start-up reads it, under a Process run of a small walk.
#include "fuzz/command_runner.h"
#include "fuzz/fixtures.h"
#include "fuzz/fuzz_folder.h"
#include "ombralwin/app/settings_file.h"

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
  const std::string text = ombral::SettingsFileText(site, settings);
  const std::string again = folder.WriteInput("again.ini", text);
  ombral::SiteSettings site2;
  ombral::AnalysisSettings settings2;
  ombral::ReadSettings({again}, site2, settings2);
  fromRadios(site2);
  if (ombral::SettingsFileText(site2, settings2) != text) fuzz::Fail("settings do not read back as written:\n" + text);

  // The file where the program looks for it; the run stores nothing (no --save-settings).
  folder.WriteInput(folder.root() / "config" / "ombralwin" / "ombral.ini", bytes);
  const std::string walk = folder.WriteInput("walk.omb", fuzz::SmallTransect());
  const fuzz::CommandResult r = fuzz::RunOmbralwin({"process", walk, "--output", (folder.work() / "out.lai").string()});
  folder.CheckAll(
      [](const std::string& name) {
        return name == "config/ombralwin/ombral.ini" ||
               fuzz::WorkNameMatches(name, {"ombral.ini", "again.ini", "walk.omb", "out.lai", "out.fmr", "out.pfl"});
      },
      {r.out, text});
  return 0;
}
