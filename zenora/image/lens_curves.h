// The lenses besides the equidistant one, as curves r / R = f(x) of the zenith fraction
// x = theta / 90 (R = pixels180 / 2):
//   equisolid      f = sin(theta / 2) / sin 45
//   stereographic  f = tan(theta / 2) / tan 45
//   orthographic   f = sin theta
//   a measured lens, a polynomial f = a1 x + a2 x^2 + a3 x^3 (the named ones:
//     fc-e8 1.06, 0.00498, -0.0639; nikkor-10.5 1.13, 0.00798, -0.138; sigma-4.5 1.12, 0.00598, -0.178)
// and any of them with a field of view other than 180 degrees, whose disc radius R then lies at
// half the field of view.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "zenora/image/lens_projection.h"

namespace zenora {

inline constexpr double kLowestLensFov = 60.0;
inline constexpr double kHighestLensFov = 280.0;

// A curve given by its radius fraction; the zenith fraction is found by bisection, so the curve
// must rise over 0..kCurveReach.
class CRisingCurve : public LensCurve {
 public:
  double ZenithFraction(double radiusFraction) const override;
};

class CPolynomialCurve : public CRisingCurve {
 public:
  CPolynomialCurve(double a1, double a2, double a3) : a1_(a1), a2_(a2), a3_(a3) {}
  double RadiusFraction(double x) const override { return ((a3_ * x + a2_) * x + a1_) * x; }

 private:
  double a1_, a2_, a3_;
};

// `base` with R at half of `fovDegrees`: f(x) = base(x) / base(fov / 180).
class CFieldOfViewCurve : public CRisingCurve {
 public:
  CFieldOfViewCurve(const LensCurve& base, double fovDegrees);
  double RadiusFraction(double x) const override;

 private:
  const LensCurve& base_;
  double scale_;
};

// The equidistant lens as a curve (for a field of view other than 180 degrees).
const LensCurve& EquidistantCurve();

// The lens of `--lens` and `--lens-fov`: a name of KnownLenses() or "poly:A1,A2,A3", with the field
// of view in degrees (180: the disc's rim at 90 degrees). The curves it makes live in `owned`;
// nullopt for a text that names no lens. The result's curve is null for the equidistant lens.
struct ChosenLens {
  std::string name;
  const LensCurve* curve = nullptr;
};
std::optional<ChosenLens> ChooseLens(const std::string& text, double fovDegrees,
                                     std::unique_ptr<LensCurve>& ownedPolynomial,
                                     std::unique_ptr<LensCurve>& ownedFieldOfView);

// Whether a lens text names a lens ("poly:" needs three numbers and a curve that rises over the
// disc); the message of a refusal otherwise.
std::optional<std::string> LensTextProblem(const std::string& text);

}  // namespace zenora
