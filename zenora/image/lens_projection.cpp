#include "zenora/image/lens_projection.h"

#include <algorithm>
#include <cmath>

namespace zenora {
namespace {

// Radii beyond this (a curve gone wild, or no disc) are kept inside 64 bits.
constexpr double kRadiusLimit = 4.0e18;

}  // namespace

// The built-in curves (lens_curves.cpp).
const LensCurve* NamedLensCurve(std::string_view name);

namespace {

const NamedLens kKnownLenses[] = {
    {"equidistant", nullptr},
    {"equisolid", NamedLensCurve("equisolid")},
    {"stereographic", NamedLensCurve("stereographic")},
    {"orthographic", NamedLensCurve("orthographic")},
    {"fc-e8", NamedLensCurve("fc-e8")},
    {"nikkor-10.5", NamedLensCurve("nikkor-10.5")},
    {"sigma-4.5", NamedLensCurve("sigma-4.5")},
};

}  // namespace

double LensProjection::ZenithAngle(double r) const {
  if (curve_ == nullptr) return r * 180.0 / pixels180_;
  return 90.0 * curve_->ZenithFraction(r / DiscRadius());
}

double LensProjection::Radius(double zenithDeg) const {
  if (curve_ == nullptr) return zenithDeg * pixels180_ / 180;
  if (!(zenithDeg > 0.0)) return 0.0;  // a curve is read from the zenith outwards only
  return DiscRadius() * curve_->RadiusFraction(zenithDeg / 90.0);
}

double LensProjection::HalfPixelAngle(double zenithDeg) const {
  if (curve_ == nullptr) return 0.5 * 180 / static_cast<double>(pixels180_);
  // Half the zenith angle that one pixel spans across the circle's radius.
  const double r = Radius(zenithDeg);
  const double inner = std::max(0.0, r - 0.5);
  const double outer = r + 0.5;
  return 0.5 * (ZenithAngle(outer) - ZenithAngle(inner)) / (outer - inner);
}

std::int64_t LensProjection::RingBound(int bound, int ringCount) const {
  if (curve_ == nullptr) return static_cast<std::int64_t>(bound) * pixels180_ / (2 * static_cast<std::int64_t>(ringCount));
  const double r = std::floor(Radius(bound * 90.0 / ringCount));
  if (!(r > -kRadiusLimit)) return static_cast<std::int64_t>(-kRadiusLimit);
  if (!(r < kRadiusLimit)) return static_cast<std::int64_t>(kRadiusLimit);
  return static_cast<std::int64_t>(r);
}

std::span<const NamedLens> KnownLenses() { return kKnownLenses; }

}  // namespace zenora
