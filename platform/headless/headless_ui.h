// A scripted Ui for tests and the command line: it answers file dialogs and questions from
// queues, records every message, and can echo messages (as UTF-8) to a stream such as stderr.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/renderer_ui.h"

namespace platform {

// What a scripted session answers and what it saw; shared by a dialog and its sub-dialogs.
struct Script {
  std::deque<std::optional<std::string>> fileAnswers;  // nullopt = Cancel
  std::deque<bool> yesNoAnswers;                        // empty queue: answer No
  std::deque<std::optional<Rgb>> colourAnswers;
  // Called when a sub-dialog is shown, with its Ui; it may click buttons. Then OK is pressed
  // unless the sub-dialog was ended.
  std::deque<std::function<void(Ui&, DialogObject&)>> modalActions;
  std::vector<std::string> messages;  // message boxes, questions and sub-dialog texts, in order
  std::ostream* echo = nullptr;       // where messages are also printed (UTF-8), or none
};

class HeadlessUi : public CRendererUi {
 public:
  explicit HeadlessUi(std::shared_ptr<Script> script = std::make_shared<Script>());
  Script& script() { return *script_; }

  // Builds the controls from the dialog's template and runs its OnInitDialog.
  void Attach(DialogObject& dialog);
  DialogObject* dialog() const { return dialog_; }

  // The user's actions, as the toolkit delivers them.
  void Click(int id);                        // toggles check boxes, checks radio buttons; OK/Cancel
  void TypeText(int id, const std::string& text);  // then EditChanged (ComboTextChanged for a combo box)
  void ReleaseSlider(int id, int position);
  void SelectItem(int id, int index);  // then SelectionChanged; a combo box's text becomes the item
  void Scroll(int id, int position);    // a scroll bar moved: then Scrolled
  void Pointer(int id, const PointerEvent& event);  // the mouse over a Frame control

  void SetFrameSize(int id, int width, int height);

  void MessageBox(const std::string& text) override;
  bool YesNoBox(const std::string& text, const std::string& caption) override;
  std::optional<FileChoice> OpenFileDialog(const std::string& filter, const std::string& proposedName) override;
  std::optional<FileChoice> SaveFileDialog(const std::string& filter, const std::string& proposedName) override;
  std::optional<Rgb> ColourDialog(Rgb initial) override;
  // Answered from the file answers, the working directory left where it is.
  std::optional<std::string> FolderDialog(const std::string& initial) override;
  int RunModal(DialogObject& dialog) override;
  void AppendSystemMenuItem(const std::string& text, int command) override;
  void FrameSize(int controlId, int& width, int& height) const override;

  const std::vector<std::pair<std::string, int>>& systemMenu() const { return systemMenu_; }
  int repaintCount() const { return repaints_; }

 protected:
  void Repaint(int id) override;

 private:
  std::optional<FileChoice> AnswerFileDialog();
  void Record(const std::string& text);
  std::shared_ptr<Script> script_;
  DialogObject* dialog_ = nullptr;
  int repaints_ = 0;
  std::vector<std::pair<std::string, int>> systemMenu_;
  std::vector<std::pair<int, std::pair<int, int>>> frameSizes_;
};

}  // namespace platform
