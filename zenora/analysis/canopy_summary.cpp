/*
 * Reduces the cell table to gap fractions per ring and to the estimates for the whole canopy.
 * SummariseCanopy turns cells into gap fractions, averages them and their logarithms within each
 * ring, then combines the rings with weights from the sine of their middle zenith angle. The same
 * ring means feed a least-squares fit of the ellipsoidal extinction, whose parameter x gives the
 * mean tilt angle. A ring without pixels stays in the output but takes no part in any estimate.
 */
#include "zenora/analysis/canopy_summary.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace zenora {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

double Denominator(double x) { return 1.47 + 0.45 * x + 0.1223 * x * x - 0.013 * x * x * x + 0.000509 * x * x * x * x; }
// The derivative of Denominator, term by term (2 x 0.1223 = 0.2446); a changed coefficient there
// must be changed here too, or the bisection looks for the wrong point.
double DenominatorSlope(double x) { return 0.45 + 0.2446 * x - 0.039 * x * x + 0.002036 * x * x * x; }

struct RingFit {
  double theta;  // degrees
  // Natural logarithm of the ring's mean gap fraction, not negated.
  double logGap;
};

// S2 S4 - S1 S3: zero where the residual of the least-squares fit stops changing with x.
double StationarityOf(const std::vector<RingFit>& fit, double x) {
  double s1 = 0, s2 = 0, s3 = 0, s4 = 0;
  for (const RingFit& ring : fit) {
    const double k = EllipsoidalExtinction(ring.theta, x);
    const double slope = EllipsoidalExtinctionSlope(ring.theta, x);
    s1 += ring.logGap * k;
    s2 += k * k;
    s3 += k * slope;
    s4 += slope * ring.logGap;
  }
  // The slope of -S1^2 / S2 in x is -2 S1 / S2^2 times this value, so both vanish together when S1
  // is not zero.
  return s2 * s4 - s1 * s3;
}

// The residual sum of squares of the fit at x, up to a constant: -S1^2 / S2.
double ResidualOf(const std::vector<RingFit>& fit, double x) {
  double s1 = 0, s2 = 0;
  for (const RingFit& ring : fit) {
    const double k = EllipsoidalExtinction(ring.theta, x);
    s1 += ring.logGap * k;
    s2 += k * k;
  }
  // The dropped constant is the sum of the squared logarithms, which does not depend on x, so two
  // results can be compared directly; the lower one fits better.
  return -s1 * s1 / s2;
}

// Bisection on the stationarity over 0.1..10 until the bracket is narrower than 0.01; without a
// change of sign over the range the better-fitting end is taken. Rounded to 0.01.
double EllipsoidalParameter(const std::vector<RingFit>& fit) {
  double lo = kLowestEllipsoidalX;
  double hi = kHighestEllipsoidalX;
  double fLo = StationarityOf(fit, lo);
  const double fHi = StationarityOf(fit, hi);
  double x = 0;
  // Exact zeros at the ends are taken first, so the sign comparison below sees nonzero values.
  if (fLo == 0) {
    x = lo;
  } else if (fHi == 0) {
    x = hi;
  } else if ((fLo < 0) == (fHi < 0)) {
    x = ResidualOf(fit, lo) <= ResidualOf(fit, hi) ? lo : hi;
  } else {
    while (hi - lo > kEllipsoidalXResolution) {
      const double mid = 0.5 * (lo + hi);
      const double fMid = StationarityOf(fit, mid);
      if (fMid == 0) {
        // Collapsing the bracket makes the midpoint taken after the loop equal this exact root.
        lo = hi = mid;
        break;
      }
      // The end with the same sign as the middle moves, so the change of sign stays between lo and
      // hi.
      if ((fMid < 0) == (fLo < 0)) {
        lo = mid;
        fLo = fMid;
      } else {
        hi = mid;
      }
    }
    x = 0.5 * (lo + hi);
  }
  // Rounded to hundredths (a quotient by 100, so that 0.83 prints as 0.83).
  return std::round(x * 100.0) / 100.0;
}

}  // namespace

std::optional<double> CellGapFraction(const CanopyCell& cell) {
  if (cell.pixels <= 0) return std::nullopt;
  if (cell.sky <= 0) return kSaturatedGapFraction;
  return cell.sky / cell.pixels;
}

double EllipsoidalExtinction(double thetaDegrees, double x) {
  const double t = std::tan(thetaDegrees * kRadiansPerDegree);
  // For x = 1 the denominator is about 2.030, which gives 0.493 at zenith 0 and 0.697 at 45
  // degrees.
  return std::sqrt(x * x + t * t) / Denominator(x);
}

double EllipsoidalExtinctionSlope(double thetaDegrees, double x) {
  const double t = std::tan(thetaDegrees * kRadiansPerDegree);
  const double n = std::sqrt(x * x + t * t);
  const double d = Denominator(x);
  // Quotient rule, with x / n as the derivative of n. At zenith 0 n equals x, so x must not be
  // zero.
  return (x / n * d - n * DenominatorSlope(x)) / (d * d);
}

// Compares the gaps weighted in descending order with the same weights reversed; equal gaps give
// 1, uneven ones less. Gaps 0.5 and 0.1 with the first weights (2/3, 1/3) give ln 0.367 / ln
// 0.233, about 0.69. The list must not be empty. It is taken by value, so sorting leaves the
// caller's order alone.
double RingClumping(std::vector<double> p, bool second) {
  const auto n = static_cast<int>(p.size());
  std::sort(p.begin(), p.end(), std::greater<>());
  std::vector<double> v(static_cast<std::size_t>(n));
  for (int k = 1; k <= n; ++k) {
    double weight = 0;
    if (second) {
      // For two gaps these weights are 0.75 and 0.25; like the other set they sum to 1.
      for (int j = k; j <= n; ++j) weight += 1.0 / j;
      weight /= n;
    } else {
      weight = 2.0 * (n + 1 - k) / (static_cast<double>(n) * (n + 1));
    }
    v[static_cast<std::size_t>(k - 1)] = weight;
  }
  double forward = 0, backward = 0;
  for (int k = 0; k < n; ++k) {
    forward += v[static_cast<std::size_t>(k)] * p[static_cast<std::size_t>(k)];
    backward += v[static_cast<std::size_t>(n - 1 - k)] * p[static_cast<std::size_t>(k)];
  }
  const double denominator = std::log(backward);
  if (denominator == 0) return 1.0;  // open sky throughout: nothing clumps
  return std::log(forward) / denominator;
}

CanopySummary SummariseCanopy(const CanopyCellTable& cells) {
  CanopySummary summary;
  struct Used {
    double theta, meanGap, meanLog, omega1, omega2;
  };
  std::vector<Used> used;
  for (const CanopyRingCells& ring : cells.rings) {
    CanopyRingSummary out;
    out.zenithFrom = ring.zenithFrom;
    out.zenithTo = ring.zenithTo;
    out.zenithMid = 0.5 * (ring.zenithFrom + ring.zenithTo);
    std::vector<double> gaps;
    double pixels = 0;
    for (const CanopyCell& cell : ring.sectors) {
      const std::optional<double> p = CellGapFraction(cell);
      // Empty sectors are stored as well, so an index in this list remains the sector number.
      out.sectorGapFractions.push_back(p);
      pixels += cell.pixels;
      if (p) gaps.push_back(*p);
    }
    out.pixelCount = static_cast<std::int64_t>(pixels);
    if (!gaps.empty()) {
      double sum = 0, logSum = 0;
      for (const double p : gaps) {
        sum += p;
        logSum += -std::log(p);
      }
      const double n = static_cast<double>(gaps.size());
      out.gapFraction = sum / n;
      // Sectors count equally, whatever their pixel counts. Gaps 0.5 and 0.1 have mean 0.3, whose
      // negated logarithm is 1.204, while the mean of their negated logarithms is 1.498; le is
      // built from the former and l from the latter.
      used.push_back({out.zenithMid, sum / n, logSum / n, RingClumping(gaps, false), RingClumping(gaps, true)});
    }
    summary.rings.push_back(std::move(out));
  }
  summary.ringsUsed = static_cast<int>(used.size());
  // Returning here also avoids dividing by a zero sinSum below.
  if (used.empty()) return summary;

  double sinSum = 0, sinCosSum = 0;
  for (const Used& ring : used) {
    const double a = ring.theta * kRadiansPerDegree;
    sinSum += std::sin(a);
    sinCosSum += std::sin(a) * std::cos(a);
  }
  double le = 0, l = 0, lxg1 = 0, lxg2 = 0, difn = 0;
  for (const Used& ring : used) {
    const double a = ring.theta * kRadiansPerDegree;
    // Normalised over the used rings, so the weights sum to 1 even when some rings were left out.
    const double w = std::sin(a) / sinSum;
    le += 2 * -std::log(ring.meanGap) * w * std::cos(a);
    l += 2 * ring.meanLog * w * std::cos(a);
    lxg1 += w * ring.omega1;
    lxg2 += w * ring.omega2;
    difn += ring.meanGap * std::sin(a) * std::cos(a);
  }
  summary.le = le;
  summary.l = l;
  // l is zero when the used cells are fully open; the ratio then stays unset.
  if (l != 0) summary.lx = le / l;
  summary.lxg1 = lxg1;
  summary.lxg2 = lxg2;
  if (sinCosSum != 0) summary.difn = 100 * difn / sinCosSum;

  std::vector<RingFit> fit;
  bool sloped = false;
  for (const Used& ring : used) {
    fit.push_back({ring.theta, std::log(ring.meanGap)});
    sloped = sloped || fit.back().logGap != 0;
  }
  // With a single ring, or with zero logarithms throughout, the stationarity is zero at any x and
  // the fit could not choose one.
  if (fit.size() >= 2 && sloped) {
    const double x = EllipsoidalParameter(fit);
    summary.ellipsoidalX = x;
    // Uses the already rounded x: x = 1 gives 90 x 0.646 = 58.1, stored as 58 degrees.
    summary.mta = static_cast<int>(std::lround(90.0 * (0.1 + 0.9 * std::exp(-0.5 * x))));
  }
  return summary;
}

}  // namespace zenora
