// The toolkit-independent user interface of one dialog: message boxes, file and colour dialogs,
// modal sub-dialogs, and the state of its numbered controls.
//
// The control state lives here, in the base class. A toolkit binding mirrors every change into
// its widgets (ControlChanged) and copies what the user does back into the state before it calls
// the dialog's handler, so the dialog logic always reads and writes the same store.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/canvas.h"
#include "platform/core/file_choice.h"
#include "platform/ui/dialog_template.h"

namespace platform {

class Ui;

enum class Notify {
  Clicked,           // buttons, check boxes, radio buttons
  EditChanged,       // the user changed an edit's text
  SliderReleased,    // the user let a slider go (its position is already stored)
  SelectionChanged,  // list or combo box selection
  ComboTextChanged,  // text typed into a combo box's edit field
};

// A dialog object: the template it is built from and its handlers. Handlers receive nothing but
// the control id; the object keeps the Ui it was initialised with.
class DialogObject {
 public:
  virtual ~DialogObject() = default;
  virtual const DialogTemplate& Template() const = 0;
  // The window's title: the template's caption, unless the dialog names what it shows.
  virtual std::string Caption() const { return Template().caption; }
  virtual void OnInitDialog(Ui& ui) = 0;
  virtual void OnNotify(int controlId, Notify what) { (void)controlId; (void)what; }
  // Paints a Frame control (or the dialog itself for id 0).
  virtual void OnPaint(int controlId, Canvas& canvas) { (void)controlId; (void)canvas; }
  // OK (control 1): return false to keep the dialog open.
  virtual bool OnOK() { return true; }
  // Cancel (control 2, Escape, the close box).
  virtual void OnCancel() {}
  // System-menu commands that the dialog appended (16 .. 31).
  virtual void OnSysCommand(int command) { (void)command; }
};

struct ControlState {
  std::string text;
  bool checked = false;
  bool enabled = true;
  bool visible = true;
  int rangeLow = 0, rangeHigh = 100, position = 0, step = 10;  // progress bars and sliders
  std::vector<std::string> items;                                // list and combo boxes
  int selection = -1;
};

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

class Ui {
 public:
  virtual ~Ui() = default;

  // ---- modal interaction -------------------------------------------------------------------
  virtual void MessageBox(const std::string& text) = 0;
  // Yes/No question (Yes is the default button). True for Yes.
  virtual bool YesNoBox(const std::string& text, const std::string& caption) = 0;
  // Open/save dialogs take a filter "Name|*.ext|...||" and a proposed file name. On OK they
  // leave the working directory at the chosen file's folder.
  virtual std::optional<FileChoice> OpenFileDialog(const std::string& filter, const std::string& proposedName) = 0;
  virtual std::optional<FileChoice> SaveFileDialog(const std::string& filter, const std::string& proposedName) = 0;
  virtual std::optional<Rgb> ColourDialog(Rgb initial) = 0;
  // Runs a sub-dialog modally; returns kIdOk or kIdCancel.
  virtual int RunModal(DialogObject& dialog) = 0;
  // Ends this dialog (used by handlers of dialogs with their own buttons).
  virtual void EndDialog(int result) = 0;
  virtual void AppendSystemMenuItem(const std::string& text, int command) = 0;
  // Size in pixels of a Frame control as last painted.
  virtual void FrameSize(int controlId, int& width, int& height) const;

  // ---- control state -----------------------------------------------------------------------
  void SetText(int id, const std::string& text);
  std::string GetText(int id) const;
  void SetCheck(int id, bool checked);
  bool GetCheck(int id) const;
  void Enable(int id, bool enabled);
  bool IsEnabled(int id) const;
  void SetVisible(int id, bool visible);
  void SetFocus(int id);
  int FocusedControl() const { return focus_; }

  // Repaint at once: the whole dialog (id 0) or one control.
  void RepaintNow(int id = 0) { Repaint(id); }

  void ProgressSetRange(int id, int low, int high);
  void ProgressSetStep(int id, int step);
  void ProgressSetPos(int id, int position);
  void ProgressStepIt(int id);
  int ProgressPos(int id) const;

  void SliderSetRange(int id, int low, int high);
  void SliderSetPos(int id, int position);  // clamped to the range
  int SliderPos(int id) const;

  // Inserting and deleting keep the selection on the same item (deleting it clears it).
  void ListInsert(int id, int position, const std::string& text);  // -1 appends
  void ListDelete(int id, int position);                           // out of range: nothing
  int ListCount(int id) const;
  std::string ListItem(int id, int position) const;
  void ListClear(int id);

  void ComboAdd(int id, const std::string& text);
  int ComboSelection(int id) const;
  // Selects an item and shows it in the edit field (GetText returns it); -1 or an index out of
  // range clears the selection and the text.
  void ComboSetSelection(int id, int index);

  const ControlState& State(int id) const;

  // ---- used by the bindings and the scripted Ui to imitate the user -------------------------
  // Copies the user's input into the state without echoing it to the toolkit.
  void UserSetText(int id, const std::string& text) { Mutable(id).text = text; }
  void UserSetCheck(int id, bool checked) { Mutable(id).checked = checked; }
  void UserSetSliderPos(int id, int position);
  void UserSetSelection(int id, int index) { Mutable(id).selection = index; }

 protected:
  // Called after the program changed a control's state; the binding updates its widget.
  virtual void ControlChanged(int id) { (void)id; }
  virtual void Repaint(int id) { (void)id; }
  virtual void FocusChanged(int id) { (void)id; }
  ControlState& Mutable(int id) { return controls_[id]; }
  // Sets up the state of every control of a template (captions become texts).
  void InitialiseControls(const DialogTemplate& dialogTemplate);

 private:
  std::map<int, ControlState> controls_;
  int focus_ = 0;
};

}  // namespace platform
