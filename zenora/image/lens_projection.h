// How the lens lays the sky hemisphere onto the disc of the photograph: zenith angle <-> distance
// from the disc's centre.
//
// The disc is pixels180 pixels across; its radius R = pixels180 / 2 lies at 90 degrees. Every
// user of the mapping (the ring bounds of the analysis and of the display, a pixel's zenith angle,
// the circles of the synthetic transects) goes through LensProjection, so a new lens is one
// LensCurve and one row of KnownLenses().
//
// The equidistant lens (r = theta / 90 x R) is the program's own: it keeps its integer ring bounds
// and the very floating-point operations, in their order, that its results files were always
// computed with. Any other lens is a curve r / R = f(theta / 90) and its inverse.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace zenora {

// A lens other than the equidistant one: the radius fraction r / R at the zenith fraction
// theta / 90, and back. Both increase from 0 at 0 and give 1 at 1; they are read a little beyond
// 1 too (the transects sample up to 91 degrees).
class LensCurve {
 public:
  virtual ~LensCurve() = default;
  virtual double RadiusFraction(double zenithFraction) const = 0;
  virtual double ZenithFraction(double radiusFraction) const = 0;
};

class LensProjection {
 public:
  // The lens of a disc pixels180 pixels across; without a curve, the equidistant lens.
  explicit LensProjection(int pixels180, const LensCurve* curve = nullptr) : pixels180_(pixels180), curve_(curve) {}

  int Pixels180() const { return pixels180_; }

  // Zenith angle in degrees of a point r pixels from the centre. Equidistant: r x 180 / P.
  double ZenithAngle(double r) const;

  // Distance in pixels from the centre at which the zenith angle is zenithDeg. Equidistant:
  // zenithDeg x P / 180.
  double Radius(double zenithDeg) const;

  // Half a pixel, in degrees of zenith, at the zenith angle zenithDeg: the transects take a pixel
  // to lie on a whole-degree circle when its zenith angle is closer to it than that. Equidistant:
  // 0.5 x 180 / P everywhere.
  double HalfPixelAngle(double zenithDeg) const;

  // The whole-pixel radius of the bound at bound x 90 / N degrees (bound 0..N: ring j lies
  // between bounds j and j + 1). Equidistant: (bound x P) / (2N), an integer division in 64 bits.
  // Another lens: the radius at that angle, rounded down.
  std::int64_t RingBound(int bound, int ringCount) const;

 private:
  double DiscRadius() const { return pixels180_ / 2.0; }

  int pixels180_;
  const LensCurve* curve_;
};

// The lenses a user can name, the default (equidistant, no curve) first.
struct NamedLens {
  std::string_view name;
  const LensCurve* curve;
};
std::span<const NamedLens> KnownLenses();

}  // namespace zenora
