// The canopy summary: effective and clumping-corrected leaf area, the clumping estimates, the
// diffuse non-interceptance and the ellipsoidal leaf angle from the gap fractions of a table of
// rings and azimuth sectors.
//
// With P_ij the gap fraction of ring i and sector j (a cell with pixels but no sky counts as
// kSaturatedGapFraction, the gap fraction of a saturated LAI of 10), theta_i the ring's mid
// angle, w_i = sin theta_i / sum_k sin theta_k and Pbar_i the mean of P_ij over the sectors:
//   Le   = 2 sum_i -ln(Pbar_i) w_i cos theta_i           (Miller's integral on the ring means)
//   L    = 2 sum_i mean_j(-ln P_ij) w_i cos theta_i      (the logarithmic average over sectors)
//   LX   = Le / L
//   LXG  = sum_i w_i Omega_i, Omega_i = ln(sum_k v_k P(k)) / ln(sum_k v_(n+1-k) P(k)) on the
//          sector gap fractions sorted in decreasing order, with the weights
//          LXG1: v_k = 2 (n + 1 - k) / (n (n + 1)),  LXG2: v_k = (1 / n) sum_{j=k..n} 1 / j
//   DIFN = 100 sum_i Pbar_i sin theta_i cos theta_i / sum_k sin theta_k cos theta_k  (%)
//   x    = the ellipsoidal leaf-angle parameter in 0.1..10 at which the least-squares fit of
//          ln Pbar_i = -L' K(theta_i, x) is stationary, found to 0.01 by bisection, with
//          K(theta, x) = sqrt(x^2 + tan^2 theta) / (1.47 + 0.45x + 0.1223x^2 - 0.013x^3 + 0.000509x^4)
//   MTA  = 90 (0.1 + 0.9 exp(-0.5 x)) degrees, rounded to a whole degree.
//
// Cells without pixels are left out of their ring's means, and rings without pixels out of every
// sum (their weights w_i too). A ring whose sectors are all open sky (every P_ij = 1) shows no
// clumping: Omega_i = 1.
#pragma once
#include <optional>
#include <vector>

#include "zenora/analysis/canopy_cells.h"

namespace zenora {

inline constexpr double kSaturatedGapFraction = 4.53e-5;
inline constexpr double kLowestEllipsoidalX = 0.1;
inline constexpr double kHighestEllipsoidalX = 10.0;
inline constexpr double kEllipsoidalXResolution = 0.01;

struct CanopyRingSummary {
  double zenithFrom = 0;
  double zenithTo = 0;
  double zenithMid = 0;
  double gapFraction = 0;   // Pbar_i (0 when the ring holds no pixel)
  std::int64_t pixelCount = 0;
  // P_ij per sector; nullopt for a sector without pixels.
  std::vector<std::optional<double>> sectorGapFractions;
};

struct CanopySummary {
  std::vector<CanopyRingSummary> rings;
  int ringsUsed = 0;  // rings holding pixels
  // Undefined (nullopt) without a ring holding pixels; LX also when L is 0; x and MTA also with
  // fewer than two rings or when every ring is open sky (the fit has no slope to follow).
  std::optional<double> le;
  std::optional<double> l;
  std::optional<double> lx;
  std::optional<double> lxg1;
  std::optional<double> lxg2;
  std::optional<double> difn;
  std::optional<double> ellipsoidalX;
  std::optional<int> mta;
};

// The ring-sector gap fraction of a cell: sky / pixels, kSaturatedGapFraction without sky,
// nullopt without pixels.
std::optional<double> CellGapFraction(const CanopyCell& cell);

// K(theta, x) and its derivative in x (theta in degrees).
double EllipsoidalExtinction(double thetaDegrees, double x);
double EllipsoidalExtinctionSlope(double thetaDegrees, double x);

// Omega_i of one ring's sector gap fractions with the weights of LXG1 (`second` off) or LXG2.
double RingClumping(std::vector<double> gapFractions, bool second);

// The whole summary from the cells.
CanopySummary SummariseCanopy(const CanopyCellTable& cells);

}  // namespace zenora
