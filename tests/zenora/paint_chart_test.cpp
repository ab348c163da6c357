// The chart view on the raster canvas: the empty frame before any pass, the histogram's bars,
// gap columns and threshold markers, the logarithm toggle, the gap-fraction and thresholds
// polylines, and one ring leaving both of those empty; then the chart with axes around them:
// titles, units, ticks where the data lies, and the data kept inside the plot area.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "platform/headless/picture_paint.h"
#include "platform/headless/raster_canvas.h"
#include "zenora/paint/chart_paint.h"

namespace zenora {
namespace {

using platform::Rgb;
constexpr Rgb kWhite{255, 255, 255}, kPen{20, 20, 200}, kMaxPen{200, 20, 20}, kMinPen{20, 50, 80};
constexpr int kW = 400, kH = 156;  // the chart frame of the dialog on the scripted Ui

struct ChartFixture {
  RingAnalysisTables tables;
  ViewPaintInput input;
  ChartFixture() {
    input.tables = &tables;
    input.imageProcessed = input.classified = true;
    input.minThreshold.fill(130);
    input.maxThreshold.fill(205);
  }
  platform::RasterCanvas Paint() {
    platform::RasterCanvas canvas(kW, kH, {7, 7, 7});
    PaintChartView(input, canvas);
    return canvas;
  }
};

// Topmost row of column x (inside the frame) painted in the colour, or kH when none is.
int TopOf(const platform::RasterCanvas& c, int x, Rgb colour) {
  for (int y = 1; y < kH - 1; ++y)
    if (c.Pixel(x, y) == colour) return y;
  return kH;
}

bool OnlyTheFrame(const platform::RasterCanvas& c) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool frame = x == 0 || y == 0 || x == kW - 1 || y == kH - 1;
      if (c.Pixel(x, y) != (frame ? kPen : kWhite)) return false;
    }
  return true;
}

TEST(ChartView, BeforeTheFirstPassTheAreaIsAnEmptyWhiteFrame) {
  ChartFixture f;
  f.input.classified = false;
  f.tables.imageHistogram.fill(500);
  EXPECT_TRUE(OnlyTheFrame(f.Paint()));
}

TEST(HistogramChart, BarsRiseToTheirScaledCountsOnBothScales) {
  // Level 100 holds the largest count (1000) of levels 2..249; level 250 is beyond the scale's
  // range and reaches the top. x = trunc(i x 400 / 256).
  ChartFixture f;
  f.tables.imageHistogram[100] = 1000;
  f.tables.imageHistogram[50] = 20;
  f.tables.imageHistogram[250] = 1e9f;
  struct Case {
    bool log;
    int top100, top50;
  };
  // Log: scale trunc(ln 1000 + 10) = 16, h = 156 ln c / 16. Linear: scale 1050, h = 156 c / 1050.
  const std::vector<Case> cases = {
      {true, static_cast<int>(156 - 156 * std::log(1000.0) / 16), static_cast<int>(156 - 156 * std::log(20.0) / 16)},
      {false, static_cast<int>(156 - 156.0f * 1000 / 1050), static_cast<int>(156 - 156.0f * 20 / 1050)},
  };
  for (const Case& c : cases) {
    f.input.histogramLog = c.log;
    const platform::RasterCanvas canvas = f.Paint();
    // A line stops before its end point: the bar's first pixel lies one below its top.
    EXPECT_EQ(TopOf(canvas, 156, kPen), c.top100 + 1) << "log " << c.log;
    EXPECT_EQ(TopOf(canvas, 78, kPen), c.top50 + 1) << "log " << c.log;
    EXPECT_EQ(TopOf(canvas, 390, kPen), 1) << "a bar past the scale reaches the top";
    EXPECT_EQ(TopOf(canvas, 157, kPen), kH) << "levels of count 0 draw nothing";
  }
}

TEST(HistogramChart, TheColumnBetweenLevelsTwoApartRepeatsTheLeftBar) {
  // Levels 1 and 2 lie at x = 1 and 3: column 2 repeats level 1.
  ChartFixture f;
  f.input.histogramLog = false;
  f.tables.imageHistogram[1] = 400;
  f.tables.imageHistogram[2] = 100;
  f.tables.imageHistogram[120] = 800;
  const platform::RasterCanvas c = f.Paint();
  EXPECT_EQ(TopOf(c, 2, kPen), TopOf(c, 1, kPen));
  EXPECT_LT(TopOf(c, 2, kPen), TopOf(c, 3, kPen));
}

TEST(HistogramChart, OneRingShowsItsOwnCountsAndBothThresholdMarkers) {
  ChartFixture f;
  f.input.selectedRing = 3;
  f.input.maxThreshold[3] = 205;  // x = trunc(205 x 1.5625) = 320
  f.input.minThreshold[3] = 130;  // x = 203
  f.tables.imageHistogram[60] = 900;
  f.tables.ringHistogram[80][3] = 300;  // x = 125
  const platform::RasterCanvas c = f.Paint();
  for (int y = 1; y < kH - 1; ++y) {
    EXPECT_EQ(c.Pixel(320, y), kMaxPen) << y;
    EXPECT_EQ(c.Pixel(203, y), kMinPen) << y;
    EXPECT_EQ(c.Pixel(321, y), kWhite) << y;
  }
  EXPECT_LT(TopOf(c, 125, kPen), kH) << "the ring's own count";
  EXPECT_EQ(TopOf(c, 93, kPen), kH) << "not the whole image's";
  // All rings: the whole image's counts and no markers.
  f.input.selectedRing = 10;
  const platform::RasterCanvas all = f.Paint();
  EXPECT_LT(TopOf(all, 93, kPen), kH);
  EXPECT_EQ(TopOf(all, 320, kMaxPen), kH);
  EXPECT_EQ(TopOf(all, 203, kMinPen), kH);
}

TEST(HistogramChart, TheLogarithmToggleChangesOnlyBarHeights) {
  ChartFixture f;
  f.input.selectedRing = 4;
  for (int g = 0; g < 256; ++g) f.tables.ringHistogram[static_cast<size_t>(g)][4] = static_cast<float>((g * 37) % 101);
  f.input.histogramLog = true;
  const platform::RasterCanvas log = f.Paint();
  f.input.histogramLog = false;
  const platform::RasterCanvas linear = f.Paint();
  std::set<int> barColumnsLog, barColumnsLinear;
  int differences = 0;
  for (int x = 1; x < kW - 1; ++x) {
    if (TopOf(log, x, kPen) < kH) barColumnsLog.insert(x);
    if (TopOf(linear, x, kPen) < kH) barColumnsLinear.insert(x);
    for (int y = 0; y < kH; ++y) {
      const Rgb a = log.Pixel(x, y), b = linear.Pixel(x, y);
      if (a == b) continue;
      ++differences;
      // Only bar pixels appear or vanish, never a marker or the frame.
      EXPECT_TRUE((a == kPen && b == kWhite) || (a == kWhite && b == kPen)) << x << "," << y;
    }
  }
  EXPECT_GT(differences, 0);
  EXPECT_EQ(barColumnsLog, barColumnsLinear);
  for (int y = 0; y < kH; ++y) EXPECT_EQ(log.Pixel(0, y), linear.Pixel(0, y));
}

TEST(GapFractionChart, PutsRingJAtTheStepAfterItAndLeavesOutARingWithoutPixels) {
  ChartFixture f;
  f.input.chart = ChartKind::GapFraction;
  for (int k = 0; k < 10; ++k) {
    f.tables.ringPixelCount[static_cast<size_t>(k)] = 1000;
    f.tables.ringGapSum[static_cast<size_t>(k)] = 900 - 80 * k;
  }
  const platform::RasterCanvas full = f.Paint();
  // step 40: the segment from ring 0 to ring 1 starts at (40, trunc(156 - 156 x 0.9)).
  EXPECT_EQ(full.Pixel(40, static_cast<int>(156 - 156 * 0.9)), kPen);
  EXPECT_EQ(full.Pixel(400 - 1, 100), kPen) << "the frame";
  f.tables.ringPixelCount[3] = 0;
  f.tables.ringGapSum[3] = 0;
  const platform::RasterCanvas gap = f.Paint();
  for (int x = 121; x < 200; ++x) EXPECT_EQ(TopOf(gap, x, kPen), kH) << "no segment touches ring 4 at x " << x;
  EXPECT_LT(TopOf(gap, 110, kPen), kH);
  EXPECT_LT(TopOf(gap, 210, kPen), kH);
}

TEST(ThresholdsChart, DrawsTheMaximaAndMinimaOfNeighbouringRings) {
  ChartFixture f;
  f.input.chart = ChartKind::Thresholds;
  // step = 400 / 10 - 1 = 39; ring 0's maximum starts the first line at (39, 156 - 205 x 156 / 255).
  const platform::RasterCanvas c = f.Paint();
  EXPECT_EQ(c.Pixel(39, 156 - 205 * 156 / 255), kPen);
  EXPECT_EQ(c.Pixel(39, 156 - 130 * 156 / 255), kPen);
  EXPECT_EQ(c.Pixel(39 * 10, 156 - 205 * 156 / 255), kWhite) << "the last line ends before x = 10 x step";
}

TEST(RingCharts, OneRingLeavesTheGapFractionAndThresholdsChartsEmpty) {
  for (ChartKind chart : {ChartKind::GapFraction, ChartKind::Thresholds}) {
    ChartFixture f;
    f.input.chart = chart;
    f.input.ringCount = 1;
    f.input.selectedRing = 1;
    f.tables.ringPixelCount = {100, 100};
    f.tables.ringGapSum = {50, 20};
    EXPECT_TRUE(OnlyTheFrame(f.Paint())) << static_cast<int>(chart);
    f.input.ringCount = 2;
    EXPECT_FALSE(OnlyTheFrame(f.Paint())) << "two rings draw a line, chart " << static_cast<int>(chart);
  }
}

// ---- the chart with axes -------------------------------------------------------------------

struct AxesCase {
  const char* what;
  ChartKind chart;
  bool log;
  int ring;  // 10: all rings
  const char* title;
  std::vector<std::string> texts;  // shown among others
  std::vector<Rgb> legend;
};

TEST(ChartWithAxes, NamesTheChartThePhotoTheRingAndTheAxesUnits) {
  const std::vector<AxesCase> cases = {
      {"log histogram", ChartKind::Histogram, true, 10, "Histogram - canopy photo.jpg, all rings",
       {"Grey level", "Pixel count (logarithmic scale)", "0", "100", "200", "1", "Pixels per grey level"}, {kPen}},
      {"linear histogram of ring 4", ChartKind::Histogram, false, 3, "Histogram - canopy photo.jpg, ring 4",
       {"Grey level", "Pixel count", "Maximum threshold", "Minimum threshold"}, {kPen, kMaxPen, kMinPen}},
      {"gap fraction", ChartKind::GapFraction, true, 3, "Gap fraction - canopy photo.jpg, all rings",
       {"Zenith angle (\xB0)", "Gap fraction", "0", "20", "40", "60", "80", "0.0", "1.0"}, {kPen}},
      {"thresholds", ChartKind::Thresholds, true, 10, "Thresholds - canopy photo.jpg, all rings",
       {"Ring", "Threshold (grey level)", "1", "0", "100", "200"}, {kPen}},
  };
  for (const AxesCase& c : cases) {
    ChartFixture f;
    f.input.photoName = "canopy photo.jpg";
    f.input.chart = c.chart;
    f.input.histogramLog = c.log;
    f.input.selectedRing = c.ring;
    for (int g = 0; g < 256; ++g) {
      f.tables.imageHistogram[static_cast<size_t>(g)] = static_cast<float>(1 + g * 40);
      f.tables.ringHistogram[static_cast<size_t>(g)][3] = static_cast<float>(g % 50);
    }
    for (int k = 0; k < 10; ++k) {
      f.tables.ringPixelCount[static_cast<size_t>(k)] = 1000;
      f.tables.ringGapSum[static_cast<size_t>(k)] = 950 - 90 * k;
    }
    platform::RasterCanvas canvas = platform::PictureCanvas(640, 300);
    const PaintedArea a = PaintChart(f.input, canvas);
    std::set<std::string> shown;
    for (const auto& t : canvas.texts()) shown.insert(t.text);
    EXPECT_TRUE(shown.count(c.title)) << c.what;
    for (const std::string& text : c.texts) EXPECT_TRUE(shown.count(text)) << c.what << ": " << text;
    // The data's colours appear inside the plot area, and outside it only in the legend's samples.
    int inside = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 640; ++x) {
        const Rgb p = canvas.Pixel(x, y);
        if (!(p == kPen || p == kMaxPen || p == kMinPen)) continue;
        const bool in = x >= a.left && x < a.right && y >= a.top && y < a.bottom;
        inside += in;
        EXPECT_TRUE(in || x >= a.right + 10) << c.what << " at " << x << "," << y;
      }
    EXPECT_GT(inside, 20) << c.what;
    // The frame is grey, apart from every curve colour.
    EXPECT_EQ(canvas.Pixel(a.left + 5, a.top - 1), platform::ChartStyle{}.axis) << c.what;
    for (Rgb colour : c.legend) EXPECT_NE(colour, platform::ChartStyle{}.axis);
  }
}

// Where a tick label sits: the centre of its text, in canvas pixels.
int LabelCentre(const platform::RasterCanvas& c, const std::string& text, int belowY) {
  for (const auto& t : c.texts())
    if (t.text == text && t.y > belowY) return t.x + c.TextWidth(text, 8) / 2;
  return -1000;
}

TEST(ChartWithAxes, TicksSitWhereTheDataOfTheirValueIsDrawn) {
  ChartFixture f;
  for (int k = 0; k < 10; ++k) {
    f.tables.ringPixelCount[static_cast<size_t>(k)] = 1000;
    f.tables.ringGapSum[static_cast<size_t>(k)] = 500;
  }
  // Gap fraction: ring j at L + (j + 1) x step, at its central angle 9 j + 4.5 degrees, so 40
  // degrees lies (40 - 4.5) / 9 steps right of ring 0.
  f.input.chart = ChartKind::GapFraction;
  platform::RasterCanvas gap = platform::PictureCanvas(640, 300);
  const PaintedArea a = PaintChart(f.input, gap);
  const int step = a.Width() / 10;
  EXPECT_NEAR(LabelCentre(gap, "40", a.bottom), a.left + step * (1 + (40 - 4.5) / 9), 1.5);
  EXPECT_EQ(gap.Pixel(a.left + step, a.bottom - a.Height() / 2), kPen) << "ring 0's point, gap fraction 0.5";
  // Thresholds: ring k numbered k + 1 at L + (k + 1) x (W / 10 - 1); a maximum of 204 (0.8 of 255)
  // at 0.8 of the height.
  f.input.chart = ChartKind::Thresholds;
  f.input.maxThreshold.fill(204);
  platform::RasterCanvas thresholds = platform::PictureCanvas(640, 300);
  const PaintedArea t = PaintChart(f.input, thresholds);
  const int ringStep = t.Width() / 10 - 1;
  EXPECT_NEAR(LabelCentre(thresholds, "1", t.bottom), t.left + ringStep, 1.5);
  EXPECT_EQ(thresholds.Pixel(t.left + ringStep + 3, t.bottom - 204 * t.Height() / 255), kPen);
  // Histogram: grey level 100 at L + 100 x W / 256.
  f.input.chart = ChartKind::Histogram;
  platform::RasterCanvas histogram = platform::PictureCanvas(640, 300);
  const PaintedArea h = PaintChart(f.input, histogram);
  EXPECT_NEAR(LabelCentre(histogram, "100", h.bottom), h.left + 100.0 * h.Width() / 256, 1.5);
}

}  // namespace
}  // namespace zenora
