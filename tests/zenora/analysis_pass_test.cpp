// The span-based passes against the plain per-pixel reference: identical sums, histograms and
// view matrices on drawn photographs and on geometries full of ring and sector boundaries.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "generators/hemiphoto_draw.h"
#include "tests/zenora/analysis_reference.h"
#include "tests/zenora/lens_test_support.h"
#include "zenora/analysis/row_spans.h"
#include "zenora/analysis/threshold_search.h"
#include "zenora/image/channels.h"

namespace zenora {
namespace {

struct TestImage {
  int width = 0;
  int height = 0;
  PlaneBytes work;
  SaturationMask saturated;
  PassImage View() const { return {work.data(), saturated.data(), width, height}; }
};

// Grey levels and red bytes with plenty of 0, 255 and near-threshold values.
TestImage RandomImage(int width, int height, unsigned seed) {
  TestImage im{width, height, {}, {}};
  std::mt19937 random(seed);
  const std::size_t n = static_cast<std::size_t>(width) * height;
  im.work.resize(n);
  std::vector<std::uint8_t> red(n);
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned r = random() % 8;
    im.work[i] = static_cast<std::uint8_t>(r == 0 ? 0 : r == 1 ? 255 : random() % 256);
    red[i] = static_cast<std::uint8_t>(random() % 2 ? 251 + random() % 5 : random() % 256);
  }
  im.saturated = reference::SaturationOf(red);
  return im;
}

TestImage DrawnImage(int width, int height, int cx, int cy, int p180, std::uint64_t seed) {
  hemiphoto::Options o;
  o.width = width;
  o.height = height;
  o.centreX = cx;
  o.centreY = cy;
  o.pixels180 = p180;
  o.seed = seed;
  o.elementRadius = 3;
  const hemiphoto::Photo photo = hemiphoto::Draw(o);
  RgbImage rgb{width, height, photo.rgb};
  TestImage im{width, height, {}, {}};
  ReduceChannels(rgb, false, false, true, im.work, im.saturated);
  return im;
}

struct PassCase {
  const char* name;
  int width, height, centreX, centreY, pixels180, rings;
  double viewScale;
  double gamma;
  const LensCurve* lens = nullptr;  // none: the equidistant lens
};

void ExpectSameTables(const RingAnalysisTables& a, const RingAnalysisTables& b, int rings) {
  for (int k = 0; k < rings; ++k) {
    SCOPED_TRACE(::testing::Message() << "ring " << k);
    EXPECT_EQ(a.ringGapSum[k], b.ringGapSum[k]);  // bit for bit: same terms in the same order
    EXPECT_EQ(a.ringPixelCount[k], b.ringPixelCount[k]);
    for (int s = 0; s < kMaxSectors; ++s) {
      ASSERT_EQ(a.sectorPixelCount[k][s], b.sectorPixelCount[k][s]) << "sector " << s;
      ASSERT_EQ(a.sectorGapSum[k][s], b.sectorGapSum[k][s]) << "sector " << s;
      ASSERT_EQ(a.sectorSaturatedCount[k][s], b.sectorSaturatedCount[k][s]) << "sector " << s;
    }
  }
  EXPECT_TRUE(a.ringHistogram == b.ringHistogram);
  EXPECT_TRUE(a.imageHistogram == b.imageHistogram);
  EXPECT_TRUE(a.ring7AzimuthHistogram == b.ring7AzimuthHistogram);
}

void RunBoth(const TestImage& im, const PassCase& c, const Thresholds& lo, const Thresholds& hi) {
  ClassifyRequest q;
  q.image = im.View();
  q.geometry = {c.centreX, c.centreY, c.pixels180, c.rings, kAzimuthSectorWidth, c.lens};
  q.minThreshold = lo;
  q.maxThreshold = hi;
  q.gamma = c.gamma;
  q.window = DisplayWindow(c.width, c.height, c.centreX, c.centreY, c.pixels180);
  q.window.scale = c.viewScale;

  auto fast = std::make_unique<RingAnalysisTables>();
  auto plain = std::make_unique<RingAnalysisTables>();
  auto scratch = std::make_unique<PassScratch>();
  ViewMatrix fastValues, fastRings, plainValues, plainRings;
  int ticks = 0;
  ClassifyPixels(q, *scratch, *fast, fastValues, fastRings, [&] { ++ticks; });
  reference::Classify(q, *plain, plainValues, plainRings);
  EXPECT_EQ(ticks, c.height);
  ExpectSameTables(*fast, *plain, c.rings);
  EXPECT_TRUE(fastValues == plainValues) << "view values";
  for (int e = 0; e < kViewCells; ++e)
    for (int v = 0; v < kViewCells; ++v)
      ASSERT_EQ(fastRings[e][v], plainRings[e][v]) << "view ring cell " << e << "," << v;

  // The same pass after the histogram pass, reusing its counts.
  RingHistogram histogram{}, plainHistogram{};
  CountRingHistograms(q.image, q.geometry, *scratch, histogram, {});
  reference::CountRingHistograms(q.image, q.geometry, plainHistogram);
  EXPECT_TRUE(histogram == plainHistogram);
  auto reused = std::make_unique<RingAnalysisTables>();
  ViewMatrix reusedValues, reusedRings;
  q.ringCountsReady = true;
  ClassifyPixels(q, *scratch, *reused, reusedValues, reusedRings, {});
  ExpectSameTables(*reused, *plain, c.rings);
}

TEST(AnalysisPass, SpansMatchThePerPixelDefinitionsOnBoundaryHeavyGeometry) {
  const PassCase cases[] = {
      {"tiny odd diameter", 9, 7, 4, 3, 7, 10, 0.5, 1.0},
      {"centre at the corner", 23, 19, 0, 0, 31, 10, 0.9, 1.0},
      {"centre outside left", 31, 27, -4, 13, 33, 7, 1.0, 1.4},
      {"centre outside bottom right", 41, 35, 44, 38, 41, 3, 2.3, 2.0},
      {"disc wider than the image", 25, 40, 12, 20, 61, 10, 1.7, 1.0},
      {"one ring", 29, 29, 14, 14, 29, 1, 0.3, 1.0},
      {"diameter below twice the rings", 15, 15, 7, 7, 9, 10, 1.0, 1.0},
      {"large square", 301, 301, 150, 150, 300, 10, 0.8, 1.0},
      {"large offset", 257, 199, 131, 97, 180, 9, 0.7, 3.0},
      {"window beyond the view matrices", 700, 660, 350, 330, 660, 10, 0.9, 1.0},
      {"one pixel", 1, 1, 0, 0, 1, 10, 1.0, 1.0},
      {"negative diameter", 20, 20, 10, 10, -40, 10, 1.0, 1.0},
      {"radii of 3-4-5 multiples", 101, 101, 50, 50, 100, 10, 1.0, 1.0},
      // Another lens moves every ring bound: the passes find them through the lens alone.
      {"a lens that is not equidistant", 101, 101, 50, 50, 100, 10, 1.0, 1.0, &lens_test::kSpreadZenith},
      {"another lens, centre off the image", 61, 47, 70, 20, 90, 7, 0.6, 1.3, &lens_test::kSpreadZenith},
  };
  unsigned seed = 1;
  long onBound = 0, onAxis = 0;
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The table must keep exercising the exact edges: pixels at a distance equal to a ring bound
    // (the outer bound belongs to the ring) and pixels on the centre's row and column (azimuths
    // 0, 180 and the constant's 89.9999985 and 270.0000015).
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const std::int64_t dx = x - c.centreX, dy = y - c.centreY;
        if (RingOfPixel(dx, dy, c.rings, LensProjection(c.pixels180, c.lens)) < 0) continue;
        onAxis += dx == 0 || dy == 0;
        for (int j = 0; j < c.rings; ++j) {
          const RingRadii r = RingRadiusBounds(j, c.rings, LensProjection(c.pixels180, c.lens));
          onBound += dx * dx + dy * dy == r.upper * r.upper || dx * dx + dy * dy == r.lower * r.lower;
        }
      }
    const TestImage im = RandomImage(c.width, c.height, seed++);
    Thresholds lo{}, hi{};
    std::mt19937 random(seed);
    for (int k = 0; k < kMaxRings; ++k) {
      lo[k] = static_cast<int>(random() % 200);
      hi[k] = lo[k] + static_cast<int>(random() % 80) - 10;  // some rings with max below min
    }
    lo[1] = -20;  // thresholds typed outside 0..255
    hi[2] = 400;
    RunBoth(im, c, lo, hi);
  }
  EXPECT_GT(onBound, 500);
  EXPECT_GT(onAxis, 500);
}

TEST(AnalysisPass, SpansMatchThePerPixelDefinitionsOnDrawnPhotographs) {
  const PassCase cases[] = {
      {"centred disc", 420, 320, 210, 160, 300, 10, 300.0 / 230.0, 1.0},
      {"disc cut by the image", 300, 240, 160, 100, 320, 10, 300.0 / 232.0, 1.7},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TestImage im = DrawnImage(c.width, c.height, c.centreX, c.centreY, c.pixels180, 7);
    Thresholds lo, hi;
    lo.fill(130);
    hi.fill(205);
    RingHistogram h{};
    auto scratch = std::make_unique<PassScratch>();
    const PassGeometry g{c.centreX, c.centreY, c.pixels180, c.rings, kAzimuthSectorWidth};
    CountRingHistograms(im.View(), g, *scratch, h, {});
    SearchThresholds(h, c.rings, lo, hi);
    RunBoth(im, c, lo, hi);
  }
}

// The sums of the pass against the plain loop, bit for bit, and the one sweep (the pass counting
// its own histograms) against the two (the histogram pass, then the pass reusing its counts), on
// drawn photographs: ring counts, sector widths (the splitter's exact path), a full frame, a disc
// off the image, thresholds with and without a mixed band, gamma 1 and not.
TEST(AnalysisPass, SumsEqualThePlainLoopAndOneSweepEqualsTwo) {
  struct SweepCase {
    const char* name;
    int width, height, centreX, centreY, pixels180, rings, sectorWidth;
    int minThreshold, maxThreshold;  // maxThreshold <= minThreshold + 1: no mixed level
    double gamma;
  };
  const SweepCase cases[] = {
      {"ten rings, a mixed band", 240, 200, 120, 100, 180, 10, 5, 120, 200, 1.0},
      {"no mixed band", 240, 200, 120, 100, 180, 10, 5, 160, 161, 1.0},
      {"maximum below the minimum", 240, 200, 120, 100, 180, 10, 5, 180, 90, 1.0},
      {"gamma 2.2", 240, 200, 120, 100, 180, 10, 5, 110, 210, 2.2},
      {"three rings, 10-degree sectors", 200, 170, 96, 90, 160, 3, 10, 120, 200, 1.6},
      {"seven rings, 45-degree sectors", 200, 170, 96, 90, 160, 7, 45, 100, 190, 1.0},
      {"full frame", 160, 120, 80, 60, 200, 10, 5, 120, 200, 1.0},
      {"disc off the image", 180, 140, 190, 40, 200, 9, 5, 120, 200, 0.7},
  };
  for (const SweepCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TestImage im = DrawnImage(c.width, c.height, c.centreX, c.centreY, c.pixels180, 11);
    ClassifyRequest q;
    q.image = im.View();
    q.geometry = {c.centreX, c.centreY, c.pixels180, c.rings, c.sectorWidth};
    q.minThreshold.fill(c.minThreshold);
    q.maxThreshold.fill(c.maxThreshold);
    q.gamma = c.gamma;
    q.window = DisplayWindow(c.width, c.height, c.centreX, c.centreY, c.pixels180);
    q.window.scale = 0.9;

    auto plain = std::make_unique<RingAnalysisTables>();
    ViewMatrix plainValues, plainRings;
    reference::Classify(q, *plain, plainValues, plainRings);

    auto scratch = std::make_unique<PassScratch>();
    auto oneSweep = std::make_unique<RingAnalysisTables>();
    ViewMatrix oneValues, oneRings;
    ClassifyPixels(q, *scratch, *oneSweep, oneValues, oneRings, {});
    ExpectSameTables(*oneSweep, *plain, c.rings);

    auto twoSweeps = std::make_unique<RingAnalysisTables>();
    ViewMatrix twoValues, twoRings;
    RingHistogram histogram{};
    CountRingHistograms(q.image, q.geometry, *scratch, histogram, {});
    q.ringCountsReady = true;
    ClassifyPixels(q, *scratch, *twoSweeps, twoValues, twoRings, {});
    ExpectSameTables(*twoSweeps, *oneSweep, c.rings);
    EXPECT_TRUE(histogram == oneSweep->ringHistogram);
    EXPECT_TRUE(twoValues == oneValues);
    EXPECT_TRUE(twoRings == oneRings);
    // Without the whole image's histogram (nothing will chart it) only that table differs: zero.
    auto noImageHistogram = std::make_unique<RingAnalysisTables>();
    ViewMatrix noValues, noRings;
    q.ringCountsReady = false;
    q.countImageHistogram = false;
    ClassifyPixels(q, *scratch, *noImageHistogram, noValues, noRings, {});
    EXPECT_TRUE(std::all_of(noImageHistogram->imageHistogram.begin(), noImageHistogram->imageHistogram.end(),
                            [](float v) { return v == 0.0f; }));
    noImageHistogram->imageHistogram = oneSweep->imageHistogram;
    ExpectSameTables(*noImageHistogram, *oneSweep, c.rings);
    // The case must hold what its name says: gap, canopy and (but where none can be) mixed pixels.
    double gap = 0;
    double pixels = 0;
    for (int k = 0; k < c.rings; ++k) {
      gap += plain->ringGapSum[k];
      pixels += plain->ringPixelCount[k];
    }
    EXPECT_GT(gap, 0.0);
    EXPECT_LT(gap, pixels);
    if (c.maxThreshold > c.minThreshold + 1) {
      EXPECT_NE(gap, std::floor(gap)) << "no mixed pixel";
    }
  }
}

// A session keeps its view matrices from pass to pass and clears them first: a pass over a small
// photo after a large one must leave exactly what it leaves in new matrices, whether the clear
// fills or (on matrices not written since) skips its work.
TEST(AnalysisPass, ClearedViewMatricesHoldOnlyTheLastPass) {
  const auto request = [](const TestImage& im, const PassCase& c, Thresholds& lo, Thresholds& hi) {
    lo.fill(90);
    hi.fill(170);
    ClassifyRequest q;
    q.image = im.View();
    q.geometry = {c.centreX, c.centreY, c.pixels180, c.rings, kAzimuthSectorWidth};
    q.minThreshold = lo;
    q.maxThreshold = hi;
    q.gamma = c.gamma;
    q.window = DisplayWindow(c.width, c.height, c.centreX, c.centreY, c.pixels180);
    q.window.scale = c.viewScale;
    return q;
  };
  const PassCase large{"large", 301, 301, 150, 150, 300, 10, 0.8, 1.0};
  const PassCase small{"small", 23, 19, 11, 9, 21, 10, 0.5, 1.0};
  const TestImage largeImage = RandomImage(large.width, large.height, 5);
  const TestImage smallImage = RandomImage(small.width, small.height, 6);
  Thresholds lo, hi;
  auto scratch = std::make_unique<PassScratch>();
  auto tables = std::make_unique<RingAnalysisTables>();

  ViewMatrix values, rings;
  values.Clear();  // new matrices: nothing to clear
  rings.Clear();
  ClassifyPixels(request(largeImage, large, lo, hi), *scratch, *tables, values, rings, {});
  const ViewMatrix afterLarge = values;
  values.Clear();
  rings.Clear();
  ClassifyPixels(request(smallImage, small, lo, hi), *scratch, *tables, values, rings, {});

  ViewMatrix freshValues, freshRings;
  ClassifyPixels(request(smallImage, small, lo, hi), *scratch, *tables, freshValues, freshRings, {});
  EXPECT_FALSE(afterLarge == freshValues) << "the large pass must leave cells the small one does not";
  EXPECT_TRUE(values == freshValues);
  EXPECT_TRUE(rings == freshRings);
}

TEST(AnalysisPass, AzimuthRunsGiveEveryPixelItsOwnSectorAndBin) {
  // Every row of a large disc, split into runs: each run's pixels must carry the run's key. The
  // second splitter decides a wide band around every edge by the per-pixel azimuth instead.
  const int cx = 500, cy = 500;
  for (const double widening : {1.0, 1e9}) {
    SCOPED_TRACE(widening);
    AzimuthSplitter splitter(cx, kAzimuthSectorWidth, widening);
    const RingRowFinder finder({cx, cy, 1000, 10, kAzimuthSectorWidth});
    std::array<RingSpan, kMaxRowSpans> spans;
    long checked = 0, runs = 0;
    for (int y = 0; y <= 1000; ++y) {
      const int count = finder.Spans(y, 1001, spans);
      splitter.BeginRow(y - cy);
      int expectedNext = count > 0 ? spans[0].x0 : 0;
      for (int i = 0; i < count; ++i) {
        splitter.Split(spans[i].x0, spans[i].x1, [&](int a, int b, int sector, int bin) {
          ASSERT_EQ(a, expectedNext);
          expectedNext = b + 1;
          ++runs;
          for (int x = a; x <= b; ++x, ++checked) {
            const double az = PixelAzimuth(x - cx, y - cy);
            ASSERT_EQ(sector, AzimuthSector(az, 5)) << x << "," << y;
            ASSERT_EQ(bin, AzimuthBin(az)) << x << "," << y;
          }
        });
        if (i + 1 < count) expectedNext = spans[i + 1].x0;
      }
    }
    long inDisc = 0;
    for (int y = 0; y <= 1000; ++y)
      for (int x = 0; x <= 1000; ++x) inDisc += RingOfPixel(x - cx, y - cy, 10, LensProjection(1000)) >= 0;
    EXPECT_EQ(checked, inDisc);  // every ring pixel of the disc
    EXPECT_GT(runs, 30000);
  }
}

}  // namespace
}  // namespace zenora
