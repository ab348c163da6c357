// The generic Qt renderer on a small dialog of every control kind, run offscreen: the store and
// the widgets stay in step both ways, handlers see the user's input, OK/Cancel/Enter/Escape
// route as on Windows, modal services work, and frames are painted with the Windows pixel rules.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/core/canvas.h"
#include "platform/ui/data_exchange.h"
#include "platform/headless/raster_canvas.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_file_filter.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_ui.h"

namespace {

namespace fs = std::filesystem;
using platform::ControlKind;
using platform::Notify;

// The ids tie the template further down to the switch in OnNotify and to the widget lookups in the
// tests. The caption and the group box that no test addresses use platform::kStaticId instead.
enum Id {
  kEdit = 1010,
  kEditRight = 1011,
  kCheck = 1020,
  kNorth = 1030,
  kSouth = 1031,
  kSlider = 1040,
  kVSlider = 1041,
  kList = 1050,
  kCombo = 1060,
  kFrame = 1070,
  kTwoLines = 1080,
  kDegree = 1081,
  kMnemonic = 1082,
  kBrowse = 1090,
  kSave = 1091,
  kSub = 1093,
  kProgress = 1095,
  kHidden = 1096,
};

// Label and pattern alternate, parted by bars, and a double bar closes the list. The blanks around
// the middle label are there to be trimmed: the open-dialog test expects "Text File (*.txt)"
// without them.
constexpr const char* kFilter = "Ombral Files (*.omb)|*.omb| Text File (*.txt) |*.txt|All Files (*.*)|*.*||";

// Equality covers all three fields, so comparing a whole vector of these checks the order of the
// notifications, their kind and what the store held at that moment.
struct Event {
  int id;
  Notify what;
  std::string seen;  // the store as the handler read it
  friend bool operator==(const Event&, const Event&) = default;
  // GoogleTest finds this by argument-dependent lookup and uses it to print a failed comparison in
  // readable form instead of raw bytes.
  friend void PrintTo(const Event& e, std::ostream* os) {
    *os << "{" << e.id << ", notify " << static_cast<int>(e.what) << ", \"" << e.seen << "\"}";
  }
};

// Something that draws on a canvas; the frame handler runs the current one.
using Drawing = std::function<void(platform::Canvas&)>;

// A sub-dialog with its own default button (3) besides OK.
class SubDialog : public platform::DialogObject {
 public:
  const platform::DialogTemplate& Template() const override { return template_; }
  // The label starts empty in the template, so finding this text in the widget proves that
  // OnInitDialog ran before the user could act.
  void OnInitDialog(platform::Ui& ui) override {
    ui_ = &ui;
    ui.SetText(10, "shown by the sub-dialog");
  }
  // The test clicks both 3 and OK but expects only 3 in this list: OK has to end the dialog
  // without arriving here as a click.
  void OnNotify(int id, Notify what) override {
    if (what == Notify::Clicked) clicks.push_back(id);
  }
  std::vector<int> clicks;
  platform::Ui* ui_ = nullptr;

 private:
  // OK comes first but is a plain push button, while 3 is the default one. Enter in edit 11 must
  // therefore click 3 and leave the dialog open.
  platform::DialogTemplate template_{
      200, "Sub", 120, 60,
      {{1, ControlKind::PushButton, "OK", 5, 40, 40, 14},
       {3, ControlKind::DefPushButton, "Apply", 50, 40, 40, 14},
       {10, ControlKind::Label, "", 5, 5, 100, 10},
       {11, ControlKind::Edit, "", 5, 20, 100, 12}}};
};

// Plays the program's side of the dialog and records what reaches it. OnInitDialog has to run
// before the handlers, because they read the store through ui_. The counters and lists only grow,
// so a test that compares them starts from a fresh object.
class TestDialog : public platform::DialogObject {
 public:
  const platform::DialogTemplate& Template() const override { return template_; }

  // None of these calls may produce an event: the first test finds the list still empty after the
  // dialog was shown. No combo item is selected here, so the combo starts at selection -1, which
  // the user-action test builds on.
  void OnInitDialog(platform::Ui& ui) override {
    ui_ = &ui;
    ui.SetText(kEdit, "0.5");
    ui.SetCheck(kNorth, true);
    ui.SliderSetRange(kSlider, 0, 50);
    ui.SliderSetRange(kVSlider, 0, 1000);
    ui.ComboAdd(kCombo, "bmp");
    ui.ComboAdd(kCombo, "jpg");
    ui.ComboAdd(kCombo, "tga");
    // An empty text makes a separator, so the About entry ends up as action 1 of the menu. Its
    // number, 16, is what OnSysCommand receives when the entry is chosen.
    ui.AppendSystemMenuItem("", 0);
    ui.AppendSystemMenuItem("&About test...", 16);
  }

  // Reads the store rather than the widgets, so a recorded value shows that the store was updated
  // before the handler was called. The event is added after the switch; for the buttons that open
  // a dialog this means after that dialog has closed.
  void OnNotify(int id, Notify what) override {
    std::string seen;
    switch (id) {
      case kCheck: seen = ui_->GetCheck(kCheck) ? "on" : "off"; break;
      case kNorth:
      case kSouth:
        // This counts as a program change and must not notify in turn: one click on South gives
        // one event, not a second one for North.
        ui_->SetCheck(id == kNorth ? kSouth : kNorth, false);  // the handler sets the partner
        seen = ui_->GetCheck(id) ? "on" : "off";
        break;
      case kEdit:
      case kEditRight: seen = ui_->GetText(id); break;
      case kSlider:
      case kVSlider: seen = std::to_string(ui_->SliderPos(id)); break;
      case kList: seen = std::to_string(ui_->State(kList).selection); break;
      // Index and edit text are recorded together because they can disagree: typing "x" gives
      // "-1:x", and picking the first item gives "0:bmp".
      case kCombo: seen = std::to_string(ui_->ComboSelection(kCombo)) + ":" + ui_->GetText(kCombo); break;
      case kBrowse:
      case kSave: {
        auto choice = id == kBrowse ? ui_->OpenFileDialog(kFilter, "proposed.omb")
                                    : ui_->SaveFileDialog(kFilter, "proposed.lai");
        // Assigned on cancel too, so an empty result wipes out the choice of an earlier run. The
        // cancel half of the open-dialog test depends on that.
        fileChoice = choice;
        seen = choice ? choice->fileName : "cancelled";
        break;
      }
      // The sub-dialog lives on the stack, which is enough because RunModal returns only once it
      // has ended. Its clicks are copied out before it goes away.
      case kSub: {
        SubDialog sub;
        subResult = ui_->RunModal(sub);
        subClicks = sub.clicks;
        break;
      }
      default: break;
    }
    events.push_back({id, what, seen});
  }

  // The true argument selects the direction from the controls into the variables. With "1.5" in
  // the edit the range 0 to 1 is broken, alpha keeps 0.5 and the false result keeps the dialog
  // open; with "0.25" alpha is written and the dialog ends. okCalls counts attempts, failed ones
  // included.
  bool OnOK() override {
    platform::DataExchange dx(*ui_, true);
    dx.Double(kEdit, alpha, 0, 1);
    dx.Text(kEditRight, name, 5);
    ++okCalls;
    return dx.Ok();
  }
  void OnCancel() override { ++cancelCalls; }
  void OnSysCommand(int command) override { sysCommands.push_back(command); }
  // The paint is counted and the size noted even when no drawing is set, so the repaint test works
  // without one. Whatever the drawing leaves untouched keeps what the renderer put there.
  void OnPaint(int id, platform::Canvas& canvas) override {
    if (id != kFrame) return;
    ++framePaints;
    frameWidth = canvas.Width();
    frameHeight = canvas.Height();
    if (drawing) drawing(canvas);
  }

  // Not owned, and null until OnInitDialog has run.
  platform::Ui* ui_ = nullptr;
  std::vector<Event> events;
  std::vector<int> sysCommands;
  std::optional<platform::FileChoice> fileChoice;
  // Stays -1 until a sub-dialog has ended, then holds what RunModal returned.
  int subResult = -1;
  std::vector<int> subClicks;
  double alpha = 0.5;
  std::string name = "old";
  int okCalls = 0, cancelCalls = 0, framePaints = 0, frameWidth = 0, frameHeight = 0;
  Drawing drawing;

 private:
  // Positions and sizes are dialog units, and texts are Latin-1, hence the single byte \xB0 for
  // the degree sign. No button is a DefPushButton, which is why Enter in an edit has to fall back
  // on OK. The trailing true on kHidden makes it start invisible.
  platform::DialogTemplate template_{
      100,
      "Renderer test 57.3\xB0",
      300,
      220,
      {
          {platform::kStaticId, ControlKind::Label, "&Alpha", 5, 5, 40, 8},
          {kEdit, ControlKind::Edit, "", 50, 5, 60, 12},
          {kEditRight, ControlKind::EditRight, "", 115, 5, 60, 12},
          {kCheck, ControlKind::CheckBox, "Forced", 10, 30, 60, 10},
          {kNorth, ControlKind::RadioButton, "North", 10, 45, 50, 10},
          {kSouth, ControlKind::RadioButton, "South", 60, 45, 50, 10},
          // Defined after the controls it frames: it must still not take their clicks.
          {platform::kStaticId, ControlKind::GroupBox, "Site", 5, 22, 120, 40},
          {kSlider, ControlKind::HorizontalSlider, "", 5, 70, 100, 15},
          {kVSlider, ControlKind::VerticalSlider, "", 110, 70, 15, 60},
          {kList, ControlKind::ListBox, "", 130, 22, 80, 50},
          {kCombo, ControlKind::ComboBox, "", 130, 80, 80, 60},
          {kFrame, ControlKind::Frame, "", 215, 22, 80, 60},
          {kTwoLines, ControlKind::PushButton, " Process\nSegments", 215, 90, 50, 20},
          {kDegree, ControlKind::Label, "Zenith 57.3\xB0", 5, 140, 80, 8},
          {kMnemonic, ControlKind::Label, "R&&D &Time", 5, 150, 80, 8},
          {kBrowse, ControlKind::PushButton, "Browse", 5, 165, 50, 14},
          {kSave, ControlKind::PushButton, "Save", 60, 165, 50, 14},
          {kSub, ControlKind::PushButton, "Sub", 115, 165, 50, 14},
          {kProgress, ControlKind::ProgressBar, "", 5, 185, 200, 8},
          {kHidden, ControlKind::CheckBox, "Hidden", 215, 120, 50, 10, true},
          {platform::kIdOk, ControlKind::PushButton, "OK", 190, 200, 50, 14},
          {platform::kIdCancel, ControlKind::PushButton, "Cancel", 245, 200, 50, 14},
      }};
};

// Gives each test its own dialog, already on screen, and a temporary folder. dialog_ is declared
// before ui_, so it is still alive when the renderer that refers to it is destroyed.
class QtRenderer : public ::testing::Test {
 protected:
  // The working directory is remembered because the file dialogs move it. Process id and test name
  // in the folder name keep runs side by side from sharing files. If the window fails to appear,
  // the ASSERT here stops the test body from running at all.
  void SetUp() override {
    startDir_ = fs::current_path();
    tempDir_ = fs::temp_directory_path() / ("qt_renderer_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(tempDir_);
    // Qt's own file dialogs are ordinary widgets inside this process, so the helpers can find them
    // and fill them in; a native one would be out of their reach.
    ui_ = std::make_unique<platform::qt::QtUi>(dialog_, platform::qt::Options{.nativeFileDialogs = false});
    ASSERT_TRUE(gui_test::ShowAndWait(*ui_));
  }
  // The order matters. Answers still armed are dropped first, so they cannot act on a window of a
  // later test. The renderer goes next, and the process leaves the temporary folder before that is
  // removed. The error code keeps a failed removal from throwing.
  void TearDown() override {
    gui_test::DisarmAnswers();
    ui_.reset();
    fs::current_path(startDir_);
    std::error_code ec;
    fs::remove_all(tempDir_, ec);
  }
  QWidget* W(int id) { return ui_->Widget(id); }
  template <typename T>
  T* As(int id) {
    // Gives null when the control was built as another widget class, so a wrong mapping from
    // ControlKind to widget shows up at the first use.
    return qobject_cast<T*>(ui_->Widget(id));
  }

  TestDialog dialog_;
  std::unique_ptr<platform::qt::QtUi> ui_;
  fs::path startDir_, tempDir_;
};

TEST_F(QtRenderer, ProgramChangesShowInTheWidgetsWithoutNotifying) {
  platform::Ui& ui = *ui_;
  ui.SetText(kEdit, "0.25");
  ui.SetText(kEditRight, "abc");
  ui.SetCheck(kCheck, true);
  ui.SetCheck(kNorth, false);
  ui.SetCheck(kSouth, true);
  ui.SliderSetPos(kSlider, 30);
  ui.SliderSetPos(kVSlider, 2000);  // clamped to the range
  ui.ListInsert(kList, -1, "first");
  ui.ListInsert(kList, -1, "third");
  // Index -1 appends and any other index inserts before that row: "first", "third", then "second"
  // at 1 puts it between them. "zero" goes in at the top and is deleted again, so three rows
  // remain in order.
  ui.ListInsert(kList, 1, "second");
  ui.ListInsert(kList, 0, "zero");
  ui.ListDelete(kList, 0);
  ui.ComboSetSelection(kCombo, 1);
  ui.ProgressSetRange(kProgress, 0, 65535);
  ui.ProgressSetPos(kProgress, 40000);
  ui.Enable(kCheck, false);
  ui.SetVisible(kTwoLines, false);
  ui.SetVisible(kHidden, true);

  EXPECT_EQ(gui_test::Text(W(kEdit)), "0.25");
  EXPECT_EQ(gui_test::Text(W(kEditRight)), "abc");
  // The mask removes the vertical bits that a line edit's alignment also carries; without it the
  // comparison would fail even for a right-aligned edit.
  EXPECT_EQ(As<QLineEdit>(kEditRight)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_TRUE(gui_test::IsChecked(W(kCheck)));
  EXPECT_FALSE(gui_test::IsChecked(W(kNorth)));
  EXPECT_TRUE(gui_test::IsChecked(W(kSouth)));
  EXPECT_EQ(As<QSlider>(kSlider)->value(), 30);
  EXPECT_EQ(As<QSlider>(kSlider)->maximum(), 50);
  EXPECT_EQ(As<QSlider>(kVSlider)->value(), 1000);
  EXPECT_EQ(gui_test::Items(W(kList)), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(gui_test::Items(W(kCombo)), (std::vector<std::string>{"bmp", "jpg", "tga"}));
  EXPECT_EQ(As<QComboBox>(kCombo)->currentIndex(), 1);
  EXPECT_EQ(gui_test::Text(W(kCombo)), "jpg");
  EXPECT_EQ(ui.GetText(kCombo), "jpg");  // a selection shows its item in the edit field
  EXPECT_EQ(As<QProgressBar>(kProgress)->maximum(), 65535);
  EXPECT_EQ(As<QProgressBar>(kProgress)->value(), 40000);
  EXPECT_FALSE(W(kCheck)->isEnabled());
  EXPECT_FALSE(W(kTwoLines)->isVisible());
  EXPECT_TRUE(W(kHidden)->isVisible());
  EXPECT_TRUE(dialog_.events.empty()) << "program changes must not reach the handlers";
}

TEST_F(QtRenderer, TemplateBuildsTheControlsItDescribes) {
  EXPECT_EQ(gui_test::Text(W(kTwoLines)), " Process\nSegments");
  EXPECT_EQ(gui_test::Text(W(kMnemonic)), "R&D Time");
  EXPECT_FALSE(W(kHidden)->isVisible()) << "a hidden template control starts hidden";
  EXPECT_EQ(As<QSlider>(kVSlider)->orientation(), Qt::Vertical);
  EXPECT_TRUE(As<QSlider>(kVSlider)->invertedAppearance()) << "a vertical track bar has its minimum at the top";
  EXPECT_TRUE(As<QComboBox>(kCombo)->isEditable());

  // Placement by dialog units; the combo box is one line high whatever its dropped-down height.
  const platform::qt::DialogUnits units(ui_->dialog()->font());
  EXPECT_EQ(ui_->dialog()->size(), units.Size(300, 220));
  EXPECT_EQ(W(kList)->geometry(), units.Rect(130, 22, 80, 50));
  EXPECT_EQ(W(kCombo)->y(), units.Y(80));
  // The 60 units in the template are the height with the list dropped down. A closed combo box
  // must stay under half of that.
  EXPECT_LT(W(kCombo)->height(), units.Y(60) / 2);
  int width = 0, height = 0;
  ui_->FrameSize(kFrame, width, height);
  EXPECT_EQ(QSize(width, height), units.Rect(215, 22, 80, 60).size());

  // The group box was made after the controls inside it but lies underneath them.
  QWidget* check = W(kCheck);
  // childAt returns the topmost child at the point, so a group box lying above the check box would
  // be returned instead and would take its clicks.
  EXPECT_EQ(ui_->dialog()->childAt(check->geometry().center()), check);
}

TEST_F(QtRenderer, UserActionsReachTheStoreBeforeTheHandler) {
  gui_test::Click(W(kCheck));
  gui_test::Click(W(kSouth));
  // South is already on, yet this click must notify again: the expected list holds the same event
  // twice.
  gui_test::Click(W(kSouth));  // a checked radio button stays checked
  gui_test::TypeInto(W(kEditRight), "ab");
  QListWidget* list = As<QListWidget>(kList);
  ui_->ListInsert(kList, -1, "a");
  ui_->ListInsert(kList, -1, "b");
  list->setFocus();  // focus alone selects nothing
  // An item view receives its mouse events in the viewport, and visualItemRect is given in
  // viewport coordinates, so both the target and the point have to be taken from there.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(1)).center());
  gui_test::TypeInto(W(kCombo), "x");
  QComboBox* combo = As<QComboBox>(kCombo);
  // With "x" typed no item is selected, so Down moves from -1 to item 0. The edit text changes to
  // "bmp" along with it, but only the selection change may be reported.
  QTest::keyClick(combo, Qt::Key_Down);

  const std::vector<Event> expected = {
      {kCheck, Notify::Clicked, "on"},
      {kSouth, Notify::Clicked, "on"},
      {kSouth, Notify::Clicked, "on"},
      {kEditRight, Notify::EditChanged, "a"},
      {kEditRight, Notify::EditChanged, "ab"},
      {kList, Notify::SelectionChanged, "1"},
      {kCombo, Notify::ComboTextChanged, "-1:x"},
      {kCombo, Notify::SelectionChanged, "0:bmp"},
  };
  EXPECT_EQ(dialog_.events, expected);
  EXPECT_FALSE(gui_test::IsChecked(W(kNorth))) << "the handler's partner change reaches the widget";
  EXPECT_TRUE(gui_test::IsChecked(W(kSouth)));
  EXPECT_EQ(ui_->GetText(kEditRight), "ab");
}

TEST_F(QtRenderer, SliderNotifiesWhenLetGoOrStepped) {
  QSlider* slider = As<QSlider>(kSlider);
  // A drag: moving only updates the store; letting go notifies once.
  slider->setSliderDown(true);
  // While the slider is held down, the store follows each value and no event is sent. Letting go
  // sends a single one with the last value, 20, and none for the 10 passed on the way.
  slider->setValue(10);
  slider->setValue(20);
  EXPECT_EQ(ui_->SliderPos(kSlider), 20);
  EXPECT_TRUE(dialog_.events.empty());
  slider->setSliderDown(false);
  // A key step is over at once.
  slider->setFocus();
  // A key press has no release to wait for, so the step from 20 to 21 notifies by itself. The
  // vertical slider starts at 0 and Down must take it to 1, where a plain QSlider would treat Down
  // as a step towards the minimum.
  QTest::keyClick(slider, Qt::Key_Right);
  // Vertical: Down moves towards the maximum, as on a Windows track bar.
  QTest::keyClick(W(kVSlider), Qt::Key_Down);

  const std::vector<Event> expected = {
      {kSlider, Notify::SliderReleased, "20"},
      {kSlider, Notify::SliderReleased, "21"},
      {kVSlider, Notify::SliderReleased, "1"},
  };
  EXPECT_EQ(dialog_.events, expected);
}

TEST_F(QtRenderer, OkWithAFailingExchangeShowsTheMessageAndStaysOpen) {
  gui_test::TypeInto(W(kEdit), "1.5");
  std::string message;
  // Has to be armed before the click: the message box is modal, so Click does not return until
  // something has answered it.
  auto answered = gui_test::AcceptNextMessageBox(&message);
  gui_test::Click(W(platform::kIdOk));
  EXPECT_TRUE(*answered);
  EXPECT_EQ(message, "Please enter a number between 0 and 1.");
  EXPECT_FALSE(ui_->Ended());
  EXPECT_TRUE(ui_->dialog()->isVisible());
  EXPECT_EQ(ui_->dialog()->focusWidget(), W(kEdit)) << "the failing control gets the focus";
  EXPECT_DOUBLE_EQ(dialog_.alpha, 0.5);

  // Enter in an edit means OK when the dialog has no default push button.
  gui_test::TypeInto(W(kEdit), "0.25");
  QTest::keyClick(W(kEdit), Qt::Key_Return);
  EXPECT_TRUE(ui_->Ended());
  EXPECT_EQ(ui_->Result(), platform::kIdOk);
  EXPECT_DOUBLE_EQ(dialog_.alpha, 0.25);
  // The refused attempt with 1.5 and the accepted one with 0.25 both went through OnOK.
  EXPECT_EQ(dialog_.okCalls, 2);
  EXPECT_EQ(dialog_.cancelCalls, 0);
}

TEST_F(QtRenderer, EscapeCancelAndCloseBoxRunCancel) {
  struct Case {
    const char* how;
    std::function<void(platform::qt::QtUi&)> act;
  };
  const std::vector<Case> cases = {
      {"Escape", [](platform::qt::QtUi& ui) { QTest::keyClick(ui.Widget(kEdit), Qt::Key_Escape); }},
      {"Cancel button", [](platform::qt::QtUi& ui) { gui_test::Click(ui.Widget(platform::kIdCancel)); }},
      {"close box", [](platform::qt::QtUi& ui) { ui.dialog()->close(); }},
  };
  // An ended dialog cannot be cancelled again, so each way out gets its own dialog and renderer;
  // the fixture's pair is left alone. The edit holds text that would fail the exchange, so a wrong
  // route through OnOK would show up as a message and a count.
  for (const Case& c : cases) {
    TestDialog dialog;
    platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
    ASSERT_TRUE(gui_test::ShowAndWait(ui));
    gui_test::TypeInto(ui.Widget(kEdit), "not a number");
    c.act(ui);
    EXPECT_TRUE(ui.Ended()) << c.how;
    EXPECT_EQ(ui.Result(), platform::kIdCancel) << c.how;
    EXPECT_EQ(dialog.cancelCalls, 1) << c.how;
    EXPECT_EQ(dialog.okCalls, 0) << c.how << ": cancelling reads nothing back";
    EXPECT_FALSE(ui.dialog()->isVisible()) << c.how;
  }
}

TEST_F(QtRenderer, OpenFileDialogAnswerMovesTheWorkingDirectory) {
  const fs::path file = tempDir_ / "site.omb";
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the dialog looks for it.
  std::ofstream(file) << "9999\n";
  std::vector<std::string> filters;
  auto answered = gui_test::AnswerNextFileDialog(file.string(), &filters);
  gui_test::Click(W(kBrowse));
  ASSERT_TRUE(*answered);
  ASSERT_TRUE(dialog_.fileChoice.has_value());
  EXPECT_EQ(fs::path(dialog_.fileChoice->path), file);
  EXPECT_EQ(dialog_.fileChoice->fileName, "site.omb");
  // Both sides are made canonical because the temporary folder may be reached through a symbolic
  // link, while the current directory is reported with links resolved.
  EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(tempDir_));
  EXPECT_EQ(filters, (std::vector<std::string>{"Ombral Files (*.omb)", "Text File (*.txt)", "All Files (*)"}));

  // Cancel: no choice, the working directory stays.
  fs::current_path(startDir_);
  // The directory was set back just before, so a cancelled dialog that still moved it would be
  // noticed.
  gui_test::CancelNextFileDialog();
  gui_test::Click(W(kBrowse));
  EXPECT_FALSE(dialog_.fileChoice.has_value());
  EXPECT_EQ(fs::current_path(), startDir_);
}

TEST_F(QtRenderer, SaveDialogAsksBeforeReplacingAFile) {
  const fs::path file = tempDir_ / "site.lai";
  std::ofstream(file) << "old\n";
  auto picked = gui_test::AnswerNextFileDialog(file.string());
  std::string question;
  // Both answers are armed before the click, because the question comes up while the save dialog's
  // own answer is being handled.
  auto asked = gui_test::AnswerNextMessageBox(true, &question);
  gui_test::Click(W(kSave));
  EXPECT_TRUE(*picked);
  EXPECT_TRUE(*asked) << "an existing file needs confirmation";
  EXPECT_NE(question.find("site.lai"), std::string::npos) << question;
  ASSERT_TRUE(dialog_.fileChoice.has_value());
  EXPECT_EQ(dialog_.fileChoice->fileName, "site.lai");
  EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(tempDir_));
}

// Calls the services directly on a renderer that was never shown. The overrides must get the
// program's own texts: the filter with its bars and blanks, the degree sign as one Latin-1 byte,
// and the question without its title. chosen.omb does not exist, so only its path counts here.
TEST_F(QtRenderer, OverridesAnswerWithoutShowingAnything) {
  TestDialog dialog;
  std::vector<std::string> messages;
  const fs::path file = tempDir_ / "chosen.omb";
  platform::qt::Options options;
  options.fileDialogOverride = [&](const std::string& filter) {
    messages.push_back("filter " + filter);
    return std::optional<std::string>(file.string());
  };
  options.messageBoxOverride = [&](const std::string& text) { messages.push_back(text); };
  options.yesNoOverride = [&](const std::string& text) {
    messages.push_back(text);
    return true;
  };
  platform::qt::QtUi ui(dialog, options);
  auto choice = ui.OpenFileDialog(kFilter, "");
  ui.MessageBox("degree \xB0");
  EXPECT_TRUE(ui.YesNoBox("Replace?", "Question"));
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->fileName, "chosen.omb");
  EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(tempDir_)) << "the working-directory rule still holds";
  EXPECT_EQ(messages, (std::vector<std::string>{std::string("filter ") + kFilter, "degree \xB0", "Replace?"}));
}

TEST_F(QtRenderer, YesNoBoxDefaultsToYes) {
  std::string text;
  gui_test::AcceptNextMessageBox(&text);  // presses the default button
  EXPECT_TRUE(ui_->YesNoBox("Overwrite thresholds?", "Import"));
  EXPECT_EQ(text, "Overwrite thresholds?");
  gui_test::AnswerNextMessageBox(false);
  EXPECT_FALSE(ui_->YesNoBox("Again?", "Import"));
}

// The answer differs from the starting colour passed in, so returning the starting colour
// unchanged would fail.
TEST_F(QtRenderer, ColourDialogGivesTheChosenColour) {
  gui_test::AnswerNextColourDialog(QColor(20, 200, 20));
  EXPECT_EQ(ui_->ColourDialog({20, 20, 200}), (platform::Rgb{20, 200, 20}));
  gui_test::AnswerNextColourDialog(std::nullopt);
  EXPECT_FALSE(ui_->ColourDialog({20, 20, 200}).has_value());
}

// Checks both directions: one byte \xB0 in the program becomes the character U+00B0 in a widget,
// and that character typed by the user comes back as the one byte.
TEST_F(QtRenderer, Latin1TextsCrossTheBoundaryIntact) {
  EXPECT_EQ(As<QLabel>(kDegree)->text(), QString::fromUtf8("Zenith 57.3\u00B0"));
  EXPECT_EQ(ui_->dialog()->windowTitle(), QString::fromUtf8("Renderer test 57.3\u00B0"));
  ui_->SetText(kEdit, "45\xB0 N");
  EXPECT_EQ(As<QLineEdit>(kEdit)->text(), QString::fromUtf8("45\u00B0 N"));
  gui_test::TypeInto(W(kEditRight), "12\xB0");
  EXPECT_EQ(ui_->GetText(kEditRight), "12\xB0");
  std::string message, title;
  Qt::TextFormat format = Qt::AutoText;
  // The box is examined while it is open, and the click on OK must come last, since it is what
  // lets the MessageBox call below return. The captured locals are still alive then.
  gui_test::AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
    message = gui_test::ToLatin1(box->text());
    title = gui_test::ToLatin1(box->windowTitle());
    format = box->textFormat();
    box->button(QMessageBox::Ok)->click();
  });
  ui_->MessageBox("SZA: 57.3\xB0 <b>");
  EXPECT_EQ(message, "SZA: 57.3\xB0 <b>");
  EXPECT_EQ(format, Qt::PlainText) << "a text with '<' must not be read as markup";
  EXPECT_EQ(title, "Renderer test 57.3\xB0") << "message boxes carry the dialog's caption";
}

TEST(QtStaticText, AmpersandsAreMnemonicsUnlessDoubled) {
  // Read from left to right, "&&&x" is a doubled ampersand that shows as one, then a single one
  // that only marks x, which leaves "&x". A lone ampersand at the end marks nothing and disappears
  // too.
  const std::vector<std::pair<std::string, QString>> cases = {
      {"&Latitude", "Latitude"},
      {"R&&D", "R&D"},
      {"A && B && C", "A & B & C"},
      {"Time Longitude\nReference", "Time Longitude\nReference"},
      {"ends with &", "ends with "},
      {"&&&x", "&x"},
      {"57.3\xB0", QString::fromUtf8("57.3\u00B0")},
  };
  for (const auto& [caption, shown] : cases)
    EXPECT_EQ(platform::qt::StaticTextForDisplay(caption), shown) << caption;
}

TEST(QtFileFilter, WindowsFiltersBecomeQtNameFilters) {
  // Qt reads the patterns from the parentheses at the end of a name. A label that already ends
  // with its pattern is kept; "Pictures" gets "(*.png *.bmp)" added, and "Images (*.png)" gets a
  // second pair because its own lacks *.jpg. "*.*" turns into "*", since on Windows it also
  // matches names without a dot.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"Ombral Output (*.lai)|*.lai| Text File (*.txt)|*.txt|All Files (*.*)|*.*||",
       {"Ombral Output (*.lai)", "Text File (*.txt)", "All Files (*)"}},
      {" Jpeg (*.jpg) |*.jpg| PCI Interlaced by File (*.0*)|*.0*||", {"Jpeg (*.jpg)", "PCI Interlaced by File (*.0*)"}},
      {"Pictures|*.png;*.bmp||", {"Pictures (*.png *.bmp)"}},
      {"Images (*.png)|*.png;*.jpg||", {"Images (*.png) (*.png *.jpg)"}},
      {"No closing bars|*.omb", {"No closing bars (*.omb)"}},
      {"", {}},
  };
  for (const auto& [filter, expected] : cases) EXPECT_EQ(platform::qt::QtNameFilters(filter), expected) << filter;
}

TEST_F(QtRenderer, SubDialogRunsModallyWithItsOwnDefaultButton) {
  // Enter clicks the sub-dialog's default push button (3), not OK; then OK ends it.
  std::string label;
  // Runs inside the sub-dialog's modal loop. Enter in the edit is recorded as a click on 3 and
  // must leave the dialog open, because the OK button is still needed afterwards to end it.
  auto answered = gui_test::AnswerNextModal<QDialog>([&](QDialog* sub) {
    for (QLabel* l : sub->findChildren<QLabel*>()) label += gui_test::Text(l);
    QLineEdit* edit = sub->findChild<QLineEdit*>();
    QTest::keyClick(edit, Qt::Key_Return);
    for (QPushButton* b : sub->findChildren<QPushButton*>())
      if (b->text() == "OK") b->click();
  });
  gui_test::Click(W(kSub));
  EXPECT_TRUE(*answered);
  EXPECT_EQ(label, "shown by the sub-dialog");
  EXPECT_EQ(dialog_.subClicks, std::vector<int>{3});
  EXPECT_EQ(dialog_.subResult, platform::kIdOk);

  gui_test::AnswerNextModal<QDialog>([](QDialog* sub) { QTest::keyClick(sub, Qt::Key_Escape); });
  gui_test::Click(W(kSub));
  EXPECT_EQ(dialog_.subResult, platform::kIdCancel);
}

TEST_F(QtRenderer, SystemMenuItemsReachOnSysCommand) {
  QMenu* menu = ui_->SystemMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_TRUE(menu->actions()[0]->isSeparator());
  EXPECT_EQ(menu->actions()[1]->text(), "&About test...");
  // A right click on the dialog background opens the menu; choosing the item sends command 16.
  auto chosen = std::make_shared<bool>(false);
  // Queued before the event is sent, since *chosen is checked as soon as sendEvent returns: the
  // choice has to happen while the menu is open. The flag is shared so that the timer still has a
  // valid target if it fires late.
  QTimer::singleShot(0, [chosen] {
    gui_test::WaitFor([] { return QApplication::activePopupWidget() != nullptr; });
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!popup) return;
    popup->setActiveAction(popup->actions()[1]);
    QTest::keyClick(popup, Qt::Key_Return);
    *chosen = true;
  });
  // Two pixels in from the left and bottom edges is bare background: no control in the template
  // starts left of 5 units.
  const QPoint background(2, ui_->dialog()->height() - 2);
  QContextMenuEvent event(QContextMenuEvent::Mouse, background, ui_->dialog()->mapToGlobal(background));
  QApplication::sendEvent(ui_->dialog(), &event);
  EXPECT_TRUE(*chosen);
  EXPECT_EQ(dialog_.sysCommands, std::vector<int>{16});
}

// ---- program start ------------------------------------------------------------------------------

// The dialog of the start probe: it reports the decimal point the C library uses and the look it
// got, then ends at once.
class ProbeDialog : public platform::DialogObject {
 public:
  const platform::DialogTemplate& Template() const override { return template_; }
  // snprintf takes its decimal point from the C locale, so the text shows which locale is in force
  // once the application has started. The test compares the whole line, so the format here and the
  // expected string must change together.
  void OnInitDialog(platform::Ui& ui) override {
    char number[16];
    std::snprintf(number, sizeof number, "%.1f", 0.5);
    const QColor window = QApplication::palette().color(QPalette::Window);
    std::printf("number %s window %d,%d,%d\n", number, window.red(), window.green(), window.blue());
    // Standard output is a pipe here and therefore buffered in blocks; flushing hands the line
    // over whatever happens during shutdown.
    std::fflush(stdout);
    ui.EndDialog(platform::kIdOk);
  }

 private:
  platform::DialogTemplate template_{1, "Probe", 50, 20, {}};
};

TEST(QtProgramStart, RunMainDialogRestoresCNumbersAndAppliesTheLook) {
  // The user's locale (German: ',' as the decimal point) is what QApplication installs.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string it returned before.
  const std::string saved = previous ? previous : "C";
  const bool haveGerman = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  std::setlocale(LC_ALL, saved.c_str());
  if (!haveGerman) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/install-deps generates it)";
  // The probe needs a process of its own, as this one already has its QApplication. The path names
  // this process by number because popen goes through a shell, where /proc/self/exe would mean the
  // shell. The argument asks the test program to run the probe instead of the tests.
  const std::string command = "LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen /proc/" + std::to_string(::getpid()) +
                              "/exe " + gui_test::kMainDialogProbe + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[256] = {};
  const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
  const int status = ::pclose(pipe);
  ASSERT_TRUE(got) << "the probe printed nothing";
  // If the German locale were still in force for numbers, the line would begin with "number 0,5".
  // The three colour values are the first colour that MainDialogProbe passes in.
  EXPECT_EQ(std::string(line), "number 0.5 window 225,209,212\n");
  EXPECT_EQ(status, 0) << "RunMainDialog returns 0";
}

}  // namespace

namespace gui_test {

// Has external linkage, unlike the rest, so the test program's start-up code can call it. Its
// first colour must match the window colour expected by the test above.
int MainDialogProbe(int argc, char** argv) {
  ProbeDialog dialog;
  return platform::qt::RunMainDialog(argc, argv, dialog, {{225, 209, 212}, {0, 0, 0}});
}

}  // namespace gui_test

namespace {

// ---- painting ---------------------------------------------------------------------------------

QRgb Colour(platform::Rgb c) { return qRgb(c.r, c.g, c.b); }
constexpr platform::Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 160, 0};

TEST_F(QtRenderer, FramePaintHitsTheWindowsPixels) {
  // White goes down first so that each pixel not drawn has a known colour. The pen is moved to
  // (20, 20) before the rectangle, so the line that follows shows whether Rectangle disturbed the
  // position.
  dialog_.drawing = [](platform::Canvas& c) {
    c.FillWhiteRect(0, 0, c.Width(), c.Height());
    c.SetPen(1, kRed);
    c.MoveTo(2, 3);
    c.LineTo(8, 3);  // x = 2..7: the end point is not drawn
    c.SetPen(1, kBlue);
    c.MoveTo(20, 20);
    c.Rectangle(10, 4, 15, 9);  // outline x = 10..14, y = 4..8; the position stays at (20, 20)
    c.LineTo(20, 23);           // y = 20..22
    c.SetPixel(30, 30, kGreen);
  };
  ui_->RepaintNow(kFrame);
  const QImage image = gui_test::Grab(W(kFrame));
  struct Probe {
    int x, y;
    QRgb expected;
  };
  const QRgb white = qRgb(255, 255, 255), red = Colour(kRed), blue = Colour(kBlue);
  // The points come in neighbours on either side of an edge: (7, 3) is the last red pixel and (8,
  // 3) is already white, (14, 8) is the rectangle's last corner and (15, 4) and (14, 9) lie
  // outside. (11, 5) and (13, 7) show that the rectangle is not filled.
  const std::vector<Probe> probes = {
      {1, 3, white}, {2, 3, red},    {7, 3, red},    {8, 3, white},   {9, 4, white},  {10, 4, blue},
      {14, 4, blue}, {15, 4, white}, {14, 8, blue},  {14, 9, white},  {10, 9, white}, {11, 5, white},
      {13, 7, white}, {20, 20, blue}, {20, 22, blue}, {20, 23, white}, {19, 21, white}, {30, 30, Colour(kGreen)},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(image.pixel(p.x, p.y), p.expected) << "(" << p.x << ", " << p.y << ")";
  EXPECT_EQ(dialog_.frameWidth, W(kFrame)->width());
  EXPECT_EQ(dialog_.frameHeight, W(kFrame)->height());
}

TEST_F(QtRenderer, RepaintNowPaintsBeforeReturning) {
  // Showing the dialog may already have painted the frame, so only the difference counts. No event
  // loop runs between the calls and the checks, so a repaint that was merely queued would not be
  // counted.
  const int before = dialog_.framePaints;
  ui_->RepaintNow(kFrame);
  EXPECT_EQ(dialog_.framePaints, before + 1);
  ui_->RepaintNow();  // the whole dialog, frames included
  EXPECT_EQ(dialog_.framePaints, before + 2);
}

// Each drawing runs twice, once through the Qt frame and once on the headless canvas, and the two
// pictures must agree pixel for pixel.
TEST_F(QtRenderer, FramePaintMatchesTheHeadlessRaster) {
  // Lines in every octant, thick pens, shapes partly outside the area, runaway coordinates.
  std::mt19937 random(7);
  std::vector<Drawing> drawings = {
      [](platform::Canvas& c) {
        c.SetPen(1, kRed);
        // The end points spread around (60, 45) in a 4 by 4 grid, and adding i varies the slopes:
        // i = 0 ends at (10, 11) and i = 15 at (100, 47).
        for (int i = 0; i < 16; ++i) {
          c.MoveTo(60, 45);
          c.LineTo(60 + (i % 4 - 2) * 25 + i, 45 + (i / 4 - 2) * 17 - i);
        }
      },
      [](platform::Canvas& c) {
        c.SetPen(3, kBlue);
        c.MoveTo(-10, 5);
        c.LineTo(200, 70);
        c.SetPen(2, kGreen);
        c.Rectangle(100, 80, 20, 30);  // reversed corners
        c.SetPen(4, kRed);
        // The vertical distance is 2,001,000,000, which still fits a 32-bit int, but twice that
        // does not. Line arithmetic on such ends needs a wider type or clipping beforehand.
        c.MoveTo(5, -1000000);
        c.LineTo(7, 2000000000);
      },
      [&random](platform::Canvas& c) {
        // The distributions are created anew in each run, so no state is carried over and the seed
        // alone decides the sequence.
        std::uniform_int_distribution<int> coord(-40, 200), width(1, 5), channel(0, 255);
        for (int i = 0; i < 60; ++i) {
          c.SetPen(width(random), platform::Rgb{static_cast<std::uint8_t>(channel(random)), 0,
                                                static_cast<std::uint8_t>(channel(random))});
          c.MoveTo(coord(random), coord(random));
          c.LineTo(coord(random), coord(random));
          if (i % 10 == 0) c.Rectangle(coord(random), coord(random), coord(random), coord(random));
          if (i % 7 == 0) c.SetPixel(coord(random) / 2, coord(random) / 2, kGreen);
        }
      },
      [](platform::Canvas& c) {
        // Rows of pixels inside, across the edges and beyond them.
        std::vector<platform::Rgb> row(400);
        // The casts wrap modulo 256, so entry 300 is {44, 132, 211}. The three channels run at
        // different rates, which makes a row shifted by a pixel visible.
        for (size_t i = 0; i < row.size(); ++i)
          row[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(255 - i % 256)};
        for (int y = -2; y < c.Height() + 2; y += 3) {
          // For y = 1 this gives x = -27 and 57 pixels, so the row is cut at the left edge; y = -2
          // gives x = -66 and 36 pixels, wholly outside. The count is at most 50 + 349 = 399 and
          // stays within the 400 entries.
          const int x = (y * 13) % 90 - 40;
          c.DrawRgbRow(x, y, row.data(), 50 + (y * 7) % 350);
        }
      },
  };
  for (size_t d = 0; d < drawings.size(); ++d) {
    // Only the frame is filled with white here; the raster below is drawn on as constructed, so
    // the comparison also relies on a new RasterCanvas being white.
    dialog_.drawing = [&](platform::Canvas& c) {
      c.FillWhiteRect(0, 0, c.Width(), c.Height());
      drawings[d](c);
    };
    const QImage shown = gui_test::Grab(W(kFrame));
    // Puts the generator back where it was before the frame was painted, so the raster gets the
    // same random shapes. The frame must be painted once per grab, as a second pass would continue
    // the sequence and draw others.
    random.seed(7);
    platform::RasterCanvas raster(shown.width(), shown.height());
    drawings[d](raster);
    random.seed(7);
    // Counts every differing pixel but reports only the first five, so a shifted picture does not
    // flood the log.
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, y) != Colour(raster.Pixel(x, y)) && ++wrong <= 5)
          ADD_FAILURE() << "drawing " << d << " differs at (" << x << ", " << y << ")";
    EXPECT_EQ(wrong, 0) << "drawing " << d;
  }
}

TEST_F(QtRenderer, UnpaintedFrameShowsItsBorderOnTheBackground) {
  // With no drawing set, OnPaint leaves the canvas alone, and what remains is the renderer's own
  // frame: the border in the palette's Dark colour, out to the last pixel at width - 1 and height
  // - 1, and the window colour inside.
  dialog_.drawing = nullptr;
  const QImage image = gui_test::Grab(W(kFrame));
  const QRgb background = ui_->dialog()->palette().color(QPalette::Window).rgb();
  const QRgb border = ui_->dialog()->palette().color(QPalette::Dark).rgb();
  EXPECT_EQ(image.pixel(0, 0), border);
  EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), border);
  EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), background);
}

}  // namespace
