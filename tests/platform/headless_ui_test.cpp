// The scripted Ui and the control store it shares with the Qt binding.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/headless_ui.h"

namespace {

namespace fs = std::filesystem;
using platform::ControlKind;
using platform::HeadlessUi;
using platform::Notify;

// These tests play the user against HeadlessUi and check the control state behind it. A shared
// Script supplies queued answers for file dialogs, questions and modal dialogs, and collects the
// messages shown. Recorder is the dialog under test: it runs optional hooks and logs notifications
// as id:kind:text. OnInitDialog has to run before any notification, since it stores the Ui pointer
// that OnNotify uses. The ControlStore tests attach no dialog and address controls by id alone.
class Recorder : public platform::DialogObject {
 public:
  explicit Recorder(platform::DialogTemplate t) : template_(std::move(t)) {}
  const platform::DialogTemplate& Template() const override { return template_; }
  void OnInitDialog(platform::Ui& ui) override {
    ui_ = &ui;
    if (init) init(ui);
  }
  void OnNotify(int id, Notify what) override {
    // The text is read while the notification is being handled, so the log also proves that the
    // control was updated before the dialog was told.
    seen.push_back(std::to_string(id) + ":" + std::to_string(static_cast<int>(what)) + ":" + ui_->GetText(id));
    if (onNotify) onNotify(*ui_, id);
  }
  // Returning false refuses to close the dialog, which is how the stubborn sub-dialog below is
  // made.
  bool OnOK() override { return okResult; }
  std::function<void(platform::Ui&)> init;
  std::function<void(platform::Ui&, int)> onNotify;
  std::vector<std::string> seen;
  bool okResult = true;
  platform::Ui* ui_ = nullptr;

 private:
  platform::DialogTemplate template_;
};

// The caption, label and edit text end up in the recorded message; the group box and the button do
// not, hence the caption "ignored".
platform::DialogTemplate SubTemplate() {
  return {135, "Cannot Process", 200, 80,
          {{platform::kStaticId, ControlKind::Label, "Problems found:", 5, 5, 100, 8},
           {1200, ControlKind::EditMultiLine, "", 5, 15, 190, 40},
           {platform::kStaticId, ControlKind::GroupBox, "ignored", 0, 0, 200, 60},
           {platform::kIdOk, ControlKind::PushButton, "OK", 5, 60, 40, 14}}};
}

TEST(HeadlessUi, FileAnswerMovesTheWorkingDirectory) {
  // Answering a file dialog changes the working directory of the whole process, so the old one is
  // kept to be restored.
  const fs::path start = fs::current_path();
  const fs::path dir = fs::temp_directory_path() / ("headless_ui_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto script = std::make_shared<platform::Script>();
  // Answers are used in order: the open call takes the path, the save call takes nullopt, and the
  // last open call finds the queue empty.
  script->fileAnswers = {(dir / "site.omb").string(), std::nullopt};
  HeadlessUi ui(script);
  auto first = ui.OpenFileDialog("Ombral Files (*.omb)|*.omb||", "");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->path, (dir / "site.omb").string());
  EXPECT_EQ(first->fileName, "site.omb");
  // Both sides are resolved because the temporary folder may itself be reached through a symbolic
  // link.
  EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(dir));
  // Restored before the cancelled calls, so the later comparison with start shows that Cancel does
  // not move the directory.
  fs::current_path(start);
  EXPECT_FALSE(ui.SaveFileDialog("", "").has_value()) << "nullopt is Cancel";
  EXPECT_FALSE(ui.OpenFileDialog("", "").has_value()) << "an empty queue is Cancel";
  EXPECT_EQ(fs::current_path(), start);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST(HeadlessUi, RunModalRecordsWhatTheSubDialogShows) {
  std::ostringstream echo;
  auto script = std::make_shared<platform::Script>();
  script->echo = &echo;
  bool clicked = false;
  // Runs inside RunModal after OnInitDialog, so it already sees the text set there. It does not
  // close the dialog; RunModal still returns kIdOk.
  script->modalActions.push_back([&](platform::Ui& ui, platform::DialogObject&) {
    EXPECT_EQ(ui.GetText(1200), "No segment chosen \xB0");
    clicked = true;
  });
  HeadlessUi ui(script);
  Recorder sub(SubTemplate());
  sub.init = [](platform::Ui& u) { u.SetText(1200, "No segment chosen \xB0"); };
  EXPECT_EQ(ui.RunModal(sub), platform::kIdOk);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(script->messages, std::vector<std::string>{"Cannot Process\nProblems found:\nNo segment chosen \xB0"});
  // The recorded message keeps the single byte B0, while the echo carries the same degree sign as
  // the two bytes C2 B0.
  EXPECT_EQ(echo.str(), "Cannot Process\nProblems found:\nNo segment chosen \xC2\xB0\n") << "echo is UTF-8";

  // A sub-dialog whose OK refuses is given up with Cancel.
  Recorder stubborn(SubTemplate());
  stubborn.okResult = false;
  EXPECT_EQ(ui.RunModal(stubborn), platform::kIdCancel);
}

TEST(HeadlessUi, UserActionsRouteLikeTheToolkit) {
  Recorder dialog({1, "D", 100, 100,
                   {{10, ControlKind::CheckBox, "Forced", 0, 0, 10, 10},
                    {11, ControlKind::RadioButton, "North", 0, 0, 10, 10},
                    {12, ControlKind::Edit, "", 0, 0, 10, 10},
                    {13, ControlKind::ComboBox, "", 0, 0, 10, 10},
                    {14, ControlKind::HorizontalSlider, "", 0, 0, 10, 10},
                    {15, ControlKind::PushButton, "Off", 0, 0, 10, 10},
                    {platform::kIdOk, ControlKind::PushButton, "OK", 0, 0, 10, 10}}});
  // The items and the slider range must exist before the user actions below, which select item 1
  // and push the slider to its limit.
  dialog.init = [](platform::Ui& ui) {
    ui.ComboAdd(13, "Nikon");
    ui.ComboAdd(13, "Canon");
    ui.SliderSetRange(14, 0, 255);
    ui.Enable(15, false);
  };
  HeadlessUi ui;
  ui.Attach(dialog);
  ui.Click(10);
  ui.Click(11);
  ui.Click(11);
  ui.TypeText(12, "0.5");
  ui.TypeText(13, "Own camera");
  // Item 1 is "Canon", which replaces the typed "Own camera" as the control's text.
  ui.SelectItem(13, 1);
  ui.ReleaseSlider(14, 300);
  ui.Click(15);  // disabled: nothing
  EXPECT_TRUE(ui.GetCheck(10));
  EXPECT_TRUE(ui.GetCheck(11)) << "a radio button clicked twice stays checked";
  EXPECT_EQ(ui.SliderPos(14), 255) << "the user cannot move a slider past its range";
  const auto clicked = std::to_string(static_cast<int>(Notify::Clicked));
  // Comparing the whole list also rules out extra entries: none from filling the combo box during
  // init, and none from the disabled button 15.
  EXPECT_EQ(dialog.seen, (std::vector<std::string>{
                             "10:" + clicked + ":Forced",
                             "11:" + clicked + ":North",
                             "11:" + clicked + ":North",
                             "12:" + std::to_string(static_cast<int>(Notify::EditChanged)) + ":0.5",
                             "13:" + std::to_string(static_cast<int>(Notify::ComboTextChanged)) + ":Own camera",
                             "13:" + std::to_string(static_cast<int>(Notify::SelectionChanged)) + ":Canon",
                             "14:" + std::to_string(static_cast<int>(Notify::SliderReleased)) + ":",
                         }));
  // OK passes through OnOK, which returns true here, so the dialog ends with that id.
  ui.Click(platform::kIdOk);
  EXPECT_TRUE(ui.Ended());
  EXPECT_EQ(ui.Result(), platform::kIdOk);
}

TEST(HeadlessUi, QuestionsAreAnsweredFromTheScriptAndRecorded) {
  auto script = std::make_shared<platform::Script>();
  script->yesNoAnswers = {true};
  HeadlessUi ui(script);
  EXPECT_TRUE(ui.YesNoBox("Overwrite?", "Import"));
  EXPECT_FALSE(ui.YesNoBox("Again?", "Import")) << "an empty queue answers No";
  ui.MessageBox("done");
  // Questions are stored with the answer given, even the default No; a plain message is stored as
  // it is.
  EXPECT_EQ(script->messages, (std::vector<std::string>{"Overwrite? [Yes]", "Again? [No]", "done"}));
}

TEST(ControlStore, ComboSelectionShowsItsItem) {
  HeadlessUi ui;
  ui.ComboAdd(7, "bmp");
  ui.ComboAdd(7, "jpg");
  ui.ComboAdd(7, "tga");
  ui.ComboSetSelection(7, 2);
  EXPECT_EQ(ui.ComboSelection(7), 2);
  EXPECT_EQ(ui.GetText(7), "tga");
  // Three items make 2 the last valid index, so 3 is the first one past the end.
  ui.ComboSetSelection(7, 3);
  EXPECT_EQ(ui.ComboSelection(7), -1) << "an index past the end clears the selection";
  EXPECT_EQ(ui.GetText(7), "");
  // Selecting "bmp" first gives the -1 something to clear.
  ui.ComboSetSelection(7, 0);
  ui.ComboSetSelection(7, -1);
  EXPECT_EQ(ui.GetText(7), "");
}

TEST(ControlStore, ListSelectionFollowsItsItem) {
  HeadlessUi ui;
  for (const char* line : {"a", "b", "c"}) ui.ListInsert(5, -1, line);
  ui.UserSetSelection(5, 1);  // "b"
  // The list becomes first, a, b, c, so the selection must move from 1 to 2 to stay on "b".
  ui.ListInsert(5, 0, "first");
  EXPECT_EQ(ui.ListItem(5, ui.State(5).selection), "b");
  ui.ListDelete(5, 3);  // "c", after the selection
  EXPECT_EQ(ui.ListItem(5, ui.State(5).selection), "b");
  // Removing a line before the selection shifts it back from 2 to 1.
  ui.ListDelete(5, 0);
  EXPECT_EQ(ui.ListItem(5, ui.State(5).selection), "b");
  ui.ListDelete(5, ui.State(5).selection);
  EXPECT_EQ(ui.State(5).selection, -1) << "deleting the selected line clears the selection";
  ui.ListDelete(5, 9);  // out of range: nothing
  EXPECT_EQ(ui.ListCount(5), 1);
  ui.UserSetSelection(5, 0);
  ui.ListClear(5);
  EXPECT_EQ(ui.State(5).selection, -1);
  // Asking an emptied list for an item gives an empty string.
  EXPECT_EQ(ui.ListItem(5, 0), "");
}

TEST(ControlStore, ProgressAndSliderPositionsStayInRange) {
  HeadlessUi ui;
  ui.ProgressSetRange(1, 0, 65535);
  ui.ProgressSetStep(1, 30000);
  ui.ProgressStepIt(1);
  ui.ProgressStepIt(1);
  EXPECT_EQ(ui.ProgressPos(1), 60000);
  // 60000 + 30000 passes 65535, so the position returns to 0, whereas setting a position directly
  // is clamped to the top.
  ui.ProgressStepIt(1);
  EXPECT_EQ(ui.ProgressPos(1), 0) << "a step past the top wraps to the bottom";
  ui.ProgressSetPos(1, 70000);
  EXPECT_EQ(ui.ProgressPos(1), 65535);
  ui.SliderSetRange(2, 0, 1000);
  ui.SliderSetPos(2, 1200);
  EXPECT_EQ(ui.SliderPos(2), 1000);
  ui.SliderSetRange(2, 0, 500);
  EXPECT_EQ(ui.SliderPos(2), 500) << "a narrower range pulls the position in";
}

}  // namespace
