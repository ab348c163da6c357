// One repaint of the image view (fitted and at 1:1) and of the chart view, at the size of the main
// dialog's frames on the scripted Ui (375 x 306 and 400 x 156 pixels), on the raster canvas. The scene is a generated 2560 x 1920 photograph after a classification pass
// with the camera's geometry, so the view matrices, histograms and ring sums are the real ones.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/headless/raster_canvas.h"
#include "generators/hemiphoto_draw.h"
#include "zenora/analysis/ring_pass.h"
#include "zenora/paint/chart_paint.h"
#include "zenora/paint/image_view_paint.h"

namespace {

constexpr int kViewWidth = 375, kViewHeight = 306, kChartWidth = 400, kChartHeight = 156;

struct PaintScene {
  std::vector<std::uint8_t> work;
  zenora::SaturationMask saturated;
  zenora::RingAnalysisTables tables;
  zenora::ViewMatrix values, rings;
  zenora::ViewPaintInput input;

  PaintScene() {
    hemiphoto::Options options;
    hemiphoto::SetDefaultGeometry(options);
    const hemiphoto::Photo photo = hemiphoto::Draw(options);
    const std::size_t n = static_cast<std::size_t>(photo.width) * static_cast<std::size_t>(photo.height);
    work.resize(n);
    saturated.assign(zenora::MaskWordsFor(n), 0);
    for (std::size_t i = 0; i < n; ++i) {
      work[i] = photo.rgb[3 * i + 2];
      if (photo.rgb[3 * i] > zenora::kSaturatedRed) saturated[i / 64] |= zenora::MaskWord{1} << (i % 64);
    }
    zenora::ClassifyRequest request;
    request.image = {work.data(), saturated.data(), photo.width, photo.height};
    request.geometry = {1305, 1006, 1416, 10, 5};
    request.minThreshold.fill(82);
    request.maxThreshold.fill(193);
    request.window = zenora::DisplayWindow(photo.width, photo.height, 1305, 1006, 1416);
    request.window.scale = 1416.0 / kViewHeight;
    zenora::PassScratch scratch;
    zenora::ClassifyPixels(request, scratch, tables, values, rings, [] {});

    input.workImage = work.data();
    input.workImageSize = work.size();
    input.imageWidth = photo.width;
    input.imageHeight = photo.height;
    input.centreX = 1305;
    input.centreY = 1006;
    input.pixels180 = 1416;
    input.minThreshold = request.minThreshold;
    input.maxThreshold = request.maxThreshold;
    input.viewValues = &values;
    input.viewRing = &rings;
    input.viewScale = request.window.scale;
    input.tables = &tables;
    input.imageProcessed = input.classified = true;
    actual.SetView(zenora::ViewportExtent(kViewWidth), zenora::ViewportExtent(kViewHeight));
    actual.SetImage(photo.width, photo.height);
    actual.ZoomAbout(1.0, actual.ImageToView({1305.0, 1006.0}));
  }
  zenora::CImageViewport actual;  // 1:1 about the disc's centre
};

PaintScene& Scene() {
  static PaintScene scene;
  return scene;
}

// range(0): 0 fitted, 1 at 1:1; range(1): 0 all rings in focus, 1 one ring with
// Special Mode (the rest drawn in grey).
void BM_ImageViewRepaint(benchmark::State& state) {
  zenora::ViewPaintInput input = Scene().input;
  if (state.range(0) == 1) input.viewport = &Scene().actual;
  if (state.range(1) == 1) {
    input.selectedRing = 3;
    input.specialMode = true;
  }
  platform::RasterCanvas canvas(kViewWidth, kViewHeight);
  for (auto _ : state) {
    zenora::PaintImageView(input, canvas);
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::string(state.range(0) == 1 ? "1:1" : "fitted") +
                 (state.range(1) ? ", ring 4 + special" : ", all rings"));
}
BENCHMARK(BM_ImageViewRepaint)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMicrosecond);

// range(0): 0 histogram of the whole image (log), 1 histogram of one ring with markers (linear),
// 2 gap fraction, 3 thresholds.
void BM_ChartViewRepaint(benchmark::State& state) {
  zenora::ViewPaintInput input = Scene().input;
  switch (state.range(0)) {
    case 1:
      input.selectedRing = 3;
      input.histogramLog = false;
      break;
    case 2: input.chart = zenora::ChartKind::GapFraction; break;
    case 3: input.chart = zenora::ChartKind::Thresholds; break;
    default: break;
  }
  platform::RasterCanvas canvas(kChartWidth, kChartHeight);
  for (auto _ : state) {
    zenora::PaintChartView(input, canvas);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ChartViewRepaint)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
