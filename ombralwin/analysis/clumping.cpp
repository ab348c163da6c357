#include "ombralwin/analysis/clumping.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "ombralwin/analysis/gap_scale.h"
#include "ombralwin/transect/support_contact.h"

namespace ombral {
namespace {

constexpr double kSmallestMeasuredF = 0.000001;  // the F table ends before rows below this
constexpr double kSimpleSettled = 0.005;
constexpr int kSimpleMaxRemoved = 20;

// Passes at one width until the contact number settles. The 2-row table update (first removal
// only) rewrites rows 0..2 of the tables and W(P), and in the W loop the element width.
void RemoveUntilSettled(AnalysisContext* tableUpdate, RemovalState& state, double width, PassKind kind,
                        double totalLength, int n) {
  double removedTotal = 0;
  for (int pass = 0; pass < kMaxRemovalPasses; ++pass) {
    const double prevK = state.k;
    removedTotal += RemovalPass(state, tableUpdate ? tableUpdate->settings.elementWidth : width, kind);
    if (tableUpdate) {
      double p0 = 0;
      ComputeGapTables(*tableUpdate, 2, p0, state.fw[0], state.sizes, n,
                       totalLength > 0 ? removedTotal / totalLength : 0.0);
    }
    state.k = -std::log(state.fw[0]);
    // A contact number that is no longer finite (every gap removed) cannot settle any further.
    if (std::fabs(prevK - state.k) <= kContactSettled || !std::isfinite(state.k)) break;
  }
}

// The F table of the matching width: its rows in the plot arrays, and how far the .fmr file
// prints them.
void FillFTable(AnalysisContext& c, const std::vector<double>& fm, const std::vector<double>& fw, double k) {
  ClumpingResults& r = c.results.clumping;
  r.fTable = FTableExtent{true, 0, false};
  if (!(fm[0] > kSmallestMeasuredF)) return;
  for (int ii = 0;; ++ii) {
    const size_t row = static_cast<size_t>(ii);
    const double fr = TheoreticalF(c.settings.elementWidth, k, Lambda(ii));
    r.fPlotIndex[row] = ii;
    r.fPlotFm[row] = fm[row];
    r.fPlotFmr[row] = fw[row];
    r.fPlotFr[row] = fr;
    r.fPlotLast = ii;
    if (ii == kMaxFTableRows) {  // the 2001st row: the table is cut before it
      c.observer.Warning(std::string(kMsgFTableLimit) + kSupportContact);
      r.fPlotLastIndex = kMaxFTableRows + 1;
      r.fTable.cut = true;
      return;
    }
    r.fPlotLastIndex = ii;
    r.fTable.rows = ii + 1;
    if (!(fm[row + 1] > kSmallestMeasuredF)) return;
  }
}

void AppendOmegaRow(ClumpingResults& r, double width, double omega) {
  if (r.omegaWRows >= kMaxOmegaWRows) return;
  r.omegaWTable[static_cast<size_t>(r.omegaWRows)] = OmegaWRow{width, omega};
  ++r.omegaWRows;
}

}  // namespace

double TheoreticalF(double w, double k, double l) {
  if (std::isinf(k) && k > 0) return 0.0;
  if (!(w > 0)) {
    if (l == 0) return std::exp(-k);
    return k > 0 ? 0.0 : 1.0;
  }
  return (1 + k * l / w) * std::exp(-k * (1 + l / w));
}

void SimpleClumpingIndex(const std::vector<double>& sizes, double p, double length, double& omegaESimple) {
  const size_t g = sizes.size();
  if (g < 2) return;
  if (!(p > 0 && p < 1)) return;  // ln P and 1 - P must be defined and non-zero
  double pRest = p, lRest = length;
  for (size_t i = 1; i < g; ++i) {
    if (!(lRest > 0)) return;
    const double d = sizes[i] / lRest;
    pRest -= d;
    lRest -= sizes[i];
    if (d < kSimpleSettled || i == kSimpleMaxRemoved) {
      if (!(pRest > 0)) return;  // the largest gaps hold the whole gap fraction
      omegaESimple = std::log(p) / std::log(pRest) * (1 - pRest) / (1 - p);
      return;
    }
  }
}

WidthGrid ChooseWidthGrid(double w) {
  if (w < 100) return {5, 200, 5};
  if (w < 500) return {50, 1000, 10};
  if (w < 1000) return {100, 2000, 100};
  return {500, 20000, 500};
}

OmegaPair EvaluateOmega(double fm0, double fmr0) {
  if (fm0 == fmr0) return {1.0, 1.0};
  const double ratio = std::log(fm0) / std::log(fmr0);
  return {ratio * (1 + fm0 - fmr0), ratio * (1 - fmr0) / (1 - fm0)};
}

double RemovalPass(RemovalState& s, double width, PassKind kind) {
  double removed = 0;
  double* fw = s.fw.data();
  for (double& size : s.sizes) {
    const double g = size;
    // Row of the gap; the last row starts no interval, so such a gap is read on the last one.
    int r = RowOfSize(g);
    if (r >= kLastTableRow) {
      s.rowLimitMet = true;
      r = kLastTableRow - 1;
    }
    const double lambda = Lambda(r);
    // Measured and theoretical F at g.
    const double fmi = (g - lambda) * fw[r + 1] + (lambda + 1 - g) * fw[r];
    const double ft = TheoreticalF(width, s.k, g);
    // The share of the gap that the random canopy does not explain. The interpolation weights
    // reach past row r + 1, so the measured F can come out negative: the share then exceeds the
    // gap and the whole gap goes (the clamp below). A measured F of exactly zero has no share: it
    // is taken as negative.
    double q = fmi != 0 ? (1 - ft / fmi) * g : -1.0;
    if (!(q >= 0)) {
      if (kind == PassKind::First) break;
      q = 0;
    }
    q = std::min(q, g);
    size = g - q;
    // Take length q out of the transect and out of every gap class up to the gap's own size.
    // A zero share leaves every row as it is, so the rows are not touched.
    if (q > 0) {
      if (q >= s.remaining) {
        // Removing the whole remaining length (or more) leaves no gap share at all.
        std::fill(fw, fw + r + 1, 0.0);
      } else {
        const double rho = q / s.remaining;
        const double keep = 1 - rho;
        for (int k = r; k >= 0; --k) {
          const double v = (fw[k] - rho) / keep;
          fw[k] = v < 0 ? 0 : v;
        }
      }
      s.remaining -= q;
      removed += q;
    }
    // The contact number of what is left.
    s.k = -std::log(fw[0]);
  }
  return removed;
}

void RemoveGapsAndClump(AnalysisContext& c, std::vector<double>& measuredF, double p, const std::vector<double>& sizes,
                        double totalLength, int n) {
  ClumpingResults& r = c.results.clumping;
  AnalysisSettings& s = c.settings;
  const bool zenora = s.zenoraMode != 0;
  const bool progress = !s.batchMode;

  // The rows any step reads. A removal reads the rows up to the one after its largest gap's and
  // writes none past that gap's (the sizes only shrink); the F table of the matching width reads
  // at most kMaxFTableRows + 1 rows. Only these rows of the measured F are copied, once per run,
  // and again for each grid width only those a removal can change.
  int lastRowInUse = 0;
  for (double size : sizes) lastRowInUse = std::max(lastRowInUse, std::min(RowOfSize(size), kLastTableRow - 1) + 1);
  const auto rowsInUse = static_cast<std::ptrdiff_t>(lastRowInUse) + 1;
  const auto rowsRead = std::min<std::ptrdiff_t>(kTableRows, std::max<std::ptrdiff_t>(rowsInUse, kMaxFTableRows + 2));

  // Measured F, K0, the simpler estimate.
  measuredF.assign(c.results.gaps.fTable.begin(), c.results.gaps.fTable.begin() + rowsRead);
  const double k0 = -std::log(p);
  SimpleClumpingIndex(sizes, p, totalLength, r.omegaESimple);
  if (progress) c.observer.ProgressPosition(0);
  // A gap fraction above about 0.99 leaves nothing to remove; a zero gap fraction (K0 infinite)
  // has no gaps to remove.
  const bool removeNothing = !(std::fabs(k0) > kContactSettled) || !std::isfinite(k0);

  RemovalState state;
  state.fw = measuredF;
  state.sizes = sizes;

  // First removal at the element width.
  state.k = k0;
  state.remaining = totalLength;
  if (!removeNothing) RemoveUntilSettled(&c, state, s.elementWidth, PassKind::First, totalLength, n);
  if (state.rowLimitMet) c.observer.Warning(std::string(kMsgRowLimitFirst) + kSupportContact);

  // The width the .fmr table header names: the W loop may have replaced it.
  r.ran = true;
  r.elementWidth = s.elementWidth;
  r.widthRows.clear();
  r.fTable = FTableExtent{};

  // The grid, each width afresh from the measured data: the rows after those in use hold the
  // measured F throughout, so only the rows in use are copied back.
  const double width = s.elementWidth;
  const WidthGrid grid = ChooseWidthGrid(width);
  const int widths = static_cast<int>(std::floor((grid.last - grid.first) / grid.step + 1e-9)) + 1;
  bool matched = false, gridRowLimitMet = false;
  double nearestWidth = grid.first, nearestOmega = 0, nearestDistance = -1;
  for (int j = 0; j < widths; ++j) {
    const double wc = grid.first + j * grid.step;
    std::copy(measuredF.begin(), measuredF.begin() + rowsInUse, state.fw.begin());
    std::copy(sizes.begin(), sizes.end(), state.sizes.begin());
    state.k = k0;
    state.remaining = totalLength;
    state.rowLimitMet = false;
    if (!removeNothing) RemoveUntilSettled(nullptr, state, wc, PassKind::Grid, totalLength, n);
    // Reported at the first width whose removal meets the limit, once per run.
    if (state.rowLimitMet && !gridRowLimitMet) {
      gridRowLimitMet = true;
      c.observer.Warning(std::string(kMsgRowLimitGrid) + kSupportContact);
    }

    const double fm0 = measuredF[0], fmr0 = state.fw[0];
    const OmegaPair omega = EvaluateOmega(fm0, fmr0);
    const double distance = std::fabs(wc - width);
    if (distance < grid.step / 2) {
      matched = true;
      r.clumpingDone = 1;
      r.meanWidthUsed = wc;
      r.widthRows.push_back({wc, state.k, omega.oldForm, omega.newForm, true});
      r.omegaE = omega.newForm;
      AppendOmegaRow(r, wc, omega.newForm);
      r.omegaWLast = r.omegaWRows - 1;
      if (!zenora) FillFTable(c, measuredF, state.fw, state.k);
    } else {
      r.widthRows.push_back({wc, state.k, omega.oldForm, omega.newForm, false});
      AppendOmegaRow(r, wc, omega.newForm);
    }
    // The nearest width (the first of two equally near) stands in when none matches.
    if (nearestDistance < 0 || distance < nearestDistance) {
      nearestDistance = distance;
      nearestWidth = wc;
      nearestOmega = omega.newForm;
    }
    if (progress) c.observer.ProgressAdvance();
  }

  // No grid width matches the element width (half-way between two of them, or below the grid):
  // omegaE stays 0 as documented, and PAIe and LAI use the nearest grid width instead of
  // dividing by it.
  if (matched) {
    r.omegaEUsed = r.omegaE;
  } else {
    r.omegaEUsed = nearestOmega;
    r.meanWidthUsed = nearestWidth;
  }
}

}  // namespace ombral
