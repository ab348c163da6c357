// The synthetic photo generator: its disc geometry, its determinism and its gap-fraction law.
#include <gtest/gtest.h>

#include <cmath>

#include "generators/hemiphoto_draw.h"

namespace {

hemiphoto::Options SmallPhoto() {
  hemiphoto::Options options;
  options.width = 420;
  options.height = 300;
  options.centreX = 200;
  options.centreY = 140;
  options.pixels180 = 260;
  return options;
}

int Blue(const hemiphoto::Photo& photo, int x, int y) {
  return photo.rgb[(static_cast<std::size_t>(y) * photo.width + x) * 3 + 2];
}

// Without elements the disc is all sky: bright inside the radius, dark surround outside it, and
// every ring fully open.
TEST(Hemiphoto, EmptyCanopyShowsTheDiscGeometry) {
  hemiphoto::Options options = SmallPhoto();
  options.plantAreaIndex = 0;
  const hemiphoto::Photo photo = hemiphoto::Draw(options);
  ASSERT_EQ(photo.rgb.size(), 420u * 300u * 3u);
  const int radius = options.pixels180 / 2;
  for (const auto& [dx, dy] :
       {std::pair{0, 0}, std::pair{radius - 2, 0}, std::pair{0, -(radius - 2)},
        std::pair{-(radius - 2), 0}, std::pair{0, radius - 2}}) {
    EXPECT_GT(Blue(photo, options.centreX + dx, options.centreY + dy), 150) << dx << "," << dy;
  }
  for (const auto& [dx, dy] : {std::pair{radius + 2, 0}, std::pair{0, -(radius + 2)},
                               std::pair{-(radius + 2), 0}, std::pair{0, radius + 2}}) {
    EXPECT_LT(Blue(photo, options.centreX + dx, options.centreY + dy), 15) << dx << "," << dy;
  }
  EXPECT_LT(Blue(photo, 0, 0), 15);
  EXPECT_LT(Blue(photo, 419, 299), 15);
  std::int64_t ringPixels = 0;
  for (const hemiphoto::RingGap& ring : photo.rings) {
    EXPECT_GT(ring.drawn, &ring == &photo.rings.back() ? 0.98 : 0.9999) << "only the rim is mixed";
    EXPECT_EQ(ring.model, 1.0);
    ringPixels += ring.pixels;
  }
  // Ring pixels cover the disc: about pi r^2 minus the centre pixel.
  EXPECT_NEAR(static_cast<double>(ringPixels), 3.14159265 * radius * radius,
              2 * 3.14159265 * radius);
}

TEST(Hemiphoto, SameSeedSamePhoto) {
  hemiphoto::Options options = SmallPhoto();
  const hemiphoto::Photo first = hemiphoto::Draw(options);
  EXPECT_EQ(hemiphoto::Draw(options).rgb, first.rgb);
  options.seed = 2;
  EXPECT_NE(hemiphoto::Draw(options).rgb, first.rgb);
}

// The drawn gap fraction of each ring follows exp(-G L Omega / cos theta), for a random canopy
// and for one clumped into crowns (which lets more light through than its element area implies).
TEST(Hemiphoto, DrawnGapFollowsTheModel) {
  const struct {
    double lai, clumping, crownRadius, tolerance;
  } kCanopies[] = {{2.0, 1.0, 40, 0.03}, {3.0, 0.6, 20, 0.06}};
  for (const auto& canopy : kCanopies) {
    hemiphoto::Options options;
    options.width = options.height = 1000;
    options.centreX = options.centreY = 500;
    options.pixels180 = 1000;
    options.plantAreaIndex = canopy.lai;
    options.clumping = canopy.clumping;
    options.crownRadius = canopy.crownRadius;
    const hemiphoto::Photo photo = hemiphoto::Draw(options);
    for (int j = 0; j < hemiphoto::kRings; ++j) {
      const hemiphoto::RingGap& ring = photo.rings[j];
      if (j < 9) {  // ring 10 reaches the horizon, where the depth is capped
        const double law = std::exp(-0.5 * canopy.lai * canopy.clumping /
                                    std::cos(ring.zenith * 3.14159265358979 / 180));
        EXPECT_NEAR(ring.model, law, 1e-9 * law) << j;
      }
      if (j >= 1) {  // ring 1 holds too few elements for a tight comparison
        EXPECT_NEAR(ring.drawn, ring.model, canopy.tolerance)
            << "ring " << j + 1 << " clumping " << canopy.clumping;
      }
    }
    // Clumping: the same element area with Omega 0.6 leaves more gap than a random canopy would.
    if (canopy.clumping < 1) {
      EXPECT_GT(photo.rings[4].drawn,
                std::exp(-0.5 * canopy.lai / std::cos(40.5 * 3.14159265358979 / 180)) + 0.1);
    }
  }
}

}  // namespace
