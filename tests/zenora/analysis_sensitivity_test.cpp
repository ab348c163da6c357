// PAIe with every ring's thresholds moved: the gap sums rebuilt from the ring histograms by hand,
// and the unmoved thresholds giving the pass's own estimates.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include "zenora/image/geometry.h"

#include "zenora/analysis/threshold_sensitivity.h"

namespace zenora {
namespace {

TEST(ThresholdSensitivityTest, GapSumsFromTheHistogramByHand) {
  // One ring (central angle 45 degrees, in the degree constant of the geometry), gamma 1 (G(v) = v), thresholds 100 and 150. 100 pixels
  // at 50 (canopy whatever the shift), 100 at 200 (gap), 50 at 152 and 20 at 147:
  //   -5 (95, 145):  152 and 147 gap                       -> gap 170
  //    0 (100, 150): 152 gap, 147 mixed 47/50              -> gap 100 + 50 + 20 x 0.94 = 168.8
  //   +5 (105, 155): 152 mixed 47/50, 147 mixed 42/50      -> gap 100 + 47 + 16.8 = 163.8
  auto histogram = std::make_unique<RingHistogram>();
  (*histogram)[50][0] = 100;
  (*histogram)[200][0] = 100;
  (*histogram)[152][0] = 50;
  (*histogram)[147][0] = 20;
  SensitivityInput in;
  in.ringHistogram = histogram.get();
  in.ringCount = 1;
  in.ringList.Add(1);
  in.minThreshold[0] = 100;
  in.maxThreshold[0] = 150;
  const ThresholdSensitivity s = ComputeThresholdSensitivity(in);
  const double gaps[] = {170, 168.8, 163.8};
  const int shifts[] = {-5, 0, 5};
  for (int i = 0; i < 3; ++i) {
    const ShiftedEstimate& e = s.estimates[static_cast<size_t>(i)];
    EXPECT_EQ(e.shift, shifts[i]);
    ASSERT_TRUE(e.overallDefined && e.partialDefined);
    const double expected = 2 * std::cos(45 * kDegToRad) * std::log(270 / gaps[i]);
    EXPECT_NEAR(e.paie, expected, 1e-9);
    EXPECT_NEAR(e.paiePartial, expected, 1e-9);
  }
}

TEST(ThresholdSensitivityTest, ThresholdsMovedPastTheGreyLevelsAndAnEmptyRing) {
  // Thresholds at 0 and 255 moved down: nothing is canopy at -5, every level from 250 up is gap.
  // Ring 2 holds no pixel: left out as the pass leaves it out; an empty ring list has no partial
  // estimate.
  auto histogram = std::make_unique<RingHistogram>();
  (*histogram)[0][0] = 10;
  (*histogram)[252][0] = 10;
  SensitivityInput in;
  in.ringHistogram = histogram.get();
  in.ringCount = 2;
  in.minThreshold = {0, 0};
  in.maxThreshold = {255, 255};
  const ThresholdSensitivity s = ComputeThresholdSensitivity(in);
  const double c = std::cos(22.5 * kDegToRad);
  // -5: min -5, max 250: level 0 mixed with F(0) = (0 - 0) / 250 = 0, level 252 gap: P = 0.5.
  EXPECT_NEAR(s.estimates[0].paie, 2 * c * std::log(2.0), 1e-9);
  // 0: level 252 mixed 252/255: P = 0.5 x 252 / 255.
  EXPECT_NEAR(s.estimates[1].paie, 2 * c * std::log(20 / (10 * 252 / 255.0)), 1e-9);
  for (const ShiftedEstimate& e : s.estimates) {
    EXPECT_TRUE(e.overallDefined);
    EXPECT_FALSE(e.partialDefined);
    EXPECT_TRUE(std::isfinite(e.paie));
  }
}

}  // namespace
}  // namespace zenora
