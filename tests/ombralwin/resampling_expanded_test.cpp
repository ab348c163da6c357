// The expanded percentile interval of the shared resampling: Student's t by hand, the expanded
// share by hand, and on generated samples of known mean the expanded interval covering the mean as
// often as its level says where the plain percentiles fall short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "generators/canopy_simulation.h"
#include "resampling/resampling.h"

namespace {

TEST(ExpandedPercentiles, StudentsTAndTheExpandedShareByHand) {
  struct Case {
    double t, df, p;
  };
  // df 1 is Cauchy's: 1/2 + atan(t) / pi; df 2: 1/2 + t / (2 sqrt(2 + t^2)).
  for (const Case& c : {Case{1, 1, 0.75}, Case{-1, 1, 0.25}, Case{1, 2, 0.7886751345948129}, Case{0, 7, 0.5},
                        Case{4.302652729749464, 2, 0.975}, Case{2.2621571627409915, 9, 0.975},
                        Case{1.8331129326536335, 9, 0.95}}) {
    EXPECT_NEAR(resampling::StudentT(c.t, c.df), c.p, 1e-10) << c.t << " " << c.df;
    EXPECT_NEAR(resampling::StudentTQuantile(c.p, c.df), c.t, 1e-9) << c.p << " " << c.df;
  }
  // Many degrees of freedom: the normal quantile.
  EXPECT_NEAR(resampling::StudentTQuantile(0.975, 1e7), 1.959963984540054, 1e-6);
  // Ten units at 0.95: erf(sqrt(10 / 9) x 2.262157 / sqrt 2) = 0.982899; at 0.9: 0.946674.
  EXPECT_NEAR(resampling::ExpandedLevel(0.95, 10), 0.9828987219483842, 1e-10);
  EXPECT_NEAR(resampling::ExpandedLevel(0.9, 10), 0.9466738961351923, 1e-10);
  EXPECT_EQ(resampling::ExpandedLevel(0.95, 1), 0.95);
  EXPECT_NEAR(resampling::ExpandedLevel(0.95, 100000), 0.95, 1e-4);
}

// Ten normal draws of mean 0: the bootstrap of their mean. Its plain 90 % percentiles hold 0 in
// about 85 % of the samples, the expanded ones in about 90 %.
TEST(ExpandedPercentiles, CoverTheMeanOfTenGeneratedDrawsAsOftenAsTheLevelSays) {
  constexpr int kSamples = 1000, kResamples = 400, kUnits = 10;
  constexpr double kLevel = 0.9;
  canopy_sim::Random random(11);
  int plain = 0, expanded = 0;
  for (int s = 0; s < kSamples; ++s) {
    std::vector<double> draws(kUnits);
    for (double& d : draws) d = random.Normal();
    std::uint64_t state = static_cast<std::uint64_t>(s) * 7919 + 1;
    std::vector<double> means;
    for (int r = 0; r < kResamples; ++r) {
      double sum = 0;
      for (int k = 0; k < kUnits; ++k) sum += draws[static_cast<std::size_t>(resampling::Draw(state, kUnits))];
      means.push_back(sum / kUnits);
    }
    const resampling::PercentileInterval p = resampling::Percentiles(means, kLevel);
    const resampling::PercentileInterval e =
        resampling::Percentiles(means, resampling::ExpandedLevel(kLevel, kUnits));
    plain += p.low <= 0 && 0 <= p.high;
    expanded += e.low <= 0 && 0 <= e.high;
  }
  EXPECT_LT(plain, 0.875 * kSamples);
  EXPECT_GE(expanded, 0.88 * kSamples);
  EXPECT_LE(expanded, 0.93 * kSamples);
}

}  // namespace
