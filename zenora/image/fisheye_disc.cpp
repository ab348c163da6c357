#include "zenora/image/fisheye_disc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace zenora {
namespace {

// Lines scanned in each direction: enough edge points for a sub-pixel fit, few enough that the
// search costs a fraction of the decode.
constexpr int kMostScanLines = 400;
// A frame corner is dark and flat: its median at most this grey level, its spread small.
constexpr double kBrightestFrame = 64.0;
constexpr double kMostFrameSpread = 8.0;
constexpr int kFewestDarkCorners = 2;
// The disc begins where this many pixels in a row are brighter than the frame by the margin.
constexpr int kEdgeRun = 3;
constexpr double kFewestLevelsAboveFrame = 5.0;
constexpr double kNoiseMultiple = 4.0;
// An edge this close to the image border is the border cutting the disc, not its rim.
constexpr int kBorderPixels = 2;
// The robust fit: random triples tried, and a point's largest distance from a circle to count
// on it (in pixels, or as a fraction of the radius for large discs).
constexpr int kFitTrials = 400;
constexpr double kInlierPixels = 2.0;
constexpr double kInlierFraction = 0.005;
constexpr double kFewestInlierShare = 0.5;
constexpr int kRefinements = 10;
// The fitted circle must hold points on at least half of these sectors of the circle.
constexpr int kCoverageSectors = 12;
constexpr int kFewestCoveredSectors = 6;
// Checks of the found disc: the frame outside it dark, the disc inside it brighter.
constexpr int kCheckStep = 8;
constexpr double kFewestDarkOutside = 0.9;
constexpr double kFewestBrightInside = 0.5;
constexpr double kSmallestRadiusShare = 0.1;  // of the image's smaller side

struct Point {
  double x;
  double y;
};

struct Circle {
  double x = 0.0;
  double y = 0.0;
  double r = 0.0;
};

struct Frame {
  double level = 0.0;
  double threshold = 0.0;  // grey levels above it are not frame
};

double Median(std::vector<double>& values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The frame's level and noise from the dark ones of the four corner patches.
std::optional<Frame> FrameOfCorners(const std::uint8_t* grey, int width, int height) {
  const int side = std::max(4, std::min(width, height) / 40);
  std::vector<double> levels;
  std::vector<double> spreads;
  for (int corner = 0; corner < 4; ++corner) {
    const int x0 = (corner & 1) ? width - side : 0;
    const int y0 = (corner & 2) ? height - side : 0;
    std::vector<double> patch;
    patch.reserve(static_cast<std::size_t>(side) * side);
    for (int y = y0; y < y0 + side; ++y)
      for (int x = x0; x < x0 + side; ++x) patch.push_back(grey[static_cast<std::size_t>(y) * width + x]);
    const double median = Median(patch);
    for (double& v : patch) v = std::fabs(v - median);
    const double spread = 1.4826 * Median(patch);  // the deviation of normal noise
    if (median <= kBrightestFrame && spread <= kMostFrameSpread) {
      levels.push_back(median);
      spreads.push_back(spread);
    }
  }
  if (static_cast<int>(levels.size()) < kFewestDarkCorners) return std::nullopt;
  Frame frame;
  frame.level = Median(levels);
  const double noise = std::max(1.0, Median(spreads));
  frame.threshold = frame.level + std::max(kFewestLevelsAboveFrame, kNoiseMultiple * noise);
  return frame;
}

// One scan line: `count` pixels from `first`, `stride` bytes apart, walked from its outer end.
// `edge` is the edge position along the line (in pixels from `first`); `bright` says whether the
// line met anything brighter than the frame at all (if not, its other end need not be walked).
struct LineScan {
  bool bright = false;
  std::optional<double> edge;
};

LineScan EdgeAlongLine(const std::uint8_t* first, int count, std::ptrdiff_t stride, const Frame& frame) {
  const auto at = [&](int i) { return static_cast<double>(first[static_cast<std::ptrdiff_t>(i) * stride]); };
  LineScan scan;
  int run = 0;
  int edge = -1;
  for (int i = 0; i < count; ++i) {
    run = at(i) > frame.threshold ? run + 1 : 0;
    if (run == kEdgeRun) {
      edge = i - kEdgeRun + 1;
      break;
    }
  }
  scan.bright = edge >= 0;
  if (edge < 0 || edge <= kBorderPixels) return scan;
  // The rim's level just inside; the edge lies where the line crosses half-way to it.
  std::array<double, 5> inner{};
  int innerCount = 0;
  for (int i = edge + 2; i < std::min(count, edge + 7); ++i) inner[static_cast<std::size_t>(innerCount++)] = at(i);
  if (innerCount == 0) return scan;
  std::sort(inner.begin(), inner.begin() + innerCount);
  const double half = 0.5 * (frame.level + inner[static_cast<std::size_t>(innerCount / 2)]);
  for (int i = std::max(1, edge - 2); i < std::min(count, edge + 4); ++i) {
    const double before = at(i - 1);
    const double now = at(i);
    if (before < half && now >= half) {
      scan.edge = (i - 1) + (half - before) / (now - before);
      return scan;
    }
  }
  scan.edge = static_cast<double>(edge);
  return scan;
}

std::vector<Point> EdgePoints(const std::uint8_t* grey, int width, int height, const Frame& frame) {
  std::vector<Point> points;
  const auto w = static_cast<std::ptrdiff_t>(width);
  const int rows = std::min(height, kMostScanLines);
  for (int i = 0; i < rows; ++i) {
    const int y = static_cast<int>((i + 0.5) * height / rows);
    const std::uint8_t* row = grey + y * w;
    const LineScan left = EdgeAlongLine(row, width, 1, frame);
    if (left.edge) points.push_back({*left.edge, static_cast<double>(y)});
    if (!left.bright) continue;
    if (auto right = EdgeAlongLine(row + width - 1, width, -1, frame).edge)
      points.push_back({width - 1 - *right, static_cast<double>(y)});
  }
  const int columns = std::min(width, kMostScanLines);
  for (int i = 0; i < columns; ++i) {
    const int x = static_cast<int>((i + 0.5) * width / columns);
    const LineScan top = EdgeAlongLine(grey + x, height, w, frame);
    if (top.edge) points.push_back({static_cast<double>(x), *top.edge});
    if (!top.bright) continue;
    if (auto bottom = EdgeAlongLine(grey + (height - 1) * w + x, height, -w, frame).edge)
      points.push_back({static_cast<double>(x), height - 1 - *bottom});
  }
  return points;
}

// The circle through three points, or nullopt when they are (nearly) on one line.
std::optional<Circle> CircleThrough(const Point& a, const Point& b, const Point& c) {
  const double bx = b.x - a.x, by = b.y - a.y;
  const double cx = c.x - a.x, cy = c.y - a.y;
  const double d = 2.0 * (bx * cy - by * cx);
  if (std::fabs(d) < 1e-9) return std::nullopt;
  const double b2 = bx * bx + by * by;
  const double c2 = cx * cx + cy * cy;
  const double ux = (cy * b2 - by * c2) / d;
  const double uy = (bx * c2 - cx * b2) / d;
  return Circle{a.x + ux, a.y + uy, std::hypot(ux, uy)};
}

double Tolerance(const Circle& c) { return std::max(kInlierPixels, kInlierFraction * c.r); }

// Whether p lies within the tolerance of the circle, on squared distances (no root per point:
// the robust fit asks this of every point for every trial).
class OnCircle {
 public:
  explicit OnCircle(const Circle& c) : c_(c) {
    const double tolerance = Tolerance(c);
    const double inner = std::max(0.0, c.r - tolerance);
    low_ = inner * inner;
    high_ = (c.r + tolerance) * (c.r + tolerance);
  }
  bool operator()(const Point& p) const {
    const double dx = p.x - c_.x, dy = p.y - c_.y;
    const double d2 = dx * dx + dy * dy;
    return d2 >= low_ && d2 <= high_;
  }

 private:
  Circle c_;
  double low_ = 0.0;
  double high_ = 0.0;
};

std::vector<Point> Inliers(const std::vector<Point>& points, const Circle& c) {
  std::vector<Point> in;
  const OnCircle on(c);
  for (const Point& p : points)
    if (on(p)) in.push_back(p);
  return in;
}

std::size_t InlierCount(const std::vector<Point>& points, const Circle& c) {
  const OnCircle on(c);
  return static_cast<std::size_t>(std::count_if(points.begin(), points.end(), on));
}

// Trials enough to have drawn, with the certainty below, one triple of inliers when a share
// `inliers` of the points lie on the circle.
int TrialsNeeded(double inliers) {
  constexpr double kCertainty = 0.9999;
  const double allThree = inliers * inliers * inliers;
  if (allThree >= 1.0) return 1;
  if (allThree <= 0.0) return kFitTrials;
  return static_cast<int>(std::ceil(std::log(1.0 - kCertainty) / std::log(1.0 - allThree)));
}

// Least squares of the distances to the circle (Gauss-Newton from `start`); the start where a
// step cannot be solved.
Circle RefineCircle(const std::vector<Point>& points, Circle c) {
  for (int iteration = 0; iteration < kRefinements; ++iteration) {
    // Normal equations J'J d = -J'f, f_i = |p_i - centre| - r.
    double a[3][3] = {};
    double g[3] = {};
    for (const Point& p : points) {
      const double dx = c.x - p.x, dy = c.y - p.y;
      const double dist = std::hypot(dx, dy);
      if (dist < 1e-9) continue;
      const double j[3] = {dx / dist, dy / dist, -1.0};
      const double f = dist - c.r;
      for (int r = 0; r < 3; ++r) {
        g[r] -= j[r] * f;
        for (int k = 0; k < 3; ++k) a[r][k] += j[r] * j[k];
      }
    }
    // Cramer's rule on the 3 x 3 system.
    const auto det3 = [](const double m[3][3]) {
      return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
             m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const double det = det3(a);
    if (std::fabs(det) < 1e-12) return c;
    double step[3];
    for (int col = 0; col < 3; ++col) {
      double m[3][3];
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) m[r][k] = k == col ? g[r] : a[r][k];
      step[col] = det3(m) / det;
    }
    c = {c.x + step[0], c.y + step[1], c.r + step[2]};
    if (std::fabs(step[0]) + std::fabs(step[1]) + std::fabs(step[2]) < 1e-6) break;
  }
  return c;
}

// A small fixed generator, so that the same image always gives the same circle.
class TripleChooser {
 public:
  explicit TripleChooser(std::size_t count) : count_(count) {}
  std::size_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>((state_ >> 33) % count_);
  }

 private:
  std::size_t count_;
  std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

bool Plausible(const Circle& c, int width, int height) {
  return c.r >= kSmallestRadiusShare * std::min(width, height) && c.r <= std::hypot(width, height) && c.x >= 0 &&
         c.x < width && c.y >= 0 && c.y < height;
}

std::optional<Circle> RobustCircle(const std::vector<Point>& points, int width, int height) {
  if (static_cast<int>(points.size()) < kFewestDiscEdgePoints) return std::nullopt;
  TripleChooser choose(points.size());
  std::optional<Circle> best;
  std::size_t bestCount = 0;
  int trials = kFitTrials;
  for (int trial = 0; trial < trials; ++trial) {
    const std::size_t i = choose.Next(), j = choose.Next(), k = choose.Next();
    if (i == j || j == k || i == k) continue;
    const auto circle = CircleThrough(points[i], points[j], points[k]);
    if (!circle || !Plausible(*circle, width, height)) continue;
    const std::size_t count = InlierCount(points, *circle);
    if (count > bestCount) {
      bestCount = count;
      best = circle;
      trials = std::min(kFitTrials, TrialsNeeded(static_cast<double>(count) / static_cast<double>(points.size())));
    }
  }
  if (!best) return std::nullopt;
  // Refit on the inliers and gather them again, until the set settles.
  Circle c = *best;
  for (int round = 0; round < 3; ++round) {
    const std::vector<Point> in = Inliers(points, c);
    if (in.size() < 3) return std::nullopt;
    c = RefineCircle(in, c);
  }
  return c;
}

int CoveredSectors(const std::vector<Point>& inliers, const Circle& c) {
  std::array<bool, kCoverageSectors> covered{};
  constexpr double kTurn = 6.283185307179586;
  for (const Point& p : inliers) {
    const double angle = std::atan2(p.y - c.y, p.x - c.x) + kTurn / 2;  // 0..2 pi
    const int sector = std::min(kCoverageSectors - 1, static_cast<int>(angle / kTurn * kCoverageSectors));
    covered[static_cast<std::size_t>(sector)] = true;
  }
  return static_cast<int>(std::count(covered.begin(), covered.end(), true));
}

// The frame outside the circle is dark and the disc inside it is not.
bool FrameAroundDisc(const std::uint8_t* grey, int width, int height, const Circle& c, const Frame& frame) {
  const double outer = c.r + 2.0 * Tolerance(c) + 2.0;
  const double inner = 0.9 * c.r;
  const double outer2 = outer * outer, inner2 = inner * inner;
  long long outside = 0, darkOutside = 0, inside = 0, brightInside = 0;
  for (int y = kCheckStep / 2; y < height; y += kCheckStep) {
    const std::uint8_t* row = grey + static_cast<std::size_t>(y) * width;
    const double dy = y - c.y;
    for (int x = kCheckStep / 2; x < width; x += kCheckStep) {
      const double dx = x - c.x;
      const double r2 = dx * dx + dy * dy;
      const bool bright = row[x] > frame.threshold;
      if (r2 > outer2) {
        ++outside;
        if (!bright) ++darkOutside;
      } else if (r2 < inner2) {
        ++inside;
        if (bright) ++brightInside;
      }
    }
  }
  if (outside == 0 || inside == 0) return false;
  return darkOutside >= kFewestDarkOutside * static_cast<double>(outside) &&
         brightInside >= kFewestBrightInside * static_cast<double>(inside);
}

}  // namespace

FisheyeDisc FindFisheyeDisc(const std::uint8_t* grey, int width, int height) {
  FisheyeDisc disc;
  if (grey == nullptr || width < 16 || height < 16) return disc;
  const std::optional<Frame> frame = FrameOfCorners(grey, width, height);
  if (!frame) return disc;
  disc.frameLevel = frame->level;
  const std::vector<Point> points = EdgePoints(grey, width, height, *frame);
  disc.edgePoints = static_cast<int>(points.size());
  const std::optional<Circle> circle = RobustCircle(points, width, height);
  if (!circle || !Plausible(*circle, width, height)) return disc;
  const std::vector<Point> in = Inliers(points, *circle);
  disc.inliers = static_cast<int>(in.size());
  disc.x = circle->x;
  disc.y = circle->y;
  disc.radius = circle->r;
  disc.centreX = static_cast<int>(std::lround(circle->x));
  disc.centreY = static_cast<int>(std::lround(circle->y));
  disc.pixels180 = static_cast<int>(std::lround(2.0 * circle->r));
  disc.found = disc.inliers >= kFewestDiscEdgePoints &&
               disc.inliers >= kFewestInlierShare * static_cast<double>(disc.edgePoints) &&
               CoveredSectors(in, *circle) >= kFewestCoveredSectors &&
               FrameAroundDisc(grey, width, height, *circle, *frame);
  return disc;
}

}  // namespace zenora
