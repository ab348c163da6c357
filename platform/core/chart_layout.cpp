/*
 * Lays out a chart's surroundings from the canvas size and measured text, then paints them around
 * the caller's data. Arrange computes the plot area and both sets of ticks; DrawChart paints from
 * that result and ChartPlotArea returns its box, so the two agree on where the data lies. The
 * order inside Arrange matters: the height decides the vertical ticks, their label width decides
 * the left edge, and the horizontal ticks can be chosen only once both sides are known. Nothing is
 * kept between calls.
 */
#include "platform/core/chart_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/cformat.h"

namespace platform {
namespace {

constexpr int kTitleGap = 4;      // below the title, and between an axis title and its labels
constexpr int kLabelGap = 2;      // between a tick mark and its label
constexpr int kLegendMargin = 10; // between the plot area and the legend
constexpr int kMinimumArea = 8;   // a plot area never shrinks below this many pixels a side
constexpr int kLabelSpacing = 10; // at least this much between neighbouring horizontal labels

// The step of about `span / parts`: 1, 2 or 5 times a power of ten.
double RoundStep(double span, int parts) {
  // A span of 70 in 5 parts gives raw 14 and power 10; 10 is too small and 20 is enough, so the
  // step is 20. A zero span gives step 0, for which TickLabel writes no decimals.
  const double raw = span / std::max(1, parts);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  // The slack of 1e-9 keeps a raw step that is round except for rounding error from being pushed
  // up to the next multiple.
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw * (1 - 1e-9)) return m * power;
  return 10 * power;
}

// Works for a reversed axis too: with lo 10, hi 0 and length 200, the value 7.5 falls on pixel 50.
// Values outside the axis give pixels outside 0..length, and an axis of no extent maps everything
// to 0 instead of dividing by zero.
int AxisPixel(double value, const ChartAxis& axis, int length) {
  if (!(axis.hi != axis.lo)) return 0;
  return static_cast<int>(std::lround((value - axis.lo) / (axis.hi - axis.lo) * length));
}

int WidestLabel(const std::vector<AxisTick>& ticks, int pointSize, const Canvas& canvas) {
  int widest = 0;
  for (const AxisTick& t : ticks) widest = std::max(widest, canvas.TextWidth(t.label, pointSize));
  return widest;
}

// Every k-th given tick, the smallest k whose labels keep apart.
std::vector<AxisTick> Thinned(const std::vector<AxisTick>& ticks, const ChartAxis& axis, int length, bool horizontal,
                              int pointSize, const Canvas& canvas) {
  std::vector<AxisTick> inside;
  for (const AxisTick& t : ticks) {
    const int p = AxisPixel(t.value, axis, length);
    // length itself is allowed, as that is where a tick at hi falls.
    if (p >= 0 && p <= length) inside.push_back(t);
  }
  if (inside.size() < 2) return inside;
  // Side by side, labels need the widest one plus a gap between their centres; stacked, two line
  // heights.
  const int need = horizontal ? WidestLabel(inside, pointSize, canvas) + kLabelSpacing : 2 * canvas.TextHeight(pointSize);
  // Given ticks may be unevenly spaced, so each neighbouring pair is measured. The last k keeps a
  // single tick, which has no neighbour to clash with.
  for (size_t k = 1; k <= inside.size(); ++k) {
    std::vector<AxisTick> kept;
    for (size_t i = 0; i < inside.size(); i += k) kept.push_back(inside[i]);
    bool apart = true;
    for (size_t i = 1; i < kept.size() && apart; ++i)
      apart = std::abs(AxisPixel(kept[i].value, axis, length) - AxisPixel(kept[i - 1].value, axis, length)) >= need;
    if (apart) return kept;
  }
  return {inside.front()};
}

struct Layout {
  ChartBox box;
  std::vector<AxisTick> xTicks, yTicks;
  int legendLeft = 0;
};

int LegendWidth(const ChartDescription& chart, const Canvas& canvas) {
  int widest = 0;
  for (const LegendEntry& e : chart.legend) widest = std::max(widest, canvas.TextWidth(e.text, chart.style.pointSize));
  return chart.legend.empty() ? 0 : kChartLegendSample + kChartLegendGap + widest;
}

Layout Arrange(const ChartDescription& chart, const Canvas& canvas) {
  const int w = canvas.Width(), h = canvas.Height();
  const int pt = chart.style.pointSize;
  const int lh = canvas.TextHeight(pt), th = canvas.TextHeight(chart.style.titlePointSize);
  Layout l;
  ChartBox& b = l.box;
  // From the top: title, vertical axis title, then half a line, because the label of a tick at the
  // upper edge is centred on its mark and rises above the plot area. With th 14 and lh 12 this is
  // 6 + 14 + 4 + 12 + 4 + 6 = 46.
  b.top = kChartMargin + th + kTitleGap + lh + kTitleGap + lh / 2;
  // Counted up from the canvas bottom: axis title, tick labels, tick marks. With h 300 and lh 12
  // this is 262.
  b.bottom = h - kChartMargin - lh - kLabelGap - lh - kLabelGap - kChartTickLength;
  // On a tiny canvas the area keeps its minimum and may then reach past the canvas edge.
  if (b.bottom - b.top < kMinimumArea) b.bottom = b.top + kMinimumArea;
  l.yTicks = AxisTicks(chart.y, b.Height(), false, canvas, pt);
  // The extra pixel is the frame's column at left - 1; with it the widest label starts exactly at
  // the margin.
  b.left = kChartMargin + WidestLabel(l.yTicks, pt, canvas) + kLabelGap + kChartTickLength + 1;
  const int legend = LegendWidth(chart, canvas);
  if (legend > 0) {
    b.right = w - kChartMargin - legend - kLegendMargin;
  } else {
    // Room for half the last label of the horizontal axis.
    const std::string last = TickLabel(chart.x.hi, RoundStep(std::fabs(chart.x.hi - chart.x.lo), 5));
    // The label of the axis end stands in for the last tick's, since the ticks cannot be chosen
    // before the width is known.
    b.right = w - kChartMargin - canvas.TextWidth(last, pt) / 2;
  }
  if (b.right - b.left < kMinimumArea) b.right = b.left + kMinimumArea;
  l.legendLeft = b.right + kLegendMargin;
  l.xTicks = AxisTicks(chart.x, b.Width(), true, canvas, pt);
  return l;
}

void Line(Canvas& c, int x0, int y0, int x1, int y1) {
  c.MoveTo(x0, y0);
  c.LineTo(x1, y1);
}

}  // namespace

// The next coarser 1-2-5 step.
double CoarserStep(double step) {
  // The 1e-9 stops a logarithm that lands just under a whole number from dropping a power, and
  // rounding m removes the noise of the division: 0.2 gives power 0.1 and m 2, hence 0.5.
  const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  const double m = std::round(step / power);
  return m < 2 ? 2 * power : m < 5 ? 5 * power : 10 * power;
}

Ticks RoundTicks(double lo, double hi, int maxTicks) {
  Ticks t;
  // The values therefore come out ascending even for a reversed axis.
  if (lo > hi) std::swap(lo, hi);
  if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) {
    // With no usable range a finite lower bound becomes the sole tick, and step stays 0.
    if (std::isfinite(lo)) t.values.push_back(lo);
    return t;
  }
  maxTicks = std::max(2, maxTicks);
  // From a step that surely gives too many ticks, coarser until they fit: the finest that does.
  for (t.step = RoundStep(hi - lo, 2 * maxTicks); ; t.step = CoarserStep(t.step)) {
    // The first and last multiples of the step inside the range, with slack for bounds that miss a
    // multiple by rounding error. For 0..70 and 5 ticks, step 10 gives 8 and is rejected, then
    // step 20 gives 0, 20, 40 and 60.
    const double first = std::ceil(lo / t.step - 1e-9), last = std::floor(hi / t.step + 1e-9);
    if (last - first + 1 > maxTicks) continue;
    t.values.clear();
    // Multiplying the index, rather than adding the step repeatedly, keeps rounding errors from
    // piling up.
    for (double k = first; k <= last; k += 1) t.values.push_back(k * t.step);
    return t;
  }
}

std::string TickLabel(double value, double step) {
  int decimals = 0;
  if (step > 0 && step < 1) decimals = static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  if (step > 0 && decimals > 0) {
    // 0.25 at a step of 0.05 needs two decimals, as does 2.5 at 0.5 only one.
    const double scaled = step * std::pow(10.0, decimals);
    // A step of 0.25 starts with one decimal and scales to 2.5, which is not whole, so it gets a
    // second.
    if (std::fabs(scaled - std::round(scaled)) > 1e-6) ++decimals;
  }
  std::string s = Format("%.*f", decimals, value);
  // A small negative value can round to "-0.00"; text made of nothing but these characters is zero
  // and loses its sign.
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
  return s;
}

std::vector<AxisTick> AxisTicks(const ChartAxis& axis, int length, bool horizontal, const Canvas& canvas,
                                int pointSize) {
  if (!axis.ticks.empty()) return Thinned(axis.ticks, axis, length, horizontal, pointSize, canvas);
  const int lh = canvas.TextHeight(pointSize);
  // Starts from one tick per 40 pixels, or per two line heights on a vertical axis, and asks for
  // fewer until the labels fit. A horizontal axis of 400 pixels starts at 10.
  for (int n = std::max(2, horizontal ? length / 40 : length / (2 * std::max(1, lh))); n >= 2; --n) {
    const Ticks t = RoundTicks(axis.lo, axis.hi, n);
    std::vector<AxisTick> ticks;
    for (double v : t.values) ticks.push_back({v, TickLabel(v, t.step)});
    if (!horizontal || ticks.size() < 2) return ticks;
    // Round ticks are evenly spaced, so the first pair speaks for the rest. At n == 2 the ticks
    // are accepted even if their labels crowd.
    const int spacing = AxisPixel(ticks[1].value, axis, length) - AxisPixel(ticks[0].value, axis, length);
    if (std::abs(spacing) >= WidestLabel(ticks, pointSize, canvas) + kLabelSpacing || n == 2) return ticks;
  }
  return {};
}

ChartBox ChartPlotArea(const ChartDescription& chart, const Canvas& canvas) { return Arrange(chart, canvas).box; }

std::string FitText(const std::string& latin1, int width, int pointSize, const Canvas& canvas) {
  if (canvas.TextWidth(latin1, pointSize) <= width) return latin1;
  std::string cut = latin1;
  while (!cut.empty() && canvas.TextWidth(cut + "...", pointSize) > width) cut.pop_back();
  // When not even one character fits before the dots, the result is empty rather than a bare
  // "...".
  return cut.empty() ? std::string() : cut + "...";
}

ChartBox DrawChart(const ChartDescription& chart, Canvas& canvas, const std::function<void(Canvas&)>& plot) {
  const Layout l = Arrange(chart, canvas);
  const ChartBox& b = l.box;
  const ChartStyle& s = chart.style;
  const int w = canvas.Width(), h = canvas.Height();
  const int lh = canvas.TextHeight(s.pointSize), th = canvas.TextHeight(s.titlePointSize);
  canvas.FillWhiteRect(0, 0, w, h);
  canvas.SetTextColour(s.text);

  const std::string title = FitText(chart.title, w - 2 * kChartMargin, s.titlePointSize, canvas);
  canvas.Text(std::max(kChartMargin, (w - canvas.TextWidth(title, s.titlePointSize)) / 2), kChartMargin, title,
              s.titlePointSize);
  const int yTitleTop = kChartMargin + th + kTitleGap;
  canvas.Text(kChartMargin, yTitleTop, FitText(chart.y.title, w - 2 * kChartMargin, s.pointSize, canvas), s.pointSize);
  const std::string xTitle = FitText(chart.x.title, w - 2 * kChartMargin, s.pointSize, canvas);
  const int xTitleWidth = canvas.TextWidth(xTitle, s.pointSize);
  // std::clamp requires its upper bound not to be below the lower one, which the inner max ensures
  // on a narrow canvas.
  canvas.Text(std::clamp(b.left + (b.Width() - xTitleWidth) / 2, kChartMargin, std::max(kChartMargin, w - kChartMargin - xTitleWidth)),
              h - kChartMargin - lh, xTitle, s.pointSize);

  canvas.SetPen(1, s.axis);
  for (const AxisTick& t : l.xTicks) {
    const int x = b.left + AxisPixel(t.value, chart.x, b.Width());
    // The row at b.bottom belongs to the frame, so the marks start one pixel below it.
    Line(canvas, x, b.bottom + 1, x, b.bottom + 1 + kChartTickLength);
    const int tw = canvas.TextWidth(t.label, s.pointSize);
    // A label near the canvas edge is shifted inwards from its mark rather than cut off.
    canvas.Text(std::clamp(x - tw / 2, 0, std::max(0, w - tw)), b.bottom + 1 + kChartTickLength + kLabelGap, t.label,
                s.pointSize);
  }
  for (const AxisTick& t : l.yTicks) {
    // Pixel rows grow downwards while values grow upwards, hence the subtraction.
    const int y = b.bottom - AxisPixel(t.value, chart.y, b.Height());
    Line(canvas, b.left - 1 - kChartTickLength, y, b.left - 1, y);
    const int tw = canvas.TextWidth(t.label, s.pointSize);
    canvas.Text(b.left - 1 - kChartTickLength - kLabelGap - tw, std::clamp(y - lh / 2, 0, std::max(0, h - lh)), t.label,
                s.pointSize);
  }

  for (size_t i = 0; i < chart.legend.size(); ++i) {
    const LegendEntry& e = chart.legend[i];
    const int top = b.top + static_cast<int>(i) * (lh + kTitleGap);
    canvas.SetPen(2, e.colour);
    Line(canvas, l.legendLeft, top + lh / 2, l.legendLeft + kChartLegendSample, top + lh / 2);
    canvas.Text(l.legendLeft + kChartLegendSample + kChartLegendGap, top, e.text, s.pointSize);
  }

  canvas.EnterArea(b.left, b.top, b.right, b.bottom);
  plot(canvas);
  // Must come before the frame is drawn, which lies outside this area and would be clipped away.
  canvas.LeaveArea();

  // The frame runs just outside the plot area: it covers no data.
  canvas.SetPen(1, s.axis);
  // One closed loop: each line leaves out its end point, and the next line paints that corner as
  // its start.
  canvas.MoveTo(b.left - 1, b.top - 1);
  canvas.LineTo(b.right, b.top - 1);
  canvas.LineTo(b.right, b.bottom);
  canvas.LineTo(b.left - 1, b.bottom);
  canvas.LineTo(b.left - 1, b.top - 1);
  return b;
}

}  // namespace platform
