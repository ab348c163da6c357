// The gap-size tables of a run: the gap probability P(l) (the chance that a stretch of length l
// lies wholly inside a gap) and the accumulated gap-size distribution F(l) (the share of the
// transect covered by gaps of size l or more), each with an exponential term P0 exp(-l / W) for
// the gaps too small to resolve; the element width W(P) estimated from the first rows of P(l);
// and the W(P(l)) column.
#pragma once
#include <vector>

#include "ombralwin/analysis/analysis_results.h"
#include "ombralwin/analysis/analysis_settings.h"
#include "ombralwin/transect/run_observer.h"

namespace ombral {

// What the table code reads and changes: the element width (the W loop replaces it), the run's
// flags and the results; it reports its progress, the W(P) text and the W loop's estimate.
struct AnalysisContext {
  RunObserver& observer;
  AnalysisSettings& settings;
  AnalysisResults& results;
};

// The sort comparison of gap sizes: b - a made whole away from zero (its ceiling when positive,
// its floor otherwise), so that larger sizes sort first and a difference below 1 keeps its sign.
int CompareGapsDescending(double a, double b);
void SortGapSizesDescending(std::vector<double>& sizes);

// Fills rows 0..rows of lambdaTable, pTable and fTable (fewer when the gaps run out: the row after
// the last one a gap reaches is written as lambda + 10 with P = F = 0) and sets tableRows. `a` is
// the gap fraction the tables must add up to at row 0, `n` the number of corrected readings,
// `removedFraction` the share of the transect removed so far, `sizes` the gap sizes (any order;
// sorted larger first is faster). With rows == 2 it also estimates W(P) (see below). p0 receives
// the part of `a` that the gaps do not explain.
void ComputeGapTables(AnalysisContext& context, int rows, double& p0, double a, const std::vector<double>& sizes,
                      int n, double removedFraction);

// The W(P(l)) column after the two table calls of a run: value[i] for rows 1 .. closingRow - 1,
// and wFromData left at the last of them. closingRow is the first row whose P is below 0.00001
// (the .pfl file prints a closing row there), or -1 when every row up to tableRows - 1 has P.
struct WidthColumn {
  std::vector<double> value;  // indexed by row; row 0 unused
  int closingRow = -1;
};
WidthColumn ComputeWidthColumn(AnalysisResults& results);

// The element width as its field shows it after the W loop has estimated it.
inline constexpr const char* kEstimatedWidthFormat = "%4.0f";

// The W(P) text for a width (mm): "W(P): %4.0f mm", or "W(P): %6.2f %" with a tenth of
// it in Zenora mode, where the width is in tenths of a pixel per cent.
std::string WidthLabelText(double width, bool zenoraMode);

}  // namespace ombral
