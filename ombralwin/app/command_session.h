// The transect session for the command line: a CTransectSession started as the window starts it
// (so the settings file is read as the GUI reads it), and the main dialog's controls as a form
// without a window. The options are typed into the form and read back with the form's own
// validation; the session's reports are shown on the form as the window shows them, every
// message box printed on standard error (and kept, in order, for --json).
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ombralwin/app/window_observer.h"
#include "ombralwin/session/form_fields.h"
#include "ombralwin/session/transect_session.h"
#include "platform/cli/command_line.h"
#include "platform/cli/progress.h"
#include "platform/core/clock.h"
#include "platform/headless/headless_ui.h"

namespace ombral {

// The main dialog's controls with no handler behind them.
class CCommandForm : public platform::DialogObject {
 public:
  CCommandForm();
  const platform::DialogTemplate& Template() const override { return template_; }
  void OnInitDialog(platform::Ui& ui) override { (void)ui; }

 private:
  platform::DialogTemplate template_;
};

// The window's observer on the form, with the command's progress: a series reports each angle it
// starts, and a bar on the terminal is cleared before a message box's text is printed.
class CCommandObserver : public CWindowObserver {
 public:
  CCommandObserver(platform::Ui& form, platform::cli::CProgressReporter& progress)
      : CWindowObserver(form), progress_(progress) {}
  void Warning(const std::string& text) override;
  void CannotProcess(const std::string& missing) override;
  bool Question(const std::string& text, const std::string& caption) override;
  void ViewAngleSet(int angle) override;
  // The list of what the last run that could not start still needed ("Cannot Process...").
  const std::string& LastMissing() const { return lastMissing_; }

 protected:
  // The command names the file in its own error line (as typed), not in a message box.
  void ShowReadFlaw(const std::string&, const std::string&) override {}

 private:
  platform::cli::CProgressReporter& progress_;
  std::string lastMissing_;
};

class CommandSession {
 public:
  // Messages go to the run's standard error; progress too unless `quiet`.
  CommandSession(const platform::cli::RunContext& run, bool quiet);
  CTransectSession& session() { return session_; }
  platform::HeadlessUi& form() { return form_; }
  RunObserver& observer() { return observer_; }
  const CCommandObserver& commandObserver() const { return observer_; }
  platform::cli::CProgressReporter& progress() { return progress_; }
  const platform::cli::RunContext& run() const { return run_; }

  // Input File on `path`, as the file dialog gives it: a full path, and the working directory
  // left at the file's folder. False, after the line "ombralwin: FILE: why", when the file is
  // missing, empty or not a text file. `read` receives what the reader said of the file.
  bool LoadTransect(const std::string& path, InputFileResult& read);
  // Append on `path`: the file read onto the end of the data set and the new paths shown (outside
  // Zenora mode), as the window's button does; the same checks and line as LoadTransect.
  // `typed` names the file in the error line, as the user typed it (default: `path`).
  bool AppendTransect(const std::string& path, InputFileResult& read, const std::string& typed = "");
  // Why the input could not be loaded, once LoadTransect refused it.
  const std::optional<std::string>& InputProblem() const { return inputProblem_; }
  // A read that the command reports as failed (a file found not to be a transect): the first
  // one noted is the JSON object's error.
  void NoteInputProblem(const std::string& why) {
    if (!inputProblem_) inputProblem_ = why;
  }

  // The form's fields; false when one was refused (the toolkit's message has been printed).
  bool ReadForm(FormFields& fields);
  // Shows the session's fields on the form, as the window's write out does.
  void WriteForm();

  // The message boxes shown so far, in order (UTF-8).
  std::vector<std::string> Messages();

 private:
  // The file dialog's answer for `path` (a full path, its folder made the working one), or none
  // after the line saying why the file cannot be read.
  std::optional<platform::FileChoice> ChooseFile(const std::string& path, const std::string& typed);

  const platform::cli::RunContext& run_;
  std::optional<std::string> inputProblem_;
  platform::SystemClock clock_;
  CTransectSession session_;
  CCommandForm formDialog_;
  platform::HeadlessUi form_;
  platform::cli::CProgressReporter progress_;
  CCommandObserver observer_;
};

// "ombralwin: FILE: cut by the reader's limits ...": how much of a file the reader used.
std::string CutReadText(const TransectReadExtent& extent);


}  // namespace ombral
