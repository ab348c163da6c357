// Synthetic hemispherical canopy photographs with a known gap fraction per zenith ring.
//
// The sky disc (centre, pixels180 = diameter, equidistant lens: zenith angle = r x 180 / pixels180,
// or another lens projection)
// lies in a dark surround. Inside it dark round elements of a fixed radius are scattered with a
// density that varies with the zenith angle, so that the gap fraction follows
//   P(theta) = exp(-G x L x Omega / cos theta),  G = 0.5.
// With Omega = 1 the elements are placed independently (a random canopy). With Omega < 1 they are
// grouped into round crowns that let a fraction p through, with (1 - p) / (-ln p) = Omega (the
// clumping index of such a canopy); the crowns are scattered at random with the density that
// makes the drawn gap follow the same P(theta) law.
// Edges of the disc and of every element are anti-aliased: a pixel's sky weight is the product of
// the uncovered fractions of everything over it. Header-only so that the tool, the benchmarks and
// the tests draw identical photographs from identical options.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace hemiphoto {

inline constexpr int kRings = 10;
inline constexpr double kLeafProjection = 0.5;  // G
// The optical depth is capped near the horizon, where 1 / cos theta grows without bound.
inline constexpr double kMaxOpticalDepth = 10.0;
inline constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The lens projections the photographs can be drawn with, r / R as a function of x = theta / 90:
// equidistant x; equisolid sin(theta / 2) / sin 45; stereographic tan(theta / 2) / tan 45;
// orthographic sin theta; a polynomial a1 x + a2 x^2 + a3 x^3 (measured lenses).
struct Lens {
  enum Kind { kEquidistant, kEquisolid, kStereographic, kOrthographic, kPolynomial };
  Kind kind = kEquidistant;
  double a1 = 1, a2 = 0, a3 = 0;

  double RadiusFraction(double x) const {
    const double theta = x * 90.0 * kDegree;
    switch (kind) {
      case kEquidistant: return x;
      case kEquisolid: return std::sin(theta / 2) / std::sin(45.0 * kDegree);
      case kStereographic: return std::tan(theta / 2) / std::tan(45.0 * kDegree);
      case kOrthographic: return std::sin(std::min(theta, 90.0 * kDegree));
      case kPolynomial: return ((a3 * x + a2) * x + a1) * x;
    }
    return x;
  }
  // The zenith fraction x in 0..1 at the radius fraction f (1 beyond the 90-degree circle).
  double ZenithFraction(double f) const {
    if (kind == kEquidistant) return std::min(1.0, f);
    if (!(f < RadiusFraction(1.0))) return 1.0;
    double low = 0, high = 1;
    for (int i = 0; i < 60; ++i) {
      const double mid = 0.5 * (low + high);
      (RadiusFraction(mid) < f ? low : high) = mid;
    }
    return 0.5 * (low + high);
  }
};

// The lens of a name: equidistant, equisolid, stereographic, orthographic, fc-e8, nikkor-10.5,
// sigma-4.5 or poly:A1,A2,A3. False for any other text.
inline bool LensOfName(const std::string& name, Lens& lens) {
  lens = Lens{};
  if (name == "equidistant") return true;
  if (name == "equisolid") lens.kind = Lens::kEquisolid;
  else if (name == "stereographic") lens.kind = Lens::kStereographic;
  else if (name == "orthographic") lens.kind = Lens::kOrthographic;
  else if (name == "fc-e8") lens = {Lens::kPolynomial, 1.06, 0.00498, -0.0639};
  else if (name == "nikkor-10.5") lens = {Lens::kPolynomial, 1.13, 0.00798, -0.138};
  else if (name == "sigma-4.5") lens = {Lens::kPolynomial, 1.12, 0.00598, -0.178};
  else if (name.rfind("poly:", 0) == 0) {
    lens.kind = Lens::kPolynomial;
    char tail = 0;
    if (std::sscanf(name.c_str() + 5, "%lf,%lf,%lf%c", &lens.a1, &lens.a2, &lens.a3, &tail) != 3) return false;
  } else {
    return false;
  }
  return true;
}

struct Options {
  int width = 2560;
  int height = 1920;
  int centreX = 1305;
  int centreY = 1006;
  int pixels180 = 1416;
  std::uint64_t seed = 1;
  double plantAreaIndex = 2.5;  // L
  double clumping = 1.0;        // Omega, 0 < Omega <= 1
  double elementRadius = 5.0;   // pixels
  double crownRadius = 40.0;    // pixels, used when clumping < 1
  // Sky brightness (blue channel) at the zenith and at the horizon, plus a left-to-right tilt.
  double skyZenith = 228.0;
  double skyHorizon = 188.0;
  double skyTilt = 12.0;
  // Clumping between azimuth sectors: the optical depth is (1 + contrast) times the model's in
  // the even sectors of `contrastSectors` equal sectors (clockwise from the image's top, the first
  // starting at the top) and (1 - contrast) times in the odd ones, so the plant area index
  // averaged over the sectors stays L while the mean gap fraction rises. 0 draws none.
  double sectorContrast = 0.0;
  int contrastSectors = 8;
  // The red byte of a leaf (its green and blue stay dark): 255 draws leaves in a warm light whose
  // red is saturated, the canopy the corrected LX leaves out.
  double leafRed = 26.0;
  // How the disc's rim looks (tests of the circle finder): as drawn by the canopy model, a dark
  // tree line against a darker frame, open bright sky with a glow into the frame, or a sun flare
  // at the rim whose halo spills over the frame.
  enum class Edge { kModel, kDark, kBright, kFlare };
  Edge edge = Edge::kModel;
  // The lens that lays the hemisphere onto the disc: r / R = f(theta / 90), R = pixels180 / 2.
  Lens lens;
};

// A fixed angle of the tree line and of the sun, for the edges above.
inline constexpr double kSunAzimuthDegrees = 40.0;

struct RingGap {
  double zenith = 0;  // ring central zenith angle, degrees
  double model = 0;   // P at the central angle
  double drawn = 0;   // mean sky weight of the ring's pixels as drawn (before any encoding)
  std::int64_t pixels = 0;
};

struct Photo {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes per pixel, top row first
  std::array<RingGap, kRings> rings{};
};

// Sizes with a known camera geometry get it; any other size gets the disc that the analyser
// assumes for an unknown size: as wide as the image and centred in it.
inline void SetDefaultGeometry(Options& options) {
  if (options.width == 2560 && options.height == 1920) {
    options.centreX = 1305;
    options.centreY = 1006;
    options.pixels180 = 1416;
  } else if (options.width == 4000 && options.height == 3000) {
    options.centreX = 2000;
    options.centreY = 1500;
    options.pixels180 = 3000;
  } else {
    options.centreX = options.width / 2;
    options.centreY = options.height / 2;
    options.pixels180 = options.width;
  }
}

// The factor on the optical depth at offset (dx, dy) from the centre (dy grows downwards).
inline double SectorDepthFactor(const Options& options, double dx, double dy) {
  if (options.sectorContrast <= 0) return 1.0;
  double az = std::atan2(dx, -dy) / kDegree;
  if (az < 0) az += 360.0;
  const int sector = static_cast<int>(az / (360.0 / options.contrastSectors)) % options.contrastSectors;
  return sector % 2 == 0 ? 1.0 + options.sectorContrast : 1.0 - options.sectorContrast;
}

inline double ModelGapFraction(const Options& options, double zenithDegrees) {
  const double c = std::cos(zenithDegrees * kDegree);
  const double depth = kLeafProjection * options.plantAreaIndex * options.clumping;
  if (c <= depth / kMaxOpticalDepth) return std::exp(-kMaxOpticalDepth);
  return std::exp(-depth / c);
}

namespace detail {

class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  // Uniform in [0, 1) from 53 bits; std::mt19937_64 is the same on every platform, unlike the
  // standard distributions.
  double Uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 engine_;
};

// Within-crown gap fraction p with (1 - p) / (-ln p) = omega, by bisection (the ratio rises
// monotonically from 0 at p = 0 to 1 at p = 1).
inline double CrownGapFraction(double omega) {
  double low = 1e-12;
  double high = 1.0 - 1e-12;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (low + high);
    if ((1.0 - mid) / -std::log(mid) < omega) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return 0.5 * (low + high);
}

// The light a crown takes away, integrated over the image plane: the integral of
// 1 - E[transmission] at each offset from the crown's centre, with `elements` elements placed
// uniformly over the crown disc. Crowns scattered at random with density d then leave a gap
// fraction exp(-d x this), which is how the crown density is chosen: the elements near a crown's
// rim spread its shadow, so the crown's nominal area would overstate the gap.
inline double CrownObstruction(double crownRadius, double elementRadius, double elements) {
  const double crownArea = 3.14159265358979323846 * crownRadius * crownRadius;
  const double reach = elementRadius + 0.5;
  const double step = 0.25;
  double obstruction = 0;
  for (double r = 0.5 * step; r < crownRadius + reach; r += step) {
    // Fraction of a uniformly placed element's cover that falls on the point at distance r.
    double covered = 0;
    for (double zy = -reach; zy <= reach; zy += step) {
      for (double zx = -reach; zx <= reach; zx += step) {
        const double cover = std::clamp(elementRadius + 0.5 - std::hypot(zx, zy), 0.0, 1.0);
        if (cover > 0 && std::hypot(r + zx, zy) < crownRadius) covered += cover;
      }
    }
    const double q = covered * step * step / crownArea;
    obstruction += 2 * 3.14159265358979323846 * r * step * (1.0 - std::pow(1.0 - q, elements));
  }
  return obstruction;
}

// Multiplies the sky weight under a round element by its uncovered fraction (a one-pixel ramp).
inline void DrawElement(std::vector<float>& sky, int width, int height, double x, double y,
                        double radius) {
  const int x0 = std::max(0, static_cast<int>(std::floor(x - radius - 1)));
  const int x1 = std::min(width - 1, static_cast<int>(std::ceil(x + radius + 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(y - radius - 1)));
  const int y1 = std::min(height - 1, static_cast<int>(std::ceil(y + radius + 1)));
  for (int py = y0; py <= y1; ++py) {
    const double dy = py - y;
    float* row = sky.data() + static_cast<std::size_t>(py) * width;
    for (int px = x0; px <= x1; ++px) {
      const double dx = px - x;
      const double cover = std::clamp(radius + 0.5 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
      if (cover > 0) row[px] *= static_cast<float>(1.0 - cover);
    }
  }
}

// Scatters objects over the disc (and a margin beyond its rim, so the rim is not left thin)
// with `perArea(r)` objects per square pixel at distance r from the centre. Counts per one-pixel
// annulus carry their fractional part forward, so the total is deterministic.
template <typename PerArea, typename Place>
void ScatterOverDisc(const Options& options, double margin, Random& random, PerArea perArea,
                     Place place) {
  const double outer = options.pixels180 / 2.0 + margin;
  double carry = 0;
  for (double r = 0; r < outer; r += 1.0) {
    const double annulus = 3.14159265358979323846 * ((r + 1) * (r + 1) - r * r);
    carry += perArea(r + 0.5) * annulus * (1.0 + std::max(0.0, options.sectorContrast));
    while (carry >= 1.0) {
      carry -= 1.0;
      const double radius = std::sqrt(r * r + random.Uniform() * ((r + 1) * (r + 1) - r * r));
      const double angle = 2 * 3.14159265358979323846 * random.Uniform();
      const double x = options.centreX + radius * std::cos(angle);
      const double y = options.centreY + radius * std::sin(angle);
      // Drawn at the densest sector's density, kept in proportion to the sector's own.
      if (options.sectorContrast > 0 &&
          random.Uniform() * (1.0 + options.sectorContrast) >=
              SectorDepthFactor(options, x - options.centreX, y - options.centreY))
        continue;
      place(x, y);
    }
  }
}

// Zenith angle in degrees of a point at distance r from the centre (90 at and beyond the rim).
inline double PixelZenith(const Options& options, double r) {
  if (options.lens.kind == Lens::kEquidistant) return std::min(90.0, r * 180.0 / options.pixels180);
  return 90.0 * options.lens.ZenithFraction(r / (options.pixels180 / 2.0));
}

// Optical depth -ln P at distance r from the centre.
inline double OpticalDepth(const Options& options, double r) {
  const double zenith = PixelZenith(options, r);
  return -std::log(ModelGapFraction(options, zenith));
}

// Small deterministic per-pixel noise in -2..2.
inline int Noise(int x, int y, std::uint64_t seed) {
  std::uint64_t h = seed * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(x) << 32 | y);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return static_cast<int>(h % 5) - 2;
}

inline std::uint8_t Byte(double value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

// The rim as the edge option wants it: a dark tree line covers the outer zenith band (its top
// waving around 80 degrees); open sky clears the outer band of every element.
inline void ShapeEdge(const Options& options, std::vector<float>& sky, const std::vector<float>& disc) {
  if (options.edge != Options::Edge::kDark && options.edge != Options::Edge::kBright) return;
  const double discRadius = options.pixels180 / 2.0;
  for (int y = 0; y < options.height; ++y) {
    for (int x = 0; x < options.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * options.width + x;
      const double dx = x - options.centreX, dy = y - options.centreY;
      const double r = std::hypot(dx, dy);
      if (options.edge == Options::Edge::kDark) {
        const double angle = std::atan2(dy, dx);
        const double treeLine = discRadius * (0.86 + 0.03 * std::sin(5 * angle) + 0.02 * std::sin(13 * angle));
        if (r > treeLine) sky[i] = 0.0f;
      } else if (r > 0.8 * discRadius) {
        sky[i] = disc[i];
      }
    }
  }
}

// Light added over the disc and the frame: a bright edge glows a pixel or two past the rim; a
// sun at the rim saturates a spot and spills a halo over the frame around it.
inline double EdgeGlow(const Options& options, int x, int y, double r) {
  const double discRadius = options.pixels180 / 2.0;
  if (options.edge == Options::Edge::kBright) {
    const double inside = 255.0 - options.skyHorizon;
    return r <= discRadius ? inside * std::clamp((r - 0.8 * discRadius) / (0.2 * discRadius), 0.0, 1.0)
                           : 40.0 * std::exp(-(r - discRadius) / 1.5);
  }
  if (options.edge == Options::Edge::kFlare) {
    const double sunX = options.centreX + 0.95 * discRadius * std::sin(kSunAzimuthDegrees * kDegree);
    const double sunY = options.centreY - 0.95 * discRadius * std::cos(kSunAzimuthDegrees * kDegree);
    const double d = std::hypot(x - sunX, y - sunY);
    const double spot = 0.05 * options.pixels180;
    if (d < spot) return 255.0;
    return 160.0 * std::exp(-(d - spot) / (0.04 * options.pixels180));
  }
  return 0.0;
}

}  // namespace detail

// The whole-pixel radius of the bound at j x 9 degrees: j x P / 20 (an integer division) for the
// equidistant lens, else the lens's radius there rounded down, as the analyser bounds its rings.
inline std::int64_t RingBound(const Options& options, int j) {
  if (options.lens.kind == Lens::kEquidistant) return static_cast<std::int64_t>(j) * options.pixels180 / (2 * kRings);
  return static_cast<std::int64_t>(std::floor(options.pixels180 / 2.0 * options.lens.RadiusFraction(j / double(kRings))));
}

// Draws the photograph and measures the drawn gap fraction of each of 10 zenith rings (ring j
// holds the pixels with j x P / 20 < r <= (j + 1) x P / 20, integer bounds, as the analyser
// divides the disc; with another lens, the bounds at the lens's radii of j x 9 degrees).
inline Photo Draw(const Options& options) {
  Photo photo;
  photo.width = options.width;
  photo.height = options.height;
  const std::size_t count = static_cast<std::size_t>(options.width) * options.height;
  const double discRadius = options.pixels180 / 2.0;

  // Sky weight: the disc's own anti-aliased rim first, then every element multiplies in.
  std::vector<float> sky(count);
  for (int y = 0; y < options.height; ++y) {
    for (int x = 0; x < options.width; ++x) {
      const double r = std::hypot(x - options.centreX, y - options.centreY);
      sky[static_cast<std::size_t>(y) * options.width + x] =
          static_cast<float>(std::clamp(discRadius + 0.5 - r, 0.0, 1.0));
    }
  }
  std::vector<float> disc = sky;

  detail::Random random(options.seed);
  const double elementArea = 3.14159265358979323846 * options.elementRadius * options.elementRadius;
  auto drawElement = [&](double x, double y) {
    detail::DrawElement(sky, options.width, options.height, x, y, options.elementRadius);
  };
  if (options.clumping >= 1.0) {
    detail::ScatterOverDisc(
        options, options.elementRadius, random,
        [&](double r) { return detail::OpticalDepth(options, r) / elementArea; }, drawElement);
  } else {
    const double inCrown = detail::CrownGapFraction(options.clumping);
    const double crownArea = 3.14159265358979323846 * options.crownRadius * options.crownRadius;
    const double elementsPerCrown = -std::log(inCrown) * crownArea / elementArea;
    const double obstruction =
        detail::CrownObstruction(options.crownRadius, options.elementRadius, elementsPerCrown);
    double carry = 0;
    detail::ScatterOverDisc(
        options, options.crownRadius + options.elementRadius, random,
        [&](double r) { return detail::OpticalDepth(options, r) / obstruction; },
        [&](double cx, double cy) {
          carry += elementsPerCrown;
          for (; carry >= 1.0; carry -= 1.0) {
            const double radius = options.crownRadius * std::sqrt(random.Uniform());
            const double angle = 2 * 3.14159265358979323846 * random.Uniform();
            drawElement(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
          }
        });
  }

  detail::ShapeEdge(options, sky, disc);

  // Colours: a blue sky that is brighter at the zenith and tilts from left to right, a dark green
  // canopy and an almost black surround; mixed pixels blend them by their weights.
  photo.rgb.resize(count * 3);
  std::array<double, kRings> drawnSum{};
  for (int y = 0; y < options.height; ++y) {
    for (int x = 0; x < options.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * options.width + x;
      const int dx = x - options.centreX;
      const int dy = y - options.centreY;
      const double r = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
      const double zenith = detail::PixelZenith(options, r);
      const double blue = options.skyHorizon +
                          (options.skyZenith - options.skyHorizon) * std::cos(zenith * kDegree) +
                          options.skyTilt * dx / discRadius;
      const int noise = detail::Noise(x, y, options.seed);
      const double skyRgb[3] = {blue * 0.62, blue * 0.80, blue};
      const bool darkEdge = options.edge == Options::Edge::kDark;
      const double leafRgb[3] = {darkEdge ? 12.0 : options.leafRed, darkEdge ? 15.0 : 38.0, darkEdge ? 16.0 : 22.0};
      const double surround = darkEdge ? 5.0 : 7.0;
      const double s = sky[i];
      const double d = disc[i];
      const double glow = options.edge == Options::Edge::kModel ? 0.0 : detail::EdgeGlow(options, x, y, r);
      for (int c = 0; c < 3; ++c) {
        const double inside = leafRgb[c] + (skyRgb[c] - leafRgb[c]) * (s / std::max(d, 1e-9));
        photo.rgb[i * 3 + c] = detail::Byte(surround + (inside - surround) * d + noise + glow);
      }
      for (int j = 0; j < kRings; ++j) {
        const std::int64_t lower = RingBound(options, j);
        const std::int64_t upper = RingBound(options, j + 1);
        if (r > lower && r <= upper) {
          drawnSum[j] += s;
          ++photo.rings[j].pixels;
          break;
        }
      }
    }
  }
  for (int j = 0; j < kRings; ++j) {
    RingGap& ring = photo.rings[j];
    ring.zenith = j * 9.0 + 4.5;
    ring.model = ModelGapFraction(options, ring.zenith);
    ring.drawn = ring.pixels > 0 ? drawnSum[j] / static_cast<double>(ring.pixels) : 0.0;
  }
  return photo;
}

}  // namespace hemiphoto

namespace hemiphoto {

// An ordinary photograph of the same size, without a fisheye disc: a sky brightening towards the
// top over a horizon, dark textured ground below it, and a few trees standing on the horizon.
inline Photo DrawPlain(const Options& options) {
  Photo photo;
  photo.width = options.width;
  photo.height = options.height;
  photo.rgb.resize(static_cast<std::size_t>(options.width) * options.height * 3);
  const double horizon = 0.58 * options.height;
  detail::Random random(options.seed);
  struct Tree {
    double x, top, crown;
  };
  std::vector<Tree> trees;
  for (int t = 0; t < 7; ++t)
    trees.push_back({random.Uniform() * options.width, horizon - (0.15 + 0.3 * random.Uniform()) * options.height,
                     (0.03 + 0.05 * random.Uniform()) * options.width});
  for (int y = 0; y < options.height; ++y) {
    for (int x = 0; x < options.width; ++x) {
      double rgb[3];
      if (y < horizon) {
        const double up = 1.0 - y / horizon;
        rgb[0] = 120 + 40 * up;
        rgb[1] = 160 + 40 * up;
        rgb[2] = 200 + 45 * up;
      } else {
        const double texture = 12.0 * std::sin(x * 0.05 + y * 0.11) * std::sin(y * 0.07);
        rgb[0] = 90 + texture;
        rgb[1] = 75 + texture;
        rgb[2] = 45 + texture;
      }
      for (const Tree& tree : trees) {
        const double dx = x - tree.x;
        const bool trunk = std::fabs(dx) < 0.15 * tree.crown && y > tree.top && y < horizon + 10;
        const bool crown = std::hypot(dx, y - tree.top) < tree.crown;
        if (trunk) rgb[0] = 60, rgb[1] = 45, rgb[2] = 30;
        if (crown) rgb[0] = 40, rgb[1] = 80, rgb[2] = 35;
      }
      const int noise = detail::Noise(x, y, options.seed);
      const std::size_t i = (static_cast<std::size_t>(y) * options.width + x) * 3;
      for (int c = 0; c < 3; ++c) photo.rgb[i + c] = detail::Byte(rgb[c] + noise);
    }
  }
  return photo;
}

}  // namespace hemiphoto
