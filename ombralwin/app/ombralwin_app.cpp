/*
 * Hands the start file to the main dialog as it is made, and tells a transect file argument from a
 * command.
 */
#include "ombralwin/app/ombralwin_app.h"

#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "ombralwin/app/ombralwin_dlg.h"

namespace ombral {

std::unique_ptr<platform::DialogObject> COmbralWinApp::MakeMainDialog(const platform::Clock& clock) {
  auto dialog = std::make_unique<COmbralWinDlg>(clock);
  dialog->OpenOnStart(startFile_);
  return dialog;
}

bool IsWindowStartFile(const std::string& argument) {
  static constexpr std::string_view kTransectEnding = ".omb";
  // The length test comes first: it keeps front() off an empty argument and the subtraction below
  // from wrapping. A bare ".omb" is refused too.
  if (argument.size() <= kTransectEnding.size() || argument.front() == '-') return false;
  std::string ending = argument.substr(argument.size() - kTransectEnding.size());
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::error_code ignored;
  // With the error code, a path that cannot be queried counts as no file instead of throwing.
  return ending == kTransectEnding && std::filesystem::is_regular_file(argument, ignored);
}

}  // namespace ombral
