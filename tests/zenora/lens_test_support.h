// A lens that is not equidistant, for showing that every user of the zenith <-> radius mapping
// goes through the lens projection: r / R = x (3 - x) / 2 with x = theta / 90, which spreads the
// zenith (slope 1.5) and crowds the horizon (slope 0.5). At 45 degrees r / R = 0.625.
#pragma once
#include <cmath>

#include "zenora/image/lens_projection.h"

namespace zenora::lens_test {

class SpreadZenithCurve : public LensCurve {
 public:
  double RadiusFraction(double x) const override { return x * (3 - x) / 2; }
  double ZenithFraction(double f) const override { return (3 - std::sqrt(9 - 8 * f)) / 2; }
};

inline const SpreadZenithCurve kSpreadZenith{};

}  // namespace zenora::lens_test
