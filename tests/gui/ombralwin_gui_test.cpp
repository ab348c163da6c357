// The transect analyser's real main dialog on Qt (offscreen): load the example through Input
// File, choose a segment, and see a refused field keep the dialog open.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "gui_test_support.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/ombralwin_app.h"
#include "ombralwin/app/ombralwin_dlg.h"
#include "platform/core/clock.h"
#include "platform/core/filesystem.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_ui.h"

namespace {

namespace fs = std::filesystem;
namespace ids = ombral::ids;

class OmbralWinGuiTest : public ::testing::Test {
 protected:
  gui_test::ScopedTestFolder scope_{"ombral_gui"};
  platform::FixedClock clock_ = platform::FixedClock::At(2006, 1, 11, 9, 0, 0);
};

TEST_F(OmbralWinGuiTest, LoadsTheExampleChoosesASegmentAndRefusesAHalfMillimetreWidth) {
  // OMBRALWIN_SCREENSHOT=file.png saves the loaded dialog in the program's own look.
  const char* shot = std::getenv("OMBRALWIN_SCREENSHOT");
  const QPalette savedPalette = QApplication::palette();
  if (shot) platform::qt::ApplyLook({ombral::COmbralWinApp::kDialogBackground, ombral::COmbralWinApp::kDialogText});

  ombral::COmbralWinDlg dialog(clock_);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kElementWidth)), "30");

  const std::string example = std::string(CANOPY_SOURCE_DIR) + "/examples/example.omb";
  std::vector<std::string> filters;
  auto picked = gui_test::AnswerNextFileDialog(example, &filters);
  gui_test::Click(ui.Widget(ids::kInputFile));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *picked; }));
  ASSERT_FALSE(filters.empty());
  EXPECT_EQ(filters[0], "Ombral Files (*.omb)");

  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kCountsLabel)), "3600 datapoints in 6 Segments");
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kDateLabel)), "15 July 2005");
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kTimeSpanLabel)), " 10:30 - 11:00");
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kOutputPath)).substr(example.size() - 11), "example.lai");
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kSegmentBoxes[0])), "Segment   1:   600");
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kSegmentBoxes[5])), "Segment   6:   600");
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kSegmentBoxes[6])), "   ");
  EXPECT_FALSE(ui.Widget(ids::kSegmentBoxes[6])->isEnabled());

  gui_test::Click(ui.Widget(ids::kSegmentBoxes[2]));
  EXPECT_TRUE(gui_test::IsChecked(ui.Widget(ids::kSegmentBoxes[2])));
  EXPECT_EQ(dialog.session().data().chosenFlags[3], 1);
  EXPECT_EQ(dialog.session().data().segmentsPreset, 1);
  EXPECT_FALSE(ui.Widget(ids::kSegmentList)->isEnabled());

  if (shot) {
    gui_test::Grab(ui.dialog()).save(shot);
    QApplication::setPalette(savedPalette);
  }

  gui_test::TypeInto(ui.Widget(ids::kElementWidth), "0.5");
  std::string message;
  auto refused = gui_test::AcceptNextMessageBox(&message);
  gui_test::Click(ui.Widget(ids::kExit));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *refused; }));
  EXPECT_EQ(message, "Please enter a number between 1 and 2000.");
  EXPECT_FALSE(ui.Ended());
  EXPECT_TRUE(ui.dialog()->isVisible());
  EXPECT_DOUBLE_EQ(dialog.session().settings().elementWidth, 30.0);
}

// A forced zenith angle the run cannot use (its cosine is 0 at 90 degrees) is refused by the
// edit's own range message, and Process then runs nothing; one inside the range is taken.
TEST_F(OmbralWinGuiTest, RefusesAForcedZenithAngleOfNinetyDegreesWithTheEditsRange) {
  ombral::COmbralWinDlg dialog(clock_);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  gui_test::Click(ui.Widget(ids::kForceZenith));
  for (const char* refusedAngle : {"90", "-1", "120"}) {
    gui_test::TypeInto(ui.Widget(ids::kForcedZenithAngle), refusedAngle);
    std::string message;
    auto refused = gui_test::AcceptNextMessageBox(&message);
    gui_test::Click(ui.Widget(ids::kProcess));
    ASSERT_TRUE(gui_test::WaitFor([&] { return *refused; })) << refusedAngle;
    EXPECT_EQ(message, "Please enter a number between 0 and 89.99.") << refusedAngle;
    EXPECT_DOUBLE_EQ(dialog.session().site().forcedZenithAngle, 57.0) << refusedAngle;
    EXPECT_TRUE(ui.dialog()->isVisible());
  }
  gui_test::TypeInto(ui.Widget(ids::kForcedZenithAngle), "89.99");
  gui_test::Click(ui.Widget(ids::kAll));  // reads the fields back without a message
  EXPECT_DOUBLE_EQ(dialog.session().site().forcedZenithAngle, 89.99);
}

}  // namespace

namespace {

// A transect file given at the start (a file manager's "open with", maybe a relative path) is read
// as Input File reads it, and the path labels show it absolute, so a later change of folder keeps it.
TEST_F(OmbralWinGuiTest, AStartFileIsReadOnceTheWindowIsUpWithItsAbsolutePath) {
  fs::copy_file(std::string(CANOPY_SOURCE_DIR) + "/examples/example.omb", scope_.path() / "example.omb");
  ASSERT_TRUE(platform::ChangeDirectory(scope_.path().string()));
  ombral::COmbralWinDlg dialog(clock_);
  dialog.OpenOnStart("./example.omb");
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kCountsLabel)), "3600 datapoints in 6 Segments");
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kInputPath)), (scope_.path() / "example.omb").string());
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kOutputPath)), (scope_.path() / "example.lai").string());
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kSegmentBoxes[5])), "Segment   6:   600");
}

}  // namespace
