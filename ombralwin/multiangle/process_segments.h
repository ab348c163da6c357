// Process Segments: the chosen segments processed together, then each alone; the
// per-segment table (.sts), the one-line summary (.sta), and the combined clumping indices:
// OMEGA(CC) of the whole selection, OMEGA(LX) = its PAIe over the mean per-segment PAIe,
// OMEGA(CLX) = its PAIe over the mean per-segment pai, OMEGA(M) = the mean per-segment OmegaE.
#pragma once
#include <string>
#include <vector>

#include "ombralwin/analysis/analysis_settings.h"
#include "ombralwin/analysis/result_labels.h"
#include "ombralwin/analysis/segment_tables.h"
#include "ombralwin/multiangle/multiangle_host.h"
#include "ombralwin/multiangle/segment_rules.h"

namespace ombral {

// The .sts and .sta names: the report path without its last four characters, plus the ending.
std::string SegmentTableName(const std::string& reportPath);    // ".sts"
std::string SegmentSummaryName(const std::string& reportPath);  // ".sta"
// The report of the k-th processed segment: base_k.lai beside base.lai.
std::string SegmentReportName(const std::string& reportPath, int k);

enum class SegmentsOutcome {
  Done,
  FileError,       // a report would replace an input (nothing was run), or a file could not be written
  WholeRunFailed,  // the run on the whole selection ended early (its own message says why)
  Interrupted,     // the user asked to stop: ended after the last segment whose reports were written
};

// What a completed Process Segments computed, at full precision: the combined indices of the
// .sts closing block, the LAI(CLX) shown, and each segment's row as the .sts prints it.
struct SegmentFigures {
  int segment = 0;          // its number in the data set
  std::string reportPath;   // base_k.lai
  double paie = 0, omegaE = 0, lai = 0, gapFraction = 0;
};
struct SegmentsFigures {
  SegmentSummary summary;
  double laiCLX = 0;  // (1 - alpha) x the mean per-segment pai
  std::vector<SegmentFigures> segments;
  double gammaE = 1, alpha = 0;  // as the rows print them
  double zenithDeg = 0;          // forcedZenithAngle as entered (the .sta line's first column)
  int segmentsChosen = 0;        // segments the command was to process
  std::string writeError;        // "Cannot write FILE: why" when a file could not be written
  // The whole selection's run as a resampling needs it: its segment tables, its settings and
  // whether it computed PAIe and LAI.
  struct WholeSelection {
    SegmentTables tables;
    AnalysisSettings settings;
    bool leafArea = false;
  } whole;
};

// The .sts text (the table of the segments and its closing block) and the .sta line.
std::string SegmentsTableText(const SegmentsFigures& figures);
std::string SegmentsSummaryLineText(const SegmentsFigures& figures);
// The result texts of a completed command: LAI(CLX), PAIe, OmegaCLX, the gap fraction, and an
// empty Kmean.
ResultTexts SegmentsLabels(const SegmentsFigures& figures);

// `figures`, when given, receives the results (those of a completed command in full; the segments
// written so far when it stopped).
SegmentsOutcome RunProcessSegments(MultiAngleHost& host, SegmentsFigures* figures = nullptr);

}  // namespace ombral
