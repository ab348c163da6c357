// The canopy summary (rings and sectors over the classified disc, the indices) on a 12-megapixel
// photograph beside the pick of the same photograph, alternated within each iteration so that
// both see the same machine load; and the disc histogram with Otsu's threshold.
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
#include "generators/hemiphoto_draw.h"
#include "generators/hemiphoto_write.h"
#include "zenora/app/command_line.h"
#include "zenora/app/control_ids.h"
#include "zenora/session/session_canopy.h"

namespace {

namespace fs = std::filesystem;

// Owns the temporary folder with the one photograph that the cases share: the constructor draws
// and writes it, the destructor deletes the folder with everything in it.
class CanopyPhoto {
 public:
  CanopyPhoto() : folder_(fs::temp_directory_path() / ("zenora-canopy-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_ / "config");
    ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);  // never the user's settings
    hemiphoto::Options large;
    large.width = 4000;
    large.height = 3000;
    hemiphoto::SetDefaultGeometry(large);
    large.clumping = 0.7;
    const hemiphoto::Photo photo = hemiphoto::Draw(large);
    // Ends the whole process and not just one case, since every case here begins by picking this
    // photograph.
    if (!hemiphoto::WriteJpeg(Path(), photo.rgb.data(), photo.width, photo.height, {90, true})) {
      std::fprintf(stderr, "cannot write %s\n", Path().c_str());
      std::abort();
    }
  }
  ~CanopyPhoto() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::string Path() const { return (folder_ / "12mp-420.jpg").string(); }

 private:
  fs::path folder_;
};

// The photograph is drawn on the first call and kept until the process exits, so whichever pick
// comes first also pays for the drawing.
const CanopyPhoto& Photo() {
  static const CanopyPhoto photo;
  return photo;
}

struct HeadlessRun {
  HeadlessRun() : run(clock, messages, /*settingsWritable=*/false) {}
  // The pick and its pass with the thresholds searched anew.
  void Pick() {
    // The check is cleared before each pick, so that repeated picks on one run all start with it
    // off.
    zenora::SetFormCheck(run.form(), zenora::ids::kForceThresholds, run.fields().forceThresholds, false);
    run.Pick(Photo().Path());
    // Empties the stream so that text from repeated picks does not pile up over the iterations.
    messages.str("");
  }
  // The constructor of run is given clock and messages, so both must stay declared above it:
  // members are built in declaration order and destroyed in reverse.
  platform::SystemClock clock;
  std::ostringstream messages;
  zenora::CommandRun run;
};

// One pick before the loop prepares the session. The loop then times only the summary, computed
// again from that same session.
void BM_CanopySummary(benchmark::State& state, zenora::CanopyLayout layout) {
  auto d = std::make_unique<HeadlessRun>();
  d->Pick();
  for (auto _ : state) {
    const zenora::CanopySummary summary = zenora::SessionCanopySummary(d->run.session(), layout);
    benchmark::DoNotOptimize(summary.le);
  }
}

// counters: pick_ms, summary_ms and summary_over_pick (the figure to keep below 0.25).
void BM_CanopyOverPick(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  auto d = std::make_unique<HeadlessRun>();
  // This pick is not measured. It takes the drawing of the photograph and other first-time costs,
  // which would otherwise inflate pickSeconds and make the ratio look too small.
  d->Pick();
  double pickSeconds = 0.0;
  double summarySeconds = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    d->Pick();
    // This one reading both ends the pick and starts the summary, so the two spans meet without a
    // gap or an overlap.
    const auto picked = Clock::now();
    const zenora::CanopySummary summary = zenora::SessionCanopySummary(d->run.session(), zenora::CanopyLayout{});
    benchmark::DoNotOptimize(summary.le);
    const auto summarised = Clock::now();
    pickSeconds += std::chrono::duration<double>(picked - start).count();
    summarySeconds += std::chrono::duration<double>(summarised - picked).count();
  }
  // Sums become means per iteration in milliseconds. With 2.0 s of picks and 0.4 s of summaries
  // over 4 iterations the counters are 500, 100 and 0.2.
  const auto n = static_cast<double>(state.iterations());
  state.counters["pick_ms"] = pickSeconds / n * 1e3;
  state.counters["summary_ms"] = summarySeconds / n * 1e3;
  state.counters["summary_over_pick"] = pickSeconds > 0 ? summarySeconds / pickSeconds : 0.0;
}

// The geometry is fetched once, ahead of the loop; each iteration times building the histogram
// together with the threshold search on it.
void BM_DiscOtsu(benchmark::State& state) {
  auto d = std::make_unique<HeadlessRun>();
  d->Pick();
  const zenora::HemisphereGeometry geometry = d->run.session().Geometry();
  for (auto _ : state) {
    const zenora::GreyHistogram histogram = zenora::SessionDiscHistogram(d->run.session(), geometry);
    benchmark::DoNotOptimize(zenora::OtsuThreshold(histogram));
  }
}

// Adds the smallest of the nine repetitions to the library's own aggregates, as the figure least
// disturbed by other load. The statistic is taken for each counter separately, so the minimum of
// summary_over_pick need not equal the minimum summary_ms divided by the minimum pick_ms.
void Repeated(benchmark::internal::Benchmark* bench) {
  bench->Unit(benchmark::kMillisecond)
      ->Repetitions(9)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK_CAPTURE(BM_CanopySummary, 12mp_5x8, zenora::CanopyLayout{})->Apply(Repeated);
BENCHMARK_CAPTURE(BM_CanopySummary, 12mp_18x72_to90, zenora::CanopyLayout{0, 90, 18, 72})->Apply(Repeated);
BENCHMARK(BM_CanopyOverPick)->Apply(Repeated);
BENCHMARK(BM_DiscOtsu)->Apply(Repeated);

}  // namespace
