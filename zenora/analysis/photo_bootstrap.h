// How sure a photo's PAIe is: the azimuth sectors of each ring resampled with replacement, each
// ring's gap sum and pixel count rebuilt from the sectors drawn, and the overall and the partial
// (Miller) estimate computed again on each resample, all from the sector tables of the pass (no
// pixel is read again). Across the photos of a batch, the photos themselves are resampled for the
// interval of their mean. Resample i draws from its own random stream (seeded from the seed and
// i), so a rerun with the same seed gives the same intervals.
#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "zenora/analysis/canopy_cells.h"
#include "zenora/analysis/ring_tables.h"
#include "zenora/image/ring_list.h"
#include "resampling/resampling.h"

namespace zenora {

inline constexpr int kDefaultPhotoResamples = 1000;
inline constexpr int kMaxPhotoResamples = 1000000;
inline constexpr std::uint64_t kDefaultPhotoBootstrapSeed = 20250101;
inline constexpr double kDefaultPhotoBootstrapLevel = 0.95;

struct PhotoBootstrapRequest {
  int resamples = kDefaultPhotoResamples;
  std::uint64_t seed = kDefaultPhotoBootstrapSeed;
  double level = kDefaultPhotoBootstrapLevel;  // share of the resamples inside the interval, 0..1
};

// The percentile interval of one estimate over the resamples where it is defined.
using EstimateInterval = resampling::PercentileInterval;

// The overall and partial estimate of one resample (or of the pass itself).
struct ResampledEstimate {
  bool overallDefined = false;  // some ring holds pixels
  double paie = 0;
  bool partialDefined = false;  // the ring list names a ring that holds pixels
  double paiePartial = 0;
};

// What the resampling reads: the sector tables of the pass and its ring set.
struct SectorResampleInput {
  const SectorTable* sectorGapSum = nullptr;
  const SectorTable* sectorPixelCount = nullptr;
  int ringCount = 0;
  RingList ringList;
  int sectorWidth = 5;
};

// Of each ring, the sectors that hold pixels: the units a resample draws from.
using RingSectors = std::array<std::vector<int>, kMaxRings>;
// Of each ring, the sectors one resample took (with repeats), as indices 0..71.
using SectorPicks = std::array<std::vector<int>, kMaxRings>;

struct PhotoBootstrap {
  int resamples = 0;
  double level = 0;
  std::uint64_t seed = 0;
  bool sectors = false;  // some ring has a sector with pixels (else no resample was made)
  EstimateInterval paie, paiePartial;
};

RingSectors SectorsWithPixels(const SectorResampleInput& input);

// The estimates from the sectors `picks` names in each ring: the ring's gap fraction is the gap
// sum of its picks over their pixel count (a gap sum of exactly 0 taken as 1e-43, as the pass
// does), its PAIe 2 cos(theta) ln(1 / P), and the means over the rings (all, and those of the
// ring list, each entry counted) weighted by sin(theta). A ring without picks is left out.
ResampledEstimate EstimateFromSectors(const SectorResampleInput& input, const SectorPicks& picks);

// The sectors resample `index` takes: in each ring, as many draws with replacement among the
// ring's sectors with pixels as it has such sectors, from the resample's own stream.
SectorPicks ResampleSectors(const RingSectors& sectors, std::uint64_t seed, int index);

// The interval holding the share `level` of `values` in the middle: the quantiles (1 - level) / 2
// and (1 + level) / 2, each interpolated linearly between the two nearest sorted values (the value
// at position q (k - 1) of the k sorted values). Values that are not numbers are left out.
inline EstimateInterval PercentileOf(std::vector<double> values, double level) {
  return resampling::Percentiles(std::move(values), level);
}

// The whole resampling of one pass; no resample is made when no ring has a sector with pixels.
PhotoBootstrap BootstrapPhoto(const SectorResampleInput& input, const PhotoBootstrapRequest& request);

// Between photos: the mean of the photos' estimates, and its interval from resampling the photos
// with replacement. A photo whose estimate is undefined is left out of that estimate.
struct BetweenPhotos {
  int resamples = 0;
  double level = 0;
  int photos = 0;          // photos with a defined overall estimate
  int photosPartial = 0;   // with a defined partial estimate
  bool meanDefined = false, meanPartialDefined = false;
  double mean = 0, meanPartial = 0;
  EstimateInterval paie, paiePartial;  // undefined with fewer than two photos
};

// The photos a resample of `count` photos takes: `count` draws with replacement.
std::vector<int> ResamplePhotos(std::uint64_t seed, int index, int count);

BetweenPhotos BootstrapBetweenPhotos(const std::vector<ResampledEstimate>& photos,
                                     const PhotoBootstrapRequest& request);

// The canopy summary's effective (Le) and clumping-corrected (L) leaf area and their ratio LX,
// from its own ring and sector cells resampled the same way: in each ring, as many of its
// sectors with pixels as it has, drawn with replacement from resample i's stream.
struct CanopyBootstrap {
  int resamples = 0;
  bool sectors = false;  // some ring has a cell with pixels (else no resample was made)
  EstimateInterval le, l, lx;
};

CanopyCellTable ResampleCanopyCells(const CanopyCellTable& cells, std::uint64_t seed, int index);
CanopyBootstrap BootstrapCanopy(const CanopyCellTable& cells, const PhotoBootstrapRequest& request);

}  // namespace zenora
