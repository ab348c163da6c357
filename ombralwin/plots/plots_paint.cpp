#include "ombralwin/plots/plots_paint.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/cformat.h"

namespace ombral {
namespace {

using platform::Canvas;

// A pixel coordinate from a real, held within lo..hi (a value that is not a number gives none).
std::optional<int> Pixel(double value, int lo, int hi) {
  if (!(value == value)) return std::nullopt;
  return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(lo), static_cast<double>(hi)));
}

void VerticalLine(Canvas& c, int x, int y0, int y1) {
  c.MoveTo(x, y0);
  c.LineTo(x, y1);
}

void PaintBars(const PlotsInput& in, const PlotView& view, const PlotArea& a, Canvas& c) {
  const int penWidth = in.kind == PlotKind::Ppfd ? static_cast<int>(view.zoom) : 1;
  const double scale = in.plotMax > 0 ? in.plotMax : 1.0;
  const int h = a.Height();
  const float zoom = view.zoom;
  const int count = std::min(in.count, static_cast<int>(in.values.size()));
  // Only a PPFD plot has separators; in a histogram 9999 is a count like any other.
  const bool separators = in.kind == PlotKind::Ppfd;
  int pen = -1;  // which pen is selected: 0 curve, 1 separator
  for (int i = std::max(view.firstIndex, 0); i < count; ++i) {
    const int x = static_cast<int>(static_cast<float>(a.left) + static_cast<float>(i) * zoom -
                                   static_cast<float>(view.firstIndex) * zoom);
    const int v = in.values[static_cast<size_t>(i)];
    if (separators && v == kSegmentMarker) {
      if (pen != 1) {
        c.SetPen(penWidth, view.colours.separator);
        pen = 1;
      }
      VerticalLine(c, x, a.bottom - 1, a.top);
    } else if (x > a.left) {
      if (pen != 0) {
        c.SetPen(penWidth, view.colours.curve);
        pen = 0;
      }
      const int y = *Pixel(a.bottom - std::trunc(h * static_cast<double>(v) / scale), a.top, a.bottom - 1);
      VerticalLine(c, x, a.bottom - 1, y);
    }
    if (static_cast<float>(x) > static_cast<float>(a.right) - zoom) break;
  }
  const double level = a.bottom - std::trunc(h * static_cast<double>(in.referenceLevel) / scale);
  if (level >= a.top && level <= a.bottom) {
    c.SetPen(1, view.colours.reference);
    c.MoveTo(a.left, static_cast<int>(level));
    c.LineTo(a.right, static_cast<int>(level));
  }
}

struct Curve {
  const std::vector<double>* values;
  platform::Rgb colour;
};

void Marker(Canvas& c, int x, int y, double halfWidth) {
  c.Rectangle(static_cast<int>(std::trunc(x - halfWidth)), static_cast<int>(std::trunc(y - halfWidth)),
              static_cast<int>(std::trunc(x + halfWidth)), static_cast<int>(std::trunc(y + halfWidth)));
}

void PaintCurves(const PlotsInput& in, const PlotView& view, const PlotArea& a, Canvas& c) {
  const bool f = in.kind == PlotKind::FPlots;
  const double reach = f ? 10 : 5;
  const double scale = in.yMax > 0 ? in.yMax : 1.0;
  const double zoom = view.zoom;
  const int h = a.Height();
  std::vector<Curve> curves = {{&in.curveA, view.colours.curve}, {&in.curveB, view.colours.separator}};
  if (f) curves.push_back({&in.curveC, view.colours.reference});
  std::vector<std::optional<int>> previous(curves.size());
  for (int i = 0; i < in.count; ++i) {
    const int x = static_cast<int>(std::trunc(a.left + 10.0 * i * zoom));
    if (!(x < a.right - zoom)) break;
    for (size_t k = 0; k < curves.size(); ++k) {
      const std::vector<double>& values = *curves[k].values;
      if (static_cast<size_t>(i) >= values.size()) continue;
      const double value = values[static_cast<size_t>(i)];
      const bool bigMarker = !f && k == 1;
      if (bigMarker && !(value > 0.01)) continue;  // only the matching width gets its marker
      const std::optional<int> y = Pixel(a.bottom - std::trunc(value / scale * h) - zoom + 1, a.top, a.bottom);
      c.SetPen(1, curves[k].colour);
      if (f && x > a.left && y && previous[k]) {
        c.MoveTo(static_cast<int>(std::trunc(x - reach * zoom)), *previous[k]);
        c.LineTo(x, *y);
      }
      previous[k] = y;
      if (!y) continue;
      if (zoom < 3) {
        if (k == 0) c.Rectangle(x - 4, *y - 4, x + 3, *y + 4);
        else if (f) c.Rectangle(x - 4, *y - 4, x + 4, *y + 4);
        else c.Rectangle(x - 5, *y - 5, x + 5, *y + 5);
      } else {
        Marker(c, x, *y, (bigMarker ? 2.5 : 2.0) * zoom);
      }
    }
  }
  if (!f) return;
  const int rows[3] = {15, 45, 72};
  for (size_t k = 0; k < curves.size(); ++k) {
    c.SetPen(1, curves[k].colour);
    c.MoveTo(a.right - 120, a.bottom + rows[k]);
    c.LineTo(a.right - 80, a.bottom + rows[k]);
  }
}

}  // namespace

PlotArea PlotAreaOf(int frameWidth, int frameHeight) {
  return {kPlotMargin, kPlotMargin, frameWidth - kPlotMargin, std::max(kPlotMargin + 1, frameHeight - kLegendBand)};
}

void PaintPlots(const PlotsInput& input, const PlotView& view, Canvas& canvas) {
  const PlotArea a = PlotAreaOf(canvas.Width(), canvas.Height());
  canvas.SetPen(1, view.colours.frame);
  canvas.Rectangle(a.left, a.top, a.right, a.bottom - 2);
  canvas.MoveTo(a.left, a.bottom);
  if (input.kind == PlotKind::Ppfd || input.kind == PlotKind::Histogram) PaintBars(input, view, a, canvas);
  else PaintCurves(input, view, a, canvas);
}

AxisLabels AxisLabelsFor(const PlotsInput& input, const PlotView& view, double plotWidth) {
  const double zoom = view.zoom;
  switch (input.kind) {
    case PlotKind::FPlots:
      return {"0", platform::Format("%3.0f (mm)", plotWidth / zoom)};
    case PlotKind::Ppfd:
      return {platform::Format("%d", view.firstIndex), platform::Format("%3.0f", view.firstIndex + plotWidth / zoom)};
    case PlotKind::Histogram:
      return {platform::Format("%3.0f", static_cast<double>(view.firstIndex)),
              platform::Format("%3.0f", view.firstIndex + plotWidth / zoom)};
    case PlotKind::WOmega:
      return {platform::Format("%3.0f mm", input.wOrigin), platform::Format("%3.0f mm", plotWidth / zoom + input.wOrigin)};
  }
  return {};
}

}  // namespace ombral
