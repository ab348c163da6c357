// The transect output on a 12-megapixel hemispherical photo (4000 × 3000, the 12 MP camera
// geometry: centre (2000, 1500), 3000 pixels for 180 degrees), circles 10 .. 80 in steps of 1.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "tools/hemiphoto_draw.h"
#include "platform/headless/headless_ui.h"
#include "zenora/transects/circle_sampling.h"
#include "zenora/transects/transect_series.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 4000, kHeight = 3000;

// The generator's 12 MP photograph, reduced to its blue channel (the start-up channel choice).
const std::vector<std::uint8_t>& SyntheticPhoto() {
  static const std::vector<std::uint8_t> blue = [] {
    hemiphoto::Options options;
    options.width = kWidth;
    options.height = kHeight;
    hemiphoto::SetDefaultGeometry(options);
    const hemiphoto::Photo photo = hemiphoto::Draw(options);
    std::vector<std::uint8_t> channel(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < channel.size(); ++i) channel[i] = photo.rgb[3 * i + 2];
    return channel;
  }();
  return blue;
}

zenora::SeriesInput PhotoInput(const std::vector<std::uint8_t>& pixels) {
  zenora::SeriesInput input;
  input.workImage = pixels;
  input.width = kWidth;
  input.height = kHeight;
  input.centreX = 2000;
  input.centreY = 1500;
  input.pixels180 = 3000;
  input.minThreshold.fill(70);
  input.maxThreshold.fill(180);
  input.inputFileName = "photo12mp.jpg";
  return input;
}

class TempFolder {
 public:
  TempFolder() : previous_(fs::current_path()) {
    folder_ = fs::temp_directory_path() / ("zenora-transects-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(folder_, ec);
  }

 private:
  fs::path previous_, folder_;
};

void BM_TransectSeries12MP(benchmark::State& state) {
  const std::vector<std::uint8_t>& pixels = SyntheticPhoto();
  const zenora::SeriesInput input = PhotoInput(pixels);
  TempFolder folder;
  zenora::SamplingTable table;
  std::array<float, 256> histogram{};
  platform::SystemClock clock;
  platform::HeadlessUi ui;
  for (auto _ : state) {
    const zenora::SeriesSummary summary = zenora::WriteTransectSeries(input, table, histogram, {clock, ui});
    benchmark::DoNotOptimize(summary.transectFiles);
  }
}
BENCHMARK(BM_TransectSeries12MP)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_TransectSampling12MP(benchmark::State& state) {
  const std::vector<std::uint8_t>& pixels = SyntheticPhoto();
  const zenora::SeriesInput input = PhotoInput(pixels);
  zenora::SamplingTable table;
  for (auto _ : state) {
    table.Clear();
    zenora::SampleCircles(input, table);
    benchmark::DoNotOptimize(table.At(45, 0));
  }
}
BENCHMARK(BM_TransectSampling12MP)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
