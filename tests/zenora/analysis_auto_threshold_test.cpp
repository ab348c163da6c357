// One threshold for the disc: Otsu's and Ridler-Calvard's on small histograms computed by hand,
// the disc's histogram, and the gamma back-correction that may come before them.
#include <gtest/gtest.h>

#include <vector>

#include "zenora/analysis/auto_threshold.h"
#include "zenora/image/gamma_back.h"

namespace zenora {
namespace {

GreyHistogram Histogram(std::initializer_list<std::pair<int, std::uint64_t>> counts) {
  GreyHistogram h{};
  for (const auto& [level, count] : counts) h[static_cast<std::size_t>(level)] = count;
  return h;
}

// By hand, with t the last canopy level (sky above t):
//  - {50:10, 200:30}: every t in 50..199 splits the same way (n0 n1 (mu0 - mu1)^2 = 10 x 30 x 150^2
//    / 40^2 per pixel pair), so Otsu takes the lowest, 50. Ridler: mean 162.5 -> 162; class means
//    50 and 200 -> floor(125) = 125, which splits the same way: 125.
//  - {10:1, 20:1, 30:1}: t = 10 and t = 20 tie exactly ((3 x 10 - 60)^2 / 2 = (3 x 30 - 2 x 60)^2 /
//    2 = 450): Otsu 10. Ridler: mean 20; means 15 and 30 -> floor(22.5) = 22; again 22.
//  - {0:2, 1:3, 3:1, 6:4, 7:2}: Otsu 3 (n0 n1 (mu0 - mu1)^2 = 6 x 6 x (16/3)^2 = 1024, the largest);
//    Ridler: mean 44/12 -> 3; class means 1 and 38/6 -> floor(3.67) = 3 at once.
//  - {20:5, 30:9, 40:2, 180:4, 200:7, 220:1, 240:6}: Otsu 40; Ridler: mean 4230/34 = 124.4 -> 124;
//    class means 28.125 and 210 -> floor(119.06) = 119, which splits the same way: 119.
//  - {0:1, 255:1}: Otsu 0; Ridler: mean 127.5 -> 127, means 0 and 255 -> 127.
TEST(DiscThreshold, OtsuAndRidlerOnHandComputedHistograms) {
  const struct {
    GreyHistogram histogram;
    int otsu, ridler;
  } cases[] = {
      {Histogram({{50, 10}, {200, 30}}), 50, 125},
      {Histogram({{10, 1}, {20, 1}, {30, 1}}), 10, 22},
      {Histogram({{0, 2}, {1, 3}, {3, 1}, {6, 4}, {7, 2}}), 3, 3},
      {Histogram({{20, 5}, {30, 9}, {40, 2}, {180, 4}, {200, 7}, {220, 1}, {240, 6}}), 40, 119},
      {Histogram({{0, 1}, {255, 1}}), 0, 127},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OtsuThreshold(c.histogram), c.otsu);
    EXPECT_EQ(RidlerThreshold(c.histogram), c.ridler);
  }
}

TEST(DiscThreshold, OneLevelOrNoneHasNoThreshold) {
  EXPECT_FALSE(OtsuThreshold(Histogram({{128, 1000}})));
  EXPECT_FALSE(RidlerThreshold(Histogram({{0, 7}})));
  EXPECT_FALSE(OtsuThreshold(GreyHistogram{}));
  EXPECT_FALSE(RidlerThreshold(GreyHistogram{}));
}

TEST(DiscThreshold, TheDiscHistogramCountsThePixelsWithinHalfOfPixels180) {
  // 25 x 25, centre (12, 12), pixels180 20: dx^2 + dy^2 <= 100 holds 317 pixels (1 + 4 x 10 on the
  // axes, 4 x 69 in the quadrants); the rest of the image is never counted.
  std::vector<std::uint8_t> work(25 * 25, 9);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 25; ++x)
      if ((x - 12) * (x - 12) + (y - 12) * (y - 12) <= 100) work[static_cast<std::size_t>(y) * 25 + x] = 200;
  const GreyHistogram h = CountDiscHistogram({work.data(), nullptr, 25, 25}, 12, 12, 20);
  EXPECT_EQ(h[200], 317u);
  EXPECT_EQ(h[9], 0u);
  // Off the image's edge only the pixels inside it count: a centre in the corner sees a quarter
  // and its two axis rays: 69 + 10 + 10 + 1.
  const GreyHistogram corner = CountDiscHistogram({work.data(), nullptr, 25, 25}, 0, 0, 20);
  std::uint64_t total = 0;
  for (const std::uint64_t n : corner) total += n;
  EXPECT_EQ(total, 90u);
}

// By hand: m = 0, M = 255, G = 2: v -> 255 (v / 255)^2, already spanning 0..255: 128 -> 64.25 -> 64.
// m = 50, M = 150, G = 2: u(v) = 100 (v / 100)^2 = v^2 / 100, u(50) = 25, u(150) = 225; v = 100 gives
// (100 - 25) / 200 x 255 = 95.625 -> 96; v = 60: (36 - 25) / 200 x 255 = 14.025 -> 14.
TEST(GammaBack, MapsByHand) {
  const GreyLevelMap full = GammaBackMap(0, 255, 2.0);
  EXPECT_EQ(full[0], 0);
  EXPECT_EQ(full[128], 64);
  EXPECT_EQ(full[255], 255);
  const GreyLevelMap part = GammaBackMap(50, 150, 2.0);
  EXPECT_EQ(part[50], 0);
  EXPECT_EQ(part[60], 14);
  EXPECT_EQ(part[100], 96);
  EXPECT_EQ(part[150], 255);
  EXPECT_EQ(part[10], 10);  // outside m..M: unused, left as it is
  const GreyLevelMap flat = GammaBackMap(77, 77, 2.2);
  EXPECT_EQ(flat[77], 77);  // a single level has nothing to stretch
}

TEST(GammaBack, AppliesTheImagesOwnRange) {
  std::vector<std::uint8_t> pixels{50, 60, 100, 150, 100};
  ApplyGammaBack(pixels.data(), pixels.size(), 2.0);
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{0, 14, 96, 255, 96}));
  std::vector<std::uint8_t> same{50, 60, 100};
  ApplyGammaBack(same.data(), same.size(), 1.0);
  EXPECT_EQ(same, (std::vector<std::uint8_t>{50, 60, 100}));
}

}  // namespace
}  // namespace zenora
