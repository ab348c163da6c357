#include "ombralwin/analysis/gap_tables.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "ombralwin/analysis/gap_scale.h"

namespace ombral {
namespace {

constexpr double kNoGapShare = 0.00001;      // SL below this: no gap reaches the row
constexpr double kP0Floor = 0.0001;           // a smaller unexplained share counts as none
constexpr int kWidthEstimateRepeats = 10000;
constexpr double kWidthSettled = 5.0;         // the scale step at row 2
constexpr double kMinWidth = 5.0, kMaxWidth = 2000.0;

// A share of the transect: the quotient, or 0 when the transect has no length left to share.
double Share(double value, double denominator) { return denominator > 0 ? value / denominator : 0.0; }

// exp(-l / W); a zero width (accepted in the W loop) gives the limit: 1 at l = 0, else 0.
double SmallGapTerm(double lambda, double width) {
  if (width > 0) return std::exp(-lambda / width);
  return lambda == 0 ? 1.0 : 0.0;
}

bool Positive(double p) { return p > 0 && std::isfinite(p); }

// The W(P) estimate: the width at which the line through ln P at 0 and 5 mm (and at 0 and
// 10 mm) crosses ln P = 0, iterated with the small-gap term at the width found until it moves by
// less than the scale step. It needs rows 0..2 of this call with positive P: with no gap of 5 mm
// or more, or no gap at all, the logarithms are undefined and the estimate is not made (wFromData,
// the label and the element width keep their values).
void EstimateWidth(AnalysisContext& c, double p0, double sx1, double sx2, double denominator, int rowsComputed) {
  GapAnalysis& r = c.results.gaps;
  if (rowsComputed < 3) return;
  const double l1 = 5.0, l2 = 10.0;
  double wPrev = c.settings.elementWidth;
  for (int repeat = 0; repeat < kWidthEstimateRepeats; ++repeat) {
    const double pa = r.pTable[0], pb = r.pTable[1], pc = r.pTable[2];
    if (!Positive(pa) || !Positive(pb) || !Positive(pc)) return;
    const double s1 = (std::log(pb) - std::log(pa)) / l1;
    const double s2 = (std::log(pc) - std::log(pa)) / l2;
    if (s1 == 0 || s2 == 0) return;  // a flat P(l): the line never crosses ln P = 0
    const double w1 = (std::log(pb) - s1 * l1) / s1;
    const double w2 = (std::log(pc) - s2 * l2) / s2;
    const double v = (3 * w1 + w2) / 4;
    if (!std::isfinite(v)) return;
    r.wFromData = v;
    if (std::fabs(v - wPrev) >= kWidthSettled) {
      r.pTable[1] = p0 * std::exp(-l1 / v) + Share(sx1, denominator);
      r.pTable[2] = p0 * std::exp(-l2 / v) + Share(sx2, denominator);
      if (v > kMinWidth && v < kMaxWidth) wPrev = v;
      continue;
    }
    if (v < kMinWidth) r.wFromData = kMinWidth;
    if (v > kMaxWidth) r.wFromData = kMaxWidth;
    if (c.settings.wLoop) {
      c.settings.elementWidth = r.wFromData;
      c.observer.ElementWidthEstimated(r.wFromData);
    }
    r.widthEstimate = r.wFromData;
    return;
  }
  // Not settled after every repetition: wFromData keeps the last value, nothing else changes.
}

}  // namespace

int CompareGapsDescending(double a, double b) {
  const double d = b - a;
  const double whole = d > 0 ? std::ceil(d) : std::floor(d);
  if (!(whole < static_cast<double>(INT_MAX))) return d > 0 ? INT_MAX : 0;
  if (whole < static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(whole);
}

void SortGapSizesDescending(std::vector<double>& sizes) {
  std::sort(sizes.begin(), sizes.end(), [](double a, double b) { return CompareGapsDescending(a, b) < 0; });
}

void ComputeGapTables(AnalysisContext& c, int rows, double& p0, double a, const std::vector<double>& sizes, int n,
                      double removedFraction) {
  GapAnalysis& r = c.results.gaps;
  rows = std::clamp(rows, 0, kLastTableRow);
  r.tableRows = rows;
  const bool progress = !c.settings.batchMode;
  const double meanInterval = r.meanInterval;
  const double x = removedFraction;
  const double denominator = n * meanInterval * (1 - x);
  const double p0Denominator = (1 - x) * meanInterval * n;
  const double width = c.settings.elementWidth;

  // With the sizes sorted larger first, the sizes that reach a row are a prefix of the buffer:
  // summing that prefix adds the same terms in the same order as a pass over the whole buffer,
  // so the sums are identical while a row costs only the gaps that reach it.
  const bool sorted = std::is_sorted(sizes.begin(), sizes.end(), [](double u, double v) { return u > v; });
  double sx1 = 0, sx2 = 0;
  int rowsComputed = 0;
  for (int i = 0; i <= rows; ++i) {
    if (progress) c.observer.ProgressAdvance();
    const double lambda = Lambda(i);
    r.lambdaTable[static_cast<size_t>(i)] = lambda;
    double sx = 0, sl = 0;
    if (sorted) {
      for (size_t j = 0; j < sizes.size() && sizes[j] >= lambda; ++j) {
        sx += sizes[j] - lambda;
        sl += sizes[j];
      }
    } else {
      for (double m : sizes)
        if (m >= lambda) {
          sx += m - lambda;
          sl += m;
        }
    }
    if (i == 0) {
      p0 = a - Share(sx, p0Denominator);
      if (p0 < kP0Floor) p0 = 0;
    }
    const double e = SmallGapTerm(lambda, width);
    r.pTable[static_cast<size_t>(i)] = Share(sx, denominator) + p0 * e;
    r.fTable[static_cast<size_t>(i)] = Share(sl, denominator) + p0 * e;
    if (i == 1) sx1 = sx;
    if (i == 2) sx2 = sx;
    rowsComputed = i + 1;
    if (sl < kNoGapShare) {
      if (i < rows - 1) {
        const size_t next = static_cast<size_t>(i + 1);
        r.lambdaTable[next] = lambda + 10;
        r.pTable[next] = 0;
        r.fTable[next] = 0;
        r.tableRows = i + 2;
      }
      break;
    }
  }
  if (rows == 2) EstimateWidth(c, p0, sx1, sx2, denominator, rowsComputed);
}

WidthColumn ComputeWidthColumn(GapAnalysis& r) {
  WidthColumn column;
  const int rows = std::clamp(r.tableRows, 0, kTableRows);
  column.value.assign(static_cast<size_t>(std::max(rows, 1)), std::numeric_limits<double>::quiet_NaN());
  for (int i = 1; i < rows; ++i) {
    const size_t k = static_cast<size_t>(i);
    if (r.pTable[k] < kNoGapShare) {
      column.closingRow = i;
      break;
    }
    const double s = (std::log(r.pTable[k]) - std::log(r.pTable[k - 1])) / (r.lambdaTable[k] - r.lambdaTable[k - 1]);
    // A flat stretch of P(l) has no crossing: the value is undefined (printed as the marker).
    const double w = s != 0 ? (std::log(r.pTable[k]) - s * r.lambdaTable[k]) / s
                            : std::numeric_limits<double>::quiet_NaN();
    column.value[k] = w;
    r.wFromData = w;
  }
  return column;
}


}  // namespace ombral
