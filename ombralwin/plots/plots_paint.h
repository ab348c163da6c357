// The repaint of the plots dialog's frame: the framed plot area, the bars or curves and their
// markers, the reference line and the legend samples, and the texts of the axis-end labels.
//
// Inside the frame's canvas of w x h pixels the plot area runs from L = 3 to R = w - 3 (so it is
// w - 6 wide, the plotWidth of the dialog) and from T = 3 down to B = h - 84; the band below B
// holds the axis-end labels and the three legend rows at B + 15, B + 45 and B + 72.
//
// Scales that would divide by zero are taken as 1: a PPFD plot or histogram whose plotMax is 0
// or below (no reading, or only zeros and negative readings after a reversal) and F plots whose
// values are all 0. Every bar and curve point is held inside the plot area: bars of negative
// values have no height, values above the scale (an F plot scaled to 1.0) are pinned to its top
// edge, and a reference level above the scale draws no line.
#pragma once
#include <string>

#include "ombralwin/plots/plots_input.h"
#include "platform/core/canvas.h"

namespace ombral {

inline constexpr int kPlotMargin = 3;     // plot area inside the frame, left, right and top
inline constexpr int kLegendBand = 84;    // pixels below the plot area for labels and legends
inline constexpr int kPagingStep = 150;   // ">" and "<"
inline constexpr int kPagingFarStep = 850;  // ">>>"
inline constexpr float kZoomMax = 8.0f;
inline constexpr float kZoomMin = 0.1f;

struct PlotView {
  int firstIndex = 0;  // first entry drawn
  float zoom = 1.0f;   // horizontal pixels per entry; also the pen width of a PPFD plot
  PlotColours colours;
};

struct PlotArea {
  int left, top, right, bottom;
  int Height() const { return bottom - top; }
};
PlotArea PlotAreaOf(int frameWidth, int frameHeight);

void PaintPlots(const PlotsInput& input, const PlotView& view, platform::Canvas& canvas);

struct AxisLabels {
  std::string left, right;  // labels 1178 and 1177
};
// The axis-end labels after a repaint; plotWidth is the frame's width less 6.
AxisLabels AxisLabelsFor(const PlotsInput& input, const PlotView& view, double plotWidth);

}  // namespace ombral
