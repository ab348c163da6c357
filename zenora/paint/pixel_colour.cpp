/*
 * Works out the paint of a classified pixel from its grey level and ring. ColourOf holds the whole
 * decision and takes the gamma-stretched levels as a callable: PixelColour passes a direct
 * GammaLevel call, PixelColourTable an array filled beforehand, so both follow the same rule.
 * ColourClassifiedPhoto sets up a rule with the rings all in focus, builds one table from it, then
 * walks the ring spans row by row and looks each pixel up.
 */
#include "zenora/paint/pixel_colour.h"

#include <algorithm>
#include <cmath>

#include "zenora/analysis/row_spans.h"
#include "zenora/image/gamma.h"

namespace zenora {
namespace {

constexpr PaintColour kUnpainted{};

PaintColour Grey(int v) {
  const auto g = static_cast<std::uint8_t>(v);
  return {{g, g, g}, true};
}

// trunc(x) for a value known to be finite and within int range; 0 otherwise.
int TruncOrZero(double x) {
  // Converting a NaN, an infinity or a value beyond int to int is undefined in C++, so the test
  // has to come before the cast.
  if (!std::isfinite(x) || x > 2147483647.0 || x < -2147483648.0) return 0;
  return static_cast<int>(x);
}

// G of a grey level, the level clamped to 0..255 (thresholds may be typed outside it).
template <typename Levels>
int MixedGreen(int v, int min, int max, const Levels& level) {
  const double gv = level(std::clamp(v, 0, 255));
  const double gmin = level(std::clamp(min, 0, 255));
  const double gmax = level(std::clamp(max, 0, 255));
  // If level returned its argument unchanged, min 130, max 205 and v 160 would give a = 30, b = 75
  // and a green of 255 x 30 / 75 = 102. The 64-bit type keeps 255 x a from overflowing.
  const long long a = TruncOrZero(gv - gmin);
  const long long b = TruncOrZero(gmax - gmin);
  if (b == 0) return 0;
  return static_cast<int>(std::clamp<long long>(255 * a / b, 0, 255));
}

template <typename Levels>
PaintColour ColourOf(const PixelColourRule& rule, int greyLevel, int ring, const Levels& level) {
  const int v = std::clamp(greyLevel, 0, 255);
  const bool known = ring >= 0 && ring < kMaxRings;
  // An unknown ring is never in focus, even with all rings selected; this also keeps the threshold
  // lookups below inside their arrays.
  const bool inFocus = known && (rule.selectedRing == ring || rule.selectedRing == rule.ringCount);
  if (rule.colourCoded) {
    if (!inFocus) return rule.specialMode ? Grey(v) : kUnpainted;
    const int min = rule.minThreshold[static_cast<std::size_t>(ring)];
    const int max = rule.maxThreshold[static_cast<std::size_t>(ring)];
    if (v > max) return kUnpainted;
    // With the test above, this leaves only min < v < max for the green. Thresholds in reverse
    // order give no green: with min 200 and max 100, level 150 is unpainted and level 90 black.
    if (v == max || v <= min) return {{0, 0, 0}, true};
    return {{0, static_cast<std::uint8_t>(MixedGreen(v, min, max, level)), 0}, true};
  }
  if (inFocus) return Grey(v);
  if (rule.specialMode) return {{static_cast<std::uint8_t>(v), 150, static_cast<std::uint8_t>(v)}, true};
  return kUnpainted;
}

}  // namespace

PaintColour PixelColour(const PixelColourRule& rule, int greyLevel, int ring) {
  return ColourOf(rule, greyLevel, ring, [&rule](int v) { return GammaLevel(v, rule.gamma); });
}

PixelColourTable::PixelColourTable(const PixelColourRule& rule) {
  // The gamma-stretched levels once for all rings: the same doubles GammaLevel gives per pixel.
  GreyLevelTable levels{};
  for (int v = 0; v < kGreyLevelCount; ++v) levels[static_cast<std::size_t>(v)] = GammaLevel(v, rule.gamma);
  const auto level = [&levels](int v) { return levels[static_cast<std::size_t>(v)]; };
  // The extra last row is computed with ring -1, so it holds the out-of-focus colours that At
  // returns for an unknown ring.
  for (int k = 0; k <= kMaxRings; ++k)
    for (int v = 0; v < kGreyLevelCount; ++v)
      colours_[static_cast<std::size_t>(k)][static_cast<std::size_t>(v)] = ColourOf(rule, v, k < kMaxRings ? k : -1, level);
}

std::vector<platform::Rgb> ColourClassifiedPhoto(const PassImage& image, const PassGeometry& geometry,
                                                 const Thresholds& minThreshold, const Thresholds& maxThreshold,
                                                 double gamma) {
  if (image.work == nullptr || image.width <= 0 || image.height <= 0) return {};
  PixelColourRule rule;
  rule.colourCoded = true;
  rule.ringCount = std::clamp(geometry.ringCount, 1, kMaxRings);
  rule.selectedRing = rule.ringCount;
  rule.minThreshold = minThreshold;
  rule.maxThreshold = maxThreshold;
  rule.gamma = gamma;
  const PixelColourTable table(rule);
  PassGeometry rings = geometry;
  // The finder works with the same limited ring count as the colour rule.
  rings.ringCount = rule.ringCount;
  const RingRowFinder finder(rings);

  const auto width = static_cast<std::size_t>(image.width);
  // Pixels that no span covers keep this fill colour.
  std::vector<platform::Rgb> out(width * static_cast<std::size_t>(image.height), kOutsideRingsColour);
  std::array<RingSpan, kMaxRowSpans> spans{};
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* grey = image.work + static_cast<std::size_t>(y) * width;
    platform::Rgb* row = out.data() + static_cast<std::size_t>(y) * width;
    const int count = finder.Spans(y, image.width, spans);
    for (int i = 0; i < count; ++i) {
      const RingSpan& span = spans[static_cast<std::size_t>(i)];
      for (int x = span.x0; x <= span.x1; ++x) {
        const PaintColour& c = table.At(span.ring, grey[x]);
        // No cleared background lies under this buffer, so unpainted pixels are written as white.
        row[x] = c.drawn ? c.rgb : platform::Rgb{255, 255, 255};
      }
    }
  }
  return out;
}

}  // namespace zenora
