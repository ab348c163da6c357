// A drawn hemispherical photograph with a known gap-fraction law, picked and analysed as a user
// would: the per-ring gap fractions and PAIe follow the drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/zenora/app_test_support.h"
#include "generators/hemiphoto_draw.h"
#include "zenora/app/control_ids.h"

namespace zenora {
namespace {

TEST(DrawnPhotograph, RingGapFractionsAndPaieFollowTheDrawnLaw) {
  app_test::TempFolder folder;
  hemiphoto::Options o;
  o.width = o.height = 700;
  hemiphoto::SetDefaultGeometry(o);  // the disc the program assumes for an unknown size
  o.plantAreaIndex = 2.0;
  o.elementRadius = 6;
  const hemiphoto::Photo photo = hemiphoto::Draw(o);
  const std::string path = folder.Path("drawn.png");
  ASSERT_TRUE(hemiphoto::WritePng(path, photo.rgb.data(), o.width, o.height));

  app_test::Session s;
  s.Pick(path);
  ASSERT_TRUE(s.d().session().LastPassWroteResults());
  // Pure sky lies above every ring's maximum (its peak less 30) and pure leaves below its minimum
  // (their peak plus 60), so only the anti-aliased rim pixels of the elements are weighed
  // differently from the drawing: the analysis ramps them linearly between the two thresholds,
  // which under-weighs them (a rim pixel less than about a third open counts as canopy). Rim
  // pixels are a small share of each ring, so the analysed gap fraction lies a little below the
  // drawn one, by at most 0.015 (0.011 is seen with this draw), and never above it by more than
  // rounding. PAIe = 2 cos(theta) ln(1 / P) then follows within 6 % where P is not vanishing.
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(::testing::Message() << "ring " << k + 1);
    const double analysed = s.d().session().Tables().ringGapSum[k] / s.d().session().Tables().ringPixelCount[k];
    const double drawn = photo.rings[k].drawn;
    EXPECT_EQ(s.d().session().Tables().ringPixelCount[k], photo.rings[k].pixels);
    EXPECT_LE(analysed, drawn + 0.003);
    EXPECT_GE(analysed, drawn - 0.015);
    if (k < 9) {
      const double c = std::cos(photo.rings[k].zenith * kDegToRad);
      EXPECT_NEAR(s.d().session().Tables().ringPaie[k], 2 * c * std::log(1 / drawn), 0.06 * 2 * c * std::log(1 / drawn));
    }
  }
  // The law drawn is P = exp(-0.5 L / cos theta): every ring's PAIe, and so the partial estimate
  // over rings 1-9, is L.
  const std::string summary = s.ui.ListItem(ids::kResultsList, 0);
  ASSERT_EQ(summary.rfind("PAIe (Miller 0.0 to 81.0 deg.): ", 0), 0u);
  EXPECT_NEAR(std::stod(summary.substr(summary.find(':') + 1)), o.plantAreaIndex, 0.1);
}

}  // namespace
}  // namespace zenora
