// The Process run: from the readings of the chosen segments to the gap fraction, Kme, OmegaE,
// PAIe and LAI, with the .lai, .fmr and .pfl reports. The callers steer it through the flags of
// the settings (batchMode, zenoraMode, wLoop, batchZenithAngle) and of the data set
// (segmentsPreset, the chosen flags), and read its results back from AnalysisResults.
#pragma once
#include "ombralwin/analysis/analysis_results.h"
#include "ombralwin/analysis/analysis_settings.h"
#include "ombralwin/analysis/process_host.h"
#include "ombralwin/solar/site_settings.h"
#include "ombralwin/transect/transect_data.h"

namespace ombral {

inline constexpr const char* kMsgNeedData = "%d) You need to read a data file\n";
inline constexpr const char* kMsgNeedSegments = "%d) Choose one or more segments to be analysed\n";
inline constexpr const char* kMsgNeedWidth = "%d) You need to enter a typical width element\n";
inline constexpr const char* kMsgShortSegments =
    "%d) You have segment(s) with less than 10 points,\nPlease uncheck it/them \n";
// A spacing of zero (or less) gives every reading a zero (or negative) length, and every share
// of the transect would divide by it.
inline constexpr const char* kMsgNeedSpacing = "%d) You need to enter the spacing between markers\n";
inline constexpr const char* kMsgWarnForcedAbove = "Warning: Found PPFD larger than above/outside Reference";
inline constexpr const char* kMsgWarnRaisedAbove =
    "Warning: Found PPFD larger than above/outside Reference, replacing reference by value found";
inline constexpr const char* kMsgHalfSegment = "Segment Number %d is assumed to be half a segment ";
inline constexpr const char* kMsgTwoSegments = "Segment Number %d is assumed to be two segments length (%d> 1.65* %d)";
inline constexpr const char* kMsgThreeSegments =
    "Segment Number %d is assumed to be three segments length (%d> 1.65* %d)";
inline constexpr const char* kMsgFourSegments =
    "Segment Number %d is assumed to be four segments length (%d> 1.65* %d)";
inline constexpr const char* kMsgTooLong = "segment %d was too long compared to the other ones (%d %d)";
// The gap buffers hold kMaxGaps gaps; a choice with more is refused before anything is written.
inline constexpr const char* kMsgTooManyGaps =
    "Too many gaps in the chosen segments (more than %d): please choose fewer segments";

// The above PPFD as its field shows it once a reading above it was met.
inline constexpr const char* kPpfdAboveFieldFormat = "%6.0f";

inline constexpr int kMinSegmentReadings = 10;
inline constexpr double kShadeLimit = 300.0;  // a shade PPFD at or above this is not believed
inline constexpr int kHistogramBins = 4000;   // bins 0..3999, then one overflow bin

// The gap fraction of a run from the mean corrected reading and the light range R - Mbar. With
// no light range (R equal to Mbar) sky and shade cannot be told apart: the gap fraction is taken
// as 1, so the run reports no canopy instead of an infinite or undefined value. A reference below
// the shade level gives the quotient itself (0 for a transect whose every reading is clipped
// under the shade), never -0 and never 1.
struct GapFraction {
  double unclamped = 0;  // P, handed on to the clumping
  double clamped = 0;    // gapFraction, 0..1
  double kme = 0;        // -ln P (infinite when P is 0)
};
GapFraction ComputeGapFraction(double meanCorrected, double reference, double meanShade);

// The whole run: the readings of the chosen segments corrected for the reference and the shade,
// the gaps and their tables, the reports, the solar angle, the clumping, PAIe and LAI. Returns how
// it ended (also left in results.outcome).
ProcessOutcome RunProcess(ProcessHost& host, TransectDataSet& data, SiteSettings& site, AnalysisSettings& settings,
                          AnalysisResults& results);

}  // namespace ombral
