/*
 * Joins a transect session to a form without a window, so that a command works through the same
 * fields and messages as the dialog. Construction starts the session and fills the form; loading
 * or appending then checks a path, moves the working directory and hands the file to the session.
 * The form is read back into fields for a run, and its script keeps the message texts for later.
 */
#include "ombralwin/app/command_session.h"

#include "ombralwin/app/main_dialog_template.h"
#include "ombralwin/app/main_form.h"
#include "ombralwin/transect/transect_data.h"
#include "platform/cli/input_check.h"
#include "platform/core/cformat.h"
#include "platform/core/filesystem.h"
#include "platform/core/latin1.h"
#include "platform/core/path_identity.h"

namespace ombral {
namespace {

// The script holds only the stream's address, so the stream must outlive the form.
std::shared_ptr<platform::Script> EchoingScript(std::ostream& messages) {
  auto script = std::make_shared<platform::Script>();
  script->echo = &messages;
  return script;
}

}  // namespace

CCommandForm::CCommandForm() : template_(MainDialogTemplate()) {}

void CCommandObserver::Warning(const std::string& text) {
  progress_.Suspend();
  CWindowObserver::Warning(text);
}

// The text is kept for the command's own error line. No later run clears it, so it has meaning
// only after a run that could not start.
void CCommandObserver::CannotProcess(const std::string& missing) {
  lastMissing_ = missing;
  progress_.Suspend();
  CWindowObserver::CannotProcess(missing);
}

bool CCommandObserver::Question(const std::string& text, const std::string& caption) {
  progress_.Suspend();
  return CWindowObserver::Question(text, caption);
}

void CCommandObserver::ViewAngleSet(int angle) {
  progress_.Item(std::to_string(angle));
  CWindowObserver::ViewAngleSet(angle);
}

CommandSession::CommandSession(const platform::cli::RunContext& run, bool quiet)
    : run_(run),
      session_(clock_),
      form_(EchoingScript(run.err)),
      progress_(run.err, quiet, run.errIsTerminal),
      observer_(form_, progress_) {
  // Start's notes wait until the form is attached and filled, because the observer shows them on
  // that form.
  const std::vector<std::string> notes = session_.Start();
  form_.Attach(formDialog_);
  WriteForm();
  for (const std::string& note : notes) observer_.Warning(note);
}

std::optional<platform::FileChoice> CommandSession::ChooseFile(const std::string& path, const std::string& typed) {
  if (auto why = platform::cli::TextInputProblem(path, "a transect file")) {
    run_.FileError(typed.empty() ? path : typed, *why);
    // Replaces a problem noted earlier, whereas NoteInputProblem keeps the first.
    inputProblem_ = why;
    return std::nullopt;
  }
  // Resolved before the directory changes; afterwards a relative path would be looked up in the
  // file's own folder.
  const std::string full = platform::AbsolutePath(path);
  const platform::FileChoice choice{full, platform::FileNamePart(full)};
  const std::string folder = platform::FolderPart(choice.path);
  if (!folder.empty()) platform::ChangeDirectory(folder);
  return choice;
}

// True means the file was handed to the reader; cuts and flaws are told only through read.
bool CommandSession::LoadTransect(const std::string& path, InputFileResult& read) {
  const std::optional<platform::FileChoice> choice = ChooseFile(path, path);
  if (!choice) return false;
  read = session_.ChooseInputFile(*choice, observer_);
  return true;
}

bool CommandSession::AppendTransect(const std::string& path, InputFileResult& read, const std::string& typed) {
  const std::optional<platform::FileChoice> choice = ChooseFile(path, typed);
  if (!choice) return false;
  read = session_.AppendTransectFile(*choice, observer_);
  if (!session_.settings().zenoraMode) WriteForm();
  return true;
}

bool CommandSession::ReadForm(FormFields& fields) {
  // Starting from the session's values leaves them in place for whatever the form does not set.
  fields = session_.Fields();
  return ReadFields(form_, fields);
}

void CommandSession::WriteForm() { WriteFields(form_, session_.Fields()); }

std::vector<std::string> CommandSession::Messages() {
  std::vector<std::string> messages;
  for (const std::string& m : form_.script().messages)
    messages.push_back(platform::Latin1ToUtf8(m));
  return messages;
}

// Callers test the extent's cut flag first, as the text is built even for a file used whole.
std::string CutReadText(const TransectReadExtent& e) {
  return platform::Format("cut by the reader's limits (%d readings, %d segments): used %d of %d segments, "
                          "%lld of %lld readings",
                          kMaxReadings, kMaxSegments, e.segmentsUsed, e.segmentsInFile, e.readingsUsed,
                          e.readingsInFile);
}

}  // namespace ombral
