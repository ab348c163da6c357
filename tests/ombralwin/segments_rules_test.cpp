// How Process Segments and the series clean one segment's results, and the closing block that
// both append to a segment table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ombralwin/multiangle/segment_rules.h"

namespace ombral {
namespace {

// Feeds tables of raw segment results through the two cleaning functions and checks every cleaned
// field, then compares the summary texts character by character. Both cleanings take the same
// input type but repair it differently: CleanSegmentRun lets an OmegaE of 0 stand, while
// CleanAngleSegment derives a PAIe from the gap fraction and falls back on it. NaN stands for an
// undefined value in the inputs and in the summaries.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(SegmentRules, ProcessSegmentsCleaning) {
  struct Case {
    const char* what;
    SegmentRun in, out;
  };
  // A pai that is 0, negative or NaN counts as no canopy, so the gap fraction becomes 1 whatever
  // the run gave: 0.4 with pai 0 comes out as 1.
  const Case cases[] = {
      {"OmegaE above 1", {1.3, 2.0, 0.3}, {1.0, 2.0, 0.3}},
      {"OmegaE below 0", {-0.2, 2.0, 0.3}, {1.0, 2.0, 0.3}},
      {"OmegaE not a number", {kNaN, 2.0, 0.3}, {1.0, 2.0, 0.3}},
      {"OmegaE 0 of a run that ended early", {0.0, 0.0, 0.4}, {0.0, 0.0, 1.0}},
      {"negative pai", {0.8, -1.0, 0.3}, {0.8, 0.0, 1.0}},
      {"pai not a number", {0.0, kNaN, 0.3}, {0.0, 0.0, 1.0}},
      {"gap fraction above 1", {0.8, 2.0, 1.2}, {0.8, 2.0, 1.0}},
      {"in range", {0.7, 1.5, 0.35}, {0.7, 1.5, 0.35}},
  };
  for (const Case& c : cases) {
    const SegmentRun r = CleanSegmentRun(c.in);
    EXPECT_EQ(r.omegaE, c.out.omegaE) << c.what;
    EXPECT_EQ(r.pai, c.out.pai) << c.what;
    EXPECT_EQ(r.gapFraction, c.out.gapFraction) << c.what;
  }
}

// At 60 degrees (cos 0.5) with a spacing of 0.2 the floor is g0 = 0.025 and its PAIe
// -ln(0.025) = 3.689; with gammaE 1.2 a pai above 4.427 is capped.
TEST(SegmentRules, SeriesCleaning) {
  const double c = 0.5, g0Paie = -std::log(0.025);
  struct Case {
    const char* what;
    SegmentRun in;
    AngleSegment out;  // paie, omegaE, pai, gapFraction
  };
  // At cos 0.5 the PAIe is plain -ln(gap fraction), 1.204 for 0.3. The capped row replaces pai 10
  // by 3.689, the floor's PAIe and not the 4.427 limit, and OmegaE becomes 1.204 / 3.689 = 0.326,
  // so PAIe = OmegaE x pai still holds. Below the floor only the PAIe uses g0; the gap fraction is
  // returned as given.
  const Case cases[] = {
      {"plain", {0.8, 2.0, 0.3}, {-std::log(0.3), 0.8, 2.0, 0.3}},
      {"no canopy", {0.6, 0.0, 1.0}, {0.0, 1.0, 0.0, 1.0}},
      {"gap fraction above 1", {0.6, 0.0, 1.4}, {0.0, 1.0, 0.0, 1.0}},
      {"negative pai", {0.8, -1.0, 0.3}, {-std::log(0.3), 0.8, 0.0, 0.3}},
      {"OmegaE 0 takes PAIe as pai", {0.0, 0.0, 0.3}, {-std::log(0.3), 1.0, -std::log(0.3), 0.3}},
      {"OmegaE not a number", {kNaN, kNaN, 0.3}, {-std::log(0.3), 1.0, -std::log(0.3), 0.3}},
      {"below the floor", {0.5, 9.0, 0.01}, {g0Paie, 1.0, g0Paie, 0.01}},
      {"gap fraction 0", {0.0, kNaN, 0.0}, {g0Paie, 1.0, g0Paie, 0.0}},
      {"capped", {0.8, 10.0, 0.3}, {-std::log(0.3), -std::log(0.3) / g0Paie, g0Paie, 0.3}},
  };
  for (const Case& k : cases) {
    const AngleSegment s = CleanAngleSegment(k.in, c, 1.2, 0.2);
    EXPECT_NEAR(s.paie, k.out.paie, 1e-12) << k.what;
    EXPECT_NEAR(s.omegaE, k.out.omegaE, 1e-12) << k.what;
    EXPECT_NEAR(s.pai, k.out.pai, 1e-12) << k.what;
    EXPECT_EQ(s.gapFraction, k.out.gapFraction) << k.what;
  }
}

TEST(SegmentRules, SummaryPrintsUndefinedMeansAsTheMarker) {
  SegmentSummary s;
  s.gapFraction = 0.25;
  s.paie = 1.5;
  s.meanPaie = kNaN;  // no segment processed
  s.meanLai = kNaN;
  s.omegaCC = 0.8;
  s.omegaLX = s.omegaCLX = s.omegaM = kNaN;
  // The marker is padded to the six characters of a printed number, so the columns keep their
  // width.
  EXPECT_EQ(SegmentSummaryText(s),
            "\n Mean Gap fraction:  0.250\n PAIe:  1.500\n Mean PAIe:    n/a\n Mean LAI:    n/a"
            "\n OMEGA(CC):  0.800  \n OMEGA(LX):    n/a \n OMEGA(CLX):    n/a \n OMEGA(M)    n/a\n"
            "\n\n\n  0.250\t 1.500\t   n/a\t   n/a\t 0.800\t   n/a\t   n/a\t   n/a\n");
  // An infinite argument must print as the marker too, just as NaN does.
  EXPECT_EQ(AngleSummaryLine(7.5, s, std::numeric_limits<double>::infinity()),
            "\n  7.5\t 0.250\t 1.500\t   n/a\t   n/a\t 0.800\t   n/a\t   n/a\t   n/a\n");
}

}  // namespace
}  // namespace ombral
