// Paths outside Latin-1 in the real dialogs: a folder named in Chinese is shown, typed, opened and
// written into the report header as the system spells it (UTF-8 here).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <filesystem>

#include "gui_test_support.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/ombralwin_dlg.h"
#include "platform/core/clock.h"
#include "platform/core/latin1.h"
#include "platform/core/text_file.h"
#include "platform/qt/qt_ui.h"

namespace {

namespace fs = std::filesystem;
namespace ids = ombral::ids;

const std::string kFolder = "\xE6\x95\xB0\xE6\x8D\xAE";  // a folder named "data" in Chinese, UTF-8

TEST(PathEncodingGuiTest, ReportsGoToAFolderNamedOutsideLatin1) {
  gui_test::ScopedTestFolder scope{"path_encoding_gui"};
  const fs::path folder = scope.path() / fs::path(kFolder);
  fs::create_directories(folder);
  fs::copy_file(fs::path(CANOPY_SOURCE_DIR) / "examples" / "canopy.omb", folder / "canopy.omb");
  platform::SystemClock clock;
  ombral::COmbralWinDlg dialog(clock);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));

  const std::string transect = (folder / "canopy.omb").string();
  auto picked = gui_test::AnswerNextFileDialog(transect);
  gui_test::Click(ui.Widget(ids::kInputFile));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *picked; }));
  // The input path edit shows the folder's own characters.
  auto* input = qobject_cast<QLineEdit*>(ui.Widget(ids::kInputPath));
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->text().contains(QString::fromUtf8(kFolder.c_str())));

  // The output path typed with the folder's characters reaches the file system as UTF-8.
  const std::string output = (folder / "site.lai").string();
  auto* edit = qobject_cast<QLineEdit*>(ui.Widget(ids::kOutputPath));
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  // One key event carrying the whole text, as an input method delivers characters beyond ASCII.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(output.c_str()));
  QApplication::sendEvent(edit, &press);
  EXPECT_EQ(ui.GetText(ids::kOutputPath), output);

  gui_test::Click(ui.Widget(ids::kAll));
  auto warned = gui_test::AcceptNextMessageBox(nullptr);
  gui_test::Click(ui.Widget(ids::kProcess));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *warned; }));
  EXPECT_EQ(dialog.session().results().outcome, ombral::ProcessOutcome::Done);
  for (const char* name : {"site.lai", "site.fmr", "site.pfl"}) EXPECT_TRUE(fs::exists(folder / name)) << name;
  // The header names the transect by its bytes; the report's own texts stay Latin-1.
  const std::string lai = platform::ReadWholeFile((folder / "site.lai").string()).value_or("");
  EXPECT_NE(lai.find("from file " + transect + " \n"), std::string::npos);
  EXPECT_NE(lai.find("Latitude: 45.000\xB0"), std::string::npos);
}

TEST(PathEncodingGuiTest, MessagesQuoteAPathAsItIsSpelled) {
  EXPECT_EQ(platform::DisplayTextToUtf8("Unable to create /tmp/" + kFolder + "/x.lai"),
            "Unable to create /tmp/" + kFolder + "/x.lai");
  EXPECT_EQ(platform::DisplayTextToUtf8("SZA: 57.3\xB0"), "SZA: 57.3\xC2\xB0");
  EXPECT_EQ(platform::DisplayTextToUtf8("caf\xE9 \xB0"), "caf\xC3\xA9 \xC2\xB0");  // Latin-1, not UTF-8
  EXPECT_EQ(platform::DisplayTextToUtf8("\xC0\x80"), "\xC3\x80\xC2\x80");        // an overlong form is not UTF-8
}

}  // namespace
