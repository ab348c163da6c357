// A repaint of the image view of a 24 MP photograph (6000 x 4000, the disc 3900 pixels across):
// fitted into the main dialog's view, at 1:1 and zoomed in four times, on the raster canvas and
// on the Qt window's image canvas. A repaint reads one image pixel per view pixel, so its time
// follows the view's size and not the photograph's; it must stay well under a frame (16 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/headless/raster_canvas.h"
#if defined(CANOPY_BENCH_QT)
#include <QColor>
#include <QRect>
#include <QSize>

#include "platform/qt/image_canvas.h"
#endif
#include "zenora/paint/image_view_paint.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000, kCentreX = 3000, kCentreY = 2000, kPixels180 = 3900;
// The main dialog's image view on the scripted Ui; the benchmarks also run it twice as wide.
constexpr int kViewWidth = 375, kViewHeight = 306;

struct LargePhoto {
  std::vector<std::uint8_t> work;
  zenora::ViewPaintInput input;
  LargePhoto() : work(static_cast<std::size_t>(kWidth) * kHeight) {
    // Sky brightening outwards with a canopy of speckles: every colour of the table is used.
    std::uint32_t state = 12345;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        state = state * 1664525u + 1013904223u;
        work[static_cast<std::size_t>(y) * kWidth + x] = static_cast<std::uint8_t>((x / 7 + y / 5 + (state >> 26)) & 0xFF);
      }
    input.workImage = work.data();
    input.workImageSize = work.size();
    input.imageWidth = kWidth;
    input.imageHeight = kHeight;
    input.centreX = kCentreX;
    input.centreY = kCentreY;
    input.pixels180 = kPixels180;
    input.minThreshold.fill(82);
    input.maxThreshold.fill(193);
    input.imageProcessed = input.classified = true;
  }
};

const LargePhoto& Photo() {
  static const LargePhoto photo;
  return photo;
}

// range(0): 0 fitted, 1 at 1:1 about the disc's centre, 2 zoomed in to 4:1 there.
zenora::CImageViewport ViewportOf(int mode, int viewWidth, int viewHeight) {
  zenora::CImageViewport viewport;
  viewport.SetView(zenora::ViewportExtent(viewWidth), zenora::ViewportExtent(viewHeight));
  viewport.SetImage(kWidth, kHeight);
  if (mode > 0) viewport.ZoomAbout(mode == 1 ? 1.0 : 4.0, viewport.ImageToView({kCentreX, kCentreY}));
  return viewport;
}

const char* LabelOf(int mode) { return mode == 0 ? "fitted" : mode == 1 ? "1:1" : "4:1"; }

void BM_LargePhotoRepaintRaster(benchmark::State& state) {
  const int viewWidth = static_cast<int>(state.range(1)), viewHeight = viewWidth * kViewHeight / kViewWidth;
  const zenora::CImageViewport viewport = ViewportOf(static_cast<int>(state.range(0)), viewWidth, viewHeight);
  zenora::ViewPaintInput input = Photo().input;
  input.viewport = &viewport;
  platform::RasterCanvas canvas(viewWidth, viewHeight);
  for (auto _ : state) {
    zenora::PaintImageView(input, canvas);
    benchmark::ClobberMemory();
  }
  state.SetLabel(LabelOf(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LargePhotoRepaintRaster)
    ->ArgsProduct({{0, 1, 2}, {kViewWidth, 2 * kViewWidth}})
    ->Unit(benchmark::kMillisecond);

#if defined(CANOPY_BENCH_QT)
// The window's own canvas: the image the widget then shows, made afresh as on every paint event.
void BM_LargePhotoRepaintQt(benchmark::State& state) {
  const int viewWidth = static_cast<int>(state.range(1)), viewHeight = viewWidth * kViewHeight / kViewWidth;
  const zenora::CImageViewport viewport = ViewportOf(static_cast<int>(state.range(0)), viewWidth, viewHeight);
  zenora::ViewPaintInput input = Photo().input;
  input.viewport = &viewport;
  for (auto _ : state) {
    platform::qt::ImageCanvas canvas(QSize(viewWidth, viewHeight), QRect(0, 0, viewWidth, viewHeight), QColor(190, 190, 220));
    zenora::PaintImageView(input, canvas);
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  state.SetLabel(LabelOf(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LargePhotoRepaintQt)
    ->ArgsProduct({{0, 1, 2}, {kViewWidth, 2 * kViewWidth}})
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
