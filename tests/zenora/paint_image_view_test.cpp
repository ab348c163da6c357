// The image view and the pixel-colour table, painted on the raster canvas and checked pixel by
// pixel: the empty frame before any pass, the decimated view with its repeated cells and the
// cells outside the rings, colour coding with one ring in focus, Special Mode, the
// full-resolution view's mapping and display rings, and the classified photograph.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/headless/raster_canvas.h"
#include "tests/zenora/lens_test_support.h"
#include "zenora/image/gamma.h"
#include "zenora/image/geometry.h"
#include "zenora/paint/decimation.h"
#include "zenora/paint/image_view_paint.h"
#include "zenora/paint/pixel_colour.h"

namespace zenora {
namespace {

using platform::Rgb;
constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kPen{20, 20, 200}, kOutside{150, 20, 40};
Rgb Grey(int v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)}; }

// A processed image of ten rings with the start thresholds 130 / 205, colour coding on, all
// rings selected, and view matrices the tests fill cell by cell.
struct ViewFixture {
  ViewMatrix values, rings;
  RingAnalysisTables tables;
  ViewPaintInput input;
  ViewFixture() {
    input.viewValues = &values;
    input.viewRing = &rings;
    input.tables = &tables;
    input.imageProcessed = input.classified = true;
    input.minThreshold.fill(130);
    input.maxThreshold.fill(205);
    input.imageWidth = 1000;
    input.imageHeight = 1000;
  }
  // A view of w x h pixels that shows cell (u, v) at pixel (u, v): m / n equals the view size, so
  // no cell is repeated.
  void OneCellPerPixel(int size) {
    input.pixels180 = size;
    input.viewScale = 1.0;
  }
  platform::RasterCanvas Paint(int w, int h) {
    platform::RasterCanvas canvas(w, h, {7, 7, 7});
    PaintImageView(input, canvas);
    return canvas;
  }
};

bool IsFrame(int x, int y, int w, int h) { return x == 0 || y == 0 || x == w - 1 || y == h - 1; }

TEST(ImageView, BeforeTheFirstPassTheAreaIsAnEmptyWhiteFrame) {
  ViewFixture f;
  f.input.imageProcessed = f.input.classified = false;
  f.values[3][3] = 77;
  const platform::RasterCanvas c = f.Paint(375, 345);
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      ASSERT_EQ(c.Pixel(x, y), IsFrame(x, y, c.Width(), c.Height()) ? kPen : kWhite) << x << "," << y;
}

TEST(ImageView, DecimatedViewShowsTheDiscInGreyAndCellsOutsideTheRingsInTheirColour) {
  ViewFixture f;
  f.OneCellPerPixel(40);
  f.input.gapsColourCoded = false;
  for (int c = 0; c < 40; ++c)
    for (int r = 0; r < 40; ++r) {
      const bool inDisc = (c - 20) * (c - 20) + (r - 20) * (r - 20) < 18 * 18;
      f.values[c][r] = inDisc ? (c * 5 + r) % 256 : kViewOutsideRings;
      f.rings[c][r] = inDisc ? c % 10 : 9;
    }
  const platform::RasterCanvas canvas = f.Paint(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const int value = f.values[x][y];
      ASSERT_EQ(canvas.Pixel(x, y), value == kViewOutsideRings ? kOutside : Grey(value)) << x << "," << y;
    }
}

TEST(ImageView, DecimatedViewDrawsEveryFifthCellTwiceWhenTheColumnSumPassesOne) {
  // m / n = 15 cells over 20 pixels: fx = fy = 0.25, so the sum first exceeds 1 at the fifth pixel.
  ViewFixture f;
  f.input.pixels180 = 15;
  f.input.viewScale = 1.0;
  f.input.gapsColourCoded = false;
  for (int c = 0; c < 30; ++c)
    for (int r = 0; r < 30; ++r) f.values[c][r] = c * 8 + r;
  const Decimation d = DecimationFractions(15, 1000, 1.0, 20, 20);
  ASSERT_DOUBLE_EQ(d.fx, 0.25);
  const platform::RasterCanvas canvas = f.Paint(20, 20);
  // The column sum runs on across rows (20 pixels = 4 repeats, it ends each row at 0), the row
  // sum repeats row cells the same way.
  const std::vector<int> cells = {0, 1, 2, 3, 4, 4, 5, 6, 7, 8, 8, 9, 10, 11, 12, 12, 13, 14, 15, 16};
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(canvas.Pixel(x, y), Grey(cells[static_cast<size_t>(x)] * 8 + cells[static_cast<size_t>(y)]))
          << x << "," << y;
}

TEST(ImageView, OneRingInFocusShowsSkyWhiteCanopyBlackAndMixedGreen) {
  // Ring 3 (index 2) selected, thresholds 50 / 150, gamma 2: cell column 1 runs through grey
  // levels, every cell in ring 3; cell column 2 holds the same levels in ring 4.
  ViewFixture f;
  f.OneCellPerPixel(12);
  f.input.selectedRing = 2;
  f.input.minThreshold[2] = 50;
  f.input.maxThreshold[2] = 150;
  f.input.gamma = 2.0;
  const std::vector<int> greys = {0, 49, 50, 51, 100, 149, 150, 151, 255};
  for (size_t i = 0; i < greys.size(); ++i) {
    f.values[1][i + 1] = greys[i];
    f.rings[1][i + 1] = 2;
    f.values[2][i + 1] = greys[i];
    f.rings[2][i + 1] = 3;
  }
  auto green = [](int v) {
    const int a = static_cast<int>(GammaLevel(v, 2.0) - GammaLevel(50, 2.0));
    const int b = static_cast<int>(GammaLevel(150, 2.0) - GammaLevel(50, 2.0));
    return Rgb{0, static_cast<std::uint8_t>(255 * a / b), 0};
  };
  EXPECT_EQ(green(100), (Rgb{0, 94, 0}));  // a = 29, b = 78
  EXPECT_EQ(green(149), (Rgb{0, 251, 0}));  // a = 77
  const std::vector<Rgb> expected = {kBlack,     kBlack, kBlack, green(51), green(100),
                                     green(149), kBlack, kWhite, kWhite};
  for (int special = 0; special < 2; ++special) {
    f.input.specialMode = special == 1;
    const platform::RasterCanvas canvas = f.Paint(12, 12);
    for (size_t i = 0; i < greys.size(); ++i) {
      const int y = static_cast<int>(i) + 1;
      EXPECT_EQ(canvas.Pixel(1, y), expected[i]) << "ring 3, grey " << greys[i];
      // Out of focus: left white, or in grey with Special Mode.
      EXPECT_EQ(canvas.Pixel(2, y), special ? Grey(greys[i]) : kWhite) << "ring 4, grey " << greys[i];
    }
  }
}

TEST(PixelColour, EachCombinationOfCodingFocusAndSpecialMode) {
  // Ring 0 with thresholds 60 / 180, gamma 1: grey 120 is mixed with green trunc(255 x 60 / 120).
  struct Case {
    bool coded, inFocus, special;
    int grey;
    PaintColour colour;
  };
  const PaintColour none{};
  const std::vector<Case> cases = {
      {true, true, false, 200, none},                  {true, true, false, 180, {kBlack, true}},
      {true, true, false, 60, {kBlack, true}},         {true, true, false, 10, {kBlack, true}},
      {true, true, true, 120, {{0, 127, 0}, true}},    {true, false, true, 120, {Grey(120), true}},
      {true, false, false, 120, none},                 {false, true, false, 120, {Grey(120), true}},
      {false, true, true, 200, {Grey(200), true}},     {false, false, true, 120, {{120, 150, 120}, true}},
      {false, false, false, 120, none},
  };
  for (const Case& c : cases) {
    PixelColourRule rule;
    rule.colourCoded = c.coded;
    rule.specialMode = c.special;
    rule.ringCount = 10;
    rule.selectedRing = c.inFocus ? 0 : 4;
    rule.minThreshold.fill(60);
    rule.maxThreshold.fill(180);
    EXPECT_EQ(PixelColour(rule, c.grey, 0), c.colour)
        << "coded " << c.coded << " focus " << c.inFocus << " special " << c.special << " grey " << c.grey;
  }
}

TEST(PixelColour, ThresholdsOutsideTheGreyLevelsAndEqualThresholdsStayFinite) {
  PixelColourRule rule;
  rule.gamma = 1.7;
  rule.minThreshold[0] = -40;  // G of a negative level would not be a number
  rule.maxThreshold[0] = 400;
  EXPECT_EQ(PixelColour(rule, 255, 0).rgb, (Rgb{0, 255, 0}));
  EXPECT_EQ(PixelColour(rule, 0, 0).rgb, (Rgb{0, 0, 0}));
  rule.minThreshold[1] = 100;
  rule.maxThreshold[1] = 100;  // b = 0
  EXPECT_EQ(PixelColour(rule, 100, 1), (PaintColour{kBlack, true}));
  rule.maxThreshold[2] = 101;
  rule.minThreshold[2] = 100;  // nothing strictly between: 100 black, 101 black, 102 sky
  EXPECT_EQ(PixelColour(rule, 101, 2), (PaintColour{kBlack, true}));
  EXPECT_FALSE(PixelColour(rule, 102, 2).drawn);
  rule.gamma = -1.0;  // refused by the gamma edit; G(0) is infinite, still no undefined green
  rule.minThreshold[3] = 0;
  rule.maxThreshold[3] = 180;
  EXPECT_EQ(PixelColour(rule, 120, 3), (PaintColour{kBlack, true}));
}

TEST(Decimation, RepeatDivisorAndFractions) {
  struct Case {
    int pixels180, imageWidth;
    double scale;
    int m, n;
    double fx, fy;
  };
  const std::vector<Case> cases = {
      {1416, 2560, 1416.0 / 345, 1416, 5, 1 - 1416.0 / 5 / 375, 1 - 1416.0 / 5 / 345},
      {1000, 800, 800.0 / 375, 800, 3, 1 - 800.0 / 3 / 375, 1 - 800.0 / 3 / 345},  // the disc is wider than the image
      {690, 2000, 2.0, 690, 2, 1 - 345.0 / 375, 0.0},                               // a whole scale is its own n
      {30000, 40000, 86.9, 30000, 50, 1 - 600.0 / 375, 1 - 600.0 / 345},            // past 50
      {1416, 2560, 0.0, 1416, 0, 0.0, 0.0},                                         // no pass yet
  };
  for (const Case& c : cases) {
    const Decimation d = DecimationFractions(c.pixels180, c.imageWidth, c.scale, 375, 345);
    EXPECT_EQ(d.m, c.m) << c.pixels180;
    EXPECT_EQ(d.n, c.n) << c.pixels180;
    EXPECT_DOUBLE_EQ(d.fx, c.fx) << c.pixels180;
    EXPECT_DOUBLE_EQ(d.fy, c.fy) << c.pixels180;
  }
  EXPECT_EQ(DecimationFractions(1416, 2560, 4.0, 0, 0).fx, 0.0) << "a view never painted";
}

TEST(ViewSliders, RangesFollowTheDiscAndTheView) {
  EXPECT_EQ(HorizontalOffsetRangeTop(1416, 375), 1041);
  EXPECT_EQ(VerticalOffsetRangeTop(1416, 345), 1416 + 157 - 345);
  EXPECT_EQ(HorizontalOffsetRangeTop(300, 375), 0) << "a disc narrower than the view scrolls nowhere";
  EXPECT_EQ(VerticalOffsetRangeTop(2147483647, 0), 2147483647) << "no overflow";
}

// A 200 x 200 image of grey level 90 around (100, 100), a 100-pixel disc in two display rings
// (bounds 0, 25, 50), seen through a 100 x 100 view with offsets (0, 50): view pixel (u, v) shows
// image pixel (60 + u, 50 + v).
struct FullResolutionFixture : ViewFixture {
  std::vector<std::uint8_t> image = std::vector<std::uint8_t>(200 * 200, 90);
  FullResolutionFixture() {
    input.fullResolution = true;
    input.gapsColourCoded = false;
    input.workImage = image.data();
    input.workImageSize = image.size();
    input.imageWidth = input.imageHeight = 200;
    input.centreX = input.centreY = 100;
    input.pixels180 = 100;
    input.ringCount = 2;
    input.viewOffsetY = 50;
    input.viewScale = 1.0;
  }
  Rgb At(const platform::RasterCanvas& c, int x, int y) const { return c.Pixel(x - 60 - input.viewOffsetX, y - 50); }
};

TEST(FullResolutionView, ShowsTheImageAroundTheDiscInItsDisplayRings) {
  FullResolutionFixture f;
  f.input.selectedRing = 0;  // ring 1 in focus, ring 2 left white
  const platform::RasterCanvas c = f.Paint(100, 100);
  EXPECT_EQ(f.At(c, 100, 100), Grey(90)) << "the centre counts in the first ring";
  EXPECT_EQ(f.At(c, 115, 120), Grey(90)) << "r = 25 exactly: on the bound, the inner ring";
  EXPECT_EQ(f.At(c, 116, 120), kWhite) << "r = 25.6: the second ring, out of focus";
  EXPECT_EQ(f.At(c, 130, 140), kWhite) << "r = 50: the outer bound is in the second ring";
  EXPECT_EQ(f.At(c, 131, 140), kOutside) << "beyond the disc";
  f.input.selectedRing = 1;
  const platform::RasterCanvas second = f.Paint(100, 100);
  EXPECT_EQ(f.At(second, 116, 120), Grey(90));
  EXPECT_EQ(f.At(second, 115, 120), kWhite);
}

TEST(FullResolutionView, TheDisplayRingsFollowTheLens) {
  // r / R = x (3 - x) / 2 on the 100-pixel disc: the bound at 45 degrees moves from 25 to
  // floor(50 x 0.625) = 31; the outer bound stays at 50.
  FullResolutionFixture f;
  f.input.lens = &lens_test::kSpreadZenith;
  f.input.selectedRing = 0;
  const platform::RasterCanvas c = f.Paint(100, 100);
  EXPECT_EQ(f.At(c, 118, 124), Grey(90)) << "r = 30: the first ring of this lens";
  EXPECT_EQ(f.At(c, 131, 100), Grey(90)) << "r = 31, on the bound: the inner ring";
  EXPECT_EQ(f.At(c, 130, 110), kWhite) << "r = 31.6: the second ring, out of focus";
  EXPECT_EQ(f.At(c, 130, 140), kWhite) << "r = 50: the outer bound is in the second ring";
  EXPECT_EQ(f.At(c, 131, 140), kOutside) << "beyond the disc";
}

TEST(FullResolutionView, PixelsOutsideTheImageAreNotDrawnAndTheWidthLimitsTheDisc) {
  FullResolutionFixture f;
  f.input.viewOffsetX = 120;  // image columns 180 .. 279: 20 inside the image
  f.input.viewOffsetY = 150;  // rows 150 .. 249: 50 inside
  const platform::RasterCanvas c = f.Paint(100, 100);
  for (int v = 1; v < 99; ++v)
    for (int u = 1; u < 99; ++u) {
      const bool inside = u < 20 && v < 50;
      if (!inside) ASSERT_EQ(c.Pixel(u, v), kWhite) << u << "," << v;
      else ASSERT_EQ(c.Pixel(u, v), kOutside) << u << "," << v;  // all beyond r = 50
    }
  // With pixels180 above the image width, m is the width: bounds 0, 50, 100.
  FullResolutionFixture wide;
  wide.input.pixels180 = 300;
  wide.input.selectedRing = 1;
  wide.input.viewOffsetX = 100;  // x = 100 - 100 + 100 + u + 10
  const platform::RasterCanvas w = wide.Paint(100, 100);
  EXPECT_EQ(w.Pixel(160 - 110, 100 - 50), Grey(90)) << "r = 60: second ring of the width";
  EXPECT_EQ(w.Pixel(140 - 110, 100 - 50), kWhite) << "r = 40: first ring";
}

TEST(ClassifiedPhoto, EveryPixelTakesTheColourOfItsAnalysisRingWithAllRingsInFocus) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> grey(0, 255);
  const int w = 61, h = 47;
  std::vector<std::uint8_t> image(static_cast<size_t>(w * h));
  for (auto& p : image) p = static_cast<std::uint8_t>(grey(random));
  Thresholds min{}, max{};
  for (int k = 0; k < kMaxRings; ++k) {
    min[static_cast<size_t>(k)] = 40 + 9 * k;
    max[static_cast<size_t>(k)] = 150 + 7 * k;
  }
  PixelColourRule rule;
  rule.ringCount = rule.selectedRing = 7;
  rule.minThreshold = min;
  rule.maxThreshold = max;
  rule.gamma = 1.4;
  for (const LensCurve* lens : {static_cast<const LensCurve*>(nullptr), static_cast<const LensCurve*>(&lens_test::kSpreadZenith)}) {
    SCOPED_TRACE(lens == nullptr ? "equidistant" : "another lens");
    const PassGeometry geometry{30, 22, 50, 7, 5, lens};
    const std::vector<Rgb> out = ColourClassifiedPhoto({image.data(), nullptr, w, h}, geometry, min, max, 1.4);
    ASSERT_EQ(out.size(), image.size());
    int sky = 0, outside = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int ring = RingOfPixel(x - 30, y - 22, 7, LensProjection(50, lens));
        const PaintColour c = PixelColour(rule, image[static_cast<size_t>(y * w + x)], ring);
        const Rgb expected = ring < 0 ? kOutside : c.drawn ? c.rgb : kWhite;
        sky += ring >= 0 && !c.drawn;
        outside += ring < 0;
        ASSERT_EQ(out[static_cast<size_t>(y * w + x)], expected) << x << "," << y;
      }
    EXPECT_GT(sky, 0);
    EXPECT_GT(outside, 0);
  }
}

}  // namespace
}  // namespace zenora
