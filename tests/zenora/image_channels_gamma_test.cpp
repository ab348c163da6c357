// Channel reduction of decoded pixels, and the gamma-stretched level with its per-ring tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/zenora/saturation_reference.h"
#include "zenora/image/channels.h"
#include "zenora/image/gamma.h"

namespace zenora {
namespace {

RgbImage ImageOf(int width, int height, const std::vector<std::uint8_t>& pixels) {
  RgbImage image;
  image.width = width;
  image.height = height;
  image.pixels = pixels;
  return image;
}

TEST(ReduceChannels, ChannelChoices) {
  // One pixel (R 101, G 50, B 255): each choice of ticked channels and the grey level it gives.
  const struct {
    bool red, green, blue;
    int work;
  } kCases[] = {
      {false, false, true, 255},  // start-up choice: the blue channel
      {true, true, false, 75},    // (101 + 50) / 2 = 75.5, truncated
      {false, true, false, 50},   // green only
      {true, true, true, 135},    // 406 / 3 = 135.33
      {true, false, true, 178},   // 356 / 2
      {false, false, false, 0},   // nothing ticked: every working pixel is 0
  };
  for (const int red : {101, 250, 251}) {
    const RgbImage image = ImageOf(1, 1, {std::uint8_t(red), 50, 255});
    for (const auto& c : kCases) {
      PlaneBytes work;
      SaturationMask saturated;
      ReduceChannels(image, c.red, c.green, c.blue, work, saturated);
      ASSERT_EQ(work.size(), 1u);
      if (red == 101) {
        EXPECT_EQ(work[0], c.work) << c.red << c.green << c.blue;
      }
      EXPECT_EQ(reference::MaskBytes(saturated, 1), (std::vector<std::uint8_t>{red > 250}))
          << "red " << red << ": the saturation is kept whatever is ticked";
    }
  }
}

// Every channel sum that can occur, under every choice, against the float-count quotient
// truncated toward zero.
TEST(ReduceChannels, EqualsTheFloatQuotientForEverySum) {
  std::vector<std::uint8_t> pixels;
  for (int r = 0; r < 256; r += 3)
    for (int g = 0; g < 256; g += 5)
      for (int b = 0; b < 256; b += 7)
        pixels.insert(pixels.end(), {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)});
  for (int v = 0; v < 256; ++v) pixels.insert(pixels.end(), {255, std::uint8_t(v), 255});
  pixels.insert(pixels.end(),
                {254, 255, 255, 1, 2, 2, 255, 0, 1});  // a count that is not a multiple of 8
  ASSERT_NE(pixels.size() / 3 % 8, 0u);
  const int count = static_cast<int>(pixels.size() / 3);
  const RgbImage image = ImageOf(count, 1, pixels);
  for (int choice = 0; choice < 8; ++choice) {
    const bool useRed = choice & 4, useGreen = choice & 2, useBlue = choice & 1;
    PlaneBytes work;
    SaturationMask saturated;
    ReduceChannels(image, useRed, useGreen, useBlue, work, saturated);
    ASSERT_EQ(work.size(), static_cast<std::size_t>(count));
    ASSERT_EQ(reference::MaskBytes(saturated, count), reference::SaturatedRedBytes(pixels)) << "choice " << choice;
    for (int i = 0; i < count; ++i) {
      int sum = 0;
      float channels = 0.0f;
      if (useRed) sum = pixels[i * 3], channels = 1;
      if (useGreen) sum += pixels[i * 3 + 1], channels += 1;
      if (useBlue) sum += pixels[i * 3 + 2], channels += 1;
      const int expected = channels == 0 ? 0 : static_cast<int>(sum / channels);
      ASSERT_EQ(work[i], expected) << "choice " << choice << " pixel " << i;
    }
  }
}

TEST(ReduceChannels, ResizesAndReusesTheBuffers) {
  PlaneBytes work(1000, 7);
  SaturationMask saturated(40, ~MaskWord{0});
  const std::uint8_t* workBuffer = work.data();
  const MaskWord* maskBuffer = saturated.data();
  ReduceChannels(ImageOf(2, 1, {10, 20, 30, 255, 50, 60}), true, false, false, work, saturated);
  EXPECT_EQ(work, (PlaneBytes{10, 255}));
  EXPECT_EQ(saturated, (SaturationMask{0b10})) << "one word, its bits past the two pixels cleared";
  EXPECT_EQ(work.data(), workBuffer);
  EXPECT_EQ(saturated.data(), maskBuffer);
}

// The float-count quotient for one pixel under a choice of channels (bit 4 red, 2 green, 1 blue).
int FloatCountGrey(const std::uint8_t* pixel, int choice) {
  int sum = 0;
  float channels = 0.0f;
  if (choice & 4) sum += pixel[0], channels += 1;
  if (choice & 2) sum += pixel[1], channels += 1;
  if (choice & 1) sum += pixel[2], channels += 1;
  return channels == 0 ? 0 : static_cast<int>(sum / channels);
}

// The pixels go in blocks with a per-pixel remainder: sizes on both sides of the block
// boundaries, and images of several rows, must give every pixel, and only those, its own value.
TEST(ReduceChannels, EverySizeAroundTheBlockBoundaries) {
  const struct {
    int width, height;
  } kSizes[] = {{1, 1},  {7, 1},  {15, 1}, {16, 1}, {17, 1}, {8, 4},  {31, 1},
                {32, 1}, {33, 1}, {7, 5},  {47, 1}, {48, 1}, {49, 1}, {3, 21}};
  for (const auto& size : kSizes) {
    const int count = size.width * size.height;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(count) * 3);
    for (std::size_t k = 0; k < pixels.size(); ++k)  // every byte differs from its neighbours
      pixels[k] = static_cast<std::uint8_t>(k * 97 + 255);
    const RgbImage image = ImageOf(size.width, size.height, pixels);
    for (int run = 0; run < 16; ++run) {
      const int choice = run % 8;
      // First fresh buffers of exactly the image's size (the sanitizer build then reports a
      // write past the end), then buffers left over from a larger image, so a pixel never
      // written shows its old byte.
      PlaneBytes work(run < 8 ? 0 : 64, 0xA5);
      SaturationMask saturated(run < 8 ? 0 : 2, 0x5A5A5A5A5A5A5A5Au);
      ReduceChannels(image, choice & 4, choice & 2, choice & 1, work, saturated);
      ASSERT_EQ(work.size(), static_cast<std::size_t>(count));
      ASSERT_EQ(reference::MaskBytes(saturated, count), reference::SaturatedRedBytes(pixels))
          << size.width << "x" << size.height << " choice " << choice;
      for (int i = 0; i < count; ++i) {
        ASSERT_EQ(work[i], FloatCountGrey(&pixels[i * 3], choice))
            << size.width << "x" << size.height << " choice " << choice << " pixel " << i;
      }
    }
  }
}

// Both block paths (with the byte shuffles of newer processors and without) give every pixel its
// float-count quotient, whichever of them this processor takes.
TEST(ReduceChannels, BothBlockPathsGiveTheSameBytes) {
  const struct {
    const char* name;
    void (*reduce)(const std::uint8_t*, std::size_t, ChannelChoice, std::uint8_t*, MaskRun);
  } kPaths[] = {{"fastest", &ReduceRgbPixels}, {"without shuffles", &ReduceRgbPixelsWithoutShuffles}};
  for (const std::size_t count : {1u, 15u, 16u, 17u, 47u, 48u, 49u, 1000u}) {
    std::vector<std::uint8_t> pixels(count * 3);
    for (std::size_t k = 0; k < pixels.size(); ++k) pixels[k] = static_cast<std::uint8_t>(k * 131 + 7);
    for (const auto& path : kPaths) {
      for (int choice = 0; choice < 8; ++choice) {
        std::vector<std::uint8_t> work(count, 0xA5);
        SaturationMask saturated(MaskWordsFor(count), 0x5A5A5A5A5A5A5A5Au);
        path.reduce(pixels.data(), count, ChannelChoice{bool(choice & 4), bool(choice & 2), bool(choice & 1)},
                    work.data(), {saturated.data(), 0});
        ASSERT_EQ(reference::MaskBytes(saturated, count), reference::SaturatedRedBytes(pixels))
            << path.name << " count " << count << " choice " << choice;
        for (std::size_t i = 0; i < count; ++i) {
          ASSERT_EQ(work[i], FloatCountGrey(&pixels[i * 3], choice))
              << path.name << " count " << count << " choice " << choice << " pixel " << i;
        }
      }
    }
  }
}

// The band decoders write an image's bits a run at a time (a row, a band of rows), each run
// starting where the last one ended, anywhere in a word: every run must keep the bits before it
// and clear those after it. Colour and grey runs of every length around the word and block
// sizes, laid end to end over buffers full of set bits.
TEST(ReduceChannels, RunsWrittenEndToEndGiveTheWholeImagesBits) {
  const struct {
    const char* name;
    std::vector<std::size_t> runs;
  } kLayouts[] = {{"one pixel per run", std::vector<std::size_t>(70, 1)},
                  {"rows of 37", std::vector<std::size_t>(9, 37)},
                  {"rows of 63, 64 and 65", {63, 64, 65, 63, 64, 65, 1, 130}},
                  {"rows of 3039", std::vector<std::size_t>(3, 3039)},
                  {"growing runs", {0, 1, 2, 15, 16, 17, 31, 33, 47, 48, 49, 100, 127, 129}}};
  for (const auto& layout : kLayouts) {
    std::size_t count = 0;
    for (const std::size_t run : layout.runs) count += run;
    std::vector<std::uint8_t> rgb(count * 3);
    for (std::size_t k = 0; k < rgb.size(); ++k) rgb[k] = static_cast<std::uint8_t>(246 + (k * 7 + k / 5) % 10);
    std::vector<std::uint8_t> greyLevels(count);
    for (std::size_t i = 0; i < count; ++i) greyLevels[i] = rgb[i * 3];
    for (const bool grey : {false, true}) {
      std::vector<std::uint8_t> work(count + 1, 0xA5);
      SaturationMask saturated(MaskWordsFor(count), ~MaskWord{0});
      std::size_t first = 0;
      for (const std::size_t run : layout.runs) {
        if (grey) {
          ReduceGreyPixels(greyLevels.data() + first, run, {}, work.data() + first, {saturated.data(), first});
        } else {
          ReduceRgbPixels(rgb.data() + first * 3, run, {}, work.data() + first, {saturated.data(), first});
        }
        first += run;
      }
      EXPECT_EQ(reference::MaskBytes(saturated, count), reference::SaturatedRedBytes(rgb))
          << layout.name << (grey ? " grey" : " colour");
      // Blue ticked: the blue byte of a colour pixel, the level of a grey one.
      for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(work[i], rgb[i * 3 + (grey ? 0 : 2)]) << layout.name << " pixel " << i;
      EXPECT_EQ(work[count], 0xA5) << layout.name << ": no byte past the runs is written";
    }
  }
}

// A pixel store shorter than the stated size must not leave the previous image in the buffers.
TEST(ReduceChannels, ShortPixelStoreGivesZeroPixels) {
  PlaneBytes work(64, 9);
  SaturationMask saturated(3, ~MaskWord{0});
  ReduceChannels(ImageOf(4, 4, std::vector<std::uint8_t>(47, 255)), true, true, true, work, saturated);
  EXPECT_EQ(work, PlaneBytes(16, 0));
  EXPECT_EQ(saturated, SaturationMask(1, 0));
}

TEST(GammaLevel, EndsAreFixedForEveryGamma) {
  for (const double gamma : {0.999, 1.0, 1.5, 2.2, 3.0}) {
    EXPECT_EQ(GammaLevel(0, gamma), 0.0) << gamma;
    EXPECT_EQ(GammaLevel(255, gamma), 255.0) << gamma;
    EXPECT_NEAR(GammaLevel(128, gamma), 255.0 * std::pow(128.0 / 255.0, gamma), 1e-12);
  }
  EXPECT_LT(GammaLevel(128, 2.0), GammaLevel(128, 1.0)) << "gamma above 1 darkens the middle";
}

// The direct per-pixel formula, written out independently of the table builder.
double DirectF(int v, int min, int max, double gamma) {
  const double g = 255.0 * std::pow(v / 255.0, gamma);
  const double gMin = 255.0 * std::pow(min / 255.0, gamma);
  const double gMax = 255.0 * std::pow(max / 255.0, gamma);
  return (g - gMin) / (gMax - gMin);
}

double DirectTransect(int v, int min, int max, double gamma) {
  const double g = 255.0 * std::pow(v / 255.0, gamma);
  const double gMin = 255.0 * std::pow(min / 255.0, gamma);
  const double gMax = 255.0 * std::pow(max / 255.0, gamma);
  return 1000 * (g - gMin) / (gMax - gMin);
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(MixedFractionTable, EqualsTheDirectFormulaBitForBit) {
  const struct {
    int min, max;
    double gamma;
  } kRings[] = {{40, 200, 1.0}, {0, 255, 2.2}, {73, 74, 1.37}, {12, 181, 0.999}, {100, 60, 3.0}};
  for (const auto& ring : kRings) {
    const GreyLevelTable f = MixedFractionTable(ring.min, ring.max, ring.gamma);
    const GreyLevelTable w = MixedFractionTable(ring.min, ring.max, ring.gamma, kTransectGapScale);
    for (int v = 0; v < kGreyLevels; ++v) {
      ASSERT_TRUE(SameBits(f[v], DirectF(v, ring.min, ring.max, ring.gamma)))
          << "v " << v << " min " << ring.min << " max " << ring.max << " gamma " << ring.gamma;
      ASSERT_TRUE(SameBits(w[v], DirectTransect(v, ring.min, ring.max, ring.gamma))) << "v " << v;
    }
  }
}

TEST(MixedFractionTable, EndsAndLinearCase) {
  const GreyLevelTable f = MixedFractionTable(50, 150, 1.0);
  EXPECT_EQ(f[50], 0.0);
  EXPECT_EQ(f[150], 1.0);
  EXPECT_DOUBLE_EQ(f[75], 0.25) << "with gamma 1, F(v) = (v - min) / (max - min)";
  const GreyLevelTable g = MixedFractionTable(50, 150, 2.5);
  EXPECT_EQ(g[50], 0.0);
  EXPECT_EQ(g[150], 1.0);
  EXPECT_LT(g[100], 0.5);
}

// Equal thresholds would divide by zero: the tables stay finite, 0 up to min and full above.
TEST(MixedFractionTable, EqualThresholdsStayFinite) {
  const GreyLevelTable f = MixedFractionTable(90, 90, 1.8);
  const GreyLevelTable w = MixedFractionTable(90, 90, 1.8, kTransectGapScale);
  for (int v = 0; v < kGreyLevels; ++v) {
    ASSERT_TRUE(std::isfinite(f[v]) && std::isfinite(w[v])) << v;
    EXPECT_EQ(f[v], v > 90 ? 1.0 : 0.0) << v;
    EXPECT_EQ(w[v], v > 90 ? 1000.0 : 0.0) << v;
  }
}

}  // namespace
}  // namespace zenora
