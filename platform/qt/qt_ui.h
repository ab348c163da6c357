// The Qt binding of platform::Ui: one generic renderer that turns any DialogTemplate into a
// QDialog and keeps its widgets in step with the Ui's control store.
//
// Building: every control of the template becomes a widget placed by its dialog-unit rectangle
// (x px = x du * average character width / 4, y px = y du * character height / 8, measured on the
// dialog font: "MS Sans Serif" where installed, else the default sans serif, at the template's
// point size, grown in proportion with a desktop font larger than usual: DialogPointSize). A push
// button whose caption is blanks is drawn flat. Then the dialog object's OnInitDialog runs.
//
// Synchronisation: a program change of a control (SetText, SetCheck, ProgressSetPos ...) updates
// its widget at once; a user action first copies the new state into the store and then calls the
// handler, so handlers always read what the user sees. Texts cross the boundary as Latin-1.
//
// Routing of user actions:
//   push button id 1                                      -> OnOK(); closes when it returns true
//   push button id 2, Escape, the close box               -> OnCancel(), then closes
//   other push buttons, check boxes, radio buttons        -> OnNotify(id, Clicked)
//   edits (user typing only)                              -> OnNotify(id, EditChanged)
//   sliders, when the user lets go or steps by key/click  -> OnNotify(id, SliderReleased)
//   list and combo box selection                          -> OnNotify(id, SelectionChanged)
//   text typed into a combo box                           -> OnNotify(id, ComboTextChanged)
//   Frame controls                                        -> OnPaint(id, canvas) on every repaint
//   the dialog itself                                     -> OnPaint(0, canvas) (drawn under the controls)
//   items appended with AppendSystemMenuItem              -> OnSysCommand(command), from the
//                                                            context menu of the dialog background
// Enter presses the default push button: the first DefPushButton of the template, else button 1
// (as a Windows dialog sends OK); a push button that has the focus takes Enter itself.
//
// Test support (tests run under QT_QPA_PLATFORM=offscreen, see tests/gui/gui_test_support.h):
//   QtUi ui(dialog, {.nativeFileDialogs = false});  // widget-based file and colour dialogs
//   ui.Show();                                      // non-modal: drive it with QTest
//   QTest::mouseClick(ui.Widget(1038), Qt::LeftButton);
//   ui.Ended(), ui.Result()                         // after OK/Cancel/EndDialog
// Modal boxes opened by a handler are answered from a zero-delay timer armed before the click
// (AnswerNextFileDialog, AcceptNextMessageBox in gui_test_support.h), or bypassed altogether with
// the Options callbacks below (the working-directory rule of the file dialogs still applies).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/renderer_ui.h"

class QDialog;
class QMenu;
class QObject;
class QPaintEvent;
class QRect;
class QWidget;

namespace platform::qt {

class DialogWindow;

struct Options {
  // False: Qt's own widget-based file and colour dialogs (tests find and answer them).
  bool nativeFileDialogs = true;
  // When set, open/save dialogs are not shown: the callback gets the filter and returns the chosen
  // path or nullopt for Cancel.
  std::function<std::optional<std::string>(const std::string& filter)> fileDialogOverride = nullptr;
  // When set, message boxes are not shown: the callback gets each text (Latin-1).
  std::function<void(const std::string& text)> messageBoxOverride = nullptr;
  // When set, Yes/No questions are not shown: the callback answers them (true for Yes).
  std::function<bool(const std::string& text)> yesNoOverride = nullptr;
};

class QtUi final : public platform::CRendererUi {
 public:
  using Options = platform::qt::Options;

  // Builds the dialog and runs dialog.OnInitDialog(*this). A sub-dialog passes its owner's window.
  explicit QtUi(platform::DialogObject& dialog, const Options& options = {}, QWidget* parent = nullptr);
  ~QtUi() override;
  QtUi(const QtUi&) = delete;
  QtUi& operator=(const QtUi&) = delete;

  QDialog* dialog() const;
  // The widget of a numbered control (QPushButton, QCheckBox, QRadioButton, QLineEdit, QLabel,
  // QGroupBox, QListWidget, QComboBox, QProgressBar, QSlider, QPlainTextEdit, the frame widget),
  // or nullptr for an id the template does not have.
  QWidget* Widget(int id) const;
  // The context menu holding the items given to AppendSystemMenuItem.
  QMenu* SystemMenu() const;
  // Runs the dialog modally; returns kIdOk, kIdCancel or the EndDialog result.
  int Exec();
  // Shows the dialog without a modal loop (tests).
  void Show();

  // ---- platform::Ui ------------------------------------------------------------------------
  void MessageBox(const std::string& text) override;
  bool YesNoBox(const std::string& text, const std::string& caption) override;
  std::optional<FileChoice> OpenFileDialog(const std::string& filter, const std::string& proposedName) override;
  std::optional<FileChoice> SaveFileDialog(const std::string& filter, const std::string& proposedName) override;
  std::optional<Rgb> ColourDialog(Rgb initial) override;
  int RunModal(DialogObject& dialog) override;
  void AppendSystemMenuItem(const std::string& text, int command) override;
  void FrameSize(int controlId, int& width, int& height) const override;

 protected:
  void CloseWindow(int result) override;
  void ControlChanged(int id) override;
  void Repaint(int id) override;
  void FocusChanged(int id) override;

 private:
  struct Control {
    ControlKind kind;
    QWidget* widget;
    std::vector<std::string> shownItems;  // list and combo items as the widget holds them
    bool path = false;                    // the text is a file path (the system's bytes)
  };

  void Build(QWidget* parent);
  QWidget* CreateWidget(const ControlTemplate& c, const QRect& rect);
  void Connect(const ControlTemplate& c, QWidget* widget);
  void SyncWidget(int id, Control& control);
  void SyncItems(Control& control, const std::vector<std::string>& items);
  void Clicked(int id);
  void Cancel();
  void Paint(QWidget* widget, int id, QPaintEvent* event);
  std::optional<FileChoice> FileDialog(bool save, const std::string& filter, const std::string& proposedName);
  std::string Caption() const;

  platform::DialogObject& object_;
  Options options_;
  // Context of every signal connection: destroyed first, so no widget calls back into a QtUi
  // that is going away. Declared before window_ so that it outlives nothing it serves.
  std::unique_ptr<QObject> connections_;
  std::unique_ptr<DialogWindow> window_;  // a sub-dialog's window must not outlive its owner's
  QMenu* systemMenu_ = nullptr;           // owned by window_
  std::map<int, Control> controls_;
  int painting_ = 0;  // paint handlers running: repaints asked meanwhile are queued
};

}  // namespace platform::qt
