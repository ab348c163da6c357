/*
 * Draws the plot on a canvas from a PlotsInput (the data) and a PlotView (scroll position, zoom,
 * colours). PaintPlots has ChartFor describe title, axes and legend, hands that to DrawChart, and
 * paints the bars or curves in a callback whose area starts at 0, 0. The index-to-pixel formulas
 * of the painters, of ChartFor and of AxisLabelsFor have to agree, or the ticks and end labels
 * would no longer match the points drawn. Nothing is kept from one repaint to the next.
 */
#include "ombralwin/plots/plots_paint.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ombralwin/analysis/gap_scale.h"
#include "platform/core/cformat.h"

namespace ombral {
namespace {

using platform::Canvas;

// A pixel coordinate from a real, held within lo..hi (a value that is not a number gives none).
std::optional<int> Pixel(double value, int lo, int hi) {
  if (!(value == value)) return std::nullopt;
  // The clamp is done on the real, before the cast, so that a huge value cannot overflow the int.
  // It needs lo <= hi.
  return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(lo), static_cast<double>(hi)));
}

void VerticalLine(Canvas& c, int x, int y0, int y1) {
  c.MoveTo(x, y0);
  c.LineTo(x, y1);
}

void PaintBars(const PlotsInput& in, const PlotView& view, const PlotArea& a, Canvas& c) {
  // A PPFD pen is as wide as the step between readings, cut to whole pixels, so at zoom 3
  // neighbouring bars touch.
  const int penWidth = in.kind == PlotKind::Ppfd ? static_cast<int>(view.zoom) : 1;
  const double scale = in.plotMax > 0 ? in.plotMax : 1.0;
  const int h = a.Height();
  const float zoom = view.zoom;
  const int count = std::min(in.count, static_cast<int>(in.values.size()));
  // Only a PPFD plot has separators; in a histogram 9999 is a count like any other.
  const bool separators = in.kind == PlotKind::Ppfd;
  // Starts at -1 so that the first line drawn selects its pen; afterwards SetPen is called only
  // when bars and separators alternate.
  int pen = -1;  // which pen is selected: 0 curve, 1 separator
  for (int i = std::max(view.firstIndex, 0); i < count; ++i) {
    // With firstIndex 150 and zoom 2, entry 160 lands at 320 - 300 = 20. A reading that falls on
    // the left edge itself is not drawn, while a separator there is.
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
      // With h 200, plotMax 1000 and v 250 the bar is 50 pixels high and y is 150. The result of
      // Pixel can be dereferenced because v is an int and scale is above 0, so the value is never
      // NaN.
      const int y = *Pixel(a.bottom - std::trunc(h * static_cast<double>(v) / scale), a.top, a.bottom - 1);
      VerticalLine(c, x, a.bottom - 1, y);
    }
    // Tested after drawing, so the entry that reaches the right edge is still painted before the
    // loop ends.
    if (static_cast<float>(x) > static_cast<float>(a.right) - zoom) break;
  }
  // Compared as a real before any cast, so a level far above the scale just fails the test. Coming
  // after the bars, the line lies on top of them.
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
  // Each curve's last y. A NaN value leaves it empty, which breaks the line on both sides of that
  // point instead of bridging it.
  std::vector<std::optional<int>> previous(curves.size());
  for (int i = 0; i < in.count; ++i) {
    // firstIndex plays no part here: curves start at point 0 however far the view is paged, and
    // ChartFor starts their axis at 0 to match.
    const int x = static_cast<int>(std::trunc(a.left + kPointSpacing * static_cast<double>(i) * zoom));
    if (!(x < a.right - zoom)) break;
    for (size_t k = 0; k < curves.size(); ++k) {
      const std::vector<double>& values = *curves[k].values;
      if (static_cast<size_t>(i) >= values.size()) continue;
      const double value = values[static_cast<size_t>(i)];
      const bool bigMarker = !f && k == 1;
      if (bigMarker && !(value > 0.01)) continue;  // only the matching width gets its marker
      // The point is raised by zoom - 1 pixels: with h 200, value 0.5 and scale 1, y is 100 at
      // zoom 1 and 98 at zoom 3.
      const std::optional<int> y = Pixel(a.bottom - std::trunc(value / scale * h) - zoom + 1, a.top, a.bottom);
      c.SetPen(1, curves[k].colour);
      if (f && x > a.left && y && previous[k]) {
        // For F plots reach equals kPointSpacing, so the line begins at the previous point's x, 20
        // pixels back at zoom 2. Changing one without the other would detach the lines from their
        // markers.
        c.MoveTo(static_cast<int>(std::trunc(x - reach * zoom)), *previous[k]);
        c.LineTo(x, *y);
      }
      previous[k] = y;
      if (!y) continue;
      // Below zoom 3 the markers keep a fixed size, since scaled ones would shrink to a pixel or
      // two; from zoom 3 on they grow with the zoom.
      if (zoom < 3) {
        if (k == 0) c.Rectangle(x - 4, *y - 4, x + 3, *y + 4);
        else if (f) c.Rectangle(x - 4, *y - 4, x + 4, *y + 4);
        else c.Rectangle(x - 5, *y - 5, x + 5, *y + 5);
      } else {
        Marker(c, x, *y, (bigMarker ? 2.5 : 2.0) * zoom);
      }
    }
  }
}

// The table row of a gap size in mm, between whole rows too (the inverse of Lambda).
double RowOfGapSize(double mm) {
  // These constants undo those of GapSizeOfRow and have to change with them: row 600 is 10 x 600 -
  // 2500 = 3500 mm, and (3500 + 2500) / 10 gives 600 back.
  if (mm < Lambda(500)) return mm / 5.0;
  if (mm < Lambda(2000)) return (mm + 2500.0) / 10.0;
  return 2000.0 + (mm - Lambda(2000)) / 100.0;
}

// Lambda between whole rows.
double GapSizeOfRow(double row) {
  // This line and the next both give 2500 mm at row 500, so the scale has no jump where the step
  // changes.
  if (row < 500) return 5.0 * row;
  if (row < 2000) return 10.0 * row - 2500.0;
  return Lambda(2000) + 100.0 * (row - 2000);
}

std::string WidthLabel(double mm) { return platform::Format("%g", mm); }

// The escapes are the Latin-1 micro sign and superscript two. A hex escape takes in every hex
// digit that follows, so a text going on with a digit or a letter from a to f would need splitting
// into two literals.
constexpr const char* kPpfdUnit = "PPFD (\xB5mol/m\xB2/s)";

std::string KindName(PlotKind kind) {
  switch (kind) {
    case PlotKind::Ppfd: return "PPFD plot";
    case PlotKind::FPlots: return "F plots";
    case PlotKind::WOmega: return "W-Omega";
    case PlotKind::Histogram: return "Histogram";
  }
  return "Plots";
}

// The chart with its horizontal axis spanning `width` pixels.
platform::ChartDescription ChartFor(const PlotsInput& in, const PlotView& view, int width) {
  platform::ChartDescription chart;
  chart.title = PlotTitle(in);
  chart.style.axis = view.colours.frame;
  const double zoom = view.zoom;
  // A width of 600 pixels at zoom 2 holds 600 / 20 = 30 points.
  const double points = width / (kPointSpacing * zoom);  // curve points across the plot area
  switch (in.kind) {
    case PlotKind::Ppfd:
      // The axis covers the whole plot area even where the readings end sooner: from 150, 600
      // pixels at zoom 2 reach 450.
      chart.x = {"Reading", static_cast<double>(view.firstIndex), view.firstIndex + width / zoom, {}};
      chart.y = {in.zenoraMode ? "Gap fraction x 1000" : kPpfdUnit, 0, in.plotMax > 0 ? in.plotMax : 1.0, {}};
      chart.legend = {{"Readings", view.colours.curve},
                      {"End of segment", view.colours.separator},
                      {in.zenoraMode ? "Reference" : "PPFD above", view.colours.reference}};
      break;
    case PlotKind::Histogram:
      chart.x = {"Reading value (whole units)", static_cast<double>(view.firstIndex), view.firstIndex + width / zoom, {}};
      chart.y = {"Number of readings", 0, in.plotMax > 0 ? in.plotMax : 1.0, {}};
      chart.legend = {{"Readings per value", view.colours.curve},
                      {platform::Format("N = %d", in.referenceLevel), view.colours.reference}};
      break;
    case PlotKind::FPlots: {
      chart.x = {"Gap size (mm)", 0, points, {}};
      const double widest = GapSizeOfRow(points);
      const platform::Ticks mm = platform::RoundTicks(0, widest, std::max(2, width / 60));
      // Ticks are picked at round sizes in mm and then placed by table row, because the mm per row
      // vary along the axis.
      for (double v : mm.values) chart.x.ticks.push_back({RowOfGapSize(v), platform::TickLabel(v, mm.step)});
      chart.y = {"F", 0, in.yMax > 0 ? in.yMax : 1.0, {}};
      chart.legend = {{"Fm measured", view.colours.curve},
                      {"Fmr gaps removed", view.colours.separator},
                      {"Fr theoretical", view.colours.reference}};
      break;
    }
    case PlotKind::WOmega:
      chart.x = {"Element width (mm)", 0, points, {}};
      for (size_t i = 0; i < in.widths.size() && static_cast<int>(i) < in.count; ++i)
        chart.x.ticks.push_back({static_cast<double>(i), WidthLabel(in.widths[i])});
      chart.y = {"OmegaE", 0, in.yMax > 0 ? in.yMax : 1.0, {}};
      chart.legend = {{"OmegaE per width", view.colours.curve}, {"Width used", view.colours.separator}};
      break;
  }
  return chart;
}

}  // namespace

std::string PlotTitle(const PlotsInput& input) {
  return input.subject.empty() ? KindName(input.kind) : KindName(input.kind) + " - " + input.subject;
}

// The axes' extents follow from the area's width, which the legend and the vertical labels
// decide: the second layout takes the width the first one found.
platform::ChartDescription PlotChart(const PlotsInput& input, const PlotView& view, const Canvas& canvas) {
  // The first pass takes the whole canvas width as a guess, just to learn how much the labels and
  // legend leave over.
  const platform::ChartBox first = platform::ChartPlotArea(ChartFor(input, view, canvas.Width()), canvas);
  return ChartFor(input, view, first.Width());
}

PlotArea PlotAreaOf(const PlotsInput& input, const PlotView& view, const Canvas& canvas) {
  const platform::ChartBox b = platform::ChartPlotArea(PlotChart(input, view, canvas), canvas);
  return {b.left, b.top, b.right, b.bottom};
}

void PaintPlots(const PlotsInput& input, const PlotView& view, Canvas& canvas) {
  platform::DrawChart(PlotChart(input, view, canvas), canvas, [&](Canvas& area) {
    const PlotArea a{0, 0, area.Width(), area.Height()};
    if (input.kind == PlotKind::Ppfd || input.kind == PlotKind::Histogram) PaintBars(input, view, a, area);
    else PaintCurves(input, view, a, area);
  });
}

AxisLabels AxisLabelsFor(const PlotsInput& input, const PlotView& view, double plotWidth) {
  const double zoom = view.zoom;
  const double points = plotWidth / (kPointSpacing * zoom);
  switch (input.kind) {
    case PlotKind::FPlots:
      return {"0", platform::Format("%3.0f (mm)", GapSizeOfRow(points))};
    case PlotKind::Ppfd:
      return {platform::Format("%d", view.firstIndex), platform::Format("%3.0f", view.firstIndex + plotWidth / zoom)};
    case PlotKind::Histogram:
      return {platform::Format("%3.0f", static_cast<double>(view.firstIndex)),
              platform::Format("%3.0f", view.firstIndex + plotWidth / zoom)};
    case PlotKind::WOmega: {
      if (input.widths.empty()) return {" ", " "};
      // The last point drawn: the one left of R - zoom.
      int last = 0;
      // The same stopping rule as in PaintCurves: for 100 pixels at zoom 1, point 9 at 90 is below
      // 99 and point 10 is not, so last is 9.
      while (last + 1 < static_cast<int>(input.widths.size()) && last + 1 < input.count &&
             kPointSpacing * (last + 1) * zoom < plotWidth - zoom)
        ++last;
      return {platform::Format("%3.0f mm", input.widths.front()),
              platform::Format("%3.0f mm", input.widths[static_cast<size_t>(last)])};
    }
  }
  return {};
}

}  // namespace ombral
