// The reports of one series angle as its runs write them: the whole circle, then eight segment
// runs on the same names (T45.lai, T45.fmr, and the .pfl of the whole run), each report about the
// size a run writes. "Straight" opens and replaces the files at every run, as the runs did before
// the report store; "Store" keeps them in a CReportStore flushed once per angle. Wall time, in a
// folder under the system's temporary folder (on disk, not tmpfs, on most Linux machines);
// `Again` runs over the reports of the previous iteration, as a second series in the same folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ombralwin/analysis/report_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAngles = 71;
constexpr int kRunsPerAngle = 9;  // the whole circle and eight segments

class BenchFolder {
 public:
  BenchFolder() : previous_(fs::current_path()) {
    path_ = fs::temp_directory_path() / ("ombral-reports-bench-" + std::to_string(::getpid()));
    fs::create_directories(path_);
    fs::current_path(path_);
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
  }
  void Empty() {
    for (const auto& entry : fs::directory_iterator(path_)) fs::remove(entry.path());
  }

 private:
  fs::path previous_, path_;
};

// About the text of one run's report: a header and forty width rows.
std::string ReportText(int run) {
  std::string text = "File created on December 31, 2026 from file T45.omb \n";
  for (int row = 0; row < 40; ++row) text += "    " + std::to_string(5 * row + run) + "\t   0.123\t0.456789\t0.654321\n";
  return text;
}

void WriteAngle(int angle, ombral::CReportStore* store) {
  std::string base = "T";  // appended: GCC 12 misreads "T" + a temporary as an overlapping copy
  base += std::to_string(angle);
  for (int run = 0; run < kRunsPerAngle; ++run) {
    const std::string text = ReportText(run);
    for (const char* ending : {".lai", ".fmr", ".pfl"}) {
      if (run > 0 && std::string(ending) == ".pfl") continue;  // the segment runs write no .pfl
      platform::TextWriter w;
      if (ombral::OpenReport(store, base + ending, w)) w.Write(text);
    }
  }
  if (store) store->Flush();
}

void Series(benchmark::State& state, bool useStore) {
  const bool again = state.range(0) != 0;
  BenchFolder folder;
  for (auto _ : state) {
    if (!again) {
      state.PauseTiming();
      folder.Empty();
      state.ResumeTiming();
    }
    for (int angle = 10; angle < 10 + kAngles; ++angle) {
      ombral::CReportStore store;
      WriteAngle(angle, useStore ? &store : nullptr);
    }
  }
}

void BM_SeriesReportsStraight(benchmark::State& state) { Series(state, false); }
void BM_SeriesReportsStore(benchmark::State& state) { Series(state, true); }
BENCHMARK(BM_SeriesReportsStraight)->ArgName("again")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SeriesReportsStore)->ArgName("again")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
