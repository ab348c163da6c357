// Gap removal and the clumping index OmegaE. A random canopy with the measured contact number and
// an element width W leaves a known accumulated gap-size distribution; the measured gaps that it
// cannot explain (the large gaps between crowns) are removed, and OmegaE compares the gap
// fraction before and after removal. Done at the element width and over a grid of widths.
#pragma once
#include <vector>

#include "ombralwin/analysis/gap_tables.h"

namespace ombral {

inline constexpr const char* kMsgRowLimitFirst = "Error MAX 02, iLambda=max; Please contact ";
inline constexpr const char* kMsgRowLimitGrid = "Error MAX 02Loop, iLambda=max; Please contact ";
inline constexpr const char* kMsgFTableLimit = "Error N 03, iii=N; Please contact ";
// Passes of one removal stop when K moves by at most this much...
inline constexpr double kContactSettled = 0.01;
// ...or after this many passes, so that no data can keep a removal going for ever.
inline constexpr int kMaxRemovalPasses = 200;

// F(l) of a random canopy with contact number k and element width w:
// (1 + k l / w) exp(-k (1 + l / w)). A zero width gives its limit (exp(-k) at l = 0, else 0 for
// k > 0); an infinite contact number gives 0.
double TheoreticalF(double w, double k, double l);

// The simpler clumping estimate from the largest gaps: the second largest, third largest ... gap
// is taken out of the gap fraction and the transect until one takes out less than 0.005 or 20 are
// out. Leaves omegaESimple unchanged with fewer than two gaps, when the gaps run out first, or
// when the remaining gap fraction or length would drop to zero or below (no defined estimate).
void SimpleClumpingIndex(const std::vector<double>& sizes, double p, double length, double& omegaESimple);

struct WidthGrid {
  double first, last, step;  // mm
};
// 5..200 by 5 below 100 mm, 50..1000 by 10 below 500, 100..2000 by 100 below 1000, else
// 500..20000 by 500.
WidthGrid ChooseWidthGrid(double elementWidth);

// OmegaE from the measured F(0) and the F(0) after removal: the old and the new form. Equal
// values give 1 in both forms.
struct OmegaPair {
  double oldForm, newForm;
};
OmegaPair EvaluateOmega(double fm0, double fmr0);

// The working state of one removal at one width.
struct RemovalState {
  std::vector<double> sizes;  // the gap sizes being reduced, larger first as received
  std::vector<double> fw;     // F being reduced, the rows the removal reads
  double k = 0;               // contact number
  double remaining = 0;       // transect length left, mm
  bool rowLimitMet = false;   // a gap reached the last table row
};

enum class PassKind {
  First,  // the removal at the element width: a negative removable share ends the pass
  Grid,   // the grid widths: a negative share removes nothing and the pass goes on
};

// One pass over every gap, largest first; returns the length removed (mm).
double RemovalPass(RemovalState& state, double width, PassKind kind);

// The whole clumping analysis of a run: first removal at the element width (with the 2-row table
// update after each pass), then the grid, leaving in results.clumping the row of every grid width,
// omegaE, meanWidthUsed, omegaEUsed, omegaWTable, the F table of the matching width (in the F plot
// arrays), clumpingDone and omegaESimple. measuredF receives the rows of the measured F that the
// clumping reads (those up to the row after the largest gap's, and at least kMaxFTableRows + 2).
void RemoveGapsAndClump(AnalysisContext& context, std::vector<double>& measuredF, double p,
                        const std::vector<double>& sizes, double totalLength, int n);

}  // namespace ombral
