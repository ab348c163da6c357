#include "zenora/analysis/canopy_cells.h"

#include <algorithm>
#include <cmath>

#include "zenora/analysis/ring_pass.h"

namespace zenora {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The largest m with m x m <= value (value >= 0).
std::int64_t IntegerRoot(std::int64_t value) {
  auto m = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
  while (m > 0 && m * m > value) --m;
  while ((m + 1) * (m + 1) <= value) ++m;
  return m;
}

// The squared-distance limits of the layout: a pixel at squared distance s lies in ring i when
// s > lowest (for i = 0) or s > upper[i-1], and s <= upper[i]. Rounding the distance to a whole
// pixel d: d <= b exactly when s <= b^2 + b, and d >= b (b >= 1) when s > b^2 - b.
struct SquaredLimits {
  std::int64_t lowest = -1;
  std::vector<std::int64_t> upper;
  std::int64_t disc = 0;  // s <= disc: the pixel's centre lies within R = pixels180 / 2
  std::array<std::int64_t, kMaxRings> passUpper{};  // s <= upper_j^2 of the pass's ring j
};

SquaredLimits LimitsOf(const CanopyCellTable& table, const PassGeometry& pass) {
  SquaredLimits limits;
  const std::int64_t b0 = table.rings.front().innerRadius;
  limits.lowest = b0 <= 0 ? -1 : b0 * b0 - b0;
  for (const CanopyRingCells& ring : table.rings)
    limits.upper.push_back(ring.outerRadius * ring.outerRadius + ring.outerRadius);
  const auto p = static_cast<std::int64_t>(pass.pixels180);
  limits.disc = p * p / 4;
  for (int j = 0; j < pass.ringCount; ++j) {
    const RingRadii radii = RingRadiusBounds(j, pass.ringCount, pass.Lens());
    limits.passUpper[static_cast<std::size_t>(j)] = radii.upper * radii.upper;
  }
  return limits;
}

// The canopy ring of squared distance s, or -1 outside the layout and the disc.
int RingOfSquared(const SquaredLimits& limits, std::int64_t s) {
  if (s <= limits.lowest || s > limits.disc) return -1;
  const auto it = std::lower_bound(limits.upper.begin(), limits.upper.end(), s);
  return it == limits.upper.end() ? -1 : static_cast<int>(it - limits.upper.begin());
}

// The analysis ring whose sky weights apply at squared distance s: the ring holding it, else the
// nearest one (ring 0 for the centre, the outermost beyond it).
int PassRingOfSquared(const SquaredLimits& limits, int passRings, std::int64_t s) {
  for (int j = 0; j < passRings; ++j)
    if (s <= limits.passUpper[static_cast<std::size_t>(j)]) return j;
  return passRings - 1;
}

// Azimuth in degrees clockwise from the top, exact on the axes and the diagonals.
double CanopyAzimuth(std::int64_t dx, std::int64_t dy) {
  if (dx == 0) return dy <= 0 ? 0.0 : 180.0;
  if (dy == 0) return dx > 0 ? 90.0 : 270.0;
  if (dx == dy) return dx > 0 ? 135.0 : 315.0;
  if (dx == -dy) return dx > 0 ? 45.0 : 225.0;
  double az = std::atan2(static_cast<double>(dx), static_cast<double>(-dy)) * (180.0 / kPi);
  if (az < 0) az += 360.0;
  return az;
}

void AddPixel(CanopyCellTable& table, int ring, int sector, double weight) {
  CanopyCell& cell = table.rings[static_cast<std::size_t>(ring)].sectors[static_cast<std::size_t>(sector)];
  cell.sky += weight;
  cell.pixels += 1;
}

// A pixel of the image at (x, y) sits in the rows and columns of the image only.
std::uint8_t GreyAt(const PassImage& image, int x, int y) {
  return image.work[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)];
}

}  // namespace

SkyWeights PassSkyWeights(const PassGeometry& pass, const std::array<int, kMaxRings>& minThreshold,
                          const std::array<int, kMaxRings>& maxThreshold, double gamma) {
  SkyWeights weights;
  weights.pass = pass;
  for (int k = 0; k < pass.ringCount; ++k) {
    const auto ki = static_cast<std::size_t>(k);
    const RingWeights ring = MakeRingWeights(minThreshold[ki], maxThreshold[ki], gamma);
    for (int g = 0; g < kGreyLevelCount; ++g) weights.ring[ki][static_cast<std::size_t>(g)] = ring.weight[static_cast<std::size_t>(g)];
  }
  return weights;
}

std::int64_t CanopyBoundRadius(double zenith, const LensProjection& lens) {
  return std::llround(lens.Radius(zenith));
}

int CanopySector(std::int64_t dx, std::int64_t dy, int sectors) {
  if (dx == 0 && dy == 0) return 0;
  const double width = 360.0 / sectors;
  const double az = CanopyAzimuth(dx, dy);
  const int sector = static_cast<int>(std::ceil(az / width)) - 1;
  return std::clamp(sector, 0, sectors - 1);
}

CanopyCellTable EmptyCanopyCells(const CanopyLayout& layout, const LensProjection& lens) {
  CanopyCellTable table;
  const double step = (layout.zenithTo - layout.zenithFrom) / layout.rings;
  for (int i = 0; i < layout.rings; ++i) {
    CanopyRingCells ring;
    ring.zenithFrom = layout.zenithFrom + i * step;
    ring.zenithTo = i + 1 == layout.rings ? layout.zenithTo : layout.zenithFrom + (i + 1) * step;
    ring.innerRadius = CanopyBoundRadius(ring.zenithFrom, lens);
    ring.outerRadius = CanopyBoundRadius(ring.zenithTo, lens);
    ring.sectors.assign(static_cast<std::size_t>(layout.sectors), CanopyCell{});
    table.rings.push_back(std::move(ring));
  }
  return table;
}

CanopyCellTable CountCanopyCellsPerPixel(const PassImage& image, const CanopyLayout& layout,
                                         const SkyWeights& weights) {
  CanopyCellTable table = EmptyCanopyCells(layout, weights.pass.Lens());
  const SquaredLimits limits = LimitsOf(table, weights.pass);
  for (int y = 0; y < image.height; ++y) {
    const std::int64_t dy = static_cast<std::int64_t>(y) - weights.pass.centreY;
    for (int x = 0; x < image.width; ++x) {
      const std::int64_t dx = static_cast<std::int64_t>(x) - weights.pass.centreX;
      const std::int64_t s = dx * dx + dy * dy;
      const int ring = RingOfSquared(limits, s);
      if (ring < 0) continue;
      const int passRing = PassRingOfSquared(limits, weights.pass.ringCount, s);
      AddPixel(table, ring, CanopySector(dx, dy, layout.sectors),
               weights.ring[static_cast<std::size_t>(passRing)][GreyAt(image, x, y)]);
    }
  }
  return table;
}

CanopyCellTable CountCanopyCells(const PassImage& image, const CanopyLayout& layout, const SkyWeights& weights) {
  CanopyCellTable table = EmptyCanopyCells(layout, weights.pass.Lens());
  const SquaredLimits limits = LimitsOf(table, weights.pass);
  const std::int64_t cx = weights.pass.centreX;
  const std::int64_t cy = weights.pass.centreY;
  const std::int64_t outer = std::min(limits.disc, limits.upper.back());
  if (outer < 0 || image.width <= 0 || image.height <= 0) return table;
  const std::int64_t reach = IntegerRoot(outer);

  // The limits at which a run may end: every ring bound of the layout and of the pass.
  std::vector<std::int64_t> bounds = limits.upper;
  bounds.push_back(limits.lowest);
  for (int j = 0; j < weights.pass.ringCount; ++j) bounds.push_back(limits.passUpper[static_cast<std::size_t>(j)]);
  // The tangents of the sector edges (edge j at azimuth j x 360 / sectors).
  std::vector<std::pair<double, double>> edges;  // sin, cos
  for (int j = 0; j < layout.sectors; ++j) {
    const double a = j * (360.0 / layout.sectors) * (kPi / 180.0);
    edges.emplace_back(std::sin(a), std::cos(a));
  }

  std::vector<std::int64_t> starts;
  const std::int64_t firstRow = std::max<std::int64_t>(0, cy - reach);
  const std::int64_t lastRow = std::min<std::int64_t>(image.height - 1, cy + reach);
  for (std::int64_t y = firstRow; y <= lastRow; ++y) {
    const std::int64_t dy = y - cy;
    const std::int64_t dy2 = dy * dy;
    if (dy2 > outer) continue;
    const std::int64_t m = IntegerRoot(outer - dy2);
    const std::int64_t xa = std::max<std::int64_t>(0, cx - m);
    const std::int64_t xb = std::min<std::int64_t>(image.width - 1, cx + m);
    if (xa > xb) continue;
    // Columns where a new run may start: either side of every bound's crossing, the centre
    // column, and around every sector edge's crossing of this row.
    starts.clear();
    starts.push_back(xa);
    starts.push_back(cx);
    starts.push_back(cx + 1);
    for (const std::int64_t bound : bounds) {
      if (bound < dy2) continue;
      const std::int64_t k = IntegerRoot(bound - dy2);
      starts.push_back(cx + k + 1);
      starts.push_back(cx - k);
    }
    for (const auto& [sine, cosine] : edges) {
      // The edge's ray (sin a, -cos a) meets row dy at t = -dy / cos a, when t > 0.
      if (cosine == 0.0) continue;
      const double t = -static_cast<double>(dy) / cosine;
      if (!(t > 0)) continue;
      const double offset = sine * t;
      if (!(std::fabs(offset) <= static_cast<double>(m) + 2)) continue;
      const auto column = cx + static_cast<std::int64_t>(std::floor(offset));
      for (int d = 0; d <= 2; ++d) starts.push_back(column + d);
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());

    const std::uint8_t* row = image.work + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
    for (std::size_t i = 0; i < starts.size(); ++i) {
      const std::int64_t x0 = starts[i];
      if (x0 < xa || x0 > xb) continue;
      const std::int64_t x1 = std::min(xb, i + 1 < starts.size() ? starts[i + 1] - 1 : xb);
      const std::int64_t dx = x0 - cx;
      const std::int64_t s = dx * dx + dy2;
      const int ring = RingOfSquared(limits, s);
      if (ring < 0) continue;
      const int passRing = PassRingOfSquared(limits, weights.pass.ringCount, s);
      const GreyLevelTable& weight = weights.ring[static_cast<std::size_t>(passRing)];
      CanopyCell& cell = table.rings[static_cast<std::size_t>(ring)]
                             .sectors[static_cast<std::size_t>(CanopySector(dx, dy, layout.sectors))];
      double sky = cell.sky;
      for (std::int64_t x = x0; x <= x1; ++x) sky += weight[row[x]];
      cell.sky = sky;
      cell.pixels += static_cast<double>(x1 - x0 + 1);
    }
  }
  return table;
}

}  // namespace zenora
