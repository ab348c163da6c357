// The analysis of one view angle of a photo series: one Process run on the whole circle (all its
// segments), then one per segment, the segment table T<a>.sts and summary T<a>.sta, and the
// angle's entries in the per-angle tables and running sums that the series table reports.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "ombralwin/multiangle/multiangle_host.h"
#include "ombralwin/multiangle/segment_rules.h"
#include "ombralwin/multiangle/series_plan.h"

namespace ombral {

// Angles strictly between these (degrees) make the 57.3 degree window of the series.
inline constexpr double kWindowLow = 54.0, kWindowHigh = 61.0;
// Leaf areas above this (or below 0) are taken as failed estimates and left out of the sums.
inline constexpr double kMaxBelievedArea = 200.0;
// The width (mm or tenths of a pixel per cent) the W estimate settles at when it finds no larger one.
inline constexpr double kSmallestWidth = 5.0;

// One angle's entries of the table (columns GF, CI(CC), CI(LX), CI(CLX), CI(CCW), PAIe, W).
struct AngleRow {
  bool analysed = false;  // angles skipped (missing folder, no files, a run that failed) stay out
  double gapFraction = 0, cc = 0, lx = 0, clx = 0, ccw = 0, paie = 0, width = 0;
};

struct SeriesSums {
  double sine = 0, miller = 0;                        // Miller's sine-weighted leaf area
  double cc = 0, lx = 0, clx = 0, ccw = 0, paie = 0;  // the 57.3 degree window
  int windowCount = 0;                                // q
};

struct SeriesTables {
  std::array<AngleRow, kAngleTableSize> rows{};
  SeriesSums sums;
};

// What the runs of one angle gave.
struct AngleFigures {
  double thetaDeg = 0;
  double paie = 0;         // PAIe of the whole circle: -2 cos(theta) ln(gap fraction)
  double gapFraction = 0;  // of the whole circle
  double omegaE = 0;       // of the whole circle
  double pai = 0;          // of the whole circle
  double width = 0;        // element width after the whole-circle run (W loop on)
  double omegaESimple = 0; // as the last run of the angle left it
  int segments = 0;        // k, the segments processed
  double meanPaie = 0, meanPai = 0, meanOmega = 0;  // over the k segments
};

// One segment's row of the angle's segment table.
struct AngleSegmentRow {
  int segment = 0;  // its number in the data set
  AngleSegment figures;
};

// The angle's segment table (.sts) and summary (.sta) as written from its results.
struct AngleReport {
  std::string report;  // the angle's report name (T45.lai), which names each row
  double gammaE = 1, alpha = 0;
  std::vector<AngleSegmentRow> rows;
  double thetaDeg = 0;
  SegmentSummary summary;
};
std::string AngleSegmentsTableText(const AngleReport& report);  // .sts
std::string AngleSummaryText(const AngleReport& report);        // .sta

// The angle's row and its share of the running sums (Miller's leaf area and the 57.3 degree
// window). An angle without any segment processed has no means: it stays out of the window.
void EnterAngle(const AngleFigures& f, double gammaE, double alpha, AngleRow& row, SeriesSums& sums);

enum class AngleOutcome { Done, Skipped };

// Runs the angle `angle` (index of the tables, 0..90) with the data set loaded, all segments
// chosen and a copy of the choice in savedFlags, outputPath = "T<a>.lai", the working folder the
// angle's folder, and forcedZenithAngle the view angle. The reports of its runs and its .sts and
// .sta texts are left in the host's report store, for the caller to write before it leaves the
// folder. Skipped when the whole-circle run ends early (its own message says why).
AngleOutcome AnalyseAngle(MultiAngleHost& host, int angle, SeriesTables& tables);

}  // namespace ombral
