// The transect session for the command line: a CTransectSession started as the window starts it
// (so the settings file is read as the GUI reads it), and the main dialog's controls as a form
// without a window. The options are typed into the form and read back with the form's own
// validation; the session's reports are shown on the form as the window shows them, every
// warning printed to a stream.
#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "ombralwin/app/window_observer.h"
#include "ombralwin/session/form_fields.h"
#include "ombralwin/session/transect_session.h"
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

class CommandSession {
 public:
  explicit CommandSession(std::ostream& messages);
  CTransectSession& session() { return session_; }
  platform::HeadlessUi& form() { return form_; }
  RunObserver& observer() { return observer_; }

  // Input File on `path`. False, after a message on `err`, when the file is missing. Like the
  // file dialog, it leaves the working directory at the file's folder.
  bool LoadTransect(const std::string& path, std::ostream& err);
  // Append on `path`: the file read onto the end of the data set and the new paths shown, as the
  // window's button does. False, after a message on `err`, when the file is missing (the data
  // set is then as it was).
  bool AppendTransect(const std::string& path, std::ostream& err);

  // The form's fields; false when one was refused (the toolkit's message has been printed).
  bool ReadForm(FormFields& fields);
  // Shows the session's fields on the form, as the window's write out does.
  void WriteForm();

 private:
  // The file dialog's answer for `path`: a full path, its folder made the working one.
  std::optional<platform::FileChoice> ChooseFile(const std::string& path, std::ostream& err);

  platform::SystemClock clock_;
  CTransectSession session_;
  CCommandForm formDialog_;
  platform::HeadlessUi form_;
  CWindowObserver observer_;
};

}  // namespace ombral
