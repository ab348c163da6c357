// The command line: `zenora SUBCOMMAND ...` runs the photo session's operations without a window,
// prints what the window would show on standard output and its message boxes on standard error.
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
#include "zenora/app/zenora_form.h"
#include "zenora/image/camera.h"
#include "zenora/session/photo_session.h"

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

// What `zenora process IMAGE [options]` sets up. Texts are put into the form's edits as given, so
// the form's own validation judges them.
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
  std::optional<std::string> classified;  // PNG of the classified photograph after the last pass
};

// Parses the arguments after "process" (the image and the options). Returns an error text, or
// nullopt when they are sound. Unknown options are errors; a subcommand with options of its own
// takes those out first.
std::optional<std::string> ParseProcessOptions(const std::vector<std::string>& args, ProcessOptions& options);
extern const char* const kProcessOptionsHelp;

// One command-line run: a photo session, and the main dialog's form without a window (a
// scripted Ui holding the controls' texts and checks, never clicked). Option values are put into
// the form's controls as typed and read back with the form's own exchange, so they meet the same
// validation and messages as in the window; the session is then called directly with the input
// structs built from the form. Messages and questions go to `err`.
class CommandRun {
 public:
  CommandRun(const platform::Clock& clock, std::ostream& err, bool settingsWritable);
  CommandRun(const CommandRun&) = delete;
  CommandRun& operator=(const CommandRun&) = delete;

  CPhotoSession& session() { return session_; }
  std::ostream& err() { return err_; }
  platform::Ui& form() { return formUi_; }
  FormFields& fields() { return fields_; }

  // The answer to the question about an earlier results file (No unless set).
  void AnswerReusePreviousThresholds(bool yes) { reuseAnswer_ = yes; }
  // Reads every field back from the form; false when one was refused (its message shown).
  bool ReadFields() { return ReadForm(formUi_, fields_); }
  // The pick of `path` and the pass that follows it, as "&Browse Input" runs them.
  void Pick(const std::string& path);
  // One analysis pass on the fields read back; `justLoaded` for the pass that follows a pick.
  void Pass(bool justLoaded);
  // A camera preset, as its choice in the camera combo box applies it.
  void ApplyCamera(const CameraPreset& preset);
  // The lines of the results list, one per line, as UTF-8.
  void PrintResultsList(std::ostream& out);

 private:
  class Reports : public PhotoObserver {
   public:
    explicit Reports(CommandRun& run) : run_(run) {}
    void ProgressStart(int, int, int) override {}
    void ProgressAdvance() override {}
    void ProgressReset() override {}
    void Warning(const std::string& text) override;
    bool ReusePreviousThresholds() override;
    void ThresholdsRead() override;
    // One line per batch image on standard error, and the window's edits and results list.
    void BatchImageLoaded(int index, int count, const BatchImageOutcome& image) override;
    void BatchImageDone(int index, int count, const BatchImageOutcome& image) override;

   private:
    CommandRun& run_;
  };
  // The form's controls: the main dialog's template, no handlers.
  class FormSheet : public platform::DialogObject {
   public:
    explicit FormSheet(FormFields& fields) : fields_(fields) {}
    const platform::DialogTemplate& Template() const override;
    void OnInitDialog(platform::Ui& ui) override;

   private:
    FormFields& fields_;
  };

  std::ostream& err_;
  bool reuseAnswer_ = false;
  Reports reports_{*this};
  CPhotoSession session_;
  FormFields fields_;
  FormSheet sheet_{fields_};
  platform::HeadlessUi formUi_;
};

// `zenora process`: the options put into the form and the run's pick and passes. Returns true
// when the last pass wrote its results file.
bool RunProcessOptions(const ProcessOptions& options, CommandRun& run);

int RunProcessCommand(const std::vector<std::string>& args, CommandContext& context);

// `zenora transects IMAGE [--from A --to B --step S --markers M --no-gamma-gap] [process options]`:
// the pick and pass of `process`, then "Ombral ..."; prints the results list, the series folder and
// the number of transect files written.
int RunTransectsCommand(const std::vector<std::string>& args, CommandContext& context);
extern const char* const kTransectsOptionsHelp;

// `--classified OUT.png` of process and transects: the PNG after the last pass; false (with a
// message on standard error) when it could not be written.
bool WriteClassifiedOption(const ProcessOptions& options, const std::string& absolutePath, CommandRun& run);
std::string AbsolutePath(const std::string& path);

// `zenora batch FOLDER [options]`: the Batch button without a window. The options are typed into
// the Batch Settings dialog's edits (or read into it from a batch file with "Open Batch File")
// and the dialog is confirmed; its validation and messages are the window's.
struct BatchOptions {
  std::string folder;
  std::optional<std::string> type;       // "bmp", "jpg" or "tga" (the dialog's start: "bmp")
  std::optional<std::string> batchFile;  // read with "Open Batch File" (and written back on confirming)
  std::optional<std::string> pixels180;
  std::optional<std::array<std::string, 2>> centre;
  std::optional<std::array<std::string, 2>> thresholds;
  std::optional<std::string> from, to, step, markers, gamma;
  int jobs = 1;
  std::optional<std::string> classified;  // folder of one PNG per analysed image
};
std::optional<std::string> ParseBatchOptions(const std::vector<std::string>& args, BatchOptions& options);
extern const char* const kBatchOptionsHelp;

// What the batch command did: the summary, the images, and whether the dialog was confirmed.
struct BatchCommandOutcome {
  bool confirmed = false;  // the settings passed the dialog's validation (and the batch file read)
  BatchSummary summary;
  int listed = 0;
  int analysed = 0;
};
BatchCommandOutcome RunBatchOptions(const BatchOptions& options, CommandRun& run);
int RunBatchCommand(const std::vector<std::string>& args, CommandContext& context);

}  // namespace zenora
