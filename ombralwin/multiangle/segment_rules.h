// The per-segment results of Process Segments and of the multi-angle analysis: how each cleans
// what one segment's run left, and the rows and summaries of the segment table (.sts) and of the
// one-line summary (.sta) that both write.
#pragma once
#include <string>

namespace ombral {

inline constexpr const char* kSegmentsTableHeader = "Segment\tPAIe\tOmegaE\tGammaE\tAlpha\tLAI\tGapFraction\n";
inline constexpr const char* kAngleSegmentsTableHeader = "File\tSegment\tPAIe\tOmegaE\tGammaE\tAlpha\tLAI\tP\n";

// What one run leaves for the segment it processed.
struct SegmentRun {
  double omegaE = 0;
  double pai = 0;
  double gapFraction = 0;
};

// Process Segments: an OmegaE above 1, below 0 or not a number counts as 1; a negative pai as 0;
// the gap fraction is at most 1, and 1 when pai is 0 (a run that ended early left pai at 0).
SegmentRun CleanSegmentRun(SegmentRun run);

// A segment of one view angle, cleaned: its PAIe from the gap fraction, and OmegaE and pai held
// to what the circle's sampling can resolve.
struct AngleSegment {
  double paie = 0;
  double omegaE = 0;
  double pai = 0;
  double gapFraction = 0;
};

// The series rules, in order: pai not below 0, gap fraction at most 1 (OmegaE 1 at exactly 1),
// PAIe = -2 cos(theta) ln(gap fraction); an OmegaE of 0 (or one that is not a number, which the
// run leaves when no grid width gave one) becomes 1 with pai := PAIe; below the floor
// g0 = 0.5 / (100 x markerSpacing), one reading's share of a segment, the segment is taken as
// resolved no further (OmegaE 1, PAIe = pai = -2 cos(theta) ln g0); a pai above what g0 allows is
// capped there, OmegaE following as PAIe / pai (kept within 0..1).
AngleSegment CleanAngleSegment(SegmentRun run, double cosTheta, double gammaE, double markerSpacing);

// The closing block of a segment table: the means and the four clumping indices, once as text
// and once as a tab-separated line.
struct SegmentSummary {
  double gapFraction = 0;  // "Mean Gap fraction"
  double paie = 0;         // PAIe of the whole selection (or circle)
  double meanPaie = 0;
  double meanLai = 0;      // "Mean LAI"
  double omegaCC = 0, omegaLX = 0, omegaCLX = 0, omegaM = 0;
};
std::string SegmentSummaryText(const SegmentSummary& s);

// The .sta line: the zenith angle (degrees), the summary's gap fraction, PAIe and mean PAIe, the
// LAI given, and the four clumping indices. Starts with a line end.
std::string AngleSummaryLine(double zenithDeg, const SegmentSummary& s, double lai);

}  // namespace ombral
