// The plots dialog and the Copy dialog on the generic Qt renderer (offscreen): the plot painted in
// its frame with the labels of the window, paging and zoom through real clicks, and a Copy with
// Reverse chosen through the real dialogs and read back.
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "ombralwin/transect/run_observer.h"
#include "ombralwin/app/plot_ids.h"
#include "ombralwin/app/plots_dlg.h"
#include "ombralwin/app/segment_tools.h"
#include "ombralwin/app/tool_ids.h"
#include "ombralwin/transect/transect_reader.h"
#include "platform/core/text_file.h"
#include "platform/headless/headless_ui.h"
#include "platform/headless/picture_paint.h"

namespace {

namespace plot_ids = ombral::plot_ids;

// Gives 1202 values: each segment is 600 readings followed by its own marker, so the markers sit
// at indices 600 and 1201 and count includes them.
ombral::PlotsInput TwoSegments() {
  ombral::PlotsInput in;
  in.kind = ombral::PlotKind::Ppfd;
  for (int s = 0; s < 2; ++s) {
    // Indices 0, 7, 14 and so on get 900, which equals plotMax, and the rest get 40. The pixel
    // check at reading 7 relies on this tall bar.
    for (int i = 0; i < 600; ++i) in.values.push_back(i % 7 == 0 ? 900 : 40);
    in.values.push_back(ombral::kSegmentMarker);
  }
  in.count = static_cast<int>(in.values.size());
  in.plotMax = 900;
  in.referenceLevel = 900;
  return in;
}

TEST(OmbralWinPlotsGui, PpfdPlotPaintsInItsFramePagesAndZooms) {
  ombral::CPlotsDlg dlg(TwoSegments());
  platform::qt::QtUi ui(dlg, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  QWidget* frame = ui.Widget(plot_ids::kPlotFrame);
  // Computed from the frame's real size, so the pixel positions checked below match the area the
  // dialog painted into.
  const ombral::PlotArea a =
      ombral::PlotAreaOf(dlg.input(), dlg.view(), platform::PictureCanvas(frame->width(), frame->height()));
  EXPECT_DOUBLE_EQ(dlg.plotWidth(), a.Width());
  EXPECT_EQ(gui_test::Text(ui.Widget(plot_ids::kAxisTitle)), "PPFD");
  EXPECT_EQ(gui_test::Text(ui.Widget(plot_ids::kMaxLabel)), "900");

  // The separator after the first segment's 600 readings, at x = L + 600, when the plot area is
  // wide enough to show it; the bars in the curve colour either way.
  const QImage image = gui_test::Grab(frame);
  const ombral::PlotColours colours;
  // Reading 7 is a multiple of 7 and so a 900 bar, drawn 7 pixels right of the left edge at the
  // opening zoom.
  EXPECT_EQ(image.pixel(a.left + 7, a.bottom - 2), qRgb(colours.curve.r, colours.curve.g, colours.curve.b));
  if (a.left + 600 < a.right) {
    EXPECT_EQ(image.pixel(a.left + 600, a.top + 5), qRgb(colours.separator.r, colours.separator.g, colours.separator.b));
  }

  // One page moves the first index from 0 to 150, and the left axis label follows it.
  gui_test::Click(ui.Widget(plot_ids::kNext));
  EXPECT_EQ(dlg.view().firstIndex, 150);
  EXPECT_EQ(gui_test::Text(ui.Widget(plot_ids::kAxisLeft)), "150");
  gui_test::Click(ui.Widget(plot_ids::kZoomIn));
  EXPECT_EQ(gui_test::Text(ui.Widget(plot_ids::kZoomLabel)), "200%");
  gui_test::Click(ui.Widget(platform::kIdOk));
}

TEST(OmbralWinPlotsGui, CopyWithReverseThroughTheRealDialogsReadsBack) {
  gui_test::ScopedTestFolder folder("ombral_copy_gui");
  const std::string source = (folder.path() / "walk.omb").string();
  {
    // The inner block ends the writer's life before the file is read below.
    platform::TextWriter out(source);
    // Three markers bound two segments: the first holds the reading 100, the second 5 and 123.
    out.Write("9999 2005-07-15 10:30:00\n0100 0 0\n9999 2005-07-15 10:35:00\n0005 0 0\n0123 0 0\n"
              "9999 2005-07-15 10:40:00\n");
  }
  ombral::RunObserver reader;
  ombral::TransectDataSet data;
  ombral::TransectReadRequest request;
  request.path = source;
  ombral::ReadTransectFile(reader, data, request, 0, 0);
  // Flags are indexed by segment number from 1, so this chooses the segment that starts at 10:35.
  data.chosenFlags[2] = 1;

  // The main dialog's role: a Ui that runs the tool dialogs modally on the Qt renderer.
  struct Host : platform::DialogObject {
    const platform::DialogTemplate& Template() const override {
      // Static because Template returns a reference that must outlive the call.
      static const platform::DialogTemplate t{1, "Host", 60, 30, {}};
      return t;
    }
    void OnInitDialog(platform::Ui&) override {}
  } host;
  platform::qt::QtUi hostUi(host, {.nativeFileDialogs = false});
  const std::string target = (folder.path() / "reversed.omb").string();
  bool filled = false;
  // RunCopyTool blocks while its dialog is open, so the clicks are queued beforehand and run from
  // its event loop. The captured locals outlive that call.
  QTimer::singleShot(0, [&] {
    QWidget* window = nullptr;
    gui_test::WaitFor([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Copy Segments in a New File") window = w;
      return window != nullptr;
    });
    if (!window) return;
    auto* k = window->findChildren<QLineEdit*>().value(0);
    gui_test::TypeInto(k, "1000");
    for (auto* box : window->findChildren<QCheckBox*>()) gui_test::Click(box);
    // Armed before the click, because the file dialog opens from within it.
    auto answered = gui_test::AnswerNextFileDialog(target);
    for (auto* button : window->findChildren<QPushButton*>())
      if (button->text().startsWith("Save in")) gui_test::Click(button);
    gui_test::WaitFor([&] { return *answered; });
    for (auto* button : window->findChildren<QPushButton*>())
      if (button->text() == "OK") {
        // Set before the click, since OK ends the dialog.
        filled = true;
        gui_test::Click(button);
      }
  });
  const ombral::CopyToolResult result = ombral::RunCopyTool(hostUi, data);
  EXPECT_TRUE(filled);
  ASSERT_TRUE(result.confirmed);
  // Reverse writes K minus the reading: 1000 - 5 = 995 and 1000 - 123 = 877, repeated in all three
  // columns. The unchosen first segment is absent.
  EXPECT_EQ(platform::ReadWholeFile(target).value_or(""),
            "9999 2005-07-15 10:35:00\n0995 0995 0995\n0877 0877 0877\n9999 2005-07-15 10:40:00\n");
  ombral::TransectDataSet back;
  request.path = target;
  ombral::ReadTransectFile(reader, back, request, 0, 0);
  EXPECT_EQ(back.segmentCount, 1);
  EXPECT_EQ(back.readings[2], 877);
  // The tool also reverses the loaded data, not just the file: the second reading of segment 2 was
  // 123.
  EXPECT_EQ(data.readings[data.SegmentStart(2) + 1], 877);
}

}  // namespace
