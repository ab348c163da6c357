// The chart frame shared by every plot and chart: round ticks (a table worked by hand and random
// ranges checked against the rule they follow), tick labels, the plot area that clips the data,
// the legend's samples kept off their texts, texts kept off the plot area, and the same layout on
// the raster and the SVG canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/chart_layout.h"
#include "platform/headless/picture_font.h"
#include "platform/headless/picture_paint.h"
#include "platform/headless/raster_canvas.h"
#include "platform/headless/svg_canvas.h"

namespace platform {
namespace {

// Checks chart drawing from the numbers to the pixels. RoundTicks and TickLabel are tested as
// plain functions; whole charts are then drawn by DrawChart, which hands a canvas for the plot
// area to a drawing function and returns the area's box, with right and bottom just outside it.
// The tests read the result back from the raster's pixels, its record of texts or the SVG
// document. Pixels are recognised by exact colour, so the data's red, the legend's colours and
// this white background have to stay distinct.
constexpr Rgb kWhite{255, 255, 255};

TEST(RoundTicks, ChooseOneTwoOrFiveTimesAPowerOfTenAsFineAsTheCountAllows) {
  struct Case {
    double lo, hi;
    int maxTicks;
    double step;
    std::vector<double> values;
  };
  const std::vector<Case> cases = {
      // 1 / 5 = 0.2: six ticks fit.
      {0, 1, 6, 0.2, {0, 0.2, 0.4, 0.6, 0.8, 1.0}},
      // 618 / 7 = 88.3 -> 100; 0..600.
      {0, 618, 8, 100, {0, 100, 200, 300, 400, 500, 600}},
      // A page further on: the first round value at or after 450.
      {450, 1068, 8, 100, {500, 600, 700, 800, 900, 1000}},
      // Zenith angles of a ten-ring chart: 87.75 / 5 = 17.6 -> 20.
      {-4.5, 85.5, 6, 20, {0, 20, 40, 60, 80}},
      // 1050 / 4 = 262.5 -> 500.
      {0, 1050, 5, 500, {0, 500, 1000}},
      // Small fractions: 0.0374 / 4 = 0.00935 -> 0.01.
      {0, 0.0374, 5, 0.01, {0, 0.01, 0.02, 0.03}},
      // Either order of the ends.
      {1, 0, 3, 0.5, {0, 0.5, 1}},
      // 255 / 3 = 85 -> 100.
      {0, 255, 4, 100, {0, 100, 200}},
  };
  for (const Case& c : cases) {
    const Ticks t = RoundTicks(c.lo, c.hi, c.maxTicks);
    EXPECT_DOUBLE_EQ(t.step, c.step) << c.lo << ".." << c.hi;
    ASSERT_EQ(t.values.size(), c.values.size()) << c.lo << ".." << c.hi;
    // Multiples such as 3 * 0.2 are not exact in binary, hence the tolerance.
    for (size_t i = 0; i < c.values.size(); ++i) EXPECT_NEAR(t.values[i], c.values[i], 1e-12) << c.lo << ".." << c.hi;
  }
  // An empty or broken range gives its one value, or none.
  EXPECT_EQ(RoundTicks(10, 10, 5).values, std::vector<double>{10});
  EXPECT_TRUE(RoundTicks(NAN, 1, 5).values.empty());
}

// The rule itself, on random ranges: the ticks are the multiples of a 1-2-5 step inside the
// range, no more than asked for, and the next finer 1-2-5 step would give too many.
TEST(RoundTicks, RandomRangesFollowTheRule) {
  std::mt19937 random(20270104);
  std::uniform_real_distribution<double> exponent(-4, 6), unit(0, 1);
  std::uniform_int_distribution<int> count(6, 12);
  // Goes one place down the 1-2-5 series: 100 gives 50, 20 gives 10, 500 gives 200. The 1e-9 keeps
  // a step such as 0.001 in its own decade should its logarithm come out a hair too low.
  auto finer = [](double step) {
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double m = std::round(step / power);
    return m == 1 ? power / 2 : m == 2 ? power : 2 * power;
  };
  // Counts the multiples of step in the range: 450 to 1068 at 100 gives 10 - 5 + 1 = 6. The 1e-9
  // lets an end that is itself a multiple count despite rounding.
  auto multiplesIn = [](double lo, double hi, double step) {
    return static_cast<int>(std::floor(hi / step + 1e-9) - std::ceil(lo / step - 1e-9) + 1);
  };
  for (int run = 0; run < 2000; ++run) {
    const double span = std::pow(10.0, exponent(random));
    // Starts up to two spans either side of zero, and lengths from 0.05 to 1.05 spans, give ranges
    // below, above and across zero.
    const double lo = (unit(random) - 0.5) * 4 * span, hi = lo + span * (0.05 + unit(random));
    const int maxTicks = count(random);
    const Ticks t = RoundTicks(lo, hi, maxTicks);
    // Two are certain because at least six ticks are allowed: the finer step then has seven or
    // more multiples, so the range covers six of its intervals, and a step is at most 2.5 times
    // the finer one. That leaves 6 / 2.5 = 2.4 intervals, which hold two multiples.
    ASSERT_GE(t.values.size(), 2u) << lo << ".." << hi;
    ASSERT_LE(static_cast<int>(t.values.size()), maxTicks) << lo << ".." << hi;
    const double power = std::pow(10.0, std::floor(std::log10(t.step) + 1e-9));
    const double m = t.step / power;
    EXPECT_TRUE(std::fabs(m - 1) < 1e-9 || std::fabs(m - 2) < 1e-9 || std::fabs(m - 5) < 1e-9) << t.step;
    // Equality means that no multiple inside the range was left out, at the ends either.
    EXPECT_EQ(static_cast<int>(t.values.size()), multiplesIn(lo, hi, t.step)) << lo << ".." << hi;
    for (double v : t.values) {
      EXPECT_GE(v, lo - t.step * 1e-9);
      EXPECT_LE(v, hi + t.step * 1e-9);
      EXPECT_NEAR(v / t.step, std::round(v / t.step), 1e-6);
    }
    // For 0 to 618 and 8 ticks, 100 gives 7 and is right because 50 would give 13.
    EXPECT_GT(multiplesIn(lo, hi, finer(t.step)), maxTicks) << lo << ".." << hi << " step " << t.step;
  }
}

TEST(TickLabel, ShowsTheDecimalsItsStepNeeds) {
  struct Case {
    double value, step;
    const char* text;
  };
  // The step sets the decimals, not the value: 1 at 0.25 is "1.00". A rounding remnant such as
  // -1e-12 prints as zero without a minus sign.
  const Case cases[] = {{0.25, 0.05, "0.25"}, {2.5, 0.5, "2.5"},   {1500, 500, "1500"}, {0.3, 0.1, "0.3"},
                        {20, 20, "20"},       {0.05, 0.05, "0.05"}, {-1e-12, 0.1, "0.0"}, {1, 0.25, "1.00"},
                        {-40, 20, "-40"}};
  for (const Case& c : cases) EXPECT_EQ(TickLabel(c.value, c.step), c.text) << c.value << " at " << c.step;
}

ChartDescription ThreeCurveChart() {
  ChartDescription chart;
  chart.title = "F plots - canopy.omb, segments 1-6";
  chart.x = {"Gap size (mm)", 0, 300, {}};
  chart.y = {"F", 0, 0.4, {}};
  // The legend test finds samples by these exact colours, so they must differ from one another,
  // from the axis and from the text.
  chart.legend = {{"Fm measured", {20, 20, 200}}, {"Fmr gaps removed", {200, 20, 20}}, {"Fr theoretical", {20, 255, 45}}};
  return chart;
}

// Data drawn far past the plot area on every side, with a wide pen, a rectangle, pixels and rows.
void Overflowing(Canvas& area) {
  const Rgb red{250, 0, 0};
  area.SetPen(9, red);
  area.MoveTo(-50, -50);
  area.LineTo(area.Width() + 50, area.Height() + 50);
  area.MoveTo(area.Width() / 2, -100);
  area.LineTo(area.Width() / 2, area.Height() + 100);
  area.Rectangle(-20, area.Height() - 5, area.Width() + 20, area.Height() + 30);
  area.SetPixel(-1, 3, red);
  area.SetPixel(area.Width(), 3, red);
  // Forty pixels longer than the area and started at -20, the row sticks out by 20 at both ends;
  // drawn again at Height(), it lies wholly below.
  const std::vector<Rgb> row(static_cast<size_t>(area.Width() + 40), red);
  area.DrawRgbRow(-20, 4, row.data(), static_cast<int>(row.size()));
  area.DrawRgbRow(-20, area.Height(), row.data(), static_cast<int>(row.size()));
}

TEST(ChartLayout, NothingTheDataDrawsReachesPastThePlotArea) {
  RasterCanvas c = PictureCanvas(640, 340);
  const ChartBox b = DrawChart(ThreeCurveChart(), c, Overflowing);
  // A layout that shrank the plot area to almost nothing could pass the clipping checks, so a
  // minimum size is asked first.
  ASSERT_GT(b.Width(), 400);
  ASSERT_GT(b.Height(), 200);
  int inside = 0;
  for (int y = 0; y < 340; ++y)
    for (int x = 0; x < 640; ++x) {
      if (!(c.Pixel(x, y) == Rgb{250, 0, 0})) continue;
      const bool in = x >= b.left && x < b.right && y >= b.top && y < b.bottom;
      EXPECT_TRUE(in) << x << "," << y;
      inside += in;
    }
  // Shows that the data was clipped and not lost altogether.
  EXPECT_GT(inside, 1000);
  // The frame runs just outside, whole, in the axis grey.
  for (int x = b.left - 1; x <= b.right; ++x) {
    EXPECT_EQ(c.Pixel(x, b.top - 1), ChartStyle{}.axis) << x;
    EXPECT_EQ(c.Pixel(x, b.bottom), ChartStyle{}.axis) << x;
  }
  for (int y = b.top - 1; y <= b.bottom; ++y) {
    EXPECT_EQ(c.Pixel(b.left - 1, y), ChartStyle{}.axis) << y;
    EXPECT_EQ(c.Pixel(b.right, y), ChartStyle{}.axis) << y;
  }
}

TEST(ChartLayout, TextsKeepOffThePlotAreaAndLegendSamplesOffTheirTexts) {
  const ChartDescription chart = ThreeCurveChart();
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{640, 340}, {400, 156}, {1200, 600}}) {
    RasterCanvas c = PictureCanvas(w, h);
    const ChartBox b = DrawChart(chart, c, [](Canvas&) {});
    std::set<std::string> shown;
    for (const RasterCanvas::TextItem& t : c.texts()) {
      shown.insert(t.text);
      const int tw = c.TextWidth(t.text, 9), th = c.TextHeight(9);  // the larger of the two sizes
      // Two boxes overlap when each begins before the other ends; the plot box is widened by a
      // pixel to take in its frame.
      const bool overlaps = t.x < b.right + 1 && t.x + tw > b.left - 1 && t.y < b.bottom + 1 && t.y + th > b.top - 1;
      EXPECT_FALSE(overlaps) << "'" << t.text << "' at " << t.x << "," << t.y << " on " << w << "x" << h;
      EXPECT_GE(t.x, 0) << t.text;
      EXPECT_LE(t.x + c.TextWidth(t.text, 8), w) << t.text << " on " << w << "x" << h;
    }
    for (const char* expected : {"Gap size (mm)", "F", "Fm measured", "Fmr gaps removed", "Fr theoretical", "0"})
      EXPECT_TRUE(shown.count(expected)) << expected << " on " << w << "x" << h;
    EXPECT_TRUE(shown.count(chart.title) || w < 640) << "the title";
    // Each legend row: the sample's pixels all lie left of the first pixel of its text.
    const int lh = c.TextHeight(8);
    for (size_t i = 0; i < chart.legend.size(); ++i) {
      // Repeats the layout's row spacing, a line height plus 4; if that changes, the scan reads
      // the wrong rows.
      const int top = b.top + static_cast<int>(i) * (lh + 4);
      // Start values that mean "not found", which the first two checks after the scan rely on.
      int sampleRight = -1, textLeft = w;
      for (int y = top; y < top + lh; ++y)
        for (int x = b.right + 1; x < w; ++x) {
          const Rgb p = c.Pixel(x, y);
          if (p == chart.legend[i].colour) sampleRight = std::max(sampleRight, x);
          else if (!(p == kWhite)) textLeft = std::min(textLeft, x);
        }
      EXPECT_GE(sampleRight, 0) << "legend " << i << " on " << w << "x" << h;
      EXPECT_LT(textLeft, w) << "legend " << i << " on " << w << "x" << h;
      // Leaves at least three clear columns between them.
      EXPECT_LT(sampleRight + 3, textLeft) << "legend " << i << " on " << w << "x" << h;
    }
  }
}

TEST(ChartLayout, GivenTicksAreThinnedUntilTheirLabelsKeepApart) {
  // Forty grid widths, one every 10 pixels: the labels are the widths, every k-th of them.
  ChartDescription chart;
  chart.x = {"Element width (mm)", 0, 60, {}};
  // Tick i stands at value i and is labelled 5 * (i + 1), so 0 reads "5" and 39 reads "200".
  for (int i = 0; i < 40; ++i) chart.x.ticks.push_back({static_cast<double>(i), std::to_string(5 * (i + 1))});
  chart.y = {"OmegaE", 0, 1, {}};
  RasterCanvas c = PictureCanvas(640, 340);
  const ChartBox b = ChartPlotArea(chart, c);
  const std::vector<AxisTick> ticks = AxisTicks(chart.x, b.Width(), true, c);
  ASSERT_GE(ticks.size(), 4u);
  EXPECT_EQ(ticks[0].label, "5") << "the grid's own first width";
  const double k = ticks[1].value - ticks[0].value;
  for (size_t i = 1; i < ticks.size(); ++i) {
    EXPECT_DOUBLE_EQ(ticks[i].value - ticks[i - 1].value, k);
    // A tick that survives the thinning keeps its own label: value 4 must still read "25".
    EXPECT_EQ(ticks[i].label, std::to_string(5 * (static_cast<int>(ticks[i].value) + 1)));
    // Converts the gap from axis units to pixels; the axis runs from 0 to 60.
    const double apart = (ticks[i].value - ticks[i - 1].value) / 60.0 * b.Width();
    EXPECT_GE(apart, c.TextWidth(ticks[i].label, 8) + 10);
  }
}

TEST(ChartLayout, TheSvgCanvasLaysTextsOutWhereTheRasterDrawsThem) {
  const ChartDescription chart = ThreeCurveChart();
  RasterCanvas raster = PictureCanvas(640, 340);
  DrawChart(chart, raster, Overflowing);
  SvgCanvas svg(640, 340);
  DrawChart(chart, svg, Overflowing);
  const std::string doc = svg.Document();
  EXPECT_NE(doc.find("font-family=\"DejaVu Sans\""), std::string::npos);
  EXPECT_NE(doc.find("clipPath"), std::string::npos);
  // The y value is matched but not compared; the lists below hold x and text in drawing order.
  const std::regex text("<text x=\"(-?[0-9.]+)\" y=\"(-?[0-9.]+)\"[^>]*>([^<]*)</text>");
  std::vector<std::string> fromSvg, fromRaster;
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), text); it != std::sregex_iterator(); ++it)
    fromSvg.push_back((*it)[1].str() + " " + (*it)[3].str());
  for (const RasterCanvas::TextItem& t : raster.texts()) fromRaster.push_back(std::to_string(t.x) + " " + t.text);
  EXPECT_EQ(fromSvg, fromRaster);
}

TEST(PictureFont, DrawsTheSameGlyphsWhereverATextGoes) {
  const PictureFont& font = PictureFont::Embedded();
  ASSERT_TRUE(font.Loaded());
  const int px = FontPixelSize(8);
  EXPECT_EQ(px, 10);
  EXPECT_GT(font.LineHeight(px), font.Ascent(px));
  EXPECT_GT(font.TextWidth("Gap size (mm)", px), font.TextWidth("Gap", px));
  // Collects the pixels relative to the text's origin, so that two positions can be compared.
  auto covered = [&](int x, int y) {
    std::set<std::pair<int, int>> p;
    font.Rasterise("Fmr 0.25", x, y, px, [&](int cx, int cy, int alpha) {
      EXPECT_GT(alpha, 0);
      p.insert({cx - x, cy - y});
    });
    return p;
  };
  const auto here = covered(10, 20), there = covered(137, 251);
  EXPECT_EQ(here, there);
  ASSERT_FALSE(here.empty());
  for (const auto& [dx, dy] : here) {
    EXPECT_GE(dx, 0);
    EXPECT_LE(dx, font.TextWidth("Fmr 0.25", px));
    EXPECT_GE(dy, 0);
    EXPECT_LT(dy, font.LineHeight(px));
  }
}

TEST(RasterCanvas, AreasNestOffsetAndClip) {
  RasterCanvas c(40, 30);
  c.EnterArea(5, 5, 35, 25);
  EXPECT_EQ(c.Width(), 30);
  c.EnterArea(10, 10, 50, 50);  // reaches past the outer area: clipped to it
  // Width is the size asked for, 50 - 10, not the part left after clipping.
  EXPECT_EQ(c.Width(), 40);
  c.SetPen(1, {0, 0, 0});
  c.MoveTo(0, 0);
  // The offsets add up: y is 5 + 10 = 15 and the line starts at x 15, then stops at the outer
  // area's right edge, 35.
  c.LineTo(100, 0);
  c.LeaveArea();
  // One LeaveArea brings back the outer origin, so this lands on (5, 5).
  c.SetPixel(0, 0, {9, 9, 9});
  c.LeaveArea();
  EXPECT_EQ(c.Width(), 40);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(c.Pixel(x, 15), (x >= 15 && x < 35 ? Rgb{0, 0, 0} : kWhite)) << x;
  EXPECT_EQ(c.Pixel(5, 5), (Rgb{9, 9, 9}));
}

}  // namespace
}  // namespace platform
