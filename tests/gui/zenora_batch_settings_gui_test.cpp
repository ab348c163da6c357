// The Batch Settings dialog in the Qt renderer: "Open Batch File" through the real file dialog,
// the values in the edits, a type chosen with the keyboard, "Save Batch and Run".
#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <filesystem>
#include <string>

#include "gui_test_support.h"
#include "platform/qt/qt_ui.h"
#include "zenora/batch/batch_file.h"
#include "zenora/app/batch_settings_dlg.h"

namespace {

namespace fs = std::filesystem;
namespace b = zenora::batch_ids;

TEST(BatchSettingsGui, OpensABatchFileAndRunsWithTheChosenType) {
  const fs::path start = fs::current_path();
  const fs::path folder = fs::temp_directory_path() / ("zenora-batch-gui-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "campaign.txt";
  ASSERT_TRUE(zenora::WriteBatchFile(file.string(), {"bmp", 1520, 1290, 975, 82, 193, 10, 80, 2, 30, 1.25f}));

  zenora::CBatchSettingsDlg dlg;
  dlg.filePath = (folder / "BatchDefault.txt").string();
  dlg.pixels180 = 1416;
  dlg.gamma = 1;
  dlg.stepDeg = 1;  // as the run fills it: the step edit refuses less than one degree
  dlg.fileType = "jpg";
  {
    platform::qt::QtUi ui(dlg, platform::qt::Options{.nativeFileDialogs = false});
    ASSERT_TRUE(gui_test::ShowAndWait(ui));
    EXPECT_EQ(gui_test::Items(ui.Widget(b::kFileType)), (std::vector<std::string>{"bmp", "jpg", "tga"}));
    EXPECT_EQ(gui_test::Text(ui.Widget(b::kFileType)), "jpg");
    EXPECT_EQ(gui_test::Text(ui.Widget(b::kPixels180)), "1416");

    auto answered = gui_test::AnswerNextFileDialog(file.string());
    gui_test::Click(ui.Widget(b::kOpenBatchFile));
    ASSERT_TRUE(*answered);
    EXPECT_EQ(gui_test::Text(ui.Widget(b::kPixels180)), "1520");
    EXPECT_EQ(gui_test::Text(ui.Widget(b::kFromAngle)), "  10");
    EXPECT_EQ(gui_test::Text(ui.Widget(b::kStep)), "  2");
    EXPECT_EQ(gui_test::Text(ui.Widget(b::kGamma)), "1.25");
    EXPECT_EQ(gui_test::Text(ui.Widget(b::kFileType)), "bmp");
    EXPECT_EQ(dlg.fileType, "bmp");

    // "Browse..." chooses the folder of the images in the real folder dialog.
    const fs::path photos = folder / "photos";
    fs::create_directory(photos);
    auto browsed = gui_test::AnswerNextFileDialog(photos.string());
    gui_test::Click(ui.Widget(b::kBrowseFolder));
    ASSERT_TRUE(*browsed);
    EXPECT_EQ(gui_test::Text(ui.Widget(b::kFolder)), photos.string());

    QTest::keyClick(qobject_cast<QComboBox*>(ui.Widget(b::kFileType)), Qt::Key_Down);
    EXPECT_EQ(dlg.fileType, "jpg");
    QTest::keyClick(qobject_cast<QComboBox*>(ui.Widget(b::kFileType)), Qt::Key_Down);
    EXPECT_EQ(dlg.fileType, "tga");
    gui_test::Click(ui.Widget(platform::kIdOk));
    EXPECT_TRUE(ui.Ended());
    EXPECT_EQ(ui.Result(), platform::kIdOk);
  }
  EXPECT_EQ(dlg.pixels180, 1520);
  EXPECT_EQ(dlg.centreX, 1290);
  EXPECT_EQ(dlg.stepDeg, 2.0f);
  EXPECT_EQ(dlg.fileTypeIndex, 2);
  EXPECT_EQ(dlg.filePath, file.string());
  EXPECT_EQ(dlg.folder, (folder / "photos").string());
  fs::current_path(start);
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace
