#include "zenora/analysis/row_spans.h"

#include <algorithm>
#include <cmath>

#include "zenora/image/camera.h"

namespace zenora {

ViewWindow DisplayWindow(int imageWidth, int imageHeight, int centreX, int centreY, int pixels180) {
  ViewWindow w;
  if (pixels180 <= imageWidth) {
    const std::int64_t h = pixels180 / 2;
    w.left = static_cast<std::int64_t>(centreX) - h;
    w.right = static_cast<std::int64_t>(centreX) + h;
    w.top = static_cast<std::int64_t>(centreY) - h;
    w.bottom = static_cast<std::int64_t>(centreY) + h;
  } else {
    w.left = static_cast<std::int64_t>(centreX) - imageWidth / 2;
    w.right = static_cast<std::int64_t>(centreX) + imageWidth / 2;
    w.top = static_cast<std::int64_t>(centreY) - imageHeight / 2;
    w.bottom = static_cast<std::int64_t>(centreY) + imageHeight / 2;
  }
  return w;
}

RingRowFinder::RingRowFinder(const PassGeometry& geometry) : geometry_(geometry) {
  const int n = std::clamp(geometry.ringCount, 0, kMaxRings);
  geometry_.ringCount = n;
  for (int j = 0; j < n; ++j) {
    radii_[static_cast<std::size_t>(j)] = RingRadiusBounds(j, n, geometry.pixels180);
    outer_ = std::max(outer_, radii_[static_cast<std::size_t>(j)].upper);
  }
}

int RingRowFinder::Spans(int y, int width, std::array<RingSpan, kMaxRowSpans>& spans) const {
  const std::int64_t dy = static_cast<std::int64_t>(y) - geometry_.centreY;
  if (outer_ < 0 || width <= 0 || dy > outer_ || -dy > outer_) return 0;
  const std::int64_t dy2 = dy * dy;  // |dy| <= outer_ < 2^31: no overflow

  // |dx| range of each ring in this row: lower^2 < dx^2 + dy^2 <= upper^2.
  std::array<std::int64_t, kMaxRings> inner{};
  std::array<std::int64_t, kMaxRings> outer{};
  std::array<bool, kMaxRings> present{};
  for (int j = 0; j < geometry_.ringCount; ++j) {
    const RingRadii r = radii_[static_cast<std::size_t>(j)];
    if (r.upper < 0 || dy2 > r.upper * r.upper) continue;
    const std::int64_t a = IntegerSquareRoot(r.upper * r.upper - dy2);
    std::int64_t m = 0;
    if (r.lower >= 0 && dy2 <= r.lower * r.lower) m = IntegerSquareRoot(r.lower * r.lower - dy2) + 1;
    if (m > a) continue;
    inner[static_cast<std::size_t>(j)] = m;
    outer[static_cast<std::size_t>(j)] = a;
    present[static_cast<std::size_t>(j)] = true;
  }

  const std::int64_t cx = geometry_.centreX;
  const std::int64_t lastColumn = width - 1;
  int count = 0;
  auto add = [&](std::int64_t x0, std::int64_t x1, int ring) {
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min(x1, lastColumn);
    if (x0 > x1) return;
    spans[static_cast<std::size_t>(count++)] = {static_cast<int>(x0), static_cast<int>(x1), ring};
  };
  // Left of the centre column (dx < 0) from the outermost ring inwards, then the centre column
  // and the right from the innermost ring outwards: increasing columns.
  for (int j = geometry_.ringCount - 1; j >= 0; --j) {
    const auto i = static_cast<std::size_t>(j);
    if (!present[i]) continue;
    const std::int64_t m = std::max<std::int64_t>(inner[i], 1);
    if (m <= outer[i]) add(cx - outer[i], cx - m, j);
  }
  for (int j = 0; j < geometry_.ringCount; ++j) {
    const auto i = static_cast<std::size_t>(j);
    if (present[i]) add(cx + inner[i], cx + outer[i], j);
  }
  return count;
}

int AzimuthKey(std::int64_t dx, std::int64_t dy, int sectorWidth) {
  const double az = PixelAzimuth(dx, dy);
  return AzimuthSector(az, sectorWidth) * 16 + AzimuthBin(az);
}

int AzimuthSplitter::PredictCrossing(int x, std::int64_t dy, int key) const {
  // Above the centre the azimuth grows from left to right, below it falls. The next boundary is
  // the nearer of the sector's and the bin's edge in that direction; its column is where the
  // line from the centre at that azimuth crosses the row: dx = -dy x tan(azimuth).
  const int sector = key >> 4;
  const int bin = key & 15;
  double boundary;
  if (dy < 0) {
    boundary = std::min<double>((sector + 1) * sectorWidth_, 40.0 * (bin + 1));
  } else {
    boundary = std::max<double>(sector * sectorWidth_, 40.0 * bin);
  }
  const double dx = -static_cast<double>(dy) * std::tan(boundary * (3.14159265358979323846 / 180.0));
  const double column = std::floor(centreX_ + dx);
  if (!(column > x)) return x;
  if (column > 2147483647.0) return 2147483647;
  return static_cast<int>(column);
}

int AzimuthSplitter::RunEnd(int x, int x1, std::int64_t dy, int key, int& nextKey) const {
  if (x >= x1 || dy == 0) return x1;  // along the centre row the azimuth is constant per side
  int good = x;  // Key(good) == key
  int bad = -1;  // Key(bad) != key, the first such column known
  int badKey = 0;
  const int guess = std::min(PredictCrossing(x, dy, key), x1);
  if (guess > x) {
    const int k = Key(guess, dy);
    if (k == key) {
      good = guess;
    } else {
      bad = guess;
      badKey = k;
    }
  }
  if (bad < 0) {
    // Forward from the last column known to hold the key, doubling the step.
    for (std::int64_t step = 1;; step *= 2) {
      if (good == x1) return x1;
      const int p = static_cast<int>(std::min<std::int64_t>(good + step, x1));
      const int k = Key(p, dy);
      if (k == key) {
        good = p;
      } else {
        bad = p;
        badKey = k;
        break;
      }
    }
  } else {
    // Back from the first column known to differ.
    for (std::int64_t step = 1; bad - good > 1; step *= 2) {
      const int p = static_cast<int>(std::max<std::int64_t>(bad - step, good + 1));
      const int k = Key(p, dy);
      if (k == key) {
        good = p;
        break;
      }
      bad = p;
      badKey = k;
    }
  }
  while (bad - good > 1) {
    const int mid = good + (bad - good) / 2;
    const int k = Key(mid, dy);
    if (k == key) {
      good = mid;
    } else {
      bad = mid;
      badKey = k;
    }
  }
  nextKey = badKey;
  return good;
}

}  // namespace zenora
