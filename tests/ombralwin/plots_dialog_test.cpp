// The plots dialog: its opening labels by kind, paging and zoom rules, the colour choice and
// the repaint on the raster canvas (bars, separators, reference line, curves and their scales,
// all inside the chart's plot area).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ombralwin/app/plot_ids.h"
#include "ombralwin/app/plots_dlg.h"
#include "platform/core/cformat.h"
#include "platform/headless/headless_ui.h"
#include "platform/headless/picture_paint.h"
#include "platform/headless/raster_canvas.h"
#include "tools_test_support.h"

namespace ombral::testing {
namespace {

using platform::Rgb;
constexpr Rgb kWhite{255, 255, 255};
const PlotColours kColours;

// A plot dialog opened on a scripted Ui, painted at the size of its frame there.
struct OpenPlot {
  explicit OpenPlot(PlotsInput input) : dlg(std::move(input)) {
    ui.Attach(dlg);
    ui.FrameSize(plot_ids::kPlotFrame, width, height);
  }
  platform::RasterCanvas Paint() {
    platform::RasterCanvas canvas(width, height, {7, 7, 7});
    dlg.OnPaint(plot_ids::kPlotFrame, canvas);
    return canvas;
  }
  // The chart drawn straight onto a picture canvas, which keeps the texts it was given.
  platform::RasterCanvas Chart() const {
    platform::RasterCanvas canvas = platform::PictureCanvas(width, height);
    PaintPlots(dlg.input(), dlg.view(), canvas);
    return canvas;
  }
  // The plot area of the chart, in the frame's pixels.
  PlotArea Area() const { return PlotAreaOf(dlg.input(), dlg.view(), platform::PictureCanvas(width, height)); }
  void Click(int id, int times = 1) {
    for (int i = 0; i < times; ++i) ui.Click(id);
  }
  CPlotsDlg dlg;
  platform::HeadlessUi ui;
  int width = 0, height = 0;
};

PlotsInput Readings(std::vector<int> values, int plotMax, int reference) {
  PlotsInput in;
  in.kind = PlotKind::Ppfd;
  in.count = static_cast<int>(values.size());
  in.values = std::move(values);
  in.plotMax = plotMax;
  in.referenceLevel = reference;
  return in;
}

std::set<std::pair<int, int>> PixelsOf(const platform::RasterCanvas& c, Rgb colour) {
  std::set<std::pair<int, int>> p;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Pixel(x, y) == colour) p.insert({x, y});
  return p;
}

// True when no pixel of a curve colour lies outside the plot area, but for the legend's samples
// right of it.
bool InsidePlotArea(const platform::RasterCanvas& c, const PlotArea& a) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const Rgb p = c.Pixel(x, y);
      if (!(p == kColours.curve || p == kColours.separator || p == kColours.reference)) continue;
      const bool inside = x >= a.left && x < a.right && y >= a.top && y < a.bottom;
      const bool legend = x >= a.right + 10;
      if (!inside && !legend) return false;
    }
  return true;
}

TEST(PlotsDialog, APpfdPlotOfTwoSegmentsShowsRedSeparatorsAndTheGreenReferenceLine) {
  TempDir dir;
  TransectDataSet data = ReadDataSet(dir, ThreeSegmentText());
  Choose(data, {1, 2});
  OpenPlot plot(PpfdPlotInput(data, 150.7, false));
  ASSERT_EQ(plot.dlg.input().values, (std::vector<int>{100, 200, 9999, 5, 123, 9999}));
  EXPECT_EQ(plot.dlg.input().plotMax, 200);
  EXPECT_EQ(plot.dlg.input().referenceLevel, 150);
  const platform::RasterCanvas c = plot.Paint();
  const PlotArea a = plot.Area();
  const int h = a.Height();

  // A separator after each segment's readings, entries 2 and 5, from the bottom up to the plot
  // area's top edge (a line leaves out its end point).
  for (int x : {a.left + 2, a.left + 5})
    for (int y = a.top + 1; y < a.bottom; ++y) {
      if (y != a.bottom - std::max(h * 150 / 200, 0)) {
        EXPECT_EQ(c.Pixel(x, y), kColours.separator) << x << "," << y;
      }
    }
  // Bars: entry 0 sits on the frame's left edge and is not drawn; entry 1 (200) reaches the top.
  EXPECT_EQ(c.Pixel(a.left + 1, a.top + 1), kColours.curve);
  EXPECT_EQ(c.Pixel(a.left + 1, a.bottom - 1), kColours.curve);
  const int top123 = a.bottom - (h * 123 / 200);
  EXPECT_EQ(c.Pixel(a.left + 4, top123 + 1), kColours.curve);
  EXPECT_EQ(c.Pixel(a.left + 4, top123), kWhite);
  // The reference line across the whole plot at ppfdAbove as a whole number.
  const int yRef = a.bottom - h * 150 / 200;
  for (int x = a.left; x < a.right; ++x) EXPECT_EQ(c.Pixel(x, yRef), kColours.reference) << x;
  size_t referenceInside = 0;
  for (const auto& p : PixelsOf(c, kColours.reference)) referenceInside += p.first < a.right;
  EXPECT_EQ(referenceInside, static_cast<size_t>(a.Width()));
  // The grey frame just outside the plot area, apart from every curve colour.
  for (int x : {a.left - 1, a.left + 300, a.right}) {
    EXPECT_EQ(c.Pixel(x, a.top - 1), kColours.frame) << x;
    EXPECT_EQ(c.Pixel(x, a.bottom), kColours.frame) << x;
  }
  for (Rgb curve : {kColours.curve, kColours.separator, kColours.reference}) EXPECT_NE(kColours.frame, curve);
  EXPECT_TRUE(InsidePlotArea(c, a));
}

TEST(PlotsDialog, PagingStopsAtTheEndsOfTheData) {
  OpenPlot plot(Readings(std::vector<int>(1000, 10), 10, 10));
  // plotWidth is the plot area's width (between 401 and 849 here, so that the steps below hold).
  const double w = plot.dlg.plotWidth();
  ASSERT_EQ(w, plot.Area().Width());
  ASSERT_GT(w, 400);
  ASSERT_LT(w, 850);
  // ">" moves by 150 while firstIndex + plotWidth < plotCount, then stays: at the first multiple
  // of 150 whose page reaches the end (450 for w = 618, 600 for w = 546).
  const int last = static_cast<int>(std::ceil((1000 - w) / 150)) * 150;
  plot.Click(plot_ids::kNext, 7);
  EXPECT_EQ(plot.dlg.view().firstIndex, last);
  plot.Paint();
  EXPECT_EQ(plot.ui.GetText(plot_ids::kAxisLeft), std::to_string(last));
  EXPECT_EQ(plot.ui.GetText(plot_ids::kAxisRight), std::to_string(last + static_cast<int>(w)));
  // "<" moves back by 150 and does nothing at 149 or less.
  plot.Click(plot_ids::kPrevious, last / 150 - 1);
  EXPECT_EQ(plot.dlg.view().firstIndex, 150);
  plot.Click(plot_ids::kPrevious, 3);
  EXPECT_EQ(plot.dlg.view().firstIndex, 0);
  // ">>>" by 850 under the same test; "<<<" back by plotWidth, or to 0.
  plot.Click(plot_ids::kNextFar, 3);
  EXPECT_EQ(plot.dlg.view().firstIndex, 850);
  plot.Click(plot_ids::kPreviousFar);
  EXPECT_EQ(plot.dlg.view().firstIndex, 850 - static_cast<int>(w));
  plot.Click(plot_ids::kPreviousFar);
  EXPECT_EQ(plot.dlg.view().firstIndex, 0);
}

TEST(PlotsDialog, ZoomRunsThroughThePowersOfTwoFromSixToEightHundredPercent) {
  OpenPlot plot(Readings({1, 2, 3}, 3, 3));
  EXPECT_EQ(plot.ui.GetText(plot_ids::kZoomLabel), "100%");
  plot.Click(plot_ids::kZoomIn, 4);
  EXPECT_EQ(plot.ui.GetText(plot_ids::kZoomLabel), "800%");
  plot.Click(plot_ids::kZoomIn);
  EXPECT_FLOAT_EQ(plot.dlg.view().zoom, 8.0f);
  plot.Click(plot_ids::kZoomOut, 3);
  EXPECT_FLOAT_EQ(plot.dlg.view().zoom, 1.0f);
  plot.Click(plot_ids::kZoomOut, 5);
  EXPECT_FLOAT_EQ(plot.dlg.view().zoom, 0.0625f);
  EXPECT_EQ(plot.ui.GetText(plot_ids::kZoomLabel), "  6%");
}

TEST(PlotsDialog, AViewSetFromOutsideTakesOnlyZoomsTheButtonsReach) {
  OpenPlot plot(Readings(std::vector<int>(1000, 10), 10, 10));
  EXPECT_TRUE(plot.dlg.SetView(400, 0.25f));
  EXPECT_EQ(plot.ui.GetText(plot_ids::kZoomLabel), " 25%");
  EXPECT_EQ(plot.dlg.view().firstIndex, 400);
  EXPECT_TRUE(plot.dlg.SetView(5000, 8));
  EXPECT_EQ(plot.dlg.view().firstIndex, 999);
  EXPECT_FALSE(plot.dlg.SetView(0, 3));
  EXPECT_FALSE(plot.dlg.SetView(0, 16));
  EXPECT_FLOAT_EQ(plot.dlg.view().zoom, 8);
}

TEST(PlotsDialog, ZoomWidensBarsAndSpacing) {
  OpenPlot plot(Readings({10, 10, 10, 10}, 10, 0));
  plot.Click(plot_ids::kZoomIn, 2);  // 4 pixels per entry, pen width 4
  const platform::RasterCanvas c = plot.Paint();
  const PlotArea a = plot.Area();
  EXPECT_EQ(c.Pixel(a.left + 4, a.top + 10), kColours.curve);
  EXPECT_EQ(c.Pixel(a.left + 12 + 2, a.top + 10), kColours.curve);
  EXPECT_EQ(c.Pixel(a.left + 12 + 3, a.top + 10), kWhite);
}

TEST(PlotsDialog, OpeningLabelsByKind) {
  // The right end of the horizontal axis follows the plot area's width w: the last reading index
  // shown, or the gap size of the F table row at w / 10 (5 mm a row), or the last grid width.
  struct Case {
    PlotKind kind;
    bool zenora;
    const char* data;
    const char* max;
    const char* title;
    const char* left;
    std::string (*right)(double w);
    const char* legend2;
    bool save, paging;
  };
  const auto index = [](double w) { return platform::Format("%3.0f", w); };
  const Case cases[] = {
      {PlotKind::Ppfd, false, "Data: 0-3", "812", "PPFD", "0", index, " ", false, true},
      {PlotKind::Ppfd, true, "Data: 0-3", "812", "Gap  (x1000)", "0", index, " ", false, true},
      {PlotKind::Histogram, false, "Data: 0-3", "812", "  N", "0", index, " ", true, true},
      {PlotKind::FPlots, false, "  ", "0.750", "F", "0", [](double w) { return platform::Format("%3.0f (mm)", w / 2); },
       "Fmr  ", false, false},
      {PlotKind::WOmega, false, "  ", "0.750", "OmegaE", "  5 mm", [](double) { return std::string(" 15 mm"); }, " ",
       false, false},
  };
  for (const Case& c : cases) {
    PlotsInput in = Readings({1, 2, 812}, 812, 0);
    in.kind = c.kind;
    in.zenoraMode = c.zenora;
    in.yMax = 0.75;
    in.wOrigin = 40;
    in.widths = {5, 10, 15};
    OpenPlot plot(in);
    const auto& ui = plot.ui;
    EXPECT_EQ(ui.GetText(plot_ids::kDataLabel), c.data) << c.title;
    EXPECT_EQ(ui.GetText(plot_ids::kMaxLabel), c.max) << c.title;
    EXPECT_EQ(ui.GetText(plot_ids::kAxisTitle), c.title);
    EXPECT_EQ(ui.GetText(plot_ids::kAxisLeft), c.left) << c.title;
    EXPECT_EQ(ui.GetText(plot_ids::kAxisRight), c.right(plot.dlg.plotWidth())) << c.title;
    EXPECT_EQ(ui.GetText(plot_ids::kLegendTwo), c.legend2) << c.title;
    EXPECT_EQ(ui.IsEnabled(plot_ids::kSave), c.save) << c.title;
    EXPECT_EQ(ui.IsEnabled(plot_ids::kNext), c.paging) << c.title;
    EXPECT_EQ(ui.IsEnabled(plot_ids::kPreviousFar), c.paging) << c.title;
  }
}

TEST(PlotsDialog, AMaxLabelOfZeroWhenThereIsNoPositiveReading) {
  OpenPlot plot(Readings({9999}, kNoPlotMax, 0));
  EXPECT_EQ(plot.ui.GetText(plot_ids::kMaxLabel), "0");
}

TEST(PlotsDialog, PlotColourRecoloursTheBars) {
  OpenPlot plot(Readings({0, 10, 10}, 10, 0));
  const Rgb orange{250, 120, 0};
  plot.ui.script().colourAnswers.push_back(orange);
  plot.Click(plot_ids::kPlotColour);
  plot.ui.script().colourAnswers.push_back(std::nullopt);  // cancelled: the colour stays
  plot.Click(plot_ids::kPlotColour);
  const platform::RasterCanvas c = plot.Paint();
  EXPECT_EQ(c.Pixel(plot.Area().left + 1, plot.Area().top + 10), orange);
  EXPECT_TRUE(PixelsOf(c, kColours.curve).empty());
}

TEST(PlotsDialog, ScalesThatWouldDivideByZeroDrawInsideThePlotArea) {
  // No positive reading (zeros and readings turned negative by a reversal), and a reference
  // level far above the scale.
  for (int plotMax : {0, -23, kNoPlotMax}) {
    OpenPlot plot(Readings({0, 0, -23, 9999, -5, 0}, plotMax, 500));
    EXPECT_TRUE(InsidePlotArea(plot.Paint(), plot.Area())) << plotMax;
  }
  // F plots whose values are all 0.
  PlotsInput f;
  f.kind = PlotKind::FPlots;
  f.count = 3;
  f.curveA = f.curveB = f.curveC = {0, 0, 0};
  f.yMax = 0;
  OpenPlot plot(f);
  const platform::RasterCanvas c = plot.Paint();
  const PlotArea a = plot.Area();
  // Markers sit on the bottom edge, their squares cut by it: the frame stays whole under them.
  EXPECT_TRUE(InsidePlotArea(c, a));
  EXPECT_EQ(c.Pixel(a.left + 10, a.bottom - 4), kColours.reference);  // curve C, drawn last
  EXPECT_EQ(c.Pixel(a.left + 10, a.bottom), kColours.frame);
}

AnalysisResults ClumpingRun() {
  AnalysisResults r;
  r.clumping.clumpingDone = 1;
  const double fm[] = {0.5, 1.2, 0.3, 0.1}, fmr[] = {0.4, 0.35, 0.2, 0.05}, fr[] = {0.45, 0.3, 0.25, 0.02};
  for (int i = 0; i < 4; ++i) {
    r.clumping.fPlotFm[static_cast<size_t>(i)] = fm[i];
    r.clumping.fPlotFmr[static_cast<size_t>(i)] = fmr[i];
    r.clumping.fPlotFr[static_cast<size_t>(i)] = fr[i];
  }
  r.clumping.fPlotLast = 3;  // rows 0..2 are drawn
  r.clumping.omegaWRows = 3;
  r.clumping.omegaWTable[0] = {5, 0.8};
  r.clumping.omegaWTable[1] = {10, 1.3};
  r.clumping.omegaWTable[2] = {200, 0.9};
  r.clumping.omegaWLast = 1;
  return r;
}

TEST(PlotsDialog, FPlotsAboveOneAreScaledToOneAndPinnedToTheTop) {
  EXPECT_TRUE(NeedsProcessFirst(AnalysisResults{}));
  const AnalysisResults run = ClumpingRun();
  EXPECT_FALSE(NeedsProcessFirst(run));
  const PlotsInput in = FPlotsInput(run);
  EXPECT_EQ(in.count, 3);
  EXPECT_DOUBLE_EQ(in.yMax, 1.0);
  EXPECT_EQ(in.curveA, (std::vector<double>{0.5, 1.2, 0.3}));
  OpenPlot plot(in);
  EXPECT_EQ(plot.ui.GetText(plot_ids::kMaxLabel), "1.000");
  const platform::RasterCanvas c = plot.Paint();
  const PlotArea a = plot.Area();
  // Point 1 of curve A (1.2) at x = L + 10: its marker outline is centred on the top edge.
  EXPECT_EQ(c.Pixel(a.left + 10 - 4, a.top), kColours.curve);
  // Point 0 of curve A (0.5) half-way up.
  const int y0 = a.bottom - a.Height() / 2;
  EXPECT_EQ(c.Pixel(a.left - 4 + 4, y0 - 4), kColours.curve);
  EXPECT_TRUE(InsidePlotArea(c, a));
}

TEST(PlotsDialog, WOmegaMarksTheMatchingWidth) {
  const PlotsInput in = WOmegaPlotInput(ClumpingRun());
  EXPECT_EQ(in.count, 3);
  EXPECT_DOUBLE_EQ(in.yMax, 1.3);
  EXPECT_DOUBLE_EQ(in.wOrigin, 40);
  EXPECT_EQ(in.curveB, (std::vector<double>{0.001, 1.3, 0.001}));
  EXPECT_EQ(in.widths, (std::vector<double>{5, 10, 200}));
  OpenPlot plot(in);
  const platform::RasterCanvas c = plot.Paint();
  const PlotArea a = plot.Area();
  // The larger red square around point 1 at the top; no red square elsewhere in the plot area.
  const int y = a.bottom - a.Height();
  EXPECT_EQ(c.Pixel(a.left + 10 - 5, y), kColours.separator);
  for (const auto& p : PixelsOf(c, kColours.separator)) {
    if (p.first < a.right) {
      EXPECT_NEAR(p.first, a.left + 10, 5);
    }
  }
  // The axis ends read the grid's own first and last widths.
  EXPECT_EQ(plot.ui.GetText(plot_ids::kAxisLeft), "  5 mm");
  EXPECT_EQ(plot.ui.GetText(plot_ids::kAxisRight), "200 mm");
}

// The chart around the plot: its title, the axes' titles with units and their tick labels, all
// outside the plot area (no label over a marker, as "722 (mm)" once lay over the Fr markers).
TEST(PlotsChart, EveryKindLabelsItsAxesOutsideThePlotArea) {
  const AnalysisResults run = ClumpingRun();
  struct Case {
    PlotsInput input;
    std::vector<std::string> texts;
  };
  PlotsInput readings = Readings({100, 200, 9999, 5, 123, 9999}, 200, 150);
  PlotsInput histogram = Readings({0, 3, 7, 2}, 7, 4000);
  histogram.kind = PlotKind::Histogram;
  PlotsInput gaps = readings;
  gaps.zenoraMode = true;
  std::vector<Case> cases = {
      {readings, {"PPFD plot - canopy.omb, segments 1-2", "Reading", "PPFD (\xB5mol/m\xB2/s)", "Readings", "End of segment",
                  "PPFD above", "0", "200"}},
      {gaps, {"Gap fraction x 1000", "Reference"}},
      {histogram, {"Histogram - canopy.omb, segments 1-2", "Reading value (whole units)", "Number of readings",
                   "N = 4000"}},
      {FPlotsInput(run), {"F plots - canopy.omb, segments 1-2", "Gap size (mm)", "F", "Fm measured",
                          "Fmr gaps removed", "Fr theoretical", "0", "50", "100"}},
      {WOmegaPlotInput(run), {"W-Omega - canopy.omb, segments 1-2", "Element width (mm)", "OmegaE",
                              "OmegaE per width", "Width used", "5"}},
  };
  for (Case& c : cases) {
    c.input.subject = "canopy.omb, segments 1-2";
    OpenPlot plot(c.input);
    const platform::RasterCanvas canvas = plot.Chart();
    const PlotArea a = plot.Area();
    std::set<std::string> shown;
    for (const auto& t : canvas.texts()) {
      shown.insert(t.text);
      const platform::RasterCanvas metrics = platform::PictureCanvas(1, 1);
      const int tw = metrics.TextWidth(t.text, 9), th = metrics.TextHeight(9);
      EXPECT_FALSE(t.x < a.right + 1 && t.x + tw > a.left - 1 && t.y < a.bottom + 1 && t.y + th > a.top - 1)
          << "'" << t.text << "' over the plot area of " << PlotTitle(c.input);
    }
    for (const std::string& text : c.texts) EXPECT_TRUE(shown.count(text)) << PlotTitle(c.input) << ": " << text;
    EXPECT_TRUE(InsidePlotArea(canvas, a)) << PlotTitle(c.input);
    // The frame of the dialog shows exactly these pixels.
    const platform::RasterCanvas framed = plot.Paint();
    bool same = true;
    for (int y = 0; y < plot.height && same; ++y)
      for (int x = 0; x < plot.width && same; ++x) same = framed.Pixel(x, y) == canvas.Pixel(x, y);
    EXPECT_TRUE(same) << PlotTitle(c.input);
  }
}

// Where the tick labelled `text` under the plot area sits: its text's centre.
int TickAt(const platform::RasterCanvas& c, const std::string& text, int belowY) {
  const platform::RasterCanvas metrics = platform::PictureCanvas(1, 1);
  for (const auto& t : c.texts())
    if (t.text == text && t.y > belowY) return t.x + metrics.TextWidth(text, 8) / 2;
  return -1000;
}

TEST(PlotsChart, TheHorizontalTicksNameWhatIsDrawnAtThem) {
  // F plots: row i at L + 10 i is the gap size 5 i mm, so 100 mm lies 200 pixels right of L (400
  // at zoom 2). W-Omega: point i at L + 10 i x zoom carries the grid's width of row i.
  const AnalysisResults run = ClumpingRun();
  for (float zoom : {1.0f, 2.0f}) {
    OpenPlot f(FPlotsInput(run));
    ASSERT_TRUE(f.dlg.SetView(0, zoom));
    const platform::RasterCanvas c = f.Chart();
    const PlotArea a = f.Area();
    EXPECT_NEAR(TickAt(c, "100", a.bottom), a.left + 200 * zoom, 1.5) << zoom;
  }
  OpenPlot w(WOmegaPlotInput(run));
  ASSERT_TRUE(w.dlg.SetView(0, 4));  // 40 pixels apart: every width gets its label
  const platform::RasterCanvas c = w.Chart();
  const PlotArea a = w.Area();
  EXPECT_NEAR(TickAt(c, "5", a.bottom), a.left, 1.5);
  EXPECT_NEAR(TickAt(c, "10", a.bottom), a.left + 40, 1.5);
  EXPECT_NEAR(TickAt(c, "200", a.bottom), a.left + 80, 1.5);
  // Readings: entry i at L + (i - first) x zoom.
  OpenPlot r(Readings(std::vector<int>(2000, 10), 10, 10));
  ASSERT_TRUE(r.dlg.SetView(300, 0.5f));
  const platform::RasterCanvas rc = r.Chart();
  const PlotArea ra = r.Area();
  EXPECT_NEAR(TickAt(rc, "500", ra.bottom), ra.left + (500 - 300) * 0.5, 1.5);
}

TEST(PlotsChart, PlotSubjectNamesTheChosenSegmentsInRuns) {
  TransectDataSet data;
  data.segmentCount = 8;
  EXPECT_EQ(PlotSubject("walk.omb", data), "walk.omb");
  for (int k : {1, 2, 3, 4, 6, 8}) data.chosenFlags[static_cast<size_t>(k)] = 1;
  EXPECT_EQ(PlotSubject("walk.omb", data), "walk.omb, segments 1-4, 6, 8");
  data.chosenFlags.fill(0);
  data.chosenFlags[5] = 1;
  EXPECT_EQ(PlotSubject("walk.omb", data), "walk.omb, segment 5");
}

}  // namespace
}  // namespace ombral::testing
