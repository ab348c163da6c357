// The photo analyser's real main dialog on Qt (offscreen): its two views painted by the Qt
// renderer compared with the same dialog's paint on the raster canvas, and a batch run through
// the real Batch Settings dialog and message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/core/clock.h"
#include "platform/core/filesystem.h"
#include "platform/core/text_file.h"
#include "platform/headless/raster_canvas.h"
#include "platform/qt/qt_ui.h"
#include "generators/hemiphoto_write.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"
#include "zenora/paint/image_view_paint.h"

namespace {

namespace fs = std::filesystem;
namespace ids = zenora::ids;

// The pixels of a view in the window that differ from the dialog's paint on a raster canvas of
// the view's size (the first few are reported).
int DifferingPixels(platform::qt::QtUi& ui, zenora::CZenoraDlg& dialog, int id, const std::string& what) {
  // The dialog paints twice from the same state, once through Qt and once onto the raster canvas.
  // The painting code is shared, so a difference points to one of the two canvases and not to the
  // analysis.
  ui.RepaintNow(id);
  const QImage shown = gui_test::Grab(ui.Widget(id));
  platform::RasterCanvas raster(shown.width(), shown.height());
  dialog.OnPaint(id, raster);
  int wrong = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const platform::Rgb c = raster.Pixel(x, y);
      if (shown.pixel(x, y) != qRgb(c.r, c.g, c.b) && ++wrong <= 3)
        ADD_FAILURE() << what << ": view " << id << " differs at " << x << "," << y;
    }
  return wrong;
}

class ZenoraWindowGui : public ::testing::Test {
 protected:
  gui_test::ScopedTestFolder scope_{"zenora_window_gui"};
  const fs::path& folder_ = scope_.path();
  platform::FixedClock clock_ = platform::FixedClock::At(2007, 4, 18, 10, 0, 0);
};

TEST_F(ZenoraWindowGui, BothViewsPaintTheSamePixelsAsTheRasterCanvas) {
  const std::string photo = (folder_ / "hemiphoto.jpg").string();
  fs::copy_file(fs::path(CANOPY_SOURCE_DIR) / "examples" / "hemiphoto.jpg", photo);
  zenora::CZenoraDlg dialog(clock_);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  EXPECT_EQ(DifferingPixels(ui, dialog, ids::kImageView, "before the pick"), 0);
  EXPECT_EQ(DifferingPixels(ui, dialog, ids::kChartView, "before the pick"), 0);

  auto picked = gui_test::AnswerNextFileDialog(photo);
  auto recognised = gui_test::AcceptNextMessageBox();
  gui_test::Click(ui.Widget(ids::kBrowseInput));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *picked && *recognised; }));

  // The window's own toggles and ring buttons, each followed by both views.
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  // The steps build on one another: each keeps the ring, chart and toggles that the ones before it
  // left. Moving or removing one changes what the later ones show.
  const std::vector<Step> steps = {
      {"after the pass", [] {}},
      {"ring 10 alone", [&] { gui_test::Click(ui.Widget(ids::kRingDown)); }},
      {"ring 7, gap fraction chart",
       [&] {
         for (int i = 0; i < 3; ++i) gui_test::Click(ui.Widget(ids::kRingDown));
         gui_test::Click(ui.Widget(ids::kChartGapFraction));
       }},
      {"special mode, thresholds chart",
       [&] {
         gui_test::Click(ui.Widget(ids::kSpecialMode));
         gui_test::Click(ui.Widget(ids::kChartThresholds));
       }},
      {"linear histogram, no colour coding",
       [&] {
         gui_test::Click(ui.Widget(ids::kChartHistogram));
         gui_test::Click(ui.Widget(ids::kHistogramLog));
         gui_test::Click(ui.Widget(ids::kGapsColourCoded));
       }},
      {"full resolution", [&] { gui_test::Click(ui.Widget(ids::kFullResolution)); }},
      {"zoomed in once more", [&] { gui_test::Click(ui.Widget(ids::kZoomIn)); }},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(DifferingPixels(ui, dialog, ids::kImageView, step.what), 0) << step.what;
    EXPECT_EQ(DifferingPixels(ui, dialog, ids::kChartView, step.what), 0) << step.what;
  }
  // The photograph is drawn: the fitted and zoomed views are not plain white.
  const QImage full = gui_test::Grab(ui.Widget(ids::kImageView));
  // Two blank views would agree with each other, so the comparison alone proves little. Here each
  // pixel that is not white adds 1, and more than a quarter of the view must be so.
  int coloured = 0;
  for (int y = 0; y < full.height(); ++y)
    for (int x = 0; x < full.width(); ++x) coloured += full.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(coloured, full.width() * full.height() / 4);
}

// The mouse over a widget as the window system delivers it.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  // Qt names the button that caused an event apart from the buttons held after it: a move has no
  // causing button, a press holds the left one, and a release names the left one with none held.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  // sendEvent calls the handlers before it returns, so the event can live on the stack and the
  // caller can check the effect at once.
  QApplication::sendEvent(widget, &event);
}

void SendWheel(QWidget* widget, QPoint at, int notches) {
  // Qt counts the wheel in eighths of a degree, and a usual notch of 15 degrees is 120, so two
  // notches in are +240.
  QWheelEvent event(QPointF(at), widget->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

TEST_F(ZenoraWindowGui, WheelDragAndScrollBarsZoomAndPanTheRealView) {
  const std::string photo = (folder_ / "hemiphoto.jpg").string();
  fs::copy_file(fs::path(CANOPY_SOURCE_DIR) / "examples" / "hemiphoto.jpg", photo);
  zenora::CZenoraDlg dialog(clock_);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  auto picked = gui_test::AnswerNextFileDialog(photo);
  auto recognised = gui_test::AcceptNextMessageBox();
  gui_test::Click(ui.Widget(ids::kBrowseInput));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *picked && *recognised; }));
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kCamera)), "CoolPix 5000") << "the recognised preset is named";

  QWidget* view = ui.Widget(ids::kImageView);
  auto* across = qobject_cast<QScrollBar*>(ui.Widget(ids::kViewOffsetX));
  auto* down = qobject_cast<QScrollBar*>(ui.Widget(ids::kViewOffsetY));
  auto* status = qobject_cast<QLabel*>(ui.Widget(ids::kViewStatus));
  ASSERT_TRUE(across && down && status);
  const int viewWidth = zenora::ViewportExtent(view->width());
  EXPECT_EQ(across->maximum(), 0) << "fitted: nothing to scroll";
  EXPECT_EQ(across->pageStep(), viewWidth);

  // The pointer over the disc's centre, the wheel two notches in: the pixel under the pointer
  // stays (the status says the same pixel), and the handles show the visible part.
  const zenora::ViewPoint centre = dialog.viewport().ImageToView({1305.5, 1006.5});
  // Viewport coordinates begin inside the frame, so the inset is added to get a position in the
  // widget.
  const QPoint at(static_cast<int>(centre.u) + zenora::kImageViewInset, static_cast<int>(centre.v) + zenora::kImageViewInset);
  SendMouse(view, QEvent::MouseMove, at, Qt::NoButton);
  // Fitted, a screen pixel spans about seven photo pixels: the one under it is near the centre.
  const std::string before = gui_test::ToLatin1(status->text());
  // The pointer stands on whole screen pixels, so the photo pixel can be a few off 1305; the
  // prefix accepts 1300 to 1309.
  EXPECT_EQ(before.rfind("x 130", 0), 0u) << before;
  EXPECT_NE(before.find("  ring 1"), std::string::npos) << before;
  SendWheel(view, at, 2);
  EXPECT_EQ(gui_test::ToLatin1(status->text()), before);
  const double zoom = dialog.viewport().Zoom();
  EXPECT_GT(zoom, dialog.viewport().FitZoom());
  EXPECT_EQ(across->pageStep(), viewWidth);
  // The handle can travel over the part of the photograph that does not fit: at a zoom of 0.25 it
  // would be 640 wide, and a view of 360 would leave 280.
  EXPECT_EQ(across->maximum(), static_cast<int>(std::lround(2560 * zoom)) - viewWidth);
  // The origin is the photograph's left edge seen from the view, negative once that edge has gone
  // off to the left; an origin of -120.4 stands at 120 on the bar.
  EXPECT_EQ(across->value(), static_cast<int>(std::lround(-dialog.viewport().OriginU())));
  EXPECT_EQ(DifferingPixels(ui, dialog, ids::kImageView, "zoomed by the wheel"), 0);

  // A drag 30 pixels to the left moves the handle 30 on; the scroll bar moved by the user pans.
  const int start = across->value();
  SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
  SendMouse(view, QEvent::MouseMove, at - QPoint(30, 0), Qt::LeftButton);
  SendMouse(view, QEvent::MouseButtonRelease, at - QPoint(30, 0), Qt::NoButton);
  // The photograph follows the pointer to the left, so the view moves right over it. The full 30
  // arrive only if the bar has that much left before its end.
  EXPECT_EQ(across->value(), start + 30);
  // triggerAction moves the bar as a click beside the handle would, so the view has to follow the
  // bar here and not the other way round.
  across->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(static_cast<int>(std::lround(-dialog.viewport().OriginU())), across->value());
  down->setValue(down->maximum());
  EXPECT_NEAR(dialog.viewport().ViewToImage({0.0, static_cast<double>(zenora::ViewportExtent(view->height()))}).y, 1920.0, 1e-6)
      << "the bar at its end shows the photograph's last row";
  EXPECT_EQ(DifferingPixels(ui, dialog, ids::kImageView, "panned"), 0);
  gui_test::Click(ui.Widget(ids::kZoomFit));
  EXPECT_EQ(across->maximum(), 0);
  EXPECT_TRUE(dialog.viewport().Fitted());
}

void WritePhoto(const fs::path& path, int stripe) {
  std::vector<std::uint8_t> rgb(200 * 150 * 3, 10);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) {
      const int dx = x - 100, dy = y - 75;
      // Only the third byte of a pixel is written; the others stay 10. Inside the radius of 70 the
      // value changes every stripe columns: with stripe 4, columns 40 to 43 get 220 and 44 to 47
      // get 30. The pixel (100, 75) begins at (75 x 200 + 100) x 3 = 45300, so byte 45302 is
      // written.
      rgb[(static_cast<std::size_t>(y) * 200 + x) * 3 + 2] =
          dx * dx + dy * dy > 70 * 70 ? 5 : ((x / stripe) % 2 ? 30 : 220);
    }
  ASSERT_TRUE(hemiphoto::WriteJpeg(path.string(), rgb.data(), 200, 150, hemiphoto::JpegOptions{}));
}

TEST_F(ZenoraWindowGui, BatchRunsThroughTheRealDialogs) {
  WritePhoto(folder_ / "a.jpg", 4);
  WritePhoto(folder_ / "b.jpg", 6);
  // Has to come before Batch Settings opens, as its folder field takes up the working folder.
  platform::ChangeDirectory(folder_.string());  // the working folder the run lists
  zenora::CZenoraDlg dialog(clock_);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));

  const std::string batchFile = (folder_ / "run.txt").string();
  // This runs while the click on Batch is still waiting in the modal dialog, so it is set up
  // beforehand. An ASSERT inside leaves the lambda, not the test.
  auto confirmed = gui_test::AnswerNextModal<QDialog>([&](QDialog* settings) {
    const QList<QLineEdit*> edits = settings->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(edits.size(), 12);
    EXPECT_EQ(edits[11]->text().toStdString(), folder_.string()) << "the folder field opens on the working folder";
    // The edits in the dialog's order: file, pixels, centre, thresholds, from, to, step, arc, gamma.
    const std::vector<std::string> texts = {batchFile, "140", "100", "75", "90", "170", "10", "80", "10", "45", "1"};
    // Eleven texts for twelve edits: the last, the folder, keeps the value it opened with. The
    // typed 140 is the width of the drawn disc, 2 x 70, and 100 and 75 are its centre.
    for (int i = 0; i < 11; ++i) gui_test::TypeInto(edits[i], texts[static_cast<std::size_t>(i)]);
    QTest::keyClick(settings->findChild<QComboBox*>(), Qt::Key_Down);  // bmp -> jpg
    for (QPushButton* button : settings->findChildren<QPushButton*>())
      if (button->text() == "Save Batch and Run") button->click();
  });
  std::string summary;
  auto shown = gui_test::AcceptNextMessageBox(&summary);
  gui_test::Click(ui.Widget(ids::kBatch));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *confirmed && *shown; }));

  EXPECT_EQ(summary.rfind("LAI(LX): ", 0), 0u) << summary;
  EXPECT_EQ(summary.substr(summary.size() - 7), " of  2)") << summary;
  const std::vector<std::string> lines = gui_test::Items(ui.Widget(ids::kResultsList));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[1], summary);
  // T10 and T80 are the two ends of the typed range, so the run has to cover 80 itself as well;
  // one picture is looked up at each end.
  for (const char* file : {"a.txt", "b.txt", "T10/a_10.omb", "T80/b_80.omb", "BatchHisto58_5.txt", "run.txt"})
    EXPECT_TRUE(fs::exists(folder_ / file)) << file;
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kImageWidth)), "200");
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kGamma)), "1") << "the gamma as typed";
  EXPECT_TRUE(gui_test::IsChecked(ui.Widget(ids::kForceThresholds)));
  // The batch has one upper threshold, and ring 7 (index 6) must hold it after the run.
  EXPECT_EQ(dialog.session().MaxThresholds()[6], 170);
}

}  // namespace
