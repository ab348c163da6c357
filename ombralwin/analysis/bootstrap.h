// How sure a transect's indices are: the chosen segments resampled with replacement, the gap
// analysis, clumping, PAIe and LAI rerun on each resample from the per-segment gap tables of the
// run, and the percentile interval of each index over the resamples, expanded for the number of
// segments (resampling::ExpandedLevel). Where the reference is the brightest reading, each
// resample also stands on an open sky drawn from what that reading tells of it (open_sky.h), so
// the intervals carry the reference's error too. Resample i draws from its
// own random streams (seeded from the seed and i), so the intervals do not depend on how many
// threads share the work.
#pragma once
#include <cstdint>
#include <vector>

#include "ombralwin/analysis/analysis_results.h"
#include "ombralwin/analysis/analysis_settings.h"
#include "resampling/resampling.h"

namespace ombral {

inline constexpr int kDefaultResamples = 1000;
inline constexpr int kMaxResamples = 1000000;
inline constexpr std::uint64_t kDefaultBootstrapSeed = 20250101;
inline constexpr double kDefaultBootstrapLevel = 0.95;
inline constexpr int kMaxBootstrapThreads = 64;

struct BootstrapRequest {
  int resamples = kDefaultResamples;
  std::uint64_t seed = kDefaultBootstrapSeed;
  double level = kDefaultBootstrapLevel;  // confidence level, 0..1 (the percentiles widened for few segments)
  int threads = 1;                        // 0: as many as the machine has
};

// The indices of one resample. Undefined when its gap fraction is 0 or 1 (no contact number, or
// no canopy): then none of the others is computed.
struct ResampleIndices {
  bool defined = false;
  double gapFraction = 0, omegaE = 0, paie = 0, lai = 0;
};

// The percentile interval of one index over the defined resamples whose value is a number.
using resampling::PercentileInterval;

struct BootstrapResults {
  int resamples = 0;
  int undefined = 0;     // resamples with gap fraction 0 or 1
  double level = 0;
  std::uint64_t seed = 0;
  bool leafArea = false;  // the run computed PAIe and LAI (a site position, or Zenora mode)
  PercentileInterval gapFraction, omegaE, paie, lai;
};

// The resamples need two segments or more: one segment resamples only to itself.
inline constexpr int kMinBootstrapSegments = 2;

// The indices of the resample that takes segment picks[k] (indices into tables.segments) for
// every k, analysed with `settings` (a copy is changed by the W loop) and `run`'s branch, on the
// run's reference R.
ResampleIndices AnalyseResample(const SegmentTables& tables, const std::vector<int>& picks,
                                const AnalysisSettings& settings, bool leafArea);

// The interval holding the share `level` of `values` in the middle: the quantiles (1 - level) / 2
// and (1 + level) / 2, each interpolated linearly between the two nearest sorted values (the value
// at position q (k - 1) of the k sorted values). Values that are not numbers are left out.
using resampling::Percentiles;

// The segments resample i takes: m draws with replacement from its own stream.
std::vector<int> ResamplePicks(std::uint64_t seed, int index, int segments);

// The open sky resample i stands on: drawn from what the reference reading tells of it
// (DrawOpenSky) when its noise was measured, else the run's R. From a stream of its own.
inline constexpr std::uint64_t kOpenSkyStream = 0x6f70656e736b7921ull;
double ResampleReference(const SegmentTables& tables, std::uint64_t seed, int index);

// The whole resampling of a finished run: its segment tables, the settings it ran with, and
// whether it computed PAIe and LAI. Needs kMinBootstrapSegments segments (else no resample is
// made and every interval is undefined).
BootstrapResults BootstrapTransect(const SegmentTables& tables, const AnalysisSettings& settings, bool leafArea,
                                   const BootstrapRequest& request);

}  // namespace ombral
