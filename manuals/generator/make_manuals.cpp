// make_manuals OUTDIR: writes the manual pages and the shell completions of both programs from
// their command-line declarations, the same ones --help reads, so that they cannot drift:
//   OUTDIR/man1/zenora.1, OUTDIR/man1/zenora-process.1, ..., OUTDIR/man1/ombralwin.1, ...
//   OUTDIR/bash-completion/completions/zenora, .../ombralwin
//   OUTDIR/zsh/site-functions/_zenora, .../_ombralwin
// Run by the build; each file is written whole or not at all.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

#include "manuals/completion_script.h"
#include "manuals/man_page.h"
#include "ombralwin/app/command_line.h"
#include "ombralwin/session/settings_file.h"
#include "platform/core/clock.h"
#include "platform/core/whole_file.h"
#include "zenora/app/command_line.h"
#include "zenora/session/settings_file.h"

namespace {

constexpr const char* kConfigNote = " (XDG_CONFIG_HOME defaults to ~/.config)";

manuals::ProgramManual ZenoraManual() {
  std::ostringstream discard;
  platform::SystemClock clock;
  zenora::CommandContext context{discard, discard, clock, false};
  const zenora::CZenoraCommandLine commandLine(context);
  manuals::ProgramManual manual{commandLine.Declared().Program(), commandLine.Declared().Describe(), {}, {"ombralwin"}};
  for (const std::string& path : zenora::SettingsFilePaths())
    manual.files.emplace_back(path, std::string("the settings file: the last camera geometry, gamma and lens, read "
                                                "at start and written only with --save-settings") +
                                        kConfigNote);
  manual.files.emplace_back("FOLDER/BatchDefault.txt",
                            "the batch file a batch run writes in its folder unless --batch-file names one");
  return manual;
}

manuals::ProgramManual OmbralManual() {
  platform::cli::CCommandLine commandLine(ombral::OmbralProgram());
  ombral::CommandOptions options;
  ombral::DeclareCommands(commandLine, options);
  manuals::ProgramManual manual{commandLine.Program(), commandLine.Describe(), {}, {"zenora"}};
  for (const std::string& path : ombral::DefaultSettingsPaths())
    manual.files.emplace_back(path, std::string("the settings file: the canopy and site settings, read at start "
                                                "and written only with --save-settings") +
                                        kConfigNote);
  return manual;
}

bool Write(const std::filesystem::path& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::string error;
  if (platform::WriteWholeFile(path.string(), text, &error)) return true;
  std::cerr << "make_manuals: " << error << "\n";
  return false;
}

bool WriteManual(const std::filesystem::path& out, const manuals::ProgramManual& manual,
                 std::vector<std::string>& pages) {
  const std::string& name = manual.program.name;
  pages.push_back(name + ".1");
  bool ok = Write(out / "man1" / pages.back(), manuals::ProgramPage(manual));
  for (const platform::cli::CommandDescription& command : manual.commands) {
    pages.push_back(manuals::PageName(manual, command.name) + ".1");
    ok = Write(out / "man1" / pages.back(), manuals::CommandPage(manual, command)) && ok;
  }
  ok = Write(out / "bash-completion" / "completions" / name, manuals::BashCompletion(manual)) && ok;
  ok = Write(out / "zsh" / "site-functions" / ("_" + name), manuals::ZshCompletion(manual)) && ok;
  return ok;
}

void RemoveOtherPages(const std::filesystem::path& folder, const std::vector<std::string>& pages) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".1" || std::find(pages.begin(), pages.end(), name) != pages.end()) continue;
    std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_manuals OUTDIR\n";
    return 2;
  }
  // The pages name the settings files as a user finds them, not where they lie on the machine that
  // builds the pages: the declarations read the folder from XDG_CONFIG_HOME.
  setenv("XDG_CONFIG_HOME", "$XDG_CONFIG_HOME", 1);
  const std::filesystem::path out = argv[1];
  std::vector<std::string> pages;
  const bool ok = WriteManual(out, ZenoraManual(), pages) && WriteManual(out, OmbralManual(), pages);
  // A page of a command that is gone would be installed with the others.
  if (ok) RemoveOtherPages(out / "man1", pages);
  return ok ? 0 : 1;
}
