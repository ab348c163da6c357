// The chart view (frame 1000): the grey-level histogram of the whole image or of the selected
// ring with that ring's threshold markers, the gap fraction per ring, or the thresholds per ring.
#pragma once
#include <array>
#include <string>

#include "platform/core/canvas.h"
#include "platform/core/chart_layout.h"
#include "zenora/paint/view_paint_input.h"

namespace zenora {

// Clears the whole canvas to a white area framed with chartAreaColour and, once the image is
// classified, draws the chart the input names. Returns the area painted (the canvas itself).
PaintedArea PaintChartView(const ViewPaintInput& input, platform::Canvas& canvas);

// The chart view as the window shows it: a title naming the chart, the photo and the ring, axes
// with ticks and units (grey level and pixel count, on a labelled logarithmic scale when the
// logarithm view is on; zenith angle in degrees and gap fraction; ring and threshold), a legend,
// and PaintChartView's drawing inside the plot area, whose frame is grey. Returns the plot area.
PaintedArea PaintChart(const ViewPaintInput& input, platform::Canvas& canvas);
platform::ChartDescription ChartOf(const ViewPaintInput& input, const platform::Canvas& canvas);

// "Gap fraction - hemiphoto.jpg, all rings", "Histogram - hemiphoto.jpg, ring 3".
std::string ChartTitle(const ViewPaintInput& input);

// The counts the histogram draws: the whole image's, or the selected ring's.
std::array<float, kGreyLevelCount> HistogramCounts(const ViewPaintInput& input);

// The bar scale of a histogram: with the logarithm view a bar of count c rises
// H x ln(c) / logScale (double precision), else H x c / linearScale (single precision).
struct HistogramScale {
  bool logarithmic = true;
  double logScale = 10.0;    // trunc(ln(largest) + 10)
  float linearScale = 51.0f; // largest + 50
};
// The scale of a histogram: the largest count among grey levels 2 to 249, at least 1.
HistogramScale ScaleOfHistogram(const float* counts, bool logarithmic);
// Top of the bar of a count on a chart from y = top to the baseline y = bottom: trunc(bottom - h),
// or top when the bar would reach it; the baseline itself for a count of 0.
int HistogramBarTop(float count, const HistogramScale& scale, int top, int bottom);

}  // namespace zenora
