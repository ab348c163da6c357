// The full "&Browse Input" pick (decode, channels, geometry, the analysis pass with its threshold
// search, the results file) and the pass alone ("&Process"), on 12-megapixel JPEGs in 4:4:4 and
// 4:2:0 and on a 4.9-megapixel one, beside the whole RGB decode alone of the same files in the
// same run, and alternated with it.
// The photographs are drawn once into a temporary folder, which also holds the settings folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/headless/headless_ui.h"
#include "generators/hemiphoto_draw.h"
#include "generators/hemiphoto_write.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/command_line.h"
#include "tests/zenora/whole_image_decode.h"
#include "zenora/image/image_decode.h"

namespace {

namespace fs = std::filesystem;

class PickPhotos {
 public:
  PickPhotos() : folder_(fs::temp_directory_path() / ("zenora-pick-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_ / "config");
    ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);  // never the user's settings
    hemiphoto::Options large;
    large.width = 4000;
    large.height = 3000;
    hemiphoto::SetDefaultGeometry(large);  // the 12 MP geometry the program recognises
    const hemiphoto::Photo twelve = hemiphoto::Draw(large);
    Write(twelve, "12mp-444.jpg", false);
    Write(twelve, "12mp-420.jpg", true);
    Write(hemiphoto::Draw(hemiphoto::Options{}), "4.9mp-420.jpg", true);  // 2560 x 1920 camera
  }
  ~PickPhotos() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::string Path(const char* name) const { return (folder_ / name).string(); }

 private:
  void Write(const hemiphoto::Photo& photo, const char* name, bool subsample420) {
    if (!hemiphoto::WriteJpeg(Path(name), photo.rgb.data(), photo.width, photo.height, {90, subsample420})) {
      std::fprintf(stderr, "cannot write %s\n", Path(name).c_str());
      std::abort();
    }
  }
  fs::path folder_;
};

const PickPhotos& Photos() {
  static const PickPhotos photos;
  return photos;
}

// The photo session without a window.
struct HeadlessSession {
  HeadlessSession() : run(clock, messages, /*settingsWritable=*/false) {}
  // The pick of `path` and its pass, with the thresholds searched anew (Force Thresholds cleared).
  void Pick(const std::string& path) {
    ClearForce();
    run.Pick(path);
    messages.str("");
  }
  void ClearForce() {
    zenora::SetFormCheck(run.form(), zenora::ids::kForceThresholds, run.fields().forceThresholds, false);
  }
  platform::SystemClock clock;
  std::ostringstream messages;
  zenora::CommandRun run;
};

void BM_DecodeAlone(benchmark::State& state, const char* name) {
  const std::string path = Photos().Path(name);
  zenora::RgbImage image;
  for (auto _ : state) {
    if (zenora::reference::DecodeImageFile(path, image) != zenora::DecodeStatus::kOk) {
      state.SkipWithError("decode failed");
      break;
    }
    benchmark::DoNotOptimize(image.pixels.data());
  }
}

void BM_FullPick(benchmark::State& state, const char* name) {
  const std::string path = Photos().Path(name);
  auto d = std::make_unique<HeadlessSession>();
  d->Pick(path);  // buffers sized, results file present: every pick after it is alike
  for (auto _ : state) {
    d->Pick(path);
    if (!d->run.session().LastPassWroteResults()) {
      state.SkipWithError("pick failed");
      break;
    }
  }
}

void BM_PassAlone(benchmark::State& state, const char* name, bool search) {
  const std::string path = Photos().Path(name);
  auto d = std::make_unique<HeadlessSession>();
  d->Pick(path);
  for (auto _ : state) {
    if (search) d->ClearForce();
    d->run.Pass(/*justLoaded=*/false);
    benchmark::DoNotOptimize(d->run.session().Tables().ringGapSum[0]);
  }
}

// The decode alone and the full pick of the same file, alternated within each iteration, so that
// both see the same machine load: the counters give each one's mean time and the ratio of the
// pick to the decode (the figure that a busy machine disturbs least).
void BM_PickOverDecode(benchmark::State& state, const char* name) {
  using Clock = std::chrono::steady_clock;
  const std::string path = Photos().Path(name);
  auto d = std::make_unique<HeadlessSession>();
  d->Pick(path);
  zenora::RgbImage image;
  double decodeSeconds = 0.0;
  double pickSeconds = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (zenora::reference::DecodeImageFile(path, image) != zenora::DecodeStatus::kOk) {
      state.SkipWithError("decode failed");
      break;
    }
    benchmark::DoNotOptimize(image.pixels.data());
    const auto decoded = Clock::now();
    d->Pick(path);
    const auto picked = Clock::now();
    decodeSeconds += std::chrono::duration<double>(decoded - start).count();
    pickSeconds += std::chrono::duration<double>(picked - decoded).count();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["decode_ms"] = decodeSeconds / n * 1e3;
  state.counters["pick_ms"] = pickSeconds / n * 1e3;
  state.counters["pick_over_decode"] = decodeSeconds > 0 ? pickSeconds / decodeSeconds : 0.0;
}

// Medians (with mean, spread and the fastest run, which a busy machine disturbs least) of 15
// repetitions.
void Repeated(benchmark::internal::Benchmark* bench) {
  bench->Unit(benchmark::kMillisecond)
      ->Repetitions(15)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK_CAPTURE(BM_DecodeAlone, 12mp_444, "12mp-444.jpg")->Apply(Repeated);
BENCHMARK_CAPTURE(BM_FullPick, 12mp_444, "12mp-444.jpg")->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DecodeAlone, 12mp_420, "12mp-420.jpg")->Apply(Repeated);
BENCHMARK_CAPTURE(BM_FullPick, 12mp_420, "12mp-420.jpg")->Apply(Repeated);
BENCHMARK_CAPTURE(BM_DecodeAlone, 4_9mp_420, "4.9mp-420.jpg")->Apply(Repeated);
BENCHMARK_CAPTURE(BM_FullPick, 4_9mp_420, "4.9mp-420.jpg")->Apply(Repeated);
BENCHMARK_CAPTURE(BM_PickOverDecode, 12mp_444, "12mp-444.jpg")->Apply(Repeated);
BENCHMARK_CAPTURE(BM_PickOverDecode, 12mp_420, "12mp-420.jpg")->Apply(Repeated);
BENCHMARK_CAPTURE(BM_PassAlone, 12mp_with_search, "12mp-444.jpg", true)->Apply(Repeated);
BENCHMARK_CAPTURE(BM_PassAlone, 12mp_forced, "12mp-444.jpg", false)->Apply(Repeated);

}  // namespace
