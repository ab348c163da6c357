#include "ombralwin/analysis/bootstrap.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

#include "ombralwin/analysis/clumping.h"
#include "ombralwin/analysis/gap_tables.h"
#include "ombralwin/analysis/process_run.h"

namespace ombral {
namespace {

using resampling::Draw;
using resampling::SplitMix;

// The rerun sees no progress and no messages.
class SilentObserver final : public RunObserver {};

// What one thread keeps between its resamples: the tables are large, so they are made once.
struct Workspace {
  SilentObserver observer;
  AnalysisResults results;
  std::vector<double> measuredF;
};

// The indices of the resample `picks` standing on the open sky `reference`.
ResampleIndices Analyse(const SegmentTables& tables, const std::vector<int>& picks, double reference,
                        const AnalysisSettings& given, bool leafArea, Workspace& w) {
  ResampleIndices out;
  std::vector<double> sizes;
  double sum = 0, length = 0, steps = 0;
  int n = 0;
  for (int pick : picks) {
    const SegmentGapTable& seg = tables.segments[static_cast<size_t>(pick)];
    sizes.insert(sizes.end(), seg.sizes.begin(), seg.sizes.end());
    sum += seg.correctedSum;
    n += seg.readings;
    length += seg.readings * seg.step;
    steps += seg.step;
  }
  if (n == 0 || picks.empty()) return out;
  SortGapSizesDescending(sizes);
  const double meanCorrected = sum / n;
  const GapFraction g = ComputeGapFraction(meanCorrected, reference, tables.meanShade);
  if (!(g.unclamped > 0 && g.unclamped < 1)) return out;

  // The run's settings, silent and without the F table; the W loop may change the width.
  AnalysisSettings s = given;
  s.batchMode = 1;
  s.zenoraMode = 1;
  AnalysisResults& r = w.results;
  r.gaps.meanInterval = steps / static_cast<double>(picks.size());
  r.gaps.totalLength = length;
  r.gaps.widthEstimate.reset();
  r.clumping.omegaWRows = 0;
  r.clumping.omegaE = r.clumping.omegaEUsed = 0;
  AnalysisContext context{w.observer, s, r};
  const double range = reference - tables.meanShade;
  const double a = range > 0 ? meanCorrected / range : 0.0;
  double p0 = 0;
  ComputeGapTables(context, 2, p0, a, sizes, n, 0);
  ComputeGapTables(context, kLastTableRow, p0, a, sizes, n, 0);
  RemoveGapsAndClump(context, w.measuredF, g.unclamped, sizes, length, n);

  out.defined = true;
  out.gapFraction = g.clamped;
  out.omegaE = r.clumping.omegaEUsed;
  if (leafArea) {
    out.paie = 2 * std::cos(tables.zenith) * g.kme;
    const double omega = out.omegaE;
    const double pai = omega > 0 && std::isfinite(omega) ? out.paie * s.gammaE / omega : std::nan("");
    out.lai = (1 - s.alpha) * pai;
  }
  return out;
}

}  // namespace

ResampleIndices AnalyseResample(const SegmentTables& tables, const std::vector<int>& picks,
                                const AnalysisSettings& settings, bool leafArea) {
  Workspace w;
  return Analyse(tables, picks, tables.reference, settings, leafArea, w);
}

double ResampleReference(const SegmentTables& tables, std::uint64_t seed, int index) {
  // A stream of its own beside the picks', so the picks do not depend on whether R is drawn.
  std::uint64_t state = seed ^ kOpenSkyStream;
  state = SplitMix(state) ^ static_cast<std::uint64_t>(index);
  state = SplitMix(state);
  return DrawOpenSky(tables.openSky, tables.reference, state);
}

std::vector<int> ResamplePicks(std::uint64_t seed, int index, int segments) {
  std::uint64_t state = seed;
  state = SplitMix(state) ^ static_cast<std::uint64_t>(index);
  state = SplitMix(state);
  std::vector<int> picks(static_cast<size_t>(std::max(segments, 0)));
  for (int& p : picks) p = Draw(state, segments);
  return picks;
}

BootstrapResults BootstrapTransect(const SegmentTables& tables, const AnalysisSettings& settings, bool leafArea,
                                   const BootstrapRequest& request) {
  BootstrapResults out;
  out.resamples = std::max(request.resamples, 0);
  out.level = request.level;
  out.seed = request.seed;
  out.leafArea = leafArea;
  const int m = static_cast<int>(tables.segments.size());
  if (m < kMinBootstrapSegments) {
    out.resamples = 0;
    return out;
  }

  std::vector<ResampleIndices> figures(static_cast<size_t>(out.resamples));
  int threads = request.threads > 0 ? request.threads : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, std::min(kMaxBootstrapThreads, std::max(out.resamples, 1)));
  // Thread t takes the resamples t, t + threads, ...: each result lands at its own index.
  auto work = [&](int t) {
    Workspace w;
    for (int i = t; i < out.resamples; i += threads)
      figures[static_cast<size_t>(i)] =
          Analyse(tables, ResamplePicks(request.seed, i, m), ResampleReference(tables, request.seed, i), settings,
                  out.leafArea, w);
  };
  if (threads == 1) {
    work(0);
  } else {
    // A thread the system refuses leaves its share to this one: the results are the same.
    std::vector<std::thread> pool;
    std::vector<int> refused;
    for (int t = 0; t < threads; ++t) {
      try {
        pool.emplace_back(work, t);
      } catch (const std::system_error&) {
        refused.push_back(t);
      }
    }
    for (int t : refused) work(t);
    for (std::thread& th : pool) th.join();
  }

  std::vector<double> gf, omega, paie, lai;
  for (const ResampleIndices& f : figures) {
    if (!f.defined) {
      ++out.undefined;
      continue;
    }
    gf.push_back(f.gapFraction);
    omega.push_back(f.omegaE);
    paie.push_back(f.paie);
    lai.push_back(f.lai);
  }
  // Resamples of a few segments spread too narrowly: the expanded percentiles.
  const double share = resampling::ExpandedLevel(request.level, m);
  out.gapFraction = Percentiles(gf, share);
  out.omegaE = Percentiles(omega, share);
  if (out.leafArea) {
    out.paie = Percentiles(paie, share);
    out.lai = Percentiles(lai, share);
  }
  return out;
}

}  // namespace ombral
