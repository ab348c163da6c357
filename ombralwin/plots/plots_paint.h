// The repaint of the plots dialog's frame: a chart with its title (the plot and what it is of),
// labelled axes with ticks at round values, a legend beside the plot area, and inside the plot
// area the bars or curves and their markers and the reference line.
//
// Inside the plot area (its own coordinates, L = 0, T = 0, R and B its width and height) the bars
// and curves are placed as the dialog always placed them: reading i at L + (i - first) x zoom,
// curve point i at L + 10 i x zoom, values scaled to the height. The axes are labelled in those
// same coordinates: reading index and PPFD (or gap x 1000), reading value and count, gap size in
// mm (row i of the F table is the gap size Lambda(i)) and F, the grid's element widths and OmegaE.
//
// Scales that would divide by zero are taken as 1: a PPFD plot or histogram whose plotMax is 0
// or below (no reading, or only zeros and negative readings after a reversal) and F plots whose
// values are all 0. Every bar and curve point is held inside the plot area: bars of negative
// values have no height, values above the scale (an F plot scaled to 1.0) are pinned to its top
// edge, and a reference level above the scale draws no line; the canvas clips whatever else would
// reach past the area (markers at its edges, lines of wide pens).
#pragma once
#include <string>

#include "ombralwin/plots/plots_input.h"
#include "platform/core/canvas.h"
#include "platform/core/chart_layout.h"

namespace ombral {

inline constexpr int kPagingStep = 150;   // ">" and "<"
inline constexpr int kPagingFarStep = 850;  // ">>>"
inline constexpr float kZoomMax = 8.0f;
inline constexpr float kZoomMin = 0.1f;
inline constexpr int kPointSpacing = 10;  // pixels between curve points at zoom 1

struct PlotView {
  int firstIndex = 0;  // first entry drawn
  float zoom = 1.0f;   // horizontal pixels per entry; also the pen width of a PPFD plot
  PlotColours colours;
};

// The plot area in the canvas's coordinates (pixels left..right - 1, top..bottom - 1).
struct PlotArea {
  int left, top, right, bottom;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};
PlotArea PlotAreaOf(const PlotsInput& input, const PlotView& view, const platform::Canvas& canvas);

// The chart as drawn: title, axes, legend.
platform::ChartDescription PlotChart(const PlotsInput& input, const PlotView& view, const platform::Canvas& canvas);

void PaintPlots(const PlotsInput& input, const PlotView& view, platform::Canvas& canvas);

// The plot's name and what it is of: "F plots - canopy.omb, segments 1-6"; the window's title.
std::string PlotTitle(const PlotsInput& input);

struct AxisLabels {
  std::string left, right;  // labels 1178 and 1177
};
// The values at the two ends of the horizontal axis after a repaint; plotWidth is the width of the
// plot area in pixels.
AxisLabels AxisLabelsFor(const PlotsInput& input, const PlotView& view, double plotWidth);

}  // namespace ombral
