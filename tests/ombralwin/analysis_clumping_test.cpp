// The pieces of the gap removal: the random-canopy F, the width grids, the OmegaE forms, one
// removal pass of each kind, and the simpler clumping estimate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ombralwin/analysis/clumping.h"
#include "ombralwin/analysis/gap_scale.h"

namespace ombral {
namespace {

TEST(TheoreticalFTest, RandomCanopyDistribution) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double w, k, l, expected;
  } cases[] = {
      {10, 1, 0, std::exp(-1.0)},       // F(0) is the gap fraction exp(-K)
      {10, 1, 10, 2 * std::exp(-2.0)},  // (1 + K l / W) exp(-K (1 + l / W))
      {30, 0.5, 60, 2 * std::exp(-1.5)},
      {0, 2, 0, std::exp(-2.0)},        // zero width: the limit
      {0, 2, 5, 0},
      {10, inf, 5, 0},                  // every gap share removed
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TheoreticalF(c.w, c.k, c.l), c.expected) << c.w << " " << c.k << " " << c.l;
}

TEST(WidthGridTest, GridFollowsTheElementWidth) {
  struct Case {
    double width, first, last, step;
  } cases[] = {{30, 5, 200, 5},     {99.9, 5, 200, 5},   {100, 50, 1000, 10}, {499, 50, 1000, 10},
               {500, 100, 2000, 100}, {999, 100, 2000, 100}, {1000, 500, 20000, 500}, {2000, 500, 20000, 500}};
  for (const Case& c : cases) {
    const WidthGrid g = ChooseWidthGrid(c.width);
    EXPECT_EQ(g.first, c.first) << c.width;
    EXPECT_EQ(g.last, c.last) << c.width;
    EXPECT_EQ(g.step, c.step) << c.width;
  }
}

TEST(EvaluateOmegaTest, OldAndNewForms) {
  const OmegaPair same = EvaluateOmega(0.3, 0.3);
  EXPECT_EQ(same.oldForm, 1);
  EXPECT_EQ(same.newForm, 1);
  const OmegaPair fully = EvaluateOmega(1.0, 1.0);  // no canopy at all: still 1, not 0/0
  EXPECT_EQ(fully.newForm, 1);
  const OmegaPair o = EvaluateOmega(0.25, 0.2);
  const double ratio = std::log(0.25) / std::log(0.2);
  EXPECT_DOUBLE_EQ(o.oldForm, ratio * 1.05);
  EXPECT_DOUBLE_EQ(o.newForm, ratio * 0.8 / 0.75);
}

// A measured F of 0.5 at row 0 and 0.3 up to row 200: the first gap (2 mm) has less measured F
// than a random canopy gives, so its removable share is negative; the second (400 mm) is almost
// wholly removable.
RemovalState SplitState() {
  RemovalState s;
  s.fw.assign(kTableRows, 0.0);
  s.fw[0] = 0.5;
  for (int k = 1; k <= 200; ++k) s.fw[static_cast<size_t>(k)] = 0.3;
  s.sizes = {2, 400};
  s.k = -std::log(0.5);
  s.remaining = 10000;
  return s;
}

TEST(RemovalPassTest, FirstRemovalEndsAtTheFirstNegativeShare) {
  RemovalState s = SplitState();
  EXPECT_EQ(RemovalPass(s, 30, PassKind::First), 0);
  EXPECT_EQ(s.sizes, (std::vector<double>{2, 400}));
  EXPECT_EQ(s.fw[0], 0.5);
  EXPECT_EQ(s.fw[80], 0.3);
  EXPECT_EQ(s.remaining, 10000);
}

TEST(RemovalPassTest, GridPassRemovesNothingForANegativeShareAndGoesOn) {
  RemovalState s = SplitState();
  const double k = -std::log(0.5);  // after the first gap K is -ln F(0), unchanged
  const double q = (1 - TheoreticalF(30, k, 400) / 0.3) * 400;
  EXPECT_DOUBLE_EQ(RemovalPass(s, 30, PassKind::Grid), q);
  EXPECT_EQ(s.sizes[0], 2);
  EXPECT_DOUBLE_EQ(s.sizes[1], 400 - q);
  // Length q comes out of the transect and out of every row up to the gap's own (row 80).
  const double rho = q / 10000;
  EXPECT_DOUBLE_EQ(s.fw[0], (0.5 - rho) / (1 - rho));
  EXPECT_DOUBLE_EQ(s.fw[80], (0.3 - rho) / (1 - rho));
  EXPECT_EQ(s.fw[81], 0.3);
  EXPECT_DOUBLE_EQ(s.remaining, 10000 - q);
  EXPECT_DOUBLE_EQ(s.k, -std::log(s.fw[0]));
}

TEST(RemovalPassTest, ExtrapolatedNegativeMeasuredFRemovesTheWholeGap) {
  // A gap of 8 mm sits 3 mm above row 1 (5 mm): its measured F is 3 F[2] - 2 F[1] = 0.3 - 0.6,
  // below zero, so the removable share exceeds the gap and all of it goes, in both kinds of pass.
  for (PassKind kind : {PassKind::First, PassKind::Grid}) {
    SCOPED_TRACE(kind == PassKind::First ? "first removal" : "grid");
    RemovalState s;
    s.fw.assign(kTableRows, 0.0);
    s.fw[0] = 0.5;
    s.fw[1] = 0.3;
    s.fw[2] = 0.1;
    s.sizes = {8};
    s.k = -std::log(0.5);
    s.remaining = 10000;
    EXPECT_EQ(RemovalPass(s, 30, kind), 8);
    EXPECT_EQ(s.sizes[0], 0);
    const double rho = 8.0 / 10000;
    EXPECT_DOUBLE_EQ(s.fw[0], (0.5 - rho) / (1 - rho));
    EXPECT_DOUBLE_EQ(s.fw[1], (0.3 - rho) / (1 - rho));
    EXPECT_EQ(s.fw[2], 0.1);  // above the gap's row
    EXPECT_EQ(s.remaining, 9992);
    EXPECT_DOUBLE_EQ(s.k, -std::log(s.fw[0]));
  }
}

TEST(RemovalPassTest, RemovingTheWholeRemainderEmptiesTheRows) {
  RemovalState s = SplitState();
  s.sizes = {400};
  s.remaining = 300;  // less than the share to remove
  RemovalPass(s, 30, PassKind::Grid);
  for (int k = 0; k <= 80; ++k) ASSERT_EQ(s.fw[static_cast<size_t>(k)], 0) << k;
  EXPECT_EQ(s.fw[81], 0.3);
  EXPECT_TRUE(std::isinf(s.k));
  // The next pass meets an infinite contact number and a zero measured F without trouble.
  RemovalPass(s, 30, PassKind::Grid);
  EXPECT_FALSE(std::isnan(s.sizes[0]));
}

TEST(RemovalPassTest, GapOnTheLastRowIsReadOnTheLastInterval) {
  RemovalState s = SplitState();
  s.fw.assign(kTableRows, 0.4);
  s.sizes = {5e6};  // far past the last row (1 817 500 mm)
  RemovalPass(s, 30, PassKind::Grid);
  EXPECT_TRUE(s.rowLimitMet);
  EXPECT_EQ(s.fw[kLastTableRow], 0.4);  // the last row is read, never written past
}

TEST(SimpleClumpingTest, RemovesTheLargestGapsUntilOneTakesOutLittle) {
  struct Case {
    const char* name;
    std::vector<double> sizes;
    double p, length;
    double expected;  // NaN: left unchanged
  } cases[] = {
      // 100 / 10000 = 0.01 goes on; 10 / 9900 < 0.005 settles with P' = 0.49 - 10 / 9900.
      {"settles", {1000, 100, 10}, 0.5, 10000,
       std::log(0.5) / std::log(0.49 - 10.0 / 9900) * (1 - (0.49 - 10.0 / 9900)) / 0.5},
      {"one gap", {1000}, 0.5, 10000, NAN},
      {"gaps run out first", {1000, 600, 600}, 0.5, 10000, NAN},
      // The second largest gap holds more than the whole gap fraction: P' drops below 0.
      {"gap fraction used up", {100, 6000, 1}, 0.5, 10000, NAN},
      {"zero gap fraction", {100, 10, 1}, 0, 10000, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double omega = 0.123;
    SimpleClumpingIndex(c.sizes, c.p, c.length, omega);
    if (std::isnan(c.expected))
      EXPECT_EQ(omega, 0.123);
    else
      EXPECT_DOUBLE_EQ(omega, c.expected);
  }
  // At most 20 gaps come out: 25 equal gaps of 1% each settle at the 20th.
  std::vector<double> many(26, 100);
  double omega = 0;
  SimpleClumpingIndex(many, 0.5, 10000, omega);
  double p = 0.5, l = 10000;
  for (int i = 1; i <= 20; ++i) {
    p -= 100 / l;
    l -= 100;
  }
  EXPECT_DOUBLE_EQ(omega, std::log(0.5) / std::log(p) * (1 - p) / 0.5);
}

}  // namespace
}  // namespace ombral
