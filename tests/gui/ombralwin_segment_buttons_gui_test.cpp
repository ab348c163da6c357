// The segment selection's buttons in the transect analyser's real window (Qt, offscreen): ALL and
// NONE are buttons that say what they do, the heading above the boxes follows Time, the page
// buttons are raised only while they have a caption and still take clicks when blank, and the
// Copy dialog shows its list without a last separator and its hint on one line.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "gui_test_support.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/ombralwin_dlg.h"
#include "platform/core/cformat.h"
#include "platform/core/clock.h"
#include "platform/core/whole_file.h"
#include "platform/qt/qt_ui.h"

namespace {

namespace fs = std::filesystem;
namespace ids = ombral::ids;

// A transect of `segments` segments of two readings, one marker a minute from 10:00.
std::string Transect(int segments) {
  std::string text;
  for (int s = 0; s <= segments; ++s) {
    text += platform::Format("9999 2005-07-15 %02d:%02d:00\n", 10 + s / 60, s % 60);
    if (s < segments) text += "0100 0100 0100\n0200 0200 0200\n";
  }
  return text;
}

QPushButton* Button(platform::qt::QtUi& ui, int id) { return qobject_cast<QPushButton*>(ui.Widget(id)); }

class SegmentButtonsGui : public ::testing::Test {
 protected:
  void Load(int segments) {
    const fs::path file = folder_ / "walk.omb";
    ASSERT_TRUE(platform::WriteWholeFile(file.string(), Transect(segments), nullptr));
    auto picked = gui_test::AnswerNextFileDialog(file.string());
    gui_test::Click(ui_.Widget(ids::kInputFile));
    ASSERT_TRUE(*picked);
  }

  // Whether the page button shows `caption` raised, or is blank and flat.
  void ExpectPageButton(int id, const char* caption) {
    QPushButton* button = Button(ui_, id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().trimmed().toStdString(), caption);
    EXPECT_EQ(button->isFlat(), *caption == '\0') << caption;
    EXPECT_TRUE(button->isEnabled());
  }

  void SetUp() override { ASSERT_TRUE(gui_test::ShowAndWait(ui_)); }

  gui_test::ScopedTestFolder scope_{"ombral_segment_buttons_gui"};
  const fs::path& folder_ = scope_.path();
  platform::SystemClock clock_;
  ombral::COmbralWinDlg dialog_{clock_};
  platform::qt::QtUi ui_{dialog_, {.nativeFileDialogs = false}};
};

TEST_F(SegmentButtonsGui, AllAndNoneAreCaptionedAndTheHeadingFollowsTime) {
  Load(6);
  EXPECT_EQ(gui_test::Text(ui_.Widget(ids::kAll)), "ALL");
  EXPECT_EQ(gui_test::Text(ui_.Widget(ids::kNone)), "NONE");
  EXPECT_EQ(gui_test::Text(ui_.Widget(ids::kBoxesHeading)), "Ombral segments with number of datapoints");
  // No text of the window stands in for either button's caption any longer.
  for (auto* label : ui_.dialog()->findChildren<QLabel*>())
    EXPECT_TRUE(label->text() != "ALL" && label->text() != "NONE") << label->text().toStdString();

  gui_test::Click(ui_.Widget(ids::kAll));
  EXPECT_TRUE(gui_test::IsChecked(ui_.Widget(ids::kSegmentBoxes[5])));
  gui_test::Click(ui_.Widget(ids::kTime));
  EXPECT_EQ(gui_test::Text(ui_.Widget(ids::kBoxesHeading)), "Ombral segments with acquisition time");
  EXPECT_EQ(gui_test::Text(ui_.Widget(ids::kNone)), "NONE");
  gui_test::Click(ui_.Widget(ids::kNone));
  EXPECT_FALSE(gui_test::IsChecked(ui_.Widget(ids::kSegmentBoxes[0])));
  gui_test::Click(ui_.Widget(ids::kTime));
  EXPECT_EQ(gui_test::Text(ui_.Widget(ids::kBoxesHeading)), "Ombral segments with number of datapoints");
}

TEST_F(SegmentButtonsGui, PageButtonsAreRaisedOnlyWhileThereIsAPageToGoTo) {
  ExpectPageButton(ids::kMore, "");
  ExpectPageButton(ids::kBack, "");
  Load(45);
  ExpectPageButton(ids::kMore, "MORE");
  ExpectPageButton(ids::kBack, "");
  gui_test::Click(ui_.Widget(ids::kMore));
  EXPECT_EQ(gui_test::Text(ui_.Widget(ids::kSegmentBoxes[0])), "Segment  16:     2");
  ExpectPageButton(ids::kMore, "");
  ExpectPageButton(ids::kBack, "BACK");
  gui_test::Click(ui_.Widget(ids::kBack));
  ExpectPageButton(ids::kMore, "MORE");
  ExpectPageButton(ids::kBack, "");
}

TEST_F(SegmentButtonsGui, ABlankPageButtonStillMergesTheTypedList) {
  Load(6);
  gui_test::TypeInto(ui_.Widget(ids::kSegmentList), "3-5");
  gui_test::Click(ui_.Widget(ids::kMore));  // no page to go to: only the typed list is merged
  for (int b = 0; b < 6; ++b)
    EXPECT_EQ(gui_test::IsChecked(ui_.Widget(ids::kSegmentBoxes[b])), b >= 2 && b <= 4) << "box " << b + 1;
  EXPECT_EQ(gui_test::Text(ui_.Widget(ids::kSegmentList)), "3-5");
}

TEST_F(SegmentButtonsGui, TheCopyDialogShowsItsListWithoutTheLastSeparatorAndItsHintOnOneLine) {
  Load(6);
  gui_test::Click(ui_.Widget(ids::kAll));
  std::string list;
  bool hintOnOneLine = false;
  auto seen = gui_test::AnswerNextModal<QDialog>([&](QDialog* window) {
    for (auto* label : window->findChildren<QLabel*>()) {
      const std::string text = gui_test::ToLatin1(label->text());
      if (text.starts_with("Blocks")) list = text;
      if (text.find("K - r") != std::string::npos)
        hintOnOneLine = label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
    }
    window->reject();
  });
  gui_test::Click(ui_.Widget(ids::kCopy));
  ASSERT_TRUE(*seen);
  EXPECT_EQ(list, "Blocks to be copied:\n1, 2, 3, 4, 5, 6");
  EXPECT_TRUE(hintOnOneLine);
}

}  // namespace
