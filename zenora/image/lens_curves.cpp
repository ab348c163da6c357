/*
 * Gives each lens besides the equidistant default its curve from zenith fraction to radius
 * fraction, and turns a typed lens text and a field of view into the curve to use. Curves derived
 * from CRisingCurve state only the forward function and share one inverse, a bisection. ChooseLens
 * first has LensTextProblem judge the text, then takes a shared constant or builds a polynomial,
 * and last wraps the result for a field of view other than 180 degrees.
 */
#include "zenora/image/lens_curves.h"

#include <cmath>
#include <cstdio>

namespace zenora {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// The curves are read up to a little beyond the rim (the transects sample up to 91 degrees, a
// field of view up to kHighestLensFov).
constexpr double kCurveReach = kHighestLensFov / 180.0 + 0.05;
// 64 halvings shrink an interval of about 1.6 to below 1e-19, finer than a double resolves around
// 1.
constexpr int kBisections = 64;
constexpr int kRiseSamples = 400;

class CEquisolidCurve : public CRisingCurve {
 public:
  double RadiusFraction(double x) const override {
    return std::sin(x * 45.0 * kRadiansPerDegree) / std::sin(45.0 * kRadiansPerDegree);
  }
};

class CStereographicCurve : public CRisingCurve {
 public:
  // tan 45 is 1, so no divisor is needed; the pole at x = 2 lies beyond kCurveReach, about 1.61.
  double RadiusFraction(double x) const override { return std::tan(x * 45.0 * kRadiansPerDegree); }
};

class COrthographicCurve : public CRisingCurve {
 public:
  // The sine stops rising at 90 degrees: beyond the rim the radius stays R.
  double RadiusFraction(double x) const override { return std::sin(std::min(x, 1.0) * 90.0 * kRadiansPerDegree); }
};

class CEquidistantCurve : public LensCurve {
 public:
  double RadiusFraction(double x) const override { return x; }
  double ZenithFraction(double f) const override { return f; }
};

const CEquisolidCurve kEquisolid{};
const CStereographicCurve kStereographic{};
const COrthographicCurve kOrthographic{};
const CEquidistantCurve kEquidistant{};
const CPolynomialCurve kFcE8{1.06, 0.00498, -0.0639};
const CPolynomialCurve kNikkor105{1.13, 0.00798, -0.138};
const CPolynomialCurve kSigma45{1.12, 0.00598, -0.178};

// Compares evenly spaced samples, each with the one before. The negated test refuses equal values
// and NaN too: poly:1,0,-1 climbs until x = 0.577 and is refused just after.
bool Rises(const LensCurve& curve, double upTo) {
  double last = curve.RadiusFraction(0.0);
  for (int i = 1; i <= kRiseSamples; ++i) {
    const double f = curve.RadiusFraction(upTo * i / kRiseSamples);
    if (!(f > last)) return false;
    last = f;
  }
  return true;
}

bool ReadPolynomial(const std::string& text, double& a1, double& a2, double& a3) {
  if (text.rfind("poly:", 0) != 0) return false;
  char tail = 0;
  // A character after the third number fills `tail` and makes the count 4, not 3. sscanf also
  // accepts inf and nan, hence the isfinite tests.
  return std::sscanf(text.c_str() + 5, "%lf,%lf,%lf%c", &a1, &a2, &a3, &tail) == 3 && std::isfinite(a1) &&
         std::isfinite(a2) && std::isfinite(a3);
}

}  // namespace

// Halving keeps RadiusFraction(low) < f <= RadiusFraction(high). For the stereographic curve and f
// = 0.5 the first middle, 0.803, gives 0.73 and becomes high; the next, 0.401, gives 0.33 and
// becomes low; the result closes in on 0.590.
double CRisingCurve::ZenithFraction(double f) const {
  // Written negated so that NaN, such as 0 / 0 for a disc of no pixels, also gives the zenith.
  if (!(f > 0)) return 0.0;
  double low = 0.0;
  double high = kCurveReach;
  if (!(f < RadiusFraction(high))) return high;
  for (int i = 0; i < kBisections; ++i) {
    const double mid = 0.5 * (low + high);
    (RadiusFraction(mid) < f ? low : high) = mid;
  }
  return 0.5 * (low + high);
}

// Keeps a reference, so `base` must outlive this curve. With the equidistant base and 120 degrees
// scale_ is 2/3, which puts the rim, f = 1, at x = 2/3, or 60 degrees.
CFieldOfViewCurve::CFieldOfViewCurve(const LensCurve& base, double fovDegrees)
    : base_(base), scale_(base.RadiusFraction(fovDegrees / 180.0)) {}

double CFieldOfViewCurve::RadiusFraction(double x) const { return base_.RadiusFraction(x) / scale_; }

const LensCurve& EquidistantCurve() { return kEquidistant; }

// Hands out addresses only and reads no curve, so the lens table in lens_projection.cpp can be
// filled before the constants above are constructed.
const LensCurve* NamedLensCurve(std::string_view name) {
  if (name == "equisolid") return &kEquisolid;
  if (name == "stereographic") return &kStereographic;
  if (name == "orthographic") return &kOrthographic;
  if (name == "fc-e8") return &kFcE8;
  if (name == "nikkor-10.5") return &kNikkor105;
  if (name == "sigma-4.5") return &kSigma45;
  return nullptr;
}

std::optional<std::string> LensTextProblem(const std::string& text) {
  for (const NamedLens& lens : KnownLenses())
    if (text == lens.name) return std::nullopt;
  double a1 = 0, a2 = 0, a3 = 0;
  if (text.rfind("poly:", 0) == 0) {
    if (!ReadPolynomial(text, a1, a2, a3)) return "takes poly:A1,A2,A3, three numbers";
    if (!Rises(CPolynomialCurve(a1, a2, a3), 1.0)) return "the polynomial must rise from the zenith to the rim";
    return std::nullopt;
  }
  std::string names;
  for (const NamedLens& lens : KnownLenses()) names += (names.empty() ? "" : ", ") + std::string(lens.name);
  return "takes one of " + names + " or poly:A1,A2,A3";
}

// The result points into the two owned pointers, so they must outlive it; a later call that
// refills them destroys the curves an earlier result uses.
std::optional<ChosenLens> ChooseLens(const std::string& text, double fovDegrees,
                                     std::unique_ptr<LensCurve>& ownedPolynomial,
                                     std::unique_ptr<LensCurve>& ownedFieldOfView) {
  if (LensTextProblem(text)) return std::nullopt;
  ChosenLens chosen{text, nullptr};
  for (const NamedLens& lens : KnownLenses())
    if (text == lens.name) chosen.curve = lens.curve;
  double a1 = 0, a2 = 0, a3 = 0;
  if (ReadPolynomial(text, a1, a2, a3)) {
    // Made before the field-of-view wrapper, which keeps a reference to it.
    ownedPolynomial = std::make_unique<CPolynomialCurve>(a1, a2, a3);
    chosen.curve = ownedPolynomial.get();
  }
  // At exactly 180 the equidistant lens keeps its null curve, and with it the integer ring bounds
  // of LensProjection.
  if (fovDegrees != 180.0) {
    ownedFieldOfView = std::make_unique<CFieldOfViewCurve>(chosen.curve ? *chosen.curve : EquidistantCurve(), fovDegrees);
    chosen.curve = ownedFieldOfView.get();
    char fov[32];
    std::snprintf(fov, sizeof fov, "%g", fovDegrees);
    chosen.name += std::string(", field of view ") + fov;
  }
  return chosen;
}

}  // namespace zenora
