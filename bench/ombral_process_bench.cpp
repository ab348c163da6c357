// Process on simulated transects (generators/canopy_simulation.h) of 10 000 and 100 000 readings, with
// the element width in each of the four width grids; the reports go to a temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "ombralwin/analysis/process_run.h"
#include "ombralwin/transect/transect_data.h"
#include "platform/core/clock.h"
#include "bench/quiet_process_host.h"
#include "generators/canopy_simulation.h"

namespace {

namespace fs = std::filesystem;

using BenchHost = bench_support::QuietProcessHost;

// Joins the simulated segments into one readings list, each preceded by a marker. The markers
// count towards readingCount: 10 segments of 1000 readings give 10 010 entries.
ombral::TransectDataSet DataSet(int segments, double width) {
  canopy_sim::CanopyParams p;
  p.segments = segments;
  p.readingsPerSegment = 1000;
  p.elementWidth = width;
  p.crowns = true;  // crowns give the removal real work at every width
  p.crownCover = 0.7;
  const canopy_sim::SimulatedTransect sim = canopy_sim::Simulate(p);
  ombral::TransectDataSet d;
  for (size_t s = 0; s < sim.segments.size(); ++s) {
    d.readings.push_back(ombral::kSegmentMarker);
    d.readings.insert(d.readings.end(), sim.segments[s].begin(), sim.segments[s].end());
    // Lengths and flags are stored from index 1 but times from index 0, so simulated segment 0
    // fills segmentLength[1], chosenFlags[1] and segmentTime[0]. Shifting one of them alone would
    // pair a segment with another's data.
    d.segmentLength[s + 1] = static_cast<int>(sim.segments[s].size());
    d.chosenFlags[s + 1] = 1;
    const auto& m = sim.markers[s];
    d.segmentTime[s] = {m.year, m.month, m.day, m.hour, m.minute, m.second};
  }
  d.readingCount = static_cast<int>(d.readings.size());
  d.segmentCount = segments;
  d.segmentsPreset = 1;
  d.monthName = "July";
  return d;
}

// The first argument is turned into whole segments of 1000 readings, 10 000 giving 10 and 100 000
// giving 100, so a new size should be a multiple of 1000.
void BM_Process(benchmark::State& state) {
  const int readings = static_cast<int>(state.range(0));
  const double width = static_cast<double>(state.range(1));
  const ombral::TransectDataSet data = DataSet(readings / 1000, width);
  const fs::path folder = fs::temp_directory_path() / "ombral_process_bench";
  fs::create_directories(folder);
  BenchHost host;
  ombral::AnalysisResults results;
  // Simulation and this copy stay outside the timed loop. The same working set and results object
  // are handed to every run.
  ombral::TransectDataSet working = data;
  int gaps = 0;
  for (auto _ : state) {
    // Both settings objects are built anew in each iteration, so nothing a run might change in
    // them carries over to the next. Building them is part of the measured time.
    ombral::SiteSettings site;
    site.forceZenith = 1;
    site.forcedZenithAngle = 35;
    ombral::AnalysisSettings settings;
    settings.elementWidth = width;
    settings.outputPath = (folder / "bench.lai").string();
    const ombral::ProcessOutcome outcome = ombral::RunProcess(host, working, site, settings, results);
    if (outcome != ombral::ProcessOutcome::Done) state.SkipWithError("the run did not complete");
    gaps = results.gaps.gapCount;
    benchmark::DoNotOptimize(results.clumping.omegaE);
  }
  state.counters["gaps"] = gaps;
  // The library multiplies this value by the iteration count and divides by the elapsed time: 5
  // iterations of 10 000 readings in 0.5 s show as 100 000 per second. Markers are not counted.
  state.counters["readings/s"] = benchmark::Counter(static_cast<double>(readings), benchmark::Counter::kIsIterationInvariantRate);
  std::error_code ec;
  fs::remove_all(folder, ec);
}

// ArgsProduct crosses the two lists, which makes 2 x 4 = 8 cases. The order inside each pair must
// match range(0) and range(1) in BM_Process.
BENCHMARK(BM_Process)
    ->ArgNames({"readings", "width_mm"})
    ->ArgsProduct({{10000, 100000}, {30, 200, 700, 1500}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
