#include "zenora/paint/chart_paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/core/cformat.h"
#include "platform/core/latin1.h"
#include "zenora/image/geometry.h"

namespace zenora {
namespace {

// Coordinates from runaway values (thresholds typed far outside 0..255) are held to a range the
// line routine clips without overflow.
constexpr std::int64_t kCoordinateLimit = 1 << 30;
int Coordinate(std::int64_t value) { return static_cast<int>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit)); }
int Coordinate(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -static_cast<double>(kCoordinateLimit), static_cast<double>(kCoordinateLimit)));
}

void Line(platform::Canvas& canvas, int x0, int y0, int x1, int y1) {
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x1, y1);
}

// A selection that names no ring of 0..N-1 (the ring count lowered below it since) shows the
// whole image's histogram without markers, as all rings do: no column of a ring that is no longer
// analysed is read.
bool SingleRing(const ViewPaintInput& input) {
  return input.selectedRing >= 0 && input.selectedRing < PaintRingCount(input);
}

// Bars from the baseline up, one per grey level at x = trunc(i x sx); where two neighbouring
// levels lie two pixels apart the column between them repeats the left bar (or, under a level
// of count 0, continues the baseline). With one ring selected its maximum and minimum are marked.
void PaintHistogram(const ViewPaintInput& input, const PaintedArea& a, platform::Canvas& canvas) {
  const bool single = SingleRing(input);
  const std::array<float, kGreyLevelCount> counts = HistogramCounts(input);
  const HistogramScale scale = ScaleOfHistogram(counts.data(), input.histogramLog);
  const double sx = static_cast<double>(a.right - a.left) / 256.0;
  const int bottom = a.bottom;
  int previousX = 0, previousTop = bottom;
  float previousCount = 0;
  for (int i = 0; i < kGreyLevelCount; ++i) {
    const float count = counts[static_cast<std::size_t>(i)];
    const int x = static_cast<int>(i * sx);
    const int barTop = HistogramBarTop(count, scale, a.top, bottom);
    if (i > 0 && x - previousX == 2) {
      const int gapX = a.left + previousX + 1;
      if (previousCount > 0) {
        Line(canvas, gapX, bottom, gapX, previousTop);
      } else {
        Line(canvas, gapX, bottom, a.left + x + 1, bottom);
      }
    }
    Line(canvas, a.left + x, bottom, a.left + x, barTop);
    previousX = x;
    previousTop = barTop;
    previousCount = count;
  }
  if (!single) return;
  const auto s = static_cast<std::size_t>(input.selectedRing);
  const int maxX = Coordinate(input.maxThreshold[s] * sx + a.left);
  const int minX = Coordinate(input.minThreshold[s] * sx + a.left);
  canvas.SetPen(1, input.maxMarkerColour);
  Line(canvas, maxX, bottom, maxX, a.top);
  canvas.SetPen(1, input.minMarkerColour);
  Line(canvas, minX, bottom, minX, a.top);
  canvas.SetPen(1, input.chartPenColour);
}

// A polyline through the rings' gap fractions, ring j at x = L + (j + 1) x step. A ring without
// pixels has no gap fraction: the two segments that would meet at it are left out.
void PaintGapFraction(const ViewPaintInput& input, const PaintedArea& a, platform::Canvas& canvas) {
  const int n = PaintRingCount(input);
  if (n <= 1) return;
  const RingAnalysisTables& t = *input.tables;
  const int step = (a.right - a.left) / n;
  const int height = a.bottom - a.top;
  auto pointY = [&](int j, int& y) {
    const auto ji = static_cast<std::size_t>(j);
    if (!(t.ringPixelCount[ji] > 0)) return false;
    const double f = t.ringGapSum[ji] / t.ringPixelCount[ji];
    if (!std::isfinite(f)) return false;
    y = Coordinate(std::trunc(a.bottom - height * f));
    return true;
  };
  for (int j = 1; j < n; ++j) {
    int y0 = 0, y1 = 0;
    if (!pointY(j - 1, y0) || !pointY(j, y1)) continue;
    Line(canvas, a.left + j * step, y0, a.left + (j + 1) * step, y1);
  }
}

// Two polylines, the maxima and the minima of rings 0..N-1 on a 0..255 scale, in integers.
void PaintThresholds(const ViewPaintInput& input, const PaintedArea& a, platform::Canvas& canvas) {
  const int n = PaintRingCount(input);
  if (n <= 1) return;
  const std::int64_t step = (a.right - a.left) / n - 1;
  const std::int64_t height = a.bottom - a.top;
  auto y = [&](int threshold) { return Coordinate(a.bottom - threshold * height / 255); };
  for (int j = 1; j < n; ++j) {
    const std::int64_t x = j * step;
    const auto previous = static_cast<std::size_t>(j - 1), ring = static_cast<std::size_t>(j);
    const int x0 = Coordinate(a.left + x), x1 = Coordinate(a.left + x + step);
    Line(canvas, x0, y(input.maxThreshold[previous]), x1, y(input.maxThreshold[ring]));
    Line(canvas, x0, y(input.minThreshold[previous]), x1, y(input.minThreshold[ring]));
  }
}

}  // namespace

HistogramScale ScaleOfHistogram(const float* counts, bool logarithmic) {
  float largest = 0;
  for (int g = 2; g <= 249; ++g) largest = std::max(largest, counts[g]);
  largest = std::max(largest, 1.0f);
  HistogramScale scale;
  scale.logarithmic = logarithmic;
  scale.logScale = std::trunc(std::log(static_cast<double>(largest)) + 10.0);
  scale.linearScale = largest + 50.0f;
  return scale;
}

int HistogramBarTop(float count, const HistogramScale& scale, int top, int bottom) {
  if (!(count > 0)) return bottom;
  const int height = bottom - top;
  if (scale.logarithmic) {
    const double h = height * std::log(static_cast<double>(count)) / scale.logScale;
    return h < height ? Coordinate(std::trunc(bottom - h)) : top;
  }
  const float h = static_cast<float>(height) * count / scale.linearScale;
  return h < static_cast<float>(height) ? Coordinate(std::trunc(static_cast<double>(static_cast<float>(bottom) - h))) : top;
}

PaintedArea PaintChartView(const ViewPaintInput& input, platform::Canvas& canvas) {
  const PaintedArea area{0, 0, canvas.Width(), canvas.Height()};
  canvas.SetPen(1, input.chartAreaColour);
  canvas.Rectangle(area.left, area.top, area.right, area.bottom);
  canvas.SetPen(1, input.chartPenColour);
  if (!input.classified || input.tables == nullptr) return area;
  switch (input.chart) {
    case ChartKind::Histogram: PaintHistogram(input, area, canvas); break;
    case ChartKind::GapFraction: PaintGapFraction(input, area, canvas); break;
    case ChartKind::Thresholds: PaintThresholds(input, area, canvas); break;
  }
  return area;
}

std::array<float, kGreyLevelCount> HistogramCounts(const ViewPaintInput& input) {
  std::array<float, kGreyLevelCount> counts{};
  if (input.tables == nullptr) return counts;
  const RingAnalysisTables& t = *input.tables;
  const bool single = SingleRing(input);
  for (int g = 0; g < kGreyLevelCount; ++g) {
    const auto gi = static_cast<std::size_t>(g);
    counts[gi] = single ? t.ringHistogram[gi][static_cast<std::size_t>(input.selectedRing)] : t.imageHistogram[gi];
  }
  return counts;
}

namespace {

const char* ChartName(ChartKind kind) {
  switch (kind) {
    case ChartKind::Histogram: return "Histogram";
    case ChartKind::GapFraction: return "Gap fraction";
    case ChartKind::Thresholds: return "Thresholds";
  }
  return "Chart";
}

// Counts 1, 10, 100, ... at their heights ln(c) of the logarithmic scale.
std::vector<platform::AxisTick> LogCountTicks(double logScale) {
  std::vector<platform::AxisTick> ticks;
  for (int k = 0; k <= 12 && k * std::log(10.0) <= logScale; ++k)
    ticks.push_back({k * std::log(10.0), k <= 5 ? platform::Format("%.0f", std::pow(10.0, k)) : platform::Format("1e%d", k)});
  return ticks;
}

// The chart with its plot area `width` pixels wide.
platform::ChartDescription ChartFor(const ViewPaintInput& input, int width) {
  platform::ChartDescription chart;
  chart.title = ChartTitle(input);
  const int n = PaintRingCount(input);
  switch (input.chart) {
    case ChartKind::Histogram: {
      chart.x = {"Grey level", 0, static_cast<double>(kGreyLevelCount), {}};
      const std::array<float, kGreyLevelCount> counts = HistogramCounts(input);
      const HistogramScale scale = ScaleOfHistogram(counts.data(), input.histogramLog);
      if (input.histogramLog) chart.y = {"Pixel count (logarithmic scale)", 0, scale.logScale, LogCountTicks(scale.logScale)};
      else chart.y = {"Pixel count", 0, static_cast<double>(scale.linearScale), {}};
      chart.legend = {{"Pixels per grey level", input.chartPenColour}};
      if (SingleRing(input)) {
        chart.legend.push_back({"Maximum threshold", input.maxMarkerColour});
        chart.legend.push_back({"Minimum threshold", input.minMarkerColour});
      }
      break;
    }
    case ChartKind::GapFraction: {
      // Ring j lies at x = (j + 1) x step, at its central zenith angle.
      const int step = std::max(1, width / n);
      const double ringAngle = 90.0 / n;
      chart.x = {"Zenith angle (\xB0)", RingCentralAngle(0, n) - ringAngle,
                 RingCentralAngle(0, n) + (static_cast<double>(width) / step - 1) * ringAngle, {}};
      chart.y = {"Gap fraction", 0, 1, {}};
      chart.legend = {{"Gap fraction per ring", input.chartPenColour}};
      break;
    }
    case ChartKind::Thresholds: {
      // Ring k (numbered k + 1) lies at x = (k + 1) x step.
      const int step = width / n - 1;
      chart.x = {"Ring", 0, static_cast<double>(std::max(1, width)), {}};
      for (int k = 0; k < n; ++k) chart.x.ticks.push_back({static_cast<double>((k + 1) * step), platform::Format("%d", k + 1)});
      chart.y = {"Threshold (grey level)", 0, 255, {}};
      chart.legend = {{"Maximum and minimum", input.chartPenColour}};
      break;
    }
  }
  return chart;
}

}  // namespace

std::string ChartTitle(const ViewPaintInput& input) {
  const std::string name =
      platform::IsUtf8BeyondAscii(input.photoName) ? platform::Utf8ToLatin1(input.photoName) : input.photoName;
  std::string rings;
  if (input.chart == ChartKind::Histogram && SingleRing(input)) rings = platform::Format("ring %d", input.selectedRing + 1);
  else rings = "all rings";
  return std::string(ChartName(input.chart)) + " - " + (name.empty() ? rings : name + ", " + rings);
}

platform::ChartDescription ChartOf(const ViewPaintInput& input, const platform::Canvas& canvas) {
  const platform::ChartBox first = platform::ChartPlotArea(ChartFor(input, canvas.Width()), canvas);
  return ChartFor(input, first.Width());
}

PaintedArea PaintChart(const ViewPaintInput& input, platform::Canvas& canvas) {
  ViewPaintInput inside = input;
  inside.chartAreaColour = {255, 255, 255};  // the chart's own frame runs just outside
  const platform::ChartBox b =
      platform::DrawChart(ChartOf(input, canvas), canvas, [&](platform::Canvas& area) { PaintChartView(inside, area); });
  return {b.left, b.top, b.right, b.bottom};
}

}  // namespace zenora
