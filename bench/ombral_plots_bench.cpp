// One repaint of the plots dialog's frame on the raster canvas (a PPFD plot of 60 000 readings at
// the opening zoom and fully zoomed out, and the readings histogram), and a Copy of 100 000
// readings (the file text alone, and written to a temporary file with a reversal).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "ombralwin/plots/plots_paint.h"
#include "ombralwin/plots/segment_histogram.h"
#include "ombralwin/transect/segment_copy.h"
#include "platform/headless/raster_canvas.h"

namespace {

constexpr int kFrameWidth = 624, kFrameHeight = 342;  // frame 1146 at 3 pixels per 2 dialog units

// Readings of a walk under a patchy canopy: shade with sunflecks, a separator every 1000 entries.
std::vector<int> Readings(int count) {
  std::vector<int> v(static_cast<size_t>(count));
  unsigned state = 12345;
  for (int i = 0; i < count; ++i) {
    state = state * 1103515245u + 12345u;
    v[static_cast<size_t>(i)] = (i + 1) % 1000 == 0 ? ombral::kSegmentMarker
                                : (state >> 16) % 10 == 0 ? static_cast<int>(600 + (state >> 8) % 1200)
                                                          : static_cast<int>(20 + (state >> 8) % 60);
  }
  return v;
}

void BM_RepaintPpfdPlot(benchmark::State& state) {
  ombral::PlotsInput in;
  in.kind = ombral::PlotKind::Ppfd;
  in.values = Readings(ombral::kMaxPlotValues);
  in.count = ombral::kMaxPlotValues;
  in.plotMax = 1800;
  in.referenceLevel = 1500;
  ombral::PlotView view;
  view.zoom = state.range(0) == 0 ? 0.0625f : 1.0f;
  platform::RasterCanvas canvas(kFrameWidth, kFrameHeight);
  for (auto _ : state) {
    ombral::PaintPlots(in, view, canvas);
    benchmark::DoNotOptimize(canvas.Pixel(100, 100));
  }
}
BENCHMARK(BM_RepaintPpfdPlot)->Arg(1)->Arg(0)->ArgNames({"zoom_1_or_1/16"})->Unit(benchmark::kMicrosecond);

void BM_RepaintHistogram(benchmark::State& state) {
  std::vector<double> sequence;
  for (int v : Readings(ombral::kMaxReadings)) sequence.push_back(v);
  const ombral::PlotsInput in = ombral::HistogramPlotInput(ombral::CountAndSumSegments(sequence));
  ombral::PlotView view;
  view.zoom = 0.0625f;  // every one of the 4000 bins in view
  platform::RasterCanvas canvas(kFrameWidth, kFrameHeight);
  for (auto _ : state) {
    ombral::PaintPlots(in, view, canvas);
    benchmark::DoNotOptimize(canvas.Pixel(100, 100));
  }
}
BENCHMARK(BM_RepaintHistogram)->Unit(benchmark::kMicrosecond);

// 100 segments of 999 readings: 100 000 entries with their markers.
ombral::TransectDataSet CopyDataSet() {
  ombral::TransectDataSet data;
  const std::vector<int> readings = Readings(1000);
  for (int s = 1; s <= 100; ++s) {
    data.readings.push_back(ombral::kSegmentMarker);
    for (int i = 0; i < 999; ++i) data.readings.push_back(readings[static_cast<size_t>(i)] == ombral::kSegmentMarker ? 50 : readings[static_cast<size_t>(i)]);
    data.segmentLength[static_cast<size_t>(s)] = 999;
    data.segmentTime[static_cast<size_t>(s - 1)] = {2005, 7, 15, 10, s % 60, 0};
    data.chosenFlags[static_cast<size_t>(s)] = 1;
  }
  data.readingCount = static_cast<int>(data.readings.size());
  data.segmentCount = 100;
  return data;
}

void BM_CopyText(benchmark::State& state) {
  ombral::TransectDataSet data = CopyDataSet();
  std::string text;
  for (auto _ : state) {
    ombral::BuildSegmentCopy(data, {"", false, 1000}, text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * data.readingCount);
}
BENCHMARK(BM_CopyText)->Unit(benchmark::kMillisecond);

void BM_CopyToFileWithReverse(benchmark::State& state) {
  ombral::TransectDataSet data = CopyDataSet();
  const std::string path = (std::filesystem::temp_directory_path() / "ombral_copy_bench.omb").string();
  for (auto _ : state) benchmark::DoNotOptimize(ombral::CopyChosenSegments(data, {path, true, 2000}));
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * data.readingCount);
}
BENCHMARK(BM_CopyToFileWithReverse)->Unit(benchmark::kMillisecond);

}  // namespace
