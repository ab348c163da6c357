/*
 * Estimates the spread of leaf area figures by redrawing sectors within a photo, or photos within
 * a batch, and taking percentiles of the recomputed values. For one photo, the sectors with pixels
 * are listed once, then each resample draws from them and passes its picks to the estimator. The
 * canopy path instead redraws whole cells and runs the summary on the new table. Each resample
 * starts its own random state from the seed and its index, so it does not depend on the resamples
 * before it.
 */
#include "zenora/analysis/photo_bootstrap.h"

#include <algorithm>
#include <cmath>

#include "zenora/analysis/canopy_summary.h"
#include "zenora/analysis/ring_results.h"
#include "zenora/image/geometry.h"

namespace zenora {
namespace {

using resampling::Draw;
using resampling::SplitMix;

// The stream of resample `index`.
std::uint64_t StreamOf(std::uint64_t seed, int index) {
  // The seed is mixed before the index enters. A plain XOR would start seed 4, index 1 and seed 5,
  // index 0 from the same state, 5. The second SplitMix call is made only to advance the state.
  std::uint64_t state = seed;
  state = SplitMix(state) ^ static_cast<std::uint64_t>(index);
  SplitMix(state);
  return state;
}

int SectorCount(int sectorWidth) { return std::clamp(360 / std::max(sectorWidth, 1), 1, kMaxSectors); }
int RingCount(int ringCount) { return std::clamp(ringCount, 1, kMaxRings); }

}  // namespace

RingSectors SectorsWithPixels(const SectorResampleInput& in) {
  RingSectors out;
  const int sectors = SectorCount(in.sectorWidth);
  for (int k = 0; k < RingCount(in.ringCount); ++k) {
    const auto ki = static_cast<std::size_t>(k);
    for (int s = 0; s < sectors; ++s)
      if ((*in.sectorPixelCount)[ki][static_cast<std::size_t>(s)] > 0) out[ki].push_back(s);
  }
  return out;
}

// The sums s1 and s2 run over all rings with picks, m1 and m2 over those the ring list names; each
// estimate is a ratio of its pair. A sector picked twice adds both its gap sum and its pixels
// twice.
ResampledEstimate EstimateFromSectors(const SectorResampleInput& in, const SectorPicks& picks) {
  ResampledEstimate out;
  const int n = RingCount(in.ringCount);
  const double delta = 90.0 / n;
  double s1 = 0, s2 = 0, m1 = 0, m2 = 0;
  for (int k = 0; k < n; ++k) {
    const auto ki = static_cast<std::size_t>(k);
    double gap = 0, count = 0;
    for (int s : picks[ki]) {
      gap += (*in.sectorGapSum)[ki][static_cast<std::size_t>(s)];
      count += (*in.sectorPixelCount)[ki][static_cast<std::size_t>(s)];
    }
    if (!(count > 0)) continue;
    // The ring's mid angle: with ten rings delta is 9, so the first ring stands at 4.5 degrees and
    // the second at 13.5.
    const double theta = (k * delta + delta / 2) * kDegToRad;
    // A gap sum of zero would make the logarithm below infinite.
    const double p = (gap == 0.0 ? kEmptyGapSum : gap) / count;
    const double paie = 2 * std::cos(theta) * std::log(1 / p);
    const double sn = std::sin(theta);
    s1 += paie * sn;
    s2 += sn;
    // The ring list counts from 1 and k from 0. The loop does not stop at a match, so a ring
    // listed twice weighs double.
    for (int i = 0; i < in.ringList.Count(); ++i) {
      if (in.ringList[i] == k + 1) {
        m1 += paie * sn;
        m2 += sn;
      }
    }
  }
  out.overallDefined = s2 > 0;
  out.paie = out.overallDefined ? s1 / s2 : 0.0;
  out.partialDefined = m2 > 0;
  out.paiePartial = out.partialDefined ? m1 / m2 : 0.0;
  return out;
}

// All rings draw in turn from one state, so the ring order is part of what a seed reproduces. A
// ring without sectors makes no draw and keeps an empty pick list.
SectorPicks ResampleSectors(const RingSectors& sectors, std::uint64_t seed, int index) {
  std::uint64_t state = StreamOf(seed, index);
  SectorPicks picks;
  for (std::size_t k = 0; k < sectors.size(); ++k) {
    const int m = static_cast<int>(sectors[k].size());
    picks[k].resize(sectors[k].size());
    for (int& p : picks[k]) p = sectors[k][static_cast<std::size_t>(Draw(state, m))];
  }
  return picks;
}

PhotoBootstrap BootstrapPhoto(const SectorResampleInput& in, const PhotoBootstrapRequest& request) {
  PhotoBootstrap out;
  out.level = request.level;
  out.seed = request.seed;
  const RingSectors sectors = SectorsWithPixels(in);
  out.sectors = std::any_of(sectors.begin(), sectors.end(), [](const std::vector<int>& s) { return !s.empty(); });
  if (!out.sectors) return out;
  out.resamples = std::max(request.resamples, 0);
  std::vector<double> overall, partial;
  for (int i = 0; i < out.resamples; ++i) {
    // Each ring redraws as many filled sectors as it has, so an estimate is defined in all
    // resamples or in none.
    const ResampledEstimate e = EstimateFromSectors(in, ResampleSectors(sectors, request.seed, i));
    if (e.overallDefined) overall.push_back(e.paie);
    if (e.partialDefined) partial.push_back(e.paiePartial);
  }
  out.paie = PercentileOf(overall, request.level);
  out.paiePartial = PercentileOf(partial, request.level);
  return out;
}

// A count of zero or less gives an empty list, and Draw is then not called.
std::vector<int> ResamplePhotos(std::uint64_t seed, int index, int count) {
  std::uint64_t state = StreamOf(seed, index);
  std::vector<int> picks(static_cast<std::size_t>(std::max(count, 0)));
  for (int& p : picks) p = Draw(state, count);
  return picks;
}

namespace {

// The mean of `values` and the interval of the mean over resamples of them.
void MeanAndInterval(const std::vector<double>& values, const PhotoBootstrapRequest& request, bool& defined,
                     double& mean, EstimateInterval& interval) {
  defined = !values.empty();
  if (!defined) return;
  double sum = 0;
  for (double v : values) sum += v;
  mean = sum / static_cast<double>(values.size());
  if (values.size() < 2) return;  // one photo resamples only to itself
  const int count = static_cast<int>(values.size());
  std::vector<double> means;
  means.reserve(static_cast<std::size_t>(std::max(request.resamples, 0)));
  for (int i = 0; i < request.resamples; ++i) {
    double s = 0;
    // The picks depend only on seed, index and count, so the overall and partial estimates see the
    // same draws when equally many photos define them.
    for (int pick : ResamplePhotos(request.seed, i, count)) s += values[static_cast<std::size_t>(pick)];
    means.push_back(s / count);
  }
  interval = PercentileOf(means, request.level);
}

}  // namespace

BetweenPhotos BootstrapBetweenPhotos(const std::vector<ResampledEstimate>& photos,
                                     const PhotoBootstrapRequest& request) {
  BetweenPhotos out;
  out.resamples = std::max(request.resamples, 0);
  out.level = request.level;
  std::vector<double> overall, partial;
  for (const ResampledEstimate& p : photos) {
    if (p.overallDefined) overall.push_back(p.paie);
    if (p.partialDefined) partial.push_back(p.paiePartial);
  }
  out.photos = static_cast<int>(overall.size());
  out.photosPartial = static_cast<int>(partial.size());
  // The two estimates are handled apart because a photo may define one and not the other.
  MeanAndInterval(overall, request, out.meanDefined, out.mean, out.paie);
  MeanAndInterval(partial, request, out.meanPartialDefined, out.meanPartial, out.paiePartial);
  return out;
}

CanopyCellTable ResampleCanopyCells(const CanopyCellTable& cells, std::uint64_t seed, int index) {
  std::uint64_t state = StreamOf(seed, index);
  CanopyCellTable out;
  out.rings.reserve(cells.rings.size());
  for (const CanopyRingCells& ring : cells.rings) {
    // The copy keeps the ring's other fields; only its sectors are replaced.
    CanopyRingCells drawn = ring;
    drawn.sectors.clear();
    // These pointers refer to the caller's table, which stays unchanged while they are in use.
    std::vector<const CanopyCell*> filled;
    for (const CanopyCell& cell : ring.sectors)
      if (cell.pixels > 0) filled.push_back(&cell);
    const int m = static_cast<int>(filled.size());
    for (int i = 0; i < m; ++i) drawn.sectors.push_back(*filled[static_cast<std::size_t>(Draw(state, m))]);
    // A ring without filled cells is still added, with no sectors, so ring positions match the
    // input.
    out.rings.push_back(std::move(drawn));
  }
  return out;
}

CanopyBootstrap BootstrapCanopy(const CanopyCellTable& cells, const PhotoBootstrapRequest& request) {
  CanopyBootstrap out;
  for (const CanopyRingCells& ring : cells.rings)
    for (const CanopyCell& cell : ring.sectors) out.sectors = out.sectors || cell.pixels > 0;
  if (!out.sectors) return out;
  out.resamples = std::max(request.resamples, 0);
  std::vector<double> le, l, lx;
  for (int i = 0; i < out.resamples; ++i) {
    const CanopySummary s = SummariseCanopy(ResampleCanopyCells(cells, request.seed, i));
    // Each figure is collected on its own, since the ratio is undefined in a resample whose L is 0
    // while the other two still count.
    if (s.le) le.push_back(*s.le);
    if (s.l) l.push_back(*s.l);
    if (s.lx) lx.push_back(*s.lx);
  }
  out.le = PercentileOf(le, request.level);
  out.l = PercentileOf(l, request.level);
  out.lx = PercentileOf(lx, request.level);
  return out;
}

}  // namespace zenora
