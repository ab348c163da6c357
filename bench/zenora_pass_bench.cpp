// The two pixel passes alone, in memory, on drawn photographs of the 12 MP geometry (a 3000-pixel
// disc) and of the example camera (2560 x 1920, a 1416-pixel disc): the histogram pass, the
// classification after it (reusing its counts, as `zenora process` does after the threshold
// search), and the classification that counts the histograms in its own sweep (forced, imported
// or a batch's thresholds). As in `zenora process`, the planes hold the disc's box only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "generators/hemiphoto_draw.h"
#include "zenora/analysis/ring_pass.h"
#include "zenora/analysis/row_spans.h"
#include "zenora/analysis/threshold_search.h"
#include "zenora/image/channels.h"
#include "zenora/image/disc_region.h"

namespace {

struct PassScene {
  std::vector<std::uint8_t> work;
  zenora::SaturationMask saturated;
  zenora::ClassifyRequest request;

  PassScene(int width, int height) {
    hemiphoto::Options options;
    options.width = width;
    options.height = height;
    hemiphoto::SetDefaultGeometry(options);
    const hemiphoto::Photo photo = hemiphoto::Draw(options);
    zenora::PlaneBytes wholeWork;
    zenora::SaturationMask wholeSaturated;
    zenora::ReduceChannels({photo.width, photo.height, photo.rgb}, false, false, true, wholeWork, wholeSaturated);
    const zenora::ImageRegion box =
        zenora::DiscRegion(options.centreX, options.centreY, zenora::LensProjection(options.pixels180), photo.width,
                           photo.height)
            .value_or(zenora::ImageRegion{0, 0, photo.width, photo.height});
    saturated.assign(zenora::MaskWordsFor(static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height)),
                     0);
    for (int y = box.top; y < box.top + box.height; ++y) {
      const std::size_t from = static_cast<std::size_t>(y) * static_cast<std::size_t>(photo.width) +
                               static_cast<std::size_t>(box.left);
      for (int x = 0; x < box.width; ++x) {
        const std::size_t to = work.size();
        work.push_back(wholeWork[from + static_cast<std::size_t>(x)]);
        if (zenora::IsSaturated(wholeSaturated.data(), from + static_cast<std::size_t>(x)))
          saturated[to / zenora::kMaskWordBits] |= zenora::MaskWord{1} << (to % zenora::kMaskWordBits);
      }
    }
    const int cx = options.centreX - box.left;
    const int cy = options.centreY - box.top;
    request.image = {work.data(), saturated.data(), box.width, box.height};
    request.geometry = {cx, cy, options.pixels180, 10, zenora::kAzimuthSectorWidth};
    request.window = zenora::DisplayWindow(photo.width, photo.height, options.centreX, options.centreY,
                                           options.pixels180);
    request.window.left -= box.left;
    request.window.right -= box.left;
    request.window.top -= box.top;
    request.window.bottom -= box.top;
    request.window.scale = options.pixels180 / 306.0;
    // The thresholds the search finds, as the command line's pass uses them.
    auto scratch = std::make_unique<zenora::PassScratch>();
    zenora::RingHistogram histogram{};
    zenora::CountRingHistograms(request.image, request.geometry, *scratch, histogram, {});
    zenora::SearchThresholds(histogram, 10, request.minThreshold, request.maxThreshold);
  }
};

const PassScene& Scene(bool large) {
  static const PassScene twelve(4000, 3000);
  static const PassScene example(2560, 1920);
  return large ? twelve : example;
}

void BM_HistogramPass(benchmark::State& state, bool large) {
  const PassScene& scene = Scene(large);
  auto scratch = std::make_unique<zenora::PassScratch>();
  auto histogram = std::make_unique<zenora::RingHistogram>();
  for (auto _ : state) {
    zenora::CountRingHistograms(scene.request.image, scene.request.geometry, *scratch, *histogram, {});
    benchmark::DoNotOptimize((*histogram)[128][0]);
  }
}

// countsReady: the classification after the histogram pass; else the one sweep that counts.
void BM_ClassifyPass(benchmark::State& state, bool large, bool countsReady) {
  const PassScene& scene = Scene(large);
  auto scratch = std::make_unique<zenora::PassScratch>();
  auto tables = std::make_unique<zenora::RingAnalysisTables>();
  auto values = std::make_unique<zenora::ViewMatrix>();
  auto rings = std::make_unique<zenora::ViewMatrix>();
  auto histogram = std::make_unique<zenora::RingHistogram>();
  zenora::ClassifyRequest request = scene.request;
  request.ringCountsReady = countsReady;
  if (countsReady) zenora::CountRingHistograms(request.image, request.geometry, *scratch, *histogram, {});
  for (auto _ : state) {
    *tables = {};  // the sums start from zero, as in a pass
    zenora::ClassifyPixels(request, *scratch, *tables, *values, *rings, {});
    benchmark::DoNotOptimize(tables->ringGapSum[9]);
  }
}

void Repeated(benchmark::internal::Benchmark* bench) {
  bench->Unit(benchmark::kMillisecond)
      ->Repetitions(15)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK_CAPTURE(BM_HistogramPass, 12mp, true)->Apply(Repeated);
BENCHMARK_CAPTURE(BM_ClassifyPass, 12mp_after_histograms, true, true)->Apply(Repeated);
BENCHMARK_CAPTURE(BM_ClassifyPass, 12mp_counting, true, false)->Apply(Repeated);
BENCHMARK_CAPTURE(BM_HistogramPass, example, false)->Apply(Repeated);
BENCHMARK_CAPTURE(BM_ClassifyPass, example_after_histograms, false, true)->Apply(Repeated);
BENCHMARK_CAPTURE(BM_ClassifyPass, example_counting, false, false)->Apply(Repeated);

}  // namespace
