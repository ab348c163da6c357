// The main dialog driven without a window, for the command line: a HeadlessUi attached to a
// COmbralWinDlg (so start-up reads the settings file as the GUI does), every message box printed
// to a stream. Subcommands act on it by clicking and typing, exactly as a user would.
#pragma once
#include <ostream>
#include <string>

#include "ombralwin/app/ombralwin_dlg.h"
#include "platform/core/clock.h"
#include "platform/headless/headless_ui.h"

namespace ombral {

class CommandSession {
 public:
  explicit CommandSession(std::ostream& messages);
  COmbralWinDlg& dialog() { return dialog_; }
  platform::HeadlessUi& ui() { return ui_; }

  // Input File with the file dialog answered by `path`. False, after a message on `err`, when
  // the file is missing. Like the dialog, it leaves the working directory at the file's folder.
  bool LoadTransect(const std::string& path, std::ostream& err);

 private:
  platform::SystemClock clock_;
  COmbralWinDlg dialog_;
  platform::HeadlessUi ui_;
};

}  // namespace ombral
