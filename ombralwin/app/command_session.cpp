#include "ombralwin/app/command_session.h"

#include <filesystem>

#include "ombralwin/app/control_ids.h"
#include "platform/core/text_file.h"

namespace ombral {
namespace {

std::shared_ptr<platform::Script> EchoingScript(std::ostream& messages) {
  auto script = std::make_shared<platform::Script>();
  script->echo = &messages;
  return script;
}

}  // namespace

CommandSession::CommandSession(std::ostream& messages) : dialog_(clock_), ui_(EchoingScript(messages)) {
  ui_.Attach(dialog_);
}

bool CommandSession::LoadTransect(const std::string& path, std::ostream& err) {
  if (!platform::FileExists(path)) {
    err << "ombralwin: cannot open transect file " << path << "\n";
    return false;
  }
  // The file dialog answers with a full path and moves into its folder.
  std::error_code ec;
  const std::string full = std::filesystem::absolute(path, ec).string();
  ui_.script().fileAnswers.push_back(ec ? path : full);
  ui_.Click(ids::kInputFile);
  return true;
}

}  // namespace ombral
