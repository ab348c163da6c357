// "Ombral ..." on a 12-megapixel hemispherical photo (4000 × 3000 JPEG, the 12 MP geometry:
// centre (2000, 1500), 3000 pixels for 180 degrees), circles 10 .. 80 in steps of 1, beside the
// analysis pass ("&Process") of the same session for comparison, and the sampling alone: of
// every circle into the sampling table, or of a batch's circles (10 .. 80 in steps of 10) through
// the plan made once from the geometry.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "generators/hemiphoto_draw.h"
#include "generators/hemiphoto_write.h"
#include "zenora/app/command_line.h"
#include "zenora/transects/circle_plan.h"
#include "zenora/transects/circle_sampling.h"
#include "zenora/transects/transect_series.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 4000, kHeight = 3000;

// A temporary folder holding the generated photograph (drawn once for the whole run); the series
// is written beside it.
class PhotoFolder {
 public:
  PhotoFolder() : previous_(fs::current_path()) {
    folder_ = fs::temp_directory_path() / ("zenora-transects-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    fs::current_path(folder_);
    photo_ = (folder_ / "photo12mp.jpg").string();
    hemiphoto::Options options;
    options.width = kWidth;
    options.height = kHeight;
    hemiphoto::SetDefaultGeometry(options);
    const hemiphoto::Photo drawn = hemiphoto::Draw(options);
    hemiphoto::WriteJpeg(photo_, drawn.rgb.data(), kWidth, kHeight, hemiphoto::JpegOptions{90, false});
  }
  ~PhotoFolder() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(folder_, ec);
  }
  const std::string& photo() const { return photo_; }
  static const PhotoFolder& Shared() {
    static const PhotoFolder folder;
    return folder;
  }

 private:
  fs::path previous_, folder_;
  std::string photo_;
};

// The photo session without a window, with the photograph picked (decode, geometry, first pass).
struct PickedSession {
  explicit PickedSession(const std::string& photo) : run(clock, messages, /*settingsWritable=*/false) {
    run.Pick(photo);
    run.ReadFields();
  }
  platform::SystemClock clock;
  std::ostringstream messages;
  zenora::CommandRun run;
};

void BM_Ombral12MP(benchmark::State& state) {
  PickedSession picked(PhotoFolder::Shared().photo());
  const zenora::SeriesSettings settings = zenora::SeriesSettingsOf(picked.run.fields());
  for (auto _ : state) {
    picked.run.session().WriteTransects(settings);
    benchmark::DoNotOptimize(picked.run.session().LastSeries().transectFiles);
  }
  state.counters["files"] = picked.run.session().LastSeries().transectFiles;
}
BENCHMARK(BM_Ombral12MP)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The analysis pass of the same photograph, thresholds kept (as every pass after the first).
void BM_ProcessSamePhoto12MP(benchmark::State& state) {
  PickedSession picked(PhotoFolder::Shared().photo());
  for (auto _ : state) {
    picked.run.Pass(/*justLoaded=*/false);
    benchmark::DoNotOptimize(picked.run.session().Tables().ringPaie[0]);
  }
}
BENCHMARK(BM_ProcessSamePhoto12MP)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The sampling input of the picked photo's geometry.
zenora::SeriesInput SamplingInput(const zenora::CPhotoSession& session) {
  const zenora::HemisphereGeometry& g = session.Geometry();
  zenora::SeriesInput input;
  input.workImage = session.WorkImage();
  input.width = g.imageWidth;
  input.height = g.imageHeight;
  input.centreX = g.centreX;
  input.centreY = g.centreY;
  input.pixels180 = g.pixels180;
  return input;
}

// The sampling step alone: the pixels of the circles into the sampling table.
void BM_TransectSampling12MP(benchmark::State& state) {
  PickedSession picked(PhotoFolder::Shared().photo());
  const zenora::SeriesInput input = SamplingInput(picked.run.session());
  zenora::SamplingTable table;
  for (auto _ : state) {
    table.Clear();
    zenora::SampleCircles(input, table);
    benchmark::DoNotOptimize(table.At(45, 0));
  }
}
BENCHMARK(BM_TransectSampling12MP)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// What a batch does once for all its photos: the plan of its circles from the geometry.
void BM_TransectPlan12MP(benchmark::State& state) {
  PickedSession picked(PhotoFolder::Shared().photo());
  const zenora::SeriesInput input = SamplingInput(picked.run.session());
  const std::vector<int> circles = zenora::SeriesCircles(10.0f, 80.0f, 10.0);
  for (auto _ : state) {
    const zenora::CCirclePlan plan(input, circles);
    benchmark::DoNotOptimize(plan.Circle(80).size());
  }
}
BENCHMARK(BM_TransectPlan12MP)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// What each photo of the batch does: its circles' grey levels read through the shared plan (the
// reading the transect files are written from), against the sampling of every circle above.
void BM_TransectPlanRead12MP(benchmark::State& state) {
  PickedSession picked(PhotoFolder::Shared().photo());
  const zenora::SeriesInput input = SamplingInput(picked.run.session());
  const std::vector<int> circles = zenora::SeriesCircles(10.0f, 80.0f, 10.0);
  const zenora::CCirclePlan plan(input, circles);
  std::vector<std::uint8_t> levels;
  for (auto _ : state) {
    plan.ReadLevels(input.workImage, levels);
    benchmark::DoNotOptimize(levels.data());
  }
}
BENCHMARK(BM_TransectPlanRead12MP)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
