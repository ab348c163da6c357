// The frame around a chart, drawn on any Canvas: a title, a vertical axis with its title above
// it, a horizontal axis with its title below, ticks at round values with their labels, and a
// legend beside the plot area whose colour samples end before their texts. The chart's own data
// is then drawn inside the plot area with the canvas's area set to it (see DrawChart), so nothing
// of it reaches the axes, the labels or the legend.
//
// An axis maps its values linearly onto the plot area: lo at the left (bottom) edge, hi at the
// right (top) edge, i.e. at the pixel span of the area. Ticks are either given (an axis whose
// labels are not its coordinates: the widths of a grid, counts on a logarithmic scale) or chosen
// as 1, 2 or 5 times a power of ten.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/canvas.h"

namespace platform {

inline constexpr int kChartMargin = 6;        // pixels around everything
inline constexpr int kChartTickLength = 4;    // tick marks outside the plot area
inline constexpr int kChartLegendSample = 20; // the colour line before a legend text
inline constexpr int kChartLegendGap = 6;     // between the sample and its text

// Round tick values within lo..hi (either order of the two), at most maxTicks of them (at least
// two values when the range allows), spaced by step = 1, 2 or 5 times a power of ten.
struct Ticks {
  double step = 0;
  std::vector<double> values;
};
Ticks RoundTicks(double lo, double hi, int maxTicks);

// A tick value with as many decimals as its step needs ("0.25" at step 0.05, "1500" at 500);
// never "-0".
std::string TickLabel(double value, double step);

struct AxisTick {
  double value;  // in the axis's units
  std::string label;
};

struct ChartAxis {
  std::string title;  // the quantity and its unit
  double lo = 0, hi = 1;
  std::vector<AxisTick> ticks;  // empty: round ticks
};

struct LegendEntry {
  std::string text;
  Rgb colour;
};

struct ChartStyle {
  Rgb text{0, 0, 0};
  Rgb axis{96, 96, 96};  // the plot frame and the ticks: a grey no curve is drawn in
  int pointSize = 8;
  int titlePointSize = 9;
};

struct ChartDescription {
  std::string title;
  ChartAxis x, y;
  std::vector<LegendEntry> legend;
  ChartStyle style;
};

// The plot area inside a canvas: pixels left..right - 1, top..bottom - 1.
struct ChartBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// Where the plot area of the chart falls on a canvas of the canvas's size and font.
ChartBox ChartPlotArea(const ChartDescription& chart, const Canvas& canvas);

// The ticks an axis shows along a plot area `length` pixels long, labels measured on the canvas at
// the point size: round ticks as many as keep their labels apart, given ones thinned to every k-th.
std::vector<AxisTick> AxisTicks(const ChartAxis& axis, int length, bool horizontal, const Canvas& canvas,
                                int pointSize = ChartStyle{}.pointSize);

// Paints the canvas white, then the title, the legend, the axes' titles, ticks and labels, then the data
// through plot(canvas) with the canvas's area set to the plot area (coordinates from its top
// left corner, nothing drawn outside it), and last the frame of the plot area in the axis colour.
// Returns the plot area.
ChartBox DrawChart(const ChartDescription& chart, Canvas& canvas, const std::function<void(Canvas&)>& plot);

// A text cut at the end, with "...", to fit a width (the whole text when it fits).
std::string FitText(const std::string& latin1, int width, int pointSize, const Canvas& canvas);

}  // namespace platform
