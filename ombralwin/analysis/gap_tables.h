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
// flags and the results; it reports its progress and the W loop's estimate for the width field.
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
// sorted larger first is faster). With rows == 2 it also estimates W(P) (gaps.widthEstimate when it
// settles; in the W loop also the element width). p0 receives
// the part of `a` that the gaps do not explain.
void ComputeGapTables(AnalysisContext& context, int rows, double& p0, double a, const std::vector<double>& sizes,
                      int n, double removedFraction);

// The W(P(l)) column after the two table calls of a run (see WidthColumn), with wFromData left at
// the last of its values.
WidthColumn ComputeWidthColumn(GapAnalysis& gaps);

// The element width as its field shows it after the W loop has estimated it.
inline constexpr const char* kEstimatedWidthFormat = "%4.0f";


}  // namespace ombral
