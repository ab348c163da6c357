#include "ombralwin/app/command_session.h"

#include <filesystem>

#include "ombralwin/app/main_dialog_template.h"
#include "ombralwin/app/main_form.h"
#include "platform/core/filesystem.h"
#include "platform/core/text_file.h"

namespace ombral {
namespace {

std::shared_ptr<platform::Script> EchoingScript(std::ostream& messages) {
  auto script = std::make_shared<platform::Script>();
  script->echo = &messages;
  return script;
}

}  // namespace

CCommandForm::CCommandForm() : template_(MainDialogTemplate()) {}

CommandSession::CommandSession(std::ostream& messages)
    : session_(clock_), form_(EchoingScript(messages)), observer_(form_) {
  session_.Start();
  form_.Attach(formDialog_);
  WriteForm();
}

std::optional<platform::FileChoice> CommandSession::ChooseFile(const std::string& path, std::ostream& err) {
  if (!platform::FileExists(path)) {
    err << "ombralwin: cannot open transect file " << path << "\n";
    return std::nullopt;
  }
  // The file dialog answers with a full path and moves into its folder.
  std::error_code ec;
  const std::string full = std::filesystem::absolute(path, ec).string();
  const platform::FileChoice choice{ec ? path : full, platform::FileNamePart(ec ? path : full)};
  const std::string folder = platform::FolderPart(choice.path);
  if (!folder.empty()) platform::ChangeDirectory(folder);
  return choice;
}

bool CommandSession::LoadTransect(const std::string& path, std::ostream& err) {
  const std::optional<platform::FileChoice> choice = ChooseFile(path, err);
  if (!choice) return false;
  session_.ChooseInputFile(*choice, observer_);
  return true;
}

bool CommandSession::AppendTransect(const std::string& path, std::ostream& err) {
  const std::optional<platform::FileChoice> choice = ChooseFile(path, err);
  if (!choice) return false;
  session_.AppendTransectFile(*choice, observer_);
  if (!session_.settings().zenoraMode) WriteForm();
  return true;
}

bool CommandSession::ReadForm(FormFields& fields) {
  fields = session_.Fields();
  return ReadFields(form_, fields);
}

void CommandSession::WriteForm() { WriteFields(form_, session_.Fields()); }

}  // namespace ombral
