// The cells of the canopy summary: rings of zenith angle and azimuth sectors of the user's choice
// over the classified disc, each holding its pixel count and its sky weight.
//
// A pixel belongs to the disc when its centre lies within R = pixels180 / 2 of the hemisphere's
// centre. Its distance from the centre is rounded to a whole pixel, and so is the radius of each
// ring bound (the lens's radius at the bound's zenith angle); ring i holds the distances in (bound_i, bound_i+1], the first ring its lower bound
// too. Azimuth is measured clockwise from the image's top; sector j holds the azimuths in
// (j w, (j + 1) w] with w = 360 / sectors, the first sector azimuth 0 (and the centre) too.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "zenora/analysis/pass_input.h"
#include "zenora/analysis/ring_tables.h"
#include "zenora/image/gamma.h"

namespace zenora {

inline constexpr int kMaxCanopyRings = 90;
inline constexpr int kMaxCanopySectors = 360;
inline constexpr double kCanopyHighestZenith = 90.0;

struct CanopyLayout {
  double zenithFrom = 0.0;  // degrees
  double zenithTo = 75.0;
  int rings = 5;
  int sectors = 8;
};

struct CanopyCell {
  double sky = 0;      // sum of the pixels' sky weights
  double pixels = 0;   // number of pixels
};

struct CanopyRingCells {
  double zenithFrom = 0;
  double zenithTo = 0;
  std::int64_t innerRadius = 0;  // rounded radius of the lower bound
  std::int64_t outerRadius = 0;  // rounded radius of the upper bound
  std::vector<CanopyCell> sectors;
};

struct CanopyCellTable {
  std::vector<CanopyRingCells> rings;
};

// How a pixel's grey level turns into its sky weight: the table of the analysis ring the pixel
// lies in (the pass's rings and thresholds; a pixel in none of them, the centre or beyond the
// outermost bound, takes the nearest ring's table). One threshold for the whole disc gives every
// ring the same 0/1 table.
struct SkyWeights {
  PassGeometry pass;  // centre, pixels180 and the pass's ring count
  std::array<GreyLevelTable, kMaxRings> ring{};
};

// The sky weight tables of the pass's thresholds: 1 at or above a ring's maximum, the mixed
// fraction F strictly between, 0 at or below the minimum.
SkyWeights PassSkyWeights(const PassGeometry& pass, const std::array<int, kMaxRings>& minThreshold,
                          const std::array<int, kMaxRings>& maxThreshold, double gamma);

// The rounded radius of the zenith angle `zenith` (degrees) through the lens: on the
// equidistant lens round(zenith x pixels180 / 180).
std::int64_t CanopyBoundRadius(double zenith, const LensProjection& lens);

// The sector (0..sectors-1) of the pixel at offset (dx, dy) from the centre (dy grows downwards).
int CanopySector(std::int64_t dx, std::int64_t dy, int sectors);

// The empty table of the layout: every ring's bounds and radii, every cell zero.
CanopyCellTable EmptyCanopyCells(const CanopyLayout& layout, const LensProjection& lens);

// Counts every pixel of the image that lies in the disc and in a cell of the layout. Rows are
// split into runs of one ring, sector and analysis ring, so the arctangent is taken per run,
// not per pixel; the result equals a per-pixel walk by the definitions above.
CanopyCellTable CountCanopyCells(const PassImage& image, const CanopyLayout& layout, const SkyWeights& weights);

// The same count pixel by pixel, straight from the definitions (for the tests).
CanopyCellTable CountCanopyCellsPerPixel(const PassImage& image, const CanopyLayout& layout,
                                         const SkyWeights& weights);

}  // namespace zenora
