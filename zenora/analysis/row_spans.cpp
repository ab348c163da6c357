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
  const LensProjection lens = geometry.Lens();
  for (int j = 0; j < n; ++j) {
    radii_[static_cast<std::size_t>(j)] = RingRadiusBounds(j, n, lens);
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

AzimuthSplitter::AzimuthSplitter(int centreX, int sectorWidth, double guardWidening)
    : centreX_(centreX), sectorWidth_(sectorWidth) {
  for (int j = 0; j <= 18; ++j) {
    const double t = std::tan((5.0 * j) / kRadToDeg);
    tangents_[static_cast<std::size_t>(j)] = t;
    // The per-pixel azimuth carries a few units in the last place of its arctangent, product
    // and sum (well under 1e-12 degrees); mapped onto the quotient that is under
    // 1e-14 x (1 + t^2). The guard is a hundred times wider.
    guards_[static_cast<std::size_t>(j)] = (1e-12 * (1.0 + t * t) + 1e-15 * t) * guardWidening;
  }
}

void AzimuthSplitter::BeginRow(std::int64_t dy) {
  dy_ = dy;
  absDy_ = static_cast<double>(dy < 0 ? -dy : dy);
  next_ = -1;
  // The edge at tangent t crosses the row at |dx| = t |dy|; a pixel's quotient |dx| / |dy| differs
  // from t by (|dx| - t |dy|) / |dy|, so the guard scales by |dy| too (plus the product's rounding).
  for (std::size_t j = 0; j < reach_.size(); ++j) {
    reach_[j] = tangents_[j] * absDy_;
    reachGuard_[j] = guards_[j] * absDy_ + 1e-15 * reach_[j];
  }
}

AzimuthSplitter::Edge AzimuthSplitter::NextEdge() const {
  const bool up = dy_ < 0;  // above the centre the azimuth grows from left to right
  int azimuth;              // the edge, in degrees of azimuth
  if (up) {
    azimuth = 5 * (sector_ + 1);  // a bin's edge (a multiple of 40) is met with the sector's
  } else {
    azimuth = 40 * bin_ == 5 * (sector_ + 1) ? 40 * bin_ : 5 * sector_;
  }
  // Fold into the quadrant: A = az (up right), 360 - az (up left), 180 - az (down right),
  // az - 180 (down left).
  int folded;
  if (up) {
    folded = right_ ? azimuth : 360 - azimuth;
  } else {
    folded = right_ ? 180 - azimuth : azimuth - 180;
  }
  if (folded < 0 || folded > 90) return {false, 0};
  return {true, folded / 5};
}

void AzimuthSplitter::StepPastEdge() {
  if (dy_ < 0) {
    const int upper = 5 * (sector_ + 1);
    if (upper % 40 == 0 && bin_ < upper / 40) {
      ++bin_;  // az >= edge: the bin changes first
    } else {
      ++sector_;  // az > edge
    }
  } else {
    if (40 * bin_ == 5 * (sector_ + 1)) {
      --bin_;  // az < edge, after the sector changed at az <= edge
    } else {
      --sector_;
    }
  }
}

AzimuthSplitter::Passed AzimuthSplitter::Decide(const Edge& edge, std::int64_t x) const {
  if (!edge.reachable) return Passed::kNo;
  const std::int64_t dx = x - centreX_;
  const auto j = static_cast<std::size_t>(edge.index);
  const double d = static_cast<double>(dx < 0 ? -dx : dx) - reach_[j];
  if (d > reachGuard_[j]) return right_ ? Passed::kYes : Passed::kNo;
  if (d < -reachGuard_[j]) return right_ ? Passed::kNo : Passed::kYes;
  return Passed::kUnsure;
}

bool AzimuthSplitter::Crossed(const Edge& edge, std::int64_t x) const {
  switch (Decide(edge, x)) {
    case Passed::kYes: return true;
    case Passed::kNo: return false;
    default: return AzimuthKey(x - centreX_, dy_, sectorWidth_) != sector_ * 16 + bin_;
  }
}

void AzimuthSplitter::SetExactly(std::int64_t x) {
  const int key = AzimuthKey(x - centreX_, dy_, sectorWidth_);
  sector_ = key >> 4;
  bin_ = key & 15;
}

void AzimuthSplitter::AdvanceTo(std::int64_t x) {
  for (int steps = 0; steps < 200; ++steps) {
    switch (Decide(NextEdge(), x)) {
      case Passed::kYes: StepPastEdge(); continue;
      case Passed::kNo: return;
      default: SetExactly(x); return;
    }
  }
  SetExactly(x);
}

int AzimuthSplitter::RunEnd(int x, int x1) const {
  const Edge edge = NextEdge();
  if (!edge.reachable) return x1;
  const auto j = static_cast<std::size_t>(edge.index);
  const double reach = reach_[j];
  const double guard = reachGuard_[j];
  // The last column before the edge: |dx| = floor(reach) right of the centre (|dx| grows),
  // ceil(reach) left of it (|dx| falls). Clear of the guard on both sides it needs no check.
  const double below = std::floor(reach);
  const double above = below + 1.0;
  const bool clear = reach - below > guard && above - reach > guard;
  double last;
  if (right_) {
    last = static_cast<double>(centreX_) + below;
  } else {
    last = static_cast<double>(centreX_) - (reach == below ? below : above);
  }
  if (!(last < x1)) {
    if (clear || !Crossed(edge, x1)) return x1;
    last = x1;
  }
  std::int64_t e = last < x ? x : static_cast<std::int64_t>(last);
  if (!clear || last < x) {
    while (e > x && Crossed(edge, e)) --e;
    while (e < x1 && !Crossed(edge, e + 1)) ++e;
  }
  return static_cast<int>(e);
}

}  // namespace zenora
