// The image view, painted on the raster canvas and checked pixel by pixel: the empty frame before
// any pass; the photograph at its true aspect ratio, letterboxed in the window's background, the
// disc a circle at every photo size and zoom; each pixel in the colour of its own analysis ring
// (colour coding with one ring in focus, Special Mode); the pixel under the pointer; the
// pixel-colour table; and the classified photograph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/headless/raster_canvas.h"
#include "tests/zenora/lens_test_support.h"
#include "zenora/image/gamma.h"
#include "zenora/image/geometry.h"
#include "zenora/paint/image_view_paint.h"
#include "zenora/paint/image_viewport.h"
#include "zenora/paint/pixel_colour.h"

namespace zenora {
namespace {

using platform::Rgb;
constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kPen{20, 20, 200}, kOutside{150, 20, 40};
constexpr Rgb kBackground{190, 190, 220};
Rgb Grey(int v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)}; }

bool IsFrame(int x, int y, int w, int h) { return x == 0 || y == 0 || x == w - 1 || y == h - 1; }

// A processed photograph of ten rings with the start thresholds 130 / 205, colour coding on, all
// rings selected; the tests fill the image and place the disc.
struct PhotoFixture {
  std::vector<std::uint8_t> image;
  ViewPaintInput input;
  PhotoFixture(int width, int height, std::uint8_t grey = 90) : image(static_cast<std::size_t>(width) * height, grey) {
    input.workImage = image.data();
    input.workImageSize = image.size();
    input.imageWidth = width;
    input.imageHeight = height;
    input.imageProcessed = input.classified = true;
    input.minThreshold.fill(130);
    input.maxThreshold.fill(205);
  }
  void Disc(int cx, int cy, int pixels180) {
    input.centreX = cx;
    input.centreY = cy;
    input.pixels180 = pixels180;
  }
  platform::RasterCanvas Paint(int w, int h, const CImageViewport* viewport = nullptr) {
    input.viewport = viewport;
    platform::RasterCanvas canvas(w, h, {7, 7, 7});
    PaintImageView(input, canvas);
    return canvas;
  }
};

// A viewport over a view the size of a canvas less its frame.
CImageViewport ViewportFor(int canvasWidth, int canvasHeight, int imageWidth, int imageHeight) {
  CImageViewport v;
  v.SetView(ViewportExtent(canvasWidth), ViewportExtent(canvasHeight));
  v.SetImage(imageWidth, imageHeight);
  return v;
}

TEST(ImageView, BeforeTheFirstPassTheAreaIsAnEmptyWhiteFrame) {
  PhotoFixture f(200, 150);
  f.Disc(100, 75, 140);
  f.input.imageProcessed = f.input.classified = false;
  const platform::RasterCanvas c = f.Paint(375, 306);
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      ASSERT_EQ(c.Pixel(x, y), IsFrame(x, y, c.Width(), c.Height()) ? kPen : kWhite) << x << "," << y;
}

// ---- the viewport ------------------------------------------------------------------------------

TEST(ImageViewport, FitsThePhotographWithItsAspectRatioAndCentresTheLetterbox) {
  // The view 373 x 304 (a canvas of 375 x 306 less its frame).
  struct Case {
    int width, height;
    double zoom, originU, originV;
  };
  const std::vector<Case> cases = {
      {800, 600, 373.0 / 800, 0.0, (304 - 600 * 373.0 / 800) / 2},      // wider than the view: bars above and below
      {2560, 1920, 373.0 / 2560, 0.0, (304 - 1920 * 373.0 / 2560) / 2},
      {4288, 2848, 373.0 / 4288, 0.0, (304 - 2848 * 373.0 / 4288) / 2},
      {1920, 2560, 304.0 / 2560, (373 - 1920 * 304.0 / 2560) / 2, 0.0},  // portrait: bars left and right
      {100, 50, 373.0 / 100, 0.0, (304 - 50 * 3.73) / 2},               // small photographs are enlarged
  };
  for (const Case& c : cases) {
    const CImageViewport v = ViewportFor(375, 306, c.width, c.height);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_TRUE(v.Fitted());
    EXPECT_DOUBLE_EQ(v.Zoom(), c.zoom);
    EXPECT_NEAR(v.OriginU(), c.originU, 1e-9);
    EXPECT_NEAR(v.OriginV(), c.originV, 1e-9);
    // The photograph's far corner lands on the view's far edge along the fitted axis.
    const ViewPoint corner = v.ImageToView({static_cast<double>(c.width), static_cast<double>(c.height)});
    EXPECT_NEAR(std::max(corner.u - 373, corner.v - 304), 0.0, 1e-9);
  }
}

TEST(ImageViewport, ZoomAboutThePointerKeepsThePointedPixelUnderIt) {
  CImageViewport v = ViewportFor(375, 306, 2560, 1920);
  const ViewPoint pointer{120.5, 201.5};
  const ImagePoint pointed = v.ViewToImage(pointer);
  // Up the ladder in, then back out to just above the fit: the pointed image point stays put
  // (well inside the photograph, no edge stops it).
  for (int step = 0; step < 6; ++step) {
    v.ZoomIn(pointer);
    const ImagePoint now = v.ViewToImage(pointer);
    EXPECT_NEAR(now.x, pointed.x, 1e-9) << "step " << step;
    EXPECT_NEAR(now.y, pointed.y, 1e-9) << "step " << step;
  }
  v.ZoomAbout(1.0, pointer);
  EXPECT_NEAR(v.ViewToImage(pointer).x, pointed.x, 1e-9);
  // At the photograph's corner (the pointer in the bar above it) the zoom keeps the photograph
  // over the view instead: its corner pixel comes to the view's corner.
  CImageViewport corner = ViewportFor(375, 306, 2560, 1920);
  corner.ZoomAbout(1.0, {0.0, 0.0});
  EXPECT_DOUBLE_EQ(corner.OriginU(), 0.0);
  EXPECT_DOUBLE_EQ(corner.OriginV(), 0.0);
}

TEST(ImageViewport, TheZoomLadderPassesOneToOneAndStopsAtTheFit) {
  CImageViewport v = ViewportFor(375, 306, 2560, 1920);
  const double fit = v.Zoom();  // 0.1457: between 2^(-6/2) = 0.125 and 2^(-5/2) = 0.177
  v.ZoomIn({10, 10});
  EXPECT_NEAR(v.Zoom(), std::pow(kZoomStepFactor, -5), 1e-12);
  EXPECT_FALSE(v.Fitted());
  for (int i = 0; i < 5; ++i) v.ZoomIn({10, 10});
  EXPECT_DOUBLE_EQ(v.Zoom(), 1.0) << "five more steps reach 1:1 exactly";
  v.ZoomIn({10, 10});
  EXPECT_NEAR(v.Zoom(), kZoomStepFactor, 1e-12);
  v.ZoomSteps(-1, {10, 10});
  EXPECT_DOUBLE_EQ(v.Zoom(), 1.0);
  v.ZoomSteps(-40, {10, 10});
  EXPECT_DOUBLE_EQ(v.Zoom(), fit) << "zooming out stops at the whole photograph";
  EXPECT_TRUE(v.Fitted());
  v.ZoomSteps(200, {10, 10});
  EXPECT_DOUBLE_EQ(v.Zoom(), kLargestZoom);
}

TEST(ImageViewport, ScrollBarHandlesShowTheVisiblePart) {
  CImageViewport v = ViewportFor(375, 306, 2560, 1920);
  // Fitted: nothing to scroll, each handle fills its bar.
  EXPECT_EQ(v.Horizontal(), (ScrollBarState{0, 373, 0}));
  EXPECT_EQ(v.Vertical(), (ScrollBarState{0, 304, 0}));
  // 1:1 about the view's centre, over the photograph's centre (1280, 960): the handle covers 373
  // of 2560 pixels and starts at the first visible column, 1280 - 373 / 2 (rounded).
  v.ZoomAbout(1.0, {186.5, 152.0});
  EXPECT_EQ(v.Horizontal(), (ScrollBarState{2560 - 373, 373, 1094}));
  EXPECT_EQ(v.Vertical(), (ScrollBarState{1920 - 304, 304, 960 - 152}));
  // Scrolling moves the view to the handle's position; past the ends it stops at them.
  v.ScrollHorizontally(40);
  EXPECT_EQ(v.Horizontal().position, 40);
  EXPECT_NEAR(v.ViewToImage({0.0, 0.0}).x, 40.0, 1e-9);
  v.ScrollVertically(5000);
  EXPECT_EQ(v.Vertical().position, 1920 - 304);
  // A drag pans the other way round: the photograph follows the pointer.
  v.PanBy(-15.0, 100.0);
  EXPECT_EQ(v.Horizontal().position, 55);
  EXPECT_EQ(v.Vertical().position, 1920 - 304 - 100);
  v.PanBy(1e6, 1e6);
  EXPECT_EQ(v.Horizontal().position, 0);
  EXPECT_EQ(v.Vertical().position, 0);
  // Zoomed in along one axis only (a portrait photograph at the width of the view): the other
  // bar stays full.
  CImageViewport portrait = ViewportFor(375, 306, 1920, 2560);
  portrait.ZoomAbout(304.0 / 1920, {186.0, 152.0});
  EXPECT_EQ(portrait.Horizontal(), (ScrollBarState{0, 373, 0}));
  EXPECT_EQ(portrait.Vertical().maximum, 405 - 304);
  EXPECT_EQ(portrait.Vertical().page, 304);
}

TEST(ImageViewport, AResizedViewKeepsItsCentreAndAFittedViewFitsAgain) {
  CImageViewport v = ViewportFor(375, 306, 2560, 1920);
  v.ZoomAbout(1.0, v.ImageToView({1305.0, 1006.0}));
  const ImagePoint centre = v.ViewToImage({186.5, 152.0});
  v.SetView(600, 500);
  const ImagePoint moved = v.ViewToImage({300.0, 250.0});
  EXPECT_NEAR(moved.x, centre.x, 1e-9);
  EXPECT_NEAR(moved.y, centre.y, 1e-9);
  v.SetImage(2560, 1920);
  EXPECT_DOUBLE_EQ(v.Zoom(), 1.0) << "the same size keeps the zoom";
  v.SetImage(800, 600);
  EXPECT_TRUE(v.Fitted()) << "another size is fitted";
  v.SetView(300, 300);
  EXPECT_DOUBLE_EQ(v.Zoom(), 300.0 / 800);
}

// ---- the picture ----------------------------------------------------------------------------

// The extents of the pixels of one colour in a canvas and, per row, their first and last column.
struct Extents {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  std::vector<std::pair<int, int>> rows;  // (first, last) per canvas row, (-1, -1) when none
};
Extents ExtentsOf(const platform::RasterCanvas& c, Rgb colour) {
  Extents e;
  e.rows.assign(static_cast<std::size_t>(c.Height()), {-1, -1});
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      if (c.Pixel(x, y) != colour) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.top = std::min(e.top, y);
      e.bottom = std::max(e.bottom, y);
      auto& row = e.rows[static_cast<std::size_t>(y)];
      if (row.first < 0) row.first = x;
      row.second = x;
    }
  return e;
}

TEST(ImageView, TheDiscIsDrawnAsACircleAtEveryPhotoSizeAndZoom) {
  // A photograph of one grey level, in grey (no colour coding): the disc grey, the photograph
  // around it in the colour outside the rings. Its drawn width and height are both the zoomed
  // diameter, and each row spans the circle's chord there.
  struct Case {
    int width, height, cx, cy, pixels180;
  };
  const std::vector<Case> cases = {
      {800, 600, 400, 300, 560},       {2560, 1920, 1305, 1006, 1416}, {4288, 2848, 2144, 1424, 2800},
      {1920, 2560, 960, 1300, 1800},   {1000, 1000, 480, 510, 900},
  };
  constexpr int kCanvasWidth = 700, kCanvasHeight = 560;
  int measured = 0;
  for (const Case& c : cases) {
    PhotoFixture f(c.width, c.height);
    f.Disc(c.cx, c.cy, c.pixels180);
    f.input.gapsColourCoded = false;
    CImageViewport viewport = ViewportFor(kCanvasWidth, kCanvasHeight, c.width, c.height);
    // Fitted, then zoomed in twice about the disc's centre (each disc lies inside its photograph;
    // zooms that cut it at the view's edges are skipped).
    for (int zoomStep = 0; zoomStep < 3; ++zoomStep) {
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " zoom step " + std::to_string(zoomStep));
      if (zoomStep > 0)
        viewport.ZoomAbout(viewport.FitZoom() * (zoomStep == 1 ? 1.05 : 1.12), viewport.ImageToView({c.cx + 0.5, c.cy + 0.5}));
      const platform::RasterCanvas canvas = f.Paint(kCanvasWidth, kCanvasHeight, &viewport);
      const Extents disc = ExtentsOf(canvas, Grey(90));
      const double diameter = c.pixels180 * viewport.Zoom();
      if (diameter + 2 >= ViewportExtent(kCanvasWidth) || diameter + 2 >= ViewportExtent(kCanvasHeight))
        continue;  // cut by the view: not a whole circle to measure
      ASSERT_GT(disc.right, 0);
      ++measured;
      EXPECT_NEAR(disc.right - disc.left + 1, diameter, 2.0);
      EXPECT_NEAR(disc.bottom - disc.top + 1, diameter, 2.0);
      // The outermost grey pixel of each row lies on the circle: within a pixel inside it (its
      // neighbour outwards is off the disc) and never outside it by more than the sampling.
      const ViewPoint centre = viewport.ImageToView({c.cx + 0.5, c.cy + 0.5});
      const double radius = diameter / 2;
      for (int y = disc.top; y <= disc.bottom; ++y) {
        const auto [first, last] = disc.rows[static_cast<std::size_t>(y)];
        const double dy = y + 0.5 - kImageViewInset - centre.v;
        for (int x : {first, last}) {
          const double r = std::hypot(x + 0.5 - kImageViewInset - centre.u, dy);
          ASSERT_GT(r, radius - 2.0) << "row " << y << " column " << x;
          ASSERT_LT(r, radius + 1.0) << "row " << y << " column " << x;
        }
      }
    }
  }
  EXPECT_GE(measured, 14) << "the zooms measured";
}

TEST(ImageView, ThePhotographIsLetterboxedInTheWindowsBackground) {
  // 4288 x 2848 fitted into 373 x 304: 373 x 247.7 pixels, the bars above and below 28.1 each.
  PhotoFixture f(4288, 2848);
  f.Disc(2144, 1424, 2800);
  const platform::RasterCanvas c = f.Paint(375, 306);
  const double zoom = 373.0 / 4288, top = (304 - 2848 * zoom) / 2;
  for (int y = 1; y < 305; ++y) {
    const double v = y - kImageViewInset + 0.5;
    const bool onPhoto = v >= top && v < top + 2848 * zoom;
    for (int x = 1; x < 374; ++x)
      ASSERT_EQ(c.Pixel(x, y) == kBackground, !onPhoto) << x << "," << y;
  }
  for (int x = 0; x < 375; ++x) ASSERT_EQ(c.Pixel(x, 0), kPen) << "the frame stays";
  // A portrait photograph has its bars left and right; the corners of the photograph are outside
  // every ring.
  PhotoFixture p(1920, 2560);
  p.Disc(960, 1280, 1800);
  const platform::RasterCanvas portrait = p.Paint(375, 306);
  const Extents photo = ExtentsOf(portrait, kOutside);
  const double width = 1920 * 304.0 / 2560;
  EXPECT_NEAR(photo.left - kImageViewInset, (373 - width) / 2, 1.0);
  EXPECT_NEAR(photo.right + 1 - kImageViewInset, (373 + width) / 2, 1.0);
  EXPECT_EQ(photo.top, 1);
  EXPECT_EQ(photo.bottom, 304);
  EXPECT_EQ(portrait.Pixel(5, 150), kBackground);
  EXPECT_EQ(portrait.Pixel(369, 150), kBackground);
}

TEST(ImageView, EveryViewPixelTakesTheColourOfTheRingOfThePixelItShows) {
  // A random photograph with the disc off its centre, through another lens too: with ring k in
  // focus and colour coding off, a view pixel is grey exactly when the image pixel under its
  // centre lies in ring k (by the per-pixel definition), white when in another ring, and the
  // colour outside the rings when in none; fitted and zoomed in and panned.
  std::mt19937 random(3);
  std::uniform_int_distribution<int> grey(0, 255);
  PhotoFixture f(640, 480);
  for (auto& p : f.image) p = static_cast<std::uint8_t>(grey(random));
  f.Disc(300, 250, 420);
  f.input.gapsColourCoded = false;
  for (const LensCurve* lens : {static_cast<const LensCurve*>(nullptr), static_cast<const LensCurve*>(&lens_test::kSpreadZenith)}) {
    f.input.lens = lens;
    for (int zoom = 0; zoom < 3; ++zoom) {
      SCOPED_TRACE(std::string(lens ? "another lens" : "equidistant") + ", zoom " + std::to_string(zoom));
      CImageViewport viewport = ViewportFor(300, 240, 640, 480);
      if (zoom == 1) viewport.ZoomAbout(1.0, {100.0, 100.0});
      if (zoom == 2) {
        viewport.ZoomAbout(2.8, {150.0, 120.0});
        viewport.PanBy(37.0, -21.0);
      }
      f.input.selectedRing = zoom == 2 ? 1 : 3 + zoom;  // a ring within the zoomed part
      const platform::RasterCanvas c = f.Paint(300, 240, &viewport);
      int inFocus = 0;
      for (int v = 0; v < ViewportExtent(240); ++v)
        for (int u = 0; u < ViewportExtent(300); ++u) {
          const ImagePoint at = viewport.ViewToImage({u + 0.5, v + 0.5});
          const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
          const Rgb shown = c.Pixel(u + kImageViewInset, v + kImageViewInset);
          if (x < 0 || y < 0 || x >= 640 || y >= 480) {
            ASSERT_EQ(shown, kBackground) << u << "," << v;
            continue;
          }
          const int ring = RingOfPixel(x - 300, y - 250, 10, LensProjection(420, lens));
          const Rgb expected = ring < 0                        ? kOutside
                               : ring == f.input.selectedRing ? Grey(f.image[static_cast<std::size_t>(y) * 640 + x])
                                                               : kWhite;
          inFocus += ring == f.input.selectedRing;
          ASSERT_EQ(shown, expected) << u << "," << v << " shows " << x << "," << y << " in ring " << ring;
        }
      EXPECT_GT(inFocus, 50);
    }
  }
}

TEST(ImageView, OneRingInFocusShowsSkyWhiteCanopyBlackAndMixedGreen) {
  // Ring 3 (index 2) selected, thresholds 50 / 150, gamma 2, at 1:1 over a photograph whose
  // ring-3 row runs through the grey levels; the same levels in ring 4 out of focus.
  PhotoFixture f(120, 120, 0);
  f.Disc(60, 60, 100);  // ring j: 5j < r <= 5(j + 1)
  f.input.selectedRing = 2;
  f.input.minThreshold[2] = 50;
  f.input.maxThreshold[2] = 150;
  f.input.gamma = 2.0;
  const std::vector<int> greys = {0, 49, 50, 51, 100, 149, 150, 151, 255};
  // Row 60 - 12 (r = 12: ring 3) and row 60 - 17 (r = 17: ring 4), columns 60..68 (r grows less
  // than 3 along them).
  for (std::size_t i = 0; i < greys.size(); ++i) {
    f.image[static_cast<std::size_t>(48) * 120 + 60 + i] = static_cast<std::uint8_t>(greys[i]);
    f.image[static_cast<std::size_t>(43) * 120 + 60 + i] = static_cast<std::uint8_t>(greys[i]);
  }
  auto green = [](int v) {
    const int a = static_cast<int>(GammaLevel(v, 2.0) - GammaLevel(50, 2.0));
    const int b = static_cast<int>(GammaLevel(150, 2.0) - GammaLevel(50, 2.0));
    return Rgb{0, static_cast<std::uint8_t>(255 * a / b), 0};
  };
  EXPECT_EQ(green(100), (Rgb{0, 94, 0}));  // a = 29, b = 78
  EXPECT_EQ(green(149), (Rgb{0, 251, 0}));  // a = 77
  const std::vector<Rgb> expected = {kBlack, kBlack, kBlack, green(51), green(100), green(149), kBlack, kWhite, kWhite};
  CImageViewport actual = ViewportFor(122, 122, 120, 120);
  actual.ZoomAbout(1.0, {60.0, 60.0});
  ASSERT_DOUBLE_EQ(actual.OriginU(), 0.0);
  for (int special = 0; special < 2; ++special) {
    f.input.specialMode = special == 1;
    const platform::RasterCanvas canvas = f.Paint(122, 122, &actual);
    for (std::size_t i = 0; i < greys.size(); ++i) {
      const int x = 60 + static_cast<int>(i) + kImageViewInset;
      EXPECT_EQ(canvas.Pixel(x, 48 + kImageViewInset), expected[i]) << "ring 3, grey " << greys[i];
      // Out of focus: left white, or in grey with Special Mode.
      EXPECT_EQ(canvas.Pixel(x, 43 + kImageViewInset), special ? Grey(greys[i]) : kWhite) << "ring 4, grey " << greys[i];
    }
  }
}

TEST(ImageView, ThePixelUnderThePointer) {
  // A 200 x 100 photograph, the disc (100, 50) 100 pixels across in 10 rings (bounds 5j), at 1:1
  // in a 200 x 100 view: the view point (u, v) lies over image pixel (floor(u), floor(v)).
  PhotoFixture f(200, 100);
  f.Disc(100, 50, 100);
  f.image[static_cast<std::size_t>(10) * 200 + 130] = 77;
  CImageViewport v = ViewportFor(202, 102, 200, 100);
  v.ZoomAbout(1.0, {0.0, 0.0});
  struct Case {
    double u, v;
    bool onPhoto;
    int x, y, grey;
    double zenith, azimuth;
    int ring;
  };
  const double nan = std::nan("");
  const std::vector<Case> cases = {
      // dx 30, dy -40: r = 50 on the outer bound (the last ring), 90 degrees; azimuth
      // -atan(30 / -40) = 36.87 degrees clockwise from the top.
      {130.5, 10.5, true, 130, 10, 77, 90.0, 36.869897645844, 9},
      {110.2, 50.9, true, 110, 50, 90, 18.0, 90.0, 1},       // dx 10 on the centre row: r = 10, the second ring
      {100.5, 50.5, true, 100, 50, 90, 0.0, nan, -1},        // the centre pixel itself: no ring, no azimuth
      {100.0, 80.0, true, 100, 80, 90, 54.0, 180.0, 5},      // straight down: r = 30, ring 6
      {30.0, 50.0, true, 30, 50, 90, 126.0, 270.0, -1},      // beyond the disc
      {-0.5, 10.0, false, 0, 0, 0, 0.0, nan, -1},            // left of the photograph
      {199.99, 99.99, true, 199, 99, 90, 0.0, 0.0, -1},      // the last pixel (zenith and azimuth not checked)
  };
  for (const Case& c : cases) {
    const PixelProbe p = ProbePixel(f.input, v, {c.u, c.v});
    SCOPED_TRACE(std::to_string(c.u) + "," + std::to_string(c.v));
    ASSERT_EQ(p.onPhoto, c.onPhoto);
    if (!c.onPhoto) continue;
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.grey, c.grey);
    EXPECT_EQ(p.ring, c.ring);
    if (c.x == 199) continue;
    EXPECT_NEAR(p.zenith, c.zenith, 1e-9);
    if (std::isnan(c.azimuth)) EXPECT_TRUE(std::isnan(p.azimuth));
    else EXPECT_NEAR(p.azimuth, c.azimuth, 1e-4);  // the program's own pi
  }
  // Through the lens: zenith angles follow its curve (r / R = x (3 - x) / 2 gives 45 degrees at
  // r = 31.25 of R = 50).
  f.input.lens = &lens_test::kSpreadZenith;
  EXPECT_NEAR(ProbePixel(f.input, v, {100.5, 50.5 - 31.25}).zenith, LensProjection(100, f.input.lens).ZenithAngle(31.0), 1e-9);
  // Before the first pass nothing is under the pointer.
  f.input.imageProcessed = false;
  EXPECT_FALSE(ProbePixel(f.input, v, {130.5, 10.5}).onPhoto);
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
