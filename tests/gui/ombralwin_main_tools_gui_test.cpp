// The plot and tool buttons of the transect analyser's real main dialog (Qt, offscreen): every
// plot kind opened after a Process and paged and zoomed through its buttons, and a Copy with
// Reverse through the main dialog's button and the real Copy dialog, read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/ombralwin_dlg.h"
#include "platform/core/cformat.h"
#include "platform/core/clock.h"
#include "platform/core/text_file.h"
#include "platform/qt/qt_ui.h"

namespace {

namespace fs = std::filesystem;
namespace ids = ombral::ids;

QPushButton* ButtonNamed(QWidget* window, const char* caption) {
  for (auto* button : window->findChildren<QPushButton*>())
    if (button->text() == caption) return button;
  return nullptr;
}

std::vector<std::string> LabelTexts(QWidget* window) {
  std::vector<std::string> texts;
  for (auto* label : window->findChildren<QLabel*>()) texts.push_back(gui_test::ToLatin1(label->text()));
  return texts;
}

bool Shows(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// What one opening of the plots dialog showed and did.
struct PlotVisit {
  bool opened = false;
  std::string title;
  std::vector<std::string> opening, afterNext, afterZoom;
  bool nextEnabled = false;
};

class OmbralWinToolsGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(CANOPY_SOURCE_DIR) / "examples" / "canopy.omb", folder_ / "canopy.omb");
    ASSERT_TRUE(gui_test::ShowAndWait(ui_));
    auto picked = gui_test::AnswerNextFileDialog((folder_ / "canopy.omb").string());
    gui_test::Click(ui_.Widget(ids::kInputFile));
    ASSERT_TRUE(*picked);
    gui_test::Click(ui_.Widget(ids::kAll));
  }

  // Opens the plots dialog with `button`, pages once with ">", zooms in once and closes it.
  PlotVisit Visit(int button) {
    auto visit = std::make_shared<PlotVisit>();
    gui_test::AnswerNextModal<QDialog>([visit](QDialog* window) {
      // Titled with what it shows: "F plots - canopy.omb, segments 1-6".
      if (!window->windowTitle().endsWith(" - canopy.omb, segments 1-6")) return;
      visit->opened = true;
      visit->title = gui_test::ToLatin1(window->windowTitle());
      visit->opening = LabelTexts(window);
      QPushButton* next = ButtonNamed(window, ">");
      visit->nextEnabled = next && next->isEnabled();
      if (next) gui_test::Click(next);
      visit->afterNext = LabelTexts(window);
      if (QPushButton* zoom = ButtonNamed(window, "Zoom In")) gui_test::Click(zoom);
      visit->afterZoom = LabelTexts(window);
      if (QPushButton* ok = ButtonNamed(window, "OK")) gui_test::Click(ok);
    });
    gui_test::Click(ui_.Widget(button));
    gui_test::DisarmAnswers();
    return *visit;
  }

  gui_test::ScopedTestFolder scope_{"ombral_tools_gui"};
  const fs::path& folder_ = scope_.path();
  platform::SystemClock clock_;
  ombral::COmbralWinDlg dialog_{clock_};
  platform::qt::QtUi ui_{dialog_, {.nativeFileDialogs = false}};
};

TEST_F(OmbralWinToolsGuiTest, EveryPlotKindOpensAfterAProcessAndPagesAndZooms) {
  // Before a run, the F and OmegaE plots ask for one.
  std::string message;
  auto told = gui_test::AcceptNextMessageBox(&message);
  gui_test::Click(ui_.Widget(ids::kFPlots));
  ASSERT_TRUE(*told);
  EXPECT_EQ(message, "You need to process the data first");

  auto warned = gui_test::AcceptNextMessageBox();
  gui_test::Click(ui_.Widget(ids::kProcess));
  ASSERT_TRUE(*warned);
  ASSERT_EQ(dialog_.session().results().outcome, ombral::ProcessOutcome::Done);

  struct Kind {
    int button;
    const char* axisTitle;
    bool pages;
    const char* plot;
  };
  const Kind kinds[] = {{ids::kPpfdPlot, "PPFD", true, "PPFD plot"},
                        {ids::kFPlots, "F", false, "F plots"},
                        {ids::kWOmega, "OmegaE", false, "W-Omega"},
                        {ids::kHistogram, "  N", true, "Histogram"}};
  for (const Kind& k : kinds) {
    const PlotVisit v = Visit(k.button);
    ASSERT_TRUE(v.opened) << k.axisTitle;
    EXPECT_EQ(v.title, std::string(k.plot) + " - canopy.omb, segments 1-6");
    EXPECT_TRUE(Shows(v.opening, k.axisTitle)) << k.axisTitle;
    EXPECT_TRUE(Shows(v.opening, "100%")) << k.axisTitle;
    EXPECT_EQ(v.nextEnabled, k.pages) << k.axisTitle;
    // ">" moves a plot of readings or counts by 150 entries; the curves do not page.
    EXPECT_EQ(Shows(v.afterNext, "150"), k.pages) << k.axisTitle;
    EXPECT_TRUE(Shows(v.afterZoom, "200%")) << k.axisTitle;
  }
  // The F plot names its three curves.
  const PlotVisit f = Visit(ids::kFPlots);
  for (const char* legend : {"Fm  ", "Fmr  ", "Fr  "}) EXPECT_TRUE(Shows(f.opening, legend)) << legend;
}

TEST_F(OmbralWinToolsGuiTest, CopyWithReverseThroughTheMainDialogReadsBack) {
  gui_test::Click(ui_.Widget(ids::kNone));  // frees the typed list: it alone chooses segment 2
  gui_test::TypeInto(ui_.Widget(ids::kSegmentList), "2");
  const std::string target = (folder_ / "reversed.omb").string();
  const int first = dialog_.session().data().readings[static_cast<size_t>(dialog_.session().data().SegmentStart(2))];
  bool confirmed = false;
  gui_test::AnswerNextModal<QDialog>([&](QDialog* window) {
    if (window->windowTitle() != "Copy Segments in a New File") return;
    EXPECT_TRUE(Shows(LabelTexts(window), "Blocks to be copied:\n2"));
    gui_test::TypeInto(window->findChildren<QLineEdit*>().value(0), "2000");
    for (auto* box : window->findChildren<QCheckBox*>()) gui_test::Click(box);
    auto answered = gui_test::AnswerNextFileDialog(target);
    gui_test::Click(ButtonNamed(window, "Save in... "));
    EXPECT_TRUE(*answered);
    confirmed = true;
    gui_test::Click(ButtonNamed(window, "OK"));
  });
  gui_test::Click(ui_.Widget(ids::kCopy));
  ASSERT_TRUE(confirmed);

  // The file holds segment 2 reversed, and so does the data set.
  const std::string text = platform::ReadWholeFile(target).value_or("");
  ASSERT_EQ(text.substr(0, 25), "9999 2005-07-15 10:31:00\n");
  const int turned = 2000 - first;
  const std::string line = platform::Format("%04d %04d %04d\n", turned, turned, turned);
  EXPECT_EQ(text.substr(25, 15), line);
  const ombral::TransectDataSet& data = dialog_.session().data();
  EXPECT_EQ(data.readings[static_cast<size_t>(data.SegmentStart(2))], turned);

  // Read back through Input File: one segment of 1000 readings.
  auto picked = gui_test::AnswerNextFileDialog(target);
  gui_test::Click(ui_.Widget(ids::kInputFile));
  ASSERT_TRUE(*picked);
  EXPECT_EQ(gui_test::Text(ui_.Widget(ids::kCountsLabel)), "1000 datapoints in 1 Segments");
}

}  // namespace
