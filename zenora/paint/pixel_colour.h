// The colour of a classified pixel in the image views, by grey level and ring: sky, canopy and
// mixed pixels of the rings in focus, and the rings out of focus, as the display toggles choose.
// Both image views and the exported classified photograph use the one table built here.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/canvas.h"
#include "zenora/analysis/pass_input.h"
#include "zenora/analysis/ring_pass.h"
#include "zenora/analysis/ring_tables.h"

namespace zenora {

// A pixel's paint: its colour, or left unpainted (the white of the cleared area shows).
struct PaintColour {
  platform::Rgb rgb{};
  bool drawn = false;
  friend bool operator==(const PaintColour&, const PaintColour&) = default;
};

// Photograph pixels in no ring, in the image view and in the classified photograph.
inline constexpr platform::Rgb kOutsideRingsColour{150, 20, 40};

struct PixelColourRule {
  bool colourCoded = true;  // "Gaps Colour Coded" on and the image classified
  bool specialMode = false;
  int selectedRing = kMaxRings;  // ringCount means all rings
  int ringCount = kMaxRings;
  Thresholds minThreshold{};
  Thresholds maxThreshold{};
  double gamma = 1.0;
};

// A ring is in focus when it is the selected one or all rings are selected.
//
// In focus with colour coding: above the maximum unpainted (sky stays white); at the maximum or
// at and below the minimum black; between them green RGB(0, g, 0) with
// g = trunc(255 x a / b), a = trunc(G(v) - G(min)), b = trunc(G(max) - G(min)), G the
// gamma-stretched level, g = 0 when b = 0. Thresholds typed outside 0..255 enter G clamped to
// the grey levels, and a green that is not finite (a gamma the edit refuses) is 0.
// Out of focus with colour coding: grey with Special Mode, else unpainted.
// Without colour coding: grey in focus; out of focus RGB(v, 150, v) with Special Mode, else
// unpainted.
PaintColour PixelColour(const PixelColourRule& rule, int greyLevel, int ring);

// PixelColour for every grey level of every ring 0..9, built once per repaint. A ring index
// outside 0..9 has no thresholds: it is painted as a ring out of focus.
class PixelColourTable {
 public:
  explicit PixelColourTable(const PixelColourRule& rule);
  const PaintColour& At(int ring, int greyLevel) const {
    const bool known = ring >= 0 && ring < kMaxRings;
    return colours_[known ? static_cast<std::size_t>(ring) : kMaxRings][static_cast<std::uint8_t>(greyLevel)];
  }

 private:
  std::array<std::array<PaintColour, kGreyLevelCount>, kMaxRings + 1> colours_{};
};

// The whole photograph coloured with colour coding on and every ring in focus (the analysis
// rings of the hemisphere geometry): sky white, canopy and pixels at the maximum black, mixed
// pixels green, pixels in no ring kOutsideRingsColour. Row-major, width x height pixels; empty
// when the image holds no pixel.
std::vector<platform::Rgb> ColourClassifiedPhoto(const PassImage& image, const PassGeometry& geometry,
                                                 const Thresholds& minThreshold, const Thresholds& maxThreshold,
                                                 double gamma);

}  // namespace zenora
