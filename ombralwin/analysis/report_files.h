// The three reports of a run: .lai (site, clumping per width, PAIe and LAI), .fmr (gap-size
// distribution before and after removal) and .pfl (the P(l), F(l) and W(P(l)) table), their
// names, headers and closing lines.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ombralwin/analysis/analysis_results.h"
#include "ombralwin/analysis/analysis_settings.h"
#include "ombralwin/analysis/gap_tables.h"
#include "ombralwin/solar/site_settings.h"
#include "ombralwin/transect/transect_data.h"
#include "ombralwin/transect/run_observer.h"
#include "platform/core/path_identity.h"
#include "platform/core/text_file.h"

namespace ombral {

inline constexpr const char* kMsgUnableToCreate = "Unable to create %s";     // the .pfl file
inline constexpr const char* kMsgUnableToCreateLai = "Unable to create %s ";
inline constexpr const char* kMsgUnableToCreateFmr = "Unable to create the .fmr file";
inline constexpr const char* kDefaultProfileName = "outdefault.pfl";

// Names derived from the output path: ".lai" and ".LAI" endings give base.pfl/.fmr and
// base.PFL/.FMR; any other ending gives "outdefault.pfl" in the working folder and the path
// without its last four characters plus ".fmr". The cut never leaves the file name: a name
// without a four-character extension ("out/ab") gets ".fmr" appended ("out/ab.fmr").
struct ReportNames {
  std::string lai, fmr, pfl;
};
ReportNames ReportFileNames(const std::string& outputPath);
// The first report of a run that would replace one of the files read (the .pfl file counts only
// outside batch mode, where it is written).
std::optional<platform::PathClash> ReportsOverInput(const ReportNames& names, bool batchMode,
                                                    const std::vector<std::string>& inputs);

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

// What the headers print besides the fields.
struct ReportHeaderInput {
  const TransectDataSet& data;
  const SiteSettings& site;
  const AnalysisSettings& settings;
  const std::vector<int>& chosenNumbers;  // in increasing order
  std::string today;                      // "%B %d, %Y"
};

// The .pfl file: the header line (before the tables are computed), then the rows.
void WriteProfileHeader(platform::TextWriter& pfl, const ReportHeaderInput& in);
void WriteProfileTable(platform::TextWriter& pfl, const AnalysisResults& results, const WidthColumn& column,
                       bool zenoraMode);

// Writes both headers (nothing in Zenora mode), computes the gap fraction and Kme into the
// results, reports their texts and returns the gap fraction.
GapFraction WriteReportHeaders(RunObserver& observer, platform::TextWriter& lai, platform::TextWriter& fmr,
                               const ReportHeaderInput& in, double meanCorrected, double reference,
                               double meanShade, AnalysisResults& results);

// The .lai closing lines: after a run with PAIe and LAI, and after the gap-fraction-one branch.
void WriteLaiResults(platform::TextWriter& lai, const AnalysisResults& results, bool zenoraMode);
void WriteLaiNoCanopy(platform::TextWriter& lai, const AnalysisResults& results, bool zenoraMode);

}  // namespace ombral
