// What a processing run leaves in the session: the results shown in the labels, the
// gap-size tables, the OmegaE-per-width table and the F plot arrays that the plots draw, and the
// list of detected gaps.
#pragma once
#include <vector>

#include "ombralwin/analysis/gap_list.h"

namespace ombral {

inline constexpr int kMaxGaps = 20000;         // gap-size buffer
inline constexpr int kLastTableRow = 20000;    // tables hold rows 0..20000
inline constexpr int kTableRows = kLastTableRow + 1;
inline constexpr int kMaxOmegaWRows = 2001;    // rows of the OmegaE-per-width table
inline constexpr int kFPlotSize = 2002;        // entries of each F plot array
inline constexpr int kMaxFTableRows = 2000;    // rows printed of the F table at the matching width

struct OmegaWRow {
  double width = 0;   // mm
  double omegaE = 0;
};

// How a run ended.
enum class ProcessOutcome {
  Done,           // results computed and reports written
  CannotProcess,  // prerequisites missing ("Cannot Process...") or the data cannot be analysed
  FileError,      // the .lai or .fmr report could not be created
};

struct AnalysisResults {
  double gapFraction = 0;   // clamped to 0..1
  double kme = 0;           // -ln of the unclamped gap fraction
  double omegaE = 0;        // at the grid width matching the element width; 0 when none matches
  double omegaESimple = 0;  // from the largest gaps; survives runs that do not settle it
  double pai = 0;           // PAIe * gammaE / OmegaE
  double paie = 0;          // 2 cos(theta) Kme, as the PAIe text shows it
  double lai = 0;           // (1 - alpha) * pai, as the LAI text shows it
  double solarZenith = 0;   // radians
  double wFromData = 0;     // mm: the W(P) estimate, then the last W(P(l)) value
  double meanWidthUsed = 0; // mm: the grid width whose OmegaE the LAI used
  double totalLength = 0;   // mm
  double meanInterval = 0;  // mm
  // The OmegaE that PAIe and LAI were divided by: omegaE, or the nearest grid width's value when
  // no grid width matches the element width.
  double omegaEUsed = 0;

  std::vector<double> lambdaTable = std::vector<double>(kTableRows, 0.0);
  std::vector<double> pTable = std::vector<double>(kTableRows, 0.0);
  std::vector<double> fTable = std::vector<double>(kTableRows, 0.0);
  int tableRows = 0;

  std::vector<OmegaWRow> omegaWTable = std::vector<OmegaWRow>(kMaxOmegaWRows);
  int omegaWRows = 0;
  int omegaWLast = 0;

  std::vector<double> fPlotIndex = std::vector<double>(kFPlotSize, 0.0);
  std::vector<double> fPlotFm = std::vector<double>(kFPlotSize, 0.0);
  std::vector<double> fPlotFmr = std::vector<double>(kFPlotSize, 0.0);
  std::vector<double> fPlotFr = std::vector<double>(kFPlotSize, 0.0);
  int fPlotLast = 0;
  double fPlotLastIndex = 0;
  int clumpingDone = 0;

  GapList gapList;
  int gapCount = 0;  // gaps of the last run
  ProcessOutcome outcome = ProcessOutcome::Done;
};

}  // namespace ombral
