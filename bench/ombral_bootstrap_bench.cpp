// --bootstrap on the example transects: 1000 resamples of the chosen segments (gap tables, the
// clumping grid, PAIe and LAI each time) on one thread, and on four.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "ombralwin/analysis/bootstrap.h"
#include "ombralwin/analysis/process_run.h"
#include "ombralwin/transect/transect_reader.h"
#include "platform/core/clock.h"
#include "bench/quiet_process_host.h"

namespace {

namespace fs = std::filesystem;

using BenchHost = bench_support::QuietProcessHost;

// The one-off work comes first: read the transect, choose every segment and run the analysis once,
// because BootstrapTransect resamples the gap tables that RunProcess leaves in results. None of
// that is timed.
void BM_Bootstrap(benchmark::State& state, const char* example) {
  BenchHost host;
  ombral::TransectDataSet data;
  ombral::TransectReadRequest request;
  request.path = std::string(CANOPY_SOURCE_DIR) + "/examples/" + example;
  ombral::ReadTransectFile(host.observer(), data, request, 0, 0);
  // Segment numbers start at 1 here, so the loop runs up to and including segmentCount and leaves
  // slot 0 of chosenFlags alone.
  for (int s = 1; s <= data.segmentCount; ++s) data.chosenFlags[static_cast<size_t>(s)] = 1;
  data.segmentsPreset = 1;
  const fs::path folder = fs::temp_directory_path() / "ombral_bootstrap_bench";
  fs::create_directories(folder);
  ombral::SiteSettings site;
  site.latitudeDeg = 45;
  ombral::AnalysisSettings settings;
  settings.outputPath = (folder / "bench.lai").string();
  ombral::AnalysisResults results;
  // After SkipWithError the timed loop below runs no iterations, but the function still goes on to
  // the end and removes its folder.
  if (ombral::RunProcess(host, data, site, settings, results) != ombral::ProcessOutcome::Done)
    state.SkipWithError("the run did not complete");
  ombral::BootstrapRequest b;
  // Only the thread count is set. The rest of the request keeps its defaults, so the cases with
  // one and four threads ask for the same work.
  b.threads = static_cast<int>(state.range(0));
  ombral::BootstrapResults out;
  for (auto _ : state) {
    out = ombral::BootstrapTransect(results.gaps.segmentTables, settings, true, b);
    benchmark::DoNotOptimize(out.paie.low);
  }
  state.counters["segments"] = static_cast<double>(results.gaps.segmentTables.segments.size());
  state.counters["gaps"] = results.gaps.gapCount;
  std::error_code ec;
  fs::remove_all(folder, ec);
}

// UseRealTime matters for the case with four threads: by default the library goes by the CPU time
// of the main thread, which would leave out work done on other threads.
BENCHMARK_CAPTURE(BM_Bootstrap, example, "example.omb")->ArgName("threads")->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bootstrap, canopy, "canopy.omb")->ArgName("threads")->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
