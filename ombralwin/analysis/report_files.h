// The three reports of a run, written from its results: .lai (site, clumping per width, PAIe and
// LAI), .fmr (gap-size distribution before and after removal) and .pfl (the P(l), F(l) and W(P(l))
// table), and their names.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ombralwin/analysis/analysis_results.h"
#include "ombralwin/analysis/analysis_settings.h"
#include "ombralwin/solar/site_settings.h"
#include "ombralwin/transect/transect_data.h"
#include "platform/core/path_identity.h"

namespace ombral {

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

// What the reports of a run print: the run's results, with the fields and the data set it ran on.
struct ReportInput {
  const AnalysisResults& results;
  const AnalysisSettings& settings;
  const SiteSettings& site;
  const TransectDataSet& data;
};

// The texts of the three reports (line ends as "\n"). In Zenora mode the .pfl text is empty and
// the others are cut down to what a photo series reads.
std::string ProfileText(const ReportInput& run);  // .pfl
std::string LaiText(const ReportInput& run);      // .lai
std::string FmrText(const ReportInput& run);      // .fmr

// The reports of a completed run, in the order a run writes them: the .pfl file (outside batch
// mode, where it is written), the .lai file and the .fmr file.
struct ReportText {
  std::string path;
  std::string text;
};
std::vector<ReportText> ProcessReports(const ReportInput& run);

}  // namespace ombral
