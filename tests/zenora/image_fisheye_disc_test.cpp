// The fisheye disc search: on a small disc drawn exactly, on generated photographs with a dark, a
// bright and a flared rim and a disc cut by the frame (each through a JPEG and the decoder, as a
// user's photo reaches it), and its refusal of images without a disc.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/zenora/image_test_support.h"
#include "generators/hemiphoto_draw.h"
#include "generators/hemiphoto_write.h"
#include "zenora/image/fisheye_disc.h"
#include "zenora/image/image_decode_channels.h"

namespace zenora {
namespace {

using image_test::TempFolder;
using Edge = hemiphoto::Options::Edge;

// A disc of radius r about (cx, cy) with the generator's anti-aliased rim: a pixel's weight is
// clamp(r + 0.5 - distance), so the rim's half-way level lies at distance r exactly.
std::vector<std::uint8_t> ExactDisc(int width, int height, double cx, double cy, double r, int frame, int sky) {
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double weight = std::clamp(r + 0.5 - std::hypot(x - cx, y - cy), 0.0, 1.0);
      grey[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(std::lround(frame + (sky - frame) * weight));
    }
  return grey;
}

TEST(FisheyeDisc, FindsASmallExactDiscToATenthOfAPixel) {
  struct Case {
    int width, height;
    double cx, cy, r;
  };
  // A centred disc, one off-centre, one whose rim lies between pixel centres.
  const std::vector<Case> cases = {{64, 64, 32, 32, 20}, {80, 60, 37, 28, 21}, {90, 70, 44.5, 36.25, 25.4}};
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> grey = ExactDisc(c.width, c.height, c.cx, c.cy, c.r, 4, 200);
    const FisheyeDisc disc = FindFisheyeDisc(grey.data(), c.width, c.height);
    ASSERT_TRUE(disc.found) << c.width << "x" << c.height;
    EXPECT_NEAR(disc.x, c.cx, 0.1);
    EXPECT_NEAR(disc.y, c.cy, 0.1);
    EXPECT_NEAR(disc.radius, c.r, 0.1);
    EXPECT_EQ(disc.pixels180, static_cast<int>(std::lround(2 * disc.radius)));
    EXPECT_EQ(disc.inliers, disc.edgePoints) << "an exact disc has no outlier";
    EXPECT_EQ(disc.frameLevel, 4.0);
  }
}

TEST(FisheyeDisc, ImagesWithoutAFrameOrADiscAreRefused) {
  const std::vector<std::uint8_t> black(100 * 80, 3), white(100 * 80, 240);
  EXPECT_FALSE(FindFisheyeDisc(black.data(), 100, 80).found) << "a frame without a disc";
  EXPECT_FALSE(FindFisheyeDisc(white.data(), 100, 80).found) << "no frame";
  const std::vector<std::uint8_t> tiny = ExactDisc(12, 12, 6, 6, 4, 4, 200);
  EXPECT_FALSE(FindFisheyeDisc(tiny.data(), 12, 12).found);
  EXPECT_FALSE(FindFisheyeDisc(nullptr, 100, 80).found);
  // A bright band across a dark image (a horizon, not a circle).
  std::vector<std::uint8_t> band(100 * 80, 3);
  for (int y = 30; y < 50; ++y)
    for (int x = 0; x < 100; ++x) band[static_cast<std::size_t>(y) * 100 + x] = 200;
  EXPECT_FALSE(FindFisheyeDisc(band.data(), 100, 80).found);
}

// The photograph drawn, written as a JPEG and decoded to the blue channel, as a pick reads it.
std::vector<std::uint8_t> DecodedBlue(const hemiphoto::Photo& photo, int& width, int& height) {
  TempFolder folder;
  const std::string path = folder.File("photo.jpg");
  EXPECT_TRUE(hemiphoto::WriteJpeg(path, photo.rgb.data(), photo.width, photo.height, {}));
  PlaneBytes work;
  SaturationMask saturated;
  ChannelDecodeBuffers buffers;
  const ChannelDecodeResult decoded = DecodeImageChannels(path, {false, false, true}, work, saturated, buffers);
  EXPECT_EQ(decoded.status, DecodeStatus::kOk);
  width = decoded.width;
  height = decoded.height;
  return {work.begin(), work.end()};
}

struct Generated {
  const char* what;
  int width, height, centreX, centreY, pixels180;
  Edge edge;
  double lai;
};

TEST(FisheyeDisc, RecoversTheGeneratorsDiscWithinTwoPixelsAndHalfAPercent) {
  const std::vector<Generated> cases = {
      {"canopy at the rim", 2560, 1920, 1305, 1006, 1416, Edge::kModel, 2.0},
      {"dark tree line against the frame", 2560, 1920, 1305, 1006, 1416, Edge::kDark, 3.0},
      {"open bright sky glowing into the frame", 2272, 1704, 1120, 902, 1590, Edge::kBright, 1.0},
      {"sun flare over the rim and the frame", 2048, 1536, 1020, 790, 1450, Edge::kFlare, 2.0},
      {"disc cut by the top and the bottom", 3008, 2000, 1510, 990, 2400, Edge::kModel, 2.0},
      {"off-centre disc in an image of no preset", 1800, 1400, 870, 720, 1200, Edge::kDark, 2.5},
  };
  for (const Generated& c : cases) {
    hemiphoto::Options options;
    options.width = c.width;
    options.height = c.height;
    options.centreX = c.centreX;
    options.centreY = c.centreY;
    options.pixels180 = c.pixels180;
    options.edge = c.edge;
    options.plantAreaIndex = c.lai;
    options.clumping = 0.7;
    int width = 0, height = 0;
    const std::vector<std::uint8_t> grey = DecodedBlue(hemiphoto::Draw(options), width, height);
    const FisheyeDisc disc = FindFisheyeDisc(grey.data(), width, height);
    ASSERT_TRUE(disc.found) << c.what;
    EXPECT_NEAR(disc.x, c.centreX, 2.0) << c.what;
    EXPECT_NEAR(disc.y, c.centreY, 2.0) << c.what;
    EXPECT_NEAR(disc.pixels180, c.pixels180, 0.005 * c.pixels180) << c.what;
  }
}

TEST(FisheyeDisc, AFullFrameFisheyeAndAnOrdinaryPhotoHoldNoDisc) {
  hemiphoto::Options fullFrame;
  fullFrame.width = 1600;
  fullFrame.height = 1200;
  fullFrame.centreX = 800;
  fullFrame.centreY = 600;
  fullFrame.pixels180 = 2400;  // wider than the diagonal: the image lies wholly inside the disc
  fullFrame.plantAreaIndex = 2.0;
  hemiphoto::Options plain = fullFrame;
  for (const auto& [what, photo] : {std::pair{"full frame", hemiphoto::Draw(fullFrame)},
                                    std::pair{"ordinary photo", hemiphoto::DrawPlain(plain)}}) {
    int width = 0, height = 0;
    const std::vector<std::uint8_t> grey = DecodedBlue(photo, width, height);
    EXPECT_FALSE(FindFisheyeDisc(grey.data(), width, height).found) << what;
  }
}

}  // namespace
}  // namespace zenora
