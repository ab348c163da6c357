// The command line: `zenora SUBCOMMAND ...` drives the same main dialog object without a window
// (through a scripted Ui), prints what the window would show on standard output and the message
// boxes on standard error.
#pragma once
#include <array>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/headless/headless_ui.h"
#include "zenora/app/zenora_dlg.h"

namespace zenora {

struct CommandContext {
  std::ostream& out;
  std::ostream& err;
  const platform::Clock& clock;
};

struct Subcommand {
  const char* name;
  const char* usage;    // the arguments after the name
  const char* summary;  // one line
  int (*run)(const std::vector<std::string>& args, CommandContext& context);
};

// The subcommands, in the order --help lists them.
std::span<const Subcommand> Subcommands();

// Runs `argv[1..]`; returns the process exit code (0, 1 when the work failed, 2 for a usage error).
int RunCommandLine(int argc, char** argv, CommandContext& context);
void PrintUsage(std::ostream& out);

// ---- `zenora process` and the pieces other subcommands reuse ----------------------------------

// What `zenora process IMAGE [options]` sets up. Texts are typed into the edits as given, so the
// dialog's own validation judges them.
struct ProcessOptions {
  std::string image;
  std::optional<std::string> rings;
  std::optional<std::string> ringList;
  std::optional<std::string> camera;
  bool lastCamera = false;
  std::optional<std::array<std::string, 2>> centre;
  std::optional<std::string> pixels180;
  std::optional<std::array<bool, 3>> channels;  // red, green, blue
  std::optional<std::string> gamma;
  std::optional<std::array<std::string, 2>> thresholds;
  std::optional<std::string> importThresholds;
  bool forceThresholds = false;
  bool reuseThresholds = false;
  std::optional<std::string> results;
  bool saveSettings = false;
};

// Parses the arguments after "process" (the image and the options). Returns an error text, or
// nullopt when they are sound. Unknown options are errors; a subcommand with options of its own
// takes those out first.
std::optional<std::string> ParseProcessOptions(const std::vector<std::string>& args, ProcessOptions& options);
extern const char* const kProcessOptionsHelp;

// The main dialog attached to a scripted Ui whose message boxes go to `err`.
class HeadlessSession {
 public:
  HeadlessSession(const platform::Clock& clock, std::ostream& err);
  CZenoraDlg& dialog() { return dialog_; }
  platform::HeadlessUi& ui() { return ui_; }

  // Sets the controls the options name, picks the image through "&Browse Input" (answering the
  // question about an earlier results file No unless reuseThresholds), then sets the options that
  // only make sense after the pick's geometry and clicks "&Process" again if there are any.
  // Returns true when the last pass wrote its results file.
  bool PickAndProcess(const ProcessOptions& options);
  // The lines of the results list, one per line, as UTF-8.
  void PrintResultsList(std::ostream& out);

 private:
  std::shared_ptr<platform::Script> script_;
  CZenoraDlg dialog_;
  platform::HeadlessUi ui_;
};

int RunProcessCommand(const std::vector<std::string>& args, CommandContext& context);

// `zenora transects IMAGE [--from A --to B --step S --markers M --no-gamma-gap] [process options]`:
// the pick and pass of `process`, then "Ombral ..."; prints the results list, the series folder and
// the number of transect files written.
int RunTransectsCommand(const std::vector<std::string>& args, CommandContext& context);
extern const char* const kTransectsOptionsHelp;

}  // namespace zenora
