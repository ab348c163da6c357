#include "zenora/paint/image_view_paint.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "zenora/paint/decimation.h"

namespace zenora {
namespace {

// One view row collected pixel by pixel and handed to the canvas as runs of painted pixels, so
// the pixels left unpainted keep what the canvas holds there.
class RowBuffer {
 public:
  explicit RowBuffer(int width)
      : rgb_(static_cast<std::size_t>(std::max(width, 0))), drawn_(static_cast<std::size_t>(std::max(width, 0))) {}
  void Begin() { std::fill(drawn_.begin(), drawn_.end(), 0); }
  void Set(int u, const PaintColour& c) {
    rgb_[static_cast<std::size_t>(u)] = c.rgb;
    drawn_[static_cast<std::size_t>(u)] = c.drawn ? 1 : 0;
  }
  void Set(int u, platform::Rgb c) {
    rgb_[static_cast<std::size_t>(u)] = c;
    drawn_[static_cast<std::size_t>(u)] = 1;
  }
  void Flush(platform::Canvas& canvas, int left, int y) const {
    const int width = static_cast<int>(rgb_.size());
    int u = 0;
    while (u < width) {
      while (u < width && !drawn_[static_cast<std::size_t>(u)]) ++u;
      const int start = u;
      while (u < width && drawn_[static_cast<std::size_t>(u)]) ++u;
      if (u > start) canvas.DrawRgbRow(left + start, y, rgb_.data() + start, u - start);
    }
  }

 private:
  std::vector<platform::Rgb> rgb_;
  std::vector<std::uint8_t> drawn_;
};

// The decimated view: along each row the cell index advances by one per view pixel and steps back
// by one each time the column accumulator passes 1 (that cell is drawn again); the rows do the
// same with the row accumulator. The column accumulator runs on from row to row.
void PaintDecimated(const ViewPaintInput& input, const PixelColourTable& table, const Decimation& d,
                    const PaintedArea& area, platform::Canvas& canvas) {
  if (input.viewValues == nullptr || input.viewRing == nullptr) return;
  const ViewMatrix& values = *input.viewValues;
  const ViewMatrix& rings = *input.viewRing;
  constexpr int kLastCell = kViewCells - 1;
  const int width = area.Width(), height = area.Height();
  RowBuffer row(width);
  int r = 0;
  double ax = 0.0, ay = 0.0;
  for (int v = 0; v < height; ++v) {
    ay += d.fy;
    int c = 0;
    row.Begin();
    for (int u = 0; u < width; ++u) {
      ax += d.fx;
      const std::int32_t value = values[c][r];
      if (value == kViewOutsideRings) {
        row.Set(u, kOutsideRingsColour);
      } else {
        row.Set(u, table.At(rings[c][r], std::clamp<std::int32_t>(value, 0, 255)));
      }
      if (c < kLastCell) ++c;
      if (ax > 1.0) {
        ax = 0.0;
        --c;
      }
    }
    row.Flush(canvas, area.left, area.top + v);
    if (r < kLastCell) ++r;
    if (ay > 1.0) {
      ay = 0.0;
      --r;
    }
  }
}

// The full-resolution view: view pixel (u, v) shows image pixel
// (centreX - m / 2 + viewOffsetX + u + 10, viewOffsetY + v). Its display ring is found on the
// display's own radius bounds: the lens's ring bounds for a disc m pixels across, m as in the
// decimation ((j x m) / (2N) for the equidistant lens). The display rings are open
// at both ends; a pixel exactly on a bound between two rings (or at the centre) is given the inner
// ring (ring 0 for the centre) rather than the ring of whatever pixel was drawn before it, and a
// pixel beyond the outer bound is drawn in the colour of the decimated view's cells outside the
// rings, so the view does not depend on the order its pixels are drawn in.
void PaintFullResolution(const ViewPaintInput& input, const PixelColourTable& table, const Decimation& d,
                         const PaintedArea& area, platform::Canvas& canvas) {
  if (input.workImage == nullptr || input.imageWidth <= 0 || input.imageHeight <= 0) return;
  const int n = PaintRingCount(input);
  const std::int64_t m = d.m;
  const LensProjection lens(d.m, input.lens);
  std::array<std::int64_t, kMaxRings> outerSquared{};  // squared upper bound of each ring; -1: none
  for (int j = 0; j < n; ++j) {
    const std::int64_t upper = lens.RingBound(j + 1, n);
    outerSquared[static_cast<std::size_t>(j)] = m > 0 && upper >= 0 ? upper * upper : -1;
  }
  const std::int64_t firstColumn =
      static_cast<std::int64_t>(input.centreX) - m / 2 + input.viewOffsetX + 10;
  const int width = area.Width(), height = area.Height();
  RowBuffer row(width);
  for (int v = 0; v < height; ++v) {
    const std::int64_t y = static_cast<std::int64_t>(input.viewOffsetY) + v;
    if (y < 0 || y >= input.imageHeight) continue;
    const std::int64_t dy = y - input.centreY;
    row.Begin();
    for (int u = 0; u < width; ++u) {
      const std::int64_t x = firstColumn + u;
      if (x < 0 || x >= input.imageWidth) continue;
      const auto index = static_cast<std::size_t>(y * input.imageWidth + x);
      if (index >= input.workImageSize) continue;
      const std::int64_t dx = x - input.centreX;
      const std::int64_t d2 = dx * dx + dy * dy;
      int ring = 0;
      while (ring < n && d2 > outerSquared[static_cast<std::size_t>(ring)]) ++ring;
      if (ring == n) {
        row.Set(u, kOutsideRingsColour);
      } else {
        row.Set(u, table.At(ring, input.workImage[index]));
      }
    }
    row.Flush(canvas, area.left, area.top + v);
  }
}

}  // namespace

PixelColourRule ViewColourRule(const ViewPaintInput& input) {
  PixelColourRule rule;
  rule.colourCoded = input.gapsColourCoded && input.classified;
  rule.specialMode = input.specialMode;
  rule.selectedRing = input.selectedRing;
  rule.ringCount = PaintRingCount(input);
  rule.minThreshold = input.minThreshold;
  rule.maxThreshold = input.maxThreshold;
  rule.gamma = input.gamma;
  return rule;
}

PaintedArea PaintImageView(const ViewPaintInput& input, platform::Canvas& canvas) {
  const PaintedArea area{0, 0, canvas.Width(), canvas.Height()};
  canvas.SetPen(1, input.chartPenColour);
  canvas.Rectangle(area.left, area.top, area.right, area.bottom);
  if (!input.imageProcessed) return area;
  const PixelColourTable table(ViewColourRule(input));
  const Decimation d =
      DecimationFractions(input.pixels180, input.imageWidth, input.viewScale, area.Width(), area.Height());
  if (input.fullResolution) {
    PaintFullResolution(input, table, d, area, canvas);
  } else {
    PaintDecimated(input, table, d, area, canvas);
  }
  return area;
}

}  // namespace zenora
