// The pictures of a PPFD plot of 60 000 readings: the chart the plots window repaints and
// `ombralwin plot` writes (axes, labels in the built-in font, legend), the whole dialog under a
// title bar, and a picture encoded as a PNG file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ombralwin/app/plot_ids.h"
#include "ombralwin/app/plots_dlg.h"
#include "platform/headless/dialog_picture.h"
#include "platform/headless/headless_ui.h"
#include "platform/headless/picture_paint.h"
#include "platform/headless/png_file.h"

namespace {

ombral::PlotsInput SixtyThousandReadings() {
  ombral::PlotsInput in;
  in.kind = ombral::PlotKind::Ppfd;
  for (int i = 0; i < ombral::kMaxPlotValues; ++i)
    in.values.push_back((i + 1) % 1000 == 0 ? ombral::kSegmentMarker : i % 10 == 0 ? 1200 + i % 500 : 40 + i % 50);
  in.count = ombral::kMaxPlotValues;
  in.plotMax = 1700;
  in.referenceLevel = 1500;
  return in;
}

void BM_PlotPicture(benchmark::State& state) {
  ombral::CPlotsDlg dialog(SixtyThousandReadings());
  platform::HeadlessUi ui;
  ui.Attach(dialog);
  for (auto _ : state) {
    const platform::RasterCanvas picture = platform::WithTitleBar(platform::PaintDialogPicture(dialog, ui), "Plots");
    benchmark::DoNotOptimize(picture.Pixel(100, 100));
  }
}
BENCHMARK(BM_PlotPicture)->Unit(benchmark::kMicrosecond);

// One repaint of the window's plot frame: the chart painted as a picture at the frame's size.
void BM_ChartPicture(benchmark::State& state) {
  ombral::CPlotsDlg dialog(SixtyThousandReadings());
  platform::HeadlessUi ui;
  ui.Attach(dialog);
  int width = 0, height = 0;
  ui.FrameSize(ombral::plot_ids::kPlotFrame, width, height);
  for (auto _ : state) {
    const platform::RasterCanvas picture = platform::PaintPicture(
        width, height, [&](platform::Canvas& c) { ombral::PaintPlots(dialog.input(), dialog.view(), c); });
    benchmark::DoNotOptimize(picture.Pixel(100, 100));
  }
}
BENCHMARK(BM_ChartPicture)->Unit(benchmark::kMicrosecond);

void BM_PlotPictureToPng(benchmark::State& state) {
  ombral::CPlotsDlg dialog(SixtyThousandReadings());
  platform::HeadlessUi ui;
  ui.Attach(dialog);
  const platform::RasterCanvas picture = platform::WithTitleBar(platform::PaintDialogPicture(dialog, ui), "Plots");
  const std::string path = (std::filesystem::temp_directory_path() / "ombral_bench_plot.png").string();
  for (auto _ : state) benchmark::DoNotOptimize(platform::WritePng(path, picture));
  std::filesystem::remove(path);
}
BENCHMARK(BM_PlotPictureToPng)->Unit(benchmark::kMillisecond);

}  // namespace
