// What a processing run leaves in the session, grouped by the step that produced it: the gap
// analysis (the gap-size tables, the W(P) estimate and the W(P(l)) column), the clumping (OmegaE
// per grid width, the F table of the matching width, the simpler estimate), the solar zenith
// angle, and the indices derived from them (gap fraction, Kme, PAIe, LAI). The reports, the result
// texts and the JSON are written from these structs after the run; the run itself writes nothing.
// A further estimator adds its own struct here and one column to the writers that show it.
#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "ombralwin/analysis/gap_list.h"
#include "ombralwin/analysis/segment_tables.h"
#include "ombralwin/solar/solar_zenith.h"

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
  Done,           // results computed (the reports are written from them)
  CannotProcess,  // prerequisites missing ("Cannot Process...") or the data cannot be analysed
  FileError,      // a report would replace an input, or could not be written
};

// How far a run got: each step's results are valid once it is reached (the result texts and the
// reports show what the steps reached gave).
enum class RunStage {
  Started,      // the results were reset; the run ended before its readings were analysed
  Tables,       // gaps and gap-size tables computed
  GapFraction,  // gap fraction and Kme computed
  Finished,     // solar angle, clumping and indices computed
};

// The W(P(l)) column after the two table calls of a run: value[i] for rows 1 .. closingRow - 1.
// closingRow is the first row whose P is below 0.00001 (the .pfl file prints a closing row there),
// or -1 when every row up to tableRows - 1 has P.
struct WidthColumn {
  std::vector<double> value;  // indexed by row; row 0 unused
  int closingRow = -1;
};

// The gaps of the run, their gap-size tables, and the element width they give.
struct GapAnalysis {
  std::vector<double> lambdaTable = std::vector<double>(kTableRows, 0.0);
  std::vector<double> pTable = std::vector<double>(kTableRows, 0.0);
  std::vector<double> fTable = std::vector<double>(kTableRows, 0.0);
  int tableRows = 0;
  GapList gapList;
  int gapCount = 0;         // gaps of the last run
  double totalLength = 0;   // mm
  double meanInterval = 0;  // mm
  double wFromData = 0;     // mm: the W(P) estimate, then the last W(P(l)) value
  // The W(P) estimate as it last settled in this run (the W(P) text shows it); none when it did
  // not settle.
  std::optional<double> widthEstimate;
  WidthColumn widthColumn;  // of the .pfl file
  // The rows the .pfl file prints: the tables as the two table calls left them, before the first
  // removal of the clumping rewrites rows 0..2 (kept outside batch mode, where the file is written).
  struct Profile {
    std::vector<double> lambda, p, f;  // rows 0 .. tableRows - 1
  } profile;
  SegmentTables segmentTables;  // each chosen segment's gaps on its own, for resampling
};

// One grid width of the clumping: the .lai row.
struct ClumpingWidthRow {
  double width = 0;     // mm
  double k = 0;         // contact number left after removal at this width
  double oldOmega = 0, newOmega = 0;
  bool matched = false;  // the width that matches the element width
};

// The F table of the matching width as the .fmr file prints it: rows 0 .. rows - 1 are those of
// the F plot arrays; a table cut by the row limit has no closing row.
struct FTableExtent {
  bool present = false;  // the matching width was evaluated outside Zenora mode
  int rows = 0;          // rows printed before the closing row (0: the measured F(0) is nil)
  bool cut = false;      // the row limit cut it
};

struct ClumpingResults {
  bool ran = false;             // the gap fraction was below 1, so the clumping ran
  double elementWidth = 0;      // mm: the element width after the first removal (the .fmr header)
  double omegaE = 0;            // at the grid width matching the element width; 0 when none matches
  double omegaESimple = 0;      // from the largest gaps; survives runs that do not settle it
  // The OmegaE that PAIe and LAI were divided by: omegaE, or the nearest grid width's value when
  // no grid width matches the element width.
  double omegaEUsed = 0;
  double meanWidthUsed = 0;     // mm: the grid width whose OmegaE the LAI used
  std::vector<ClumpingWidthRow> widthRows;
  FTableExtent fTable;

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
};

struct SolarResults {
  double solarZenith = 0;  // radians
  SolarZenith passes;      // both passes and how the angle was set, for the zenith label
};

// Which closing lines the indices have.
enum class IndexBranch {
  LeafArea,  // PAIe and LAI computed
  NoSite,    // no site position outside Zenora mode: no PAIe, no LAI
  NoCanopy,  // gap fraction 1 or more: PAIe and LAI 0 without clumping
};

struct LeafAreaIndices {
  double gapFraction = 0;  // clamped to 0..1
  double unclamped = 0;    // the gap fraction handed to the clumping
  double kme = 0;          // -ln of the unclamped gap fraction
  double pai = 0;          // PAIe * gammaE / OmegaE
  double paie = 0;         // 2 cos(theta) Kme, as the PAIe text shows it
  double lai = 0;          // (1 - alpha) * pai, as the LAI text shows it
  IndexBranch branch = IndexBranch::LeafArea;
};

// What the report headers print that the run itself settled.
struct RunRecord {
  std::tm time{};                  // the clock when the run began
  std::vector<int> chosenNumbers;  // the segments analysed, increasing
  double ppfdAbove = 0;            // the above PPFD as the run left it
};

struct AnalysisResults {
  GapAnalysis gaps;
  ClumpingResults clumping;
  SolarResults solar;
  LeafAreaIndices indices;
  RunRecord run;
  RunStage stage = RunStage::Started;
  ProcessOutcome outcome = ProcessOutcome::Done;
};

}  // namespace ombral
