// The image view and the chart view painted by the Qt renderer in frames of the main dialog's
// size, compared pixel by pixel with the same paint on the headless raster canvas: the photograph
// fitted, zoomed and panned, in every colour mode.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/headless/raster_canvas.h"
#include "platform/qt/qt_ui.h"
#include "zenora/paint/chart_paint.h"
#include "zenora/paint/image_view_paint.h"

namespace {

using platform::ControlKind;
constexpr int kImageFrame = 1001, kChartFrame = 1000;

// Two frames placed and sized as the main dialog's image and chart views.
class ViewsDialog : public platform::DialogObject {
 public:
  const platform::DialogTemplate& Template() const override { return template_; }
  void OnInitDialog(platform::Ui&) override {}
  // The frames are told apart by their numbers, and input is read when a frame is painted, so a
  // changed input shows only after a repaint.
  void OnPaint(int id, platform::Canvas& canvas) override {
    if (id == kImageFrame) zenora::PaintImageView(input, canvas);
    if (id == kChartFrame) zenora::PaintChartView(input, canvas);
  }
  zenora::ViewPaintInput input;

 private:
  platform::DialogTemplate template_{102, "Views", 554, 394,
                                     {{kImageFrame, ControlKind::Frame, "", 7, 7, 250, 204},
                                      {kChartFrame, ControlKind::Frame, "", 280, 20, 267, 104}}};
};

// A disc of random grey levels in ten rings in the view matrices, a photograph for the full
// resolution, and histograms and sums for the charts.
struct Scene {
  zenora::ViewMatrix values, rings;
  zenora::RingAnalysisTables tables;
  std::vector<std::uint8_t> image = std::vector<std::uint8_t>(1200 * 900);
  Scene() {
    // A fixed seed gives the same scene on every run, so a differing pixel can be found again.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> grey(0, 255);
    for (int c = 0; c < 300; ++c)
      for (int r = 0; r < 300; ++r) {
        const int d2 = (c - 150) * (c - 150) + (r - 150) * (r - 150);
        values[c][r] = d2 < 150 * 150 ? grey(random) : zenora::kViewOutsideRings;
        // Rings are 15 cells wide: distance 100 gives 100 / 15 = 6, the seventh ring. Corners lie
        // about 212 away and would give 14, so the index is held at 9, the last of the ten.
        rings[c][r] = std::min(9, static_cast<int>(std::sqrt(d2) / 15));
      }
    for (auto& p : image) p = static_cast<std::uint8_t>(grey(random));
    for (int g = 0; g < 256; ++g) {
      // Sawtooth counts from 0 to 996 with uneven neighbours: level 18 gives 954 and level 19
      // gives 1007 - 997 = 10, so the chart gets high, low and zero values.
      tables.imageHistogram[static_cast<size_t>(g)] = static_cast<float>((g * 53) % 997);
      for (int k = 0; k < 10; ++k) tables.ringHistogram[static_cast<size_t>(g)][static_cast<size_t>(k)] = static_cast<float>((g * (k + 3)) % 211);
    }
    for (int k = 0; k < 10; ++k) {
      tables.ringPixelCount[static_cast<size_t>(k)] = 1000;
      tables.ringGapSum[static_cast<size_t>(k)] = 950 - 90 * k;
    }
  }
  // Hands over the addresses of the matrices, tables and image, not copies, so the Scene has to
  // outlive every paint that uses the input.
  void Fill(zenora::ViewPaintInput& in) {
    in.viewValues = &values;
    in.viewRing = &rings;
    in.tables = &tables;
    in.workImage = image.data();
    in.workImageSize = image.size();
    in.imageWidth = 1200;
    in.imageHeight = 900;
    in.centreX = 600;
    in.centreY = 450;
    in.pixels180 = 800;
    in.imageProcessed = in.classified = true;
    for (int k = 0; k < 10; ++k) {
      // The lower thresholds run from 60 to 105 and the upper from 170 to 206, so each ring has
      // its own pair, with greys below, between and above.
      in.minThreshold[static_cast<size_t>(k)] = 60 + 5 * k;
      in.maxThreshold[static_cast<size_t>(k)] = 170 + 4 * k;
    }
    in.gamma = 1.3;
  }
};

TEST(ZenoraPaintGui, QtPaintOfBothViewsMatchesTheRasterCanvas) {
  ViewsDialog dialog;
  Scene scene;
  scene.Fill(dialog.input);
  platform::qt::QtUi ui(dialog);
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  QWidget* image = ui.Widget(kImageFrame);
  QWidget* chart = ui.Widget(kChartFrame);
  // Set only now, since the frame has its real height once the window is shown: 400 pixels would
  // give 800 / 400 = 2.
  dialog.input.viewScale = 800.0 / image->height();
  // Shared by the last two settings through the reference capture. The zoom about a point starts
  // from the pan the setting before it left, so their order matters.
  zenora::CImageViewport zoomed;
  zoomed.SetView(zenora::ViewportExtent(image->width()), zenora::ViewportExtent(image->height()));
  zoomed.SetImage(1200, 900);
  struct Setting {
    const char* what;
    std::function<void(zenora::ViewPaintInput&)> apply;
  };
  const std::vector<Setting> settings = {
      {"before a pass", [](zenora::ViewPaintInput& in) { in.imageProcessed = in.classified = false; }},
      {"all rings, coded", [](zenora::ViewPaintInput&) {}},
      {"ring 3, special, thresholds chart",
       [](zenora::ViewPaintInput& in) {
         in.selectedRing = 2;
         in.specialMode = true;
         in.chart = zenora::ChartKind::Thresholds;
       }},
      {"grey, ring 5 histogram linear",
       [](zenora::ViewPaintInput& in) {
         in.gapsColourCoded = false;
         in.selectedRing = 4;
         in.histogramLog = false;
       }},
      {"1:1 panned, gap fraction",
       [&](zenora::ViewPaintInput& in) {
         zoomed.ZoomAbout(1.0, {0.0, 0.0});
         zoomed.PanBy(-120.0, -300.0);
         in.viewport = &zoomed;
         in.selectedRing = 6;
         in.chart = zenora::ChartKind::GapFraction;
       }},
      {"zoomed in 3.3 times about a point, grey",
       [&](zenora::ViewPaintInput& in) {
         zoomed.ZoomAbout(3.3, {57.0, 81.0});
         in.viewport = &zoomed;
         in.gapsColourCoded = false;
       }},
  };
  // Every setting starts from this copy, so its changes do not reach the next one; only the
  // viewport, held by pointer, carries its state on.
  const zenora::ViewPaintInput base = dialog.input;
  for (const Setting& s : settings) {
    dialog.input = base;
    s.apply(dialog.input);
    for (QWidget* widget : {image, chart}) {
      ui.RepaintNow(widget == image ? kImageFrame : kChartFrame);
      const QImage shown = gui_test::Grab(widget);
      platform::RasterCanvas raster(shown.width(), shown.height());
      if (widget == image) zenora::PaintImageView(dialog.input, raster);
      else zenora::PaintChartView(dialog.input, raster);
      int wrong = 0;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
          const platform::Rgb c = raster.Pixel(x, y);
          // The count rises for every differing pixel, but only the first three are reported: 500
          // wrong pixels give three messages and a final count of 500. The count starts anew for
          // each view.
          if (shown.pixel(x, y) != qRgb(c.r, c.g, c.b) && ++wrong <= 3)
            ADD_FAILURE() << s.what << (widget == image ? " image" : " chart") << " differs at " << x << "," << y;
        }
      EXPECT_EQ(wrong, 0) << s.what;
    }
  }
}

}  // namespace
