/*
 * Runs dialogs without a window: scripted user actions change the control state first and then
 * notify the attached dialog, while message boxes and file, colour and yes/no questions are
 * answered from the queues of a Script. Attach has to come first, since the actions reach the
 * dialog through the pointer it stores. A modal sub-dialog gets its own HeadlessUi on the same
 * Script, so both draw on the same queues and add to the same message list.
 */
#include "platform/headless/headless_ui.h"

#include "platform/core/filesystem.h"
#include "platform/core/latin1.h"
#include "platform/headless/dialog_picture.h"

namespace platform {

HeadlessUi::HeadlessUi(std::shared_ptr<Script> script) : script_(std::move(script)) {}

// OnInitDialog runs last so that it finds its controls built and can already ask FrameSize. At 3
// pixels per 2 dialog units, a frame 100 units wide reports 150 pixels. The dialog is held by
// pointer and must outlive its use here.
void HeadlessUi::Attach(DialogObject& dialog) {
  dialog_ = &dialog;
  InitialiseControls(dialog.Template());
  for (const auto& c : dialog.Template().controls)
    if (c.kind == ControlKind::Frame && c.id != kStaticId)
      SetFrameSize(c.id, DialogUnitsToPixels(c.width), DialogUnitsToPixels(c.height));
  dialog.OnInitDialog(*this);
}

// Ignored before Attach, after the dialog has ended and on a disabled control. The check state
// changes before OnNotify, so a handler sees the new value. OK closes only when OnOK agrees,
// Cancel closes regardless, and neither sends Clicked.
void HeadlessUi::Click(int id) {
  if (!dialog_ || Ended()) return;
  if (!IsEnabled(id)) return;
  const ControlTemplate* c = dialog_->Template().Find(id);
  if (c && c->kind == ControlKind::CheckBox) UserSetCheck(id, !GetCheck(id));
  if (c && c->kind == ControlKind::RadioButton) UserSetCheck(id, true);
  if (id == kIdOk) {
    if (dialog_->OnOK()) EndDialog(kIdOk);
    return;
  }
  if (id == kIdCancel) {
    dialog_->OnCancel();
    EndDialog(kIdCancel);
    return;
  }
  dialog_->OnNotify(id, Notify::Clicked);
}

void HeadlessUi::TypeText(int id, const std::string& text) {
  UserSetText(id, text);
  if (!dialog_) return;
  const ControlTemplate* c = dialog_->Template().Find(id);
  dialog_->OnNotify(id, c && c->kind == ControlKind::ComboBox ? Notify::ComboTextChanged : Notify::EditChanged);
}

void HeadlessUi::ReleaseSlider(int id, int position) {
  UserSetSliderPos(id, position);
  if (dialog_) dialog_->OnNotify(id, Notify::SliderReleased);
}

void HeadlessUi::Scroll(int id, int position) {
  UserSetSliderPos(id, position);
  if (dialog_) dialog_->OnNotify(id, Notify::Scrolled);
}

void HeadlessUi::Pointer(int id, const PointerEvent& event) {
  if (dialog_ && !Ended()) dialog_->OnPointer(id, event);
}

void HeadlessUi::SelectItem(int id, int index) {
  UserSetSelection(id, index);
  if (!dialog_) return;
  // A combo box's edit field shows the item the user picked, as in the Qt binding.
  const ControlTemplate* c = dialog_->Template().Find(id);
  // Has to precede the notification, so that a handler reading the combo box's text finds the
  // picked item.
  if (c && c->kind == ControlKind::ComboBox) UserSetText(id, ListItem(id, index));
  dialog_->OnNotify(id, Notify::SelectionChanged);
}

void HeadlessUi::SetFrameSize(int id, int width, int height) {
  for (auto& f : frameSizes_)
    if (f.first == id) {
      f.second = {width, height};
      return;
    }
  frameSizes_.push_back({id, {width, height}});
}

void HeadlessUi::FrameSize(int controlId, int& width, int& height) const {
  width = height = 0;
  for (const auto& f : frameSizes_)
    if (f.first == controlId) {
      width = f.second.first;
      height = f.second.second;
    }
}

void HeadlessUi::Record(const std::string& text) {
  script_->messages.push_back(text);
  if (script_->echo) *script_->echo << DisplayTextToUtf8(text) << "\n";
}

void HeadlessUi::MessageBox(const std::string& text) { Record(text); }

bool HeadlessUi::YesNoBox(const std::string& text, const std::string& caption) {
  (void)caption;
  bool yes = false;
  if (!script_->yesNoAnswers.empty()) {
    yes = script_->yesNoAnswers.front();
    script_->yesNoAnswers.pop_front();
  }
  // Recorded once the answer is known, so the log carries it: with no answer queued, "Replace?" is
  // logged as "Replace? [No]".
  Record(text + (yes ? " [Yes]" : " [No]"));
  return yes;
}

std::optional<FileChoice> HeadlessUi::AnswerFileDialog() {
  // An empty queue and a queued nullopt both mean Cancel, but only the latter uses up an entry.
  if (script_->fileAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = script_->fileAnswers.front();
  script_->fileAnswers.pop_front();
  if (!answer) return std::nullopt;
  FileChoice choice{*answer, FileNamePart(*answer)};
  std::string folder = FolderPart(*answer);
  // Later relative paths resolve against the chosen file's folder; an answer without a folder part
  // leaves the working directory alone.
  if (!folder.empty()) ChangeDirectory(folder);
  return choice;
}

std::optional<FileChoice> HeadlessUi::OpenFileDialog(const std::string& filter, const std::string& proposedName) {
  (void)filter;
  (void)proposedName;
  return AnswerFileDialog();
}

std::optional<FileChoice> HeadlessUi::SaveFileDialog(const std::string& filter, const std::string& proposedName) {
  (void)filter;
  (void)proposedName;
  return AnswerFileDialog();
}

std::optional<Rgb> HeadlessUi::ColourDialog(Rgb initial) {
  (void)initial;
  if (script_->colourAnswers.empty()) return std::nullopt;
  auto answer = script_->colourAnswers.front();
  script_->colourAnswers.pop_front();
  return answer;
}

std::optional<std::string> HeadlessUi::FolderDialog(const std::string& initial) {
  (void)initial;
  // Shares its queue with the file dialogs, so a script must list folder and file answers in the
  // order the dialogs open.
  if (script_->fileAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = script_->fileAnswers.front();
  script_->fileAnswers.pop_front();
  return answer;
}

int HeadlessUi::RunModal(DialogObject& dialog) {
  HeadlessUi child(script_);
  child.Attach(dialog);
  // A sub-dialog's texts are what the user reads: record its caption and its texts.
  std::string shown = dialog.Template().caption;
  for (const auto& c : dialog.Template().controls) {
    if (c.kind != ControlKind::Label && c.kind != ControlKind::EditMultiLine && c.kind != ControlKind::Edit) continue;
    std::string text = c.id == kStaticId ? c.caption : child.GetText(c.id);
    if (!text.empty()) shown += "\n" + text;
  }
  Record(shown);
  if (!script_->modalActions.empty()) {
    // Taken off the queue before it runs: an action that opens a further sub-dialog re-enters
    // RunModal on the same script and must find the next action, not itself.
    auto action = script_->modalActions.front();
    script_->modalActions.pop_front();
    action(child, dialog);
  }
  if (!child.Ended()) child.Click(kIdOk);
  if (!child.Ended()) child.EndDialog(kIdCancel);  // OnOK refused: the script gives up
  return child.Result();
}

void HeadlessUi::AppendSystemMenuItem(const std::string& text, int command) { systemMenu_.push_back({text, command}); }

void HeadlessUi::Repaint(int id) {
  (void)id;
  ++repaints_;
}

}  // namespace platform
