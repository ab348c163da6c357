#include "ombralwin/analysis/report_files.h"


#include "ombralwin/analysis/result_format.h"
#include "ombralwin/analysis/gap_scale.h"
#include "ombralwin/solar/solar_zenith.h"
#include "platform/core/cformat.h"
#include "platform/core/clock.h"
#include "platform/core/path_name.h"

namespace ombral {
namespace {

// The cut stays inside the file name: a name without a four-character extension keeps it whole.
std::string Base(const std::string& path) { return platform::WithoutFourCharacterEnding(path); }

}  // namespace

ReportNames ReportFileNames(const std::string& outputPath) {
  ReportNames names;
  names.lai = outputPath;
  const std::string ending = platform::LastFourCharacters(outputPath);
  const std::string base = Base(outputPath);
  if (ending == ".lai") {
    names.pfl = base + ".pfl";
    names.fmr = base + ".fmr";
  } else if (ending == ".LAI") {
    names.pfl = base + ".PFL";
    names.fmr = base + ".FMR";
  } else {
    names.pfl = kDefaultProfileName;
    names.fmr = base + ".fmr";
  }
  return names;
}

std::optional<platform::PathClash> ReportsOverInput(const ReportNames& names, bool batchMode,
                                                    const std::vector<std::string>& inputs) {
  std::vector<std::string> outputs{names.lai, names.fmr};
  if (!batchMode) outputs.push_back(names.pfl);
  return platform::FindOutputOverInput(outputs, inputs);
}

namespace {

std::string Today(const RunRecord& run) { return platform::FormatTime(run.time, "%B %d, %Y"); }

std::string FTableRow(double lambda, double fm, double fmr, double fr) {
  return platform::Format("%7.1f\t", lambda) + FormatResult("%10.6f", fm) + "\t" + FormatResult("%10.6f", fmr) + "\t" +
         FormatResult("%10.6f", fr) + "\n";
}

std::string ClumpingRow(const ClumpingWidthRow& row) {
  return platform::Format("%6.0f\t", row.width) + FormatResult("%8.3f", row.k) + "\t" +
         FormatResult("%8.6f", row.oldOmega) + "\t" + FormatResult("%8.6f", row.newOmega) +
         (row.matched ? " -- This is the clumping index you need\n" : "\n");
}

std::string LaiHeader(const ReportInput& run) {
  const AnalysisSettings& s = run.settings;
  const SiteSettings& site = run.site;
  const AnalysisResults& r = run.results;
  const SegmentTime& first = run.data.segmentTime[0];
  std::string t;
  t += platform::Format("\nFile created on %s from file %s \n", Today(r.run).c_str(), s.inputPath.c_str());
  t += platform::Format("with Ombral %s", s.versionText.c_str());
  t += "\nData taken on " + platform::Format("%s %2d, %4d", run.data.monthName.c_str(), first.day, first.year);
  t += "\nBlock used: ";
  for (size_t i = 0; i < r.run.chosenNumbers.size(); ++i) {
    if (i > 0) t += ", ";
    t += platform::Format("%2d  ", r.run.chosenNumbers[i]);
  }
  t += platform::Format("\nNeedle-to-shoot ratio (GammaE): %7.2f ", s.gammaE);
  t += platform::Format("\nWoody to total ratio (ALPHA): %7.2f", s.alpha);
  t += platform::Format("\nDistance between markers: %7.2f m", s.markerSpacing);
  t += platform::Format("\nAbove PPFD: %7.1f", r.run.ppfdAbove);
  t += platform::Format("\nLatitude: %4.3f\xB0 %4.3f'  %4.1f'' %s", site.latitudeDeg, site.latitudeMin,
                        site.latitudeSec, site.latHemisphere.c_str());
  t += platform::Format("\nLongitude: %4.3f\xB0 %4.3f'  %4.1f'' %s", site.longitudeDeg, site.longitudeMin,
                        site.longitudeSec, site.longHemisphere.c_str());
  t += platform::Format("\nLong Ref: %4.3f\xB0 %4.3f' %s", site.refLongitudeDeg, site.refLongitudeMin,
                        site.refHemisphere.c_str());
  t += site.referenceTime ? "\nNormal Longitude reference time " : "\nLongitude reference time + 1 hour ";
  t += platform::Format("\nMean interval resolution at sensor  %4.2f cm", r.gaps.meanInterval / 10);
  t += "\n\nThis file provides clumping index OmegaE at various\n";
  t += "characteristic leaf width in mm and the mean contact number Km\n";
  t += "Kme = G(SZA) OmegaE LAI/(GammaE*cos(SZA))\n";
  t += "We can therefore obtain LAI by assuming G(all angles)=0.5:\n";
  t += "LAI = 2 Kme cos(SZA)*GammaE*(1-Alpha)/Omega\n";
  t += "For this stand, the effective mean contact number Kme = " + FormatResult("%5.2f", r.indices.kme) + "\n";
  t += "Width \tKm \tOld OmegaE\tNew OmegaE\n";
  return t;
}

// The closing lines: after a run with PAIe and LAI, and after the gap-fraction-one branch.
std::string LaiClosing(const AnalysisResults& r, bool zenoraMode) {
  std::string t;
  switch (r.indices.branch) {
    case IndexBranch::NoSite:
      break;
    case IndexBranch::LeafArea:
      if (!zenoraMode)
        t += platform::Format("\nMean Solar Zenith Angle in the transect = %6.2f\n", r.solar.solarZenith * kRadToDeg);
      t += "PAIe= " + FormatResult("%6.2f", r.indices.paie) + "   LAI = " + FormatResult("%6.2f", r.indices.lai) + "\n";
      if (zenoraMode) break;
      t += "W from data: " + FormatResult("%6.3f", r.gaps.wFromData) + " mm\n";
      t += "Mean element width used: " + FormatResult("%7.1f", r.clumping.meanWidthUsed) + " mm\n";
      break;
    case IndexBranch::NoCanopy:
      if (zenoraMode) break;
      t += platform::Format("\nMean Solar Zenith Angle in the transect = %6.2f\n", r.solar.solarZenith * kRadToDeg);
      t += "PAIe= 0.0   LAI = 0.0\n";
      t += "W from data: 0.0 mm\n";
      break;
  }
  return t;
}

}  // namespace

std::string ProfileText(const ReportInput& run) {
  if (run.settings.zenoraMode) return std::string();
  const GapAnalysis::Profile& r = run.results.gaps.profile;
  const WidthColumn& column = run.results.gaps.widthColumn;
  std::string t = platform::Format("File created on %s from file %s \nOmbral %s", Today(run.results.run).c_str(),
                                   run.settings.inputPath.c_str(), run.settings.versionText.c_str());
  t += "\nThis file is the output of l in mm, P(l) and F(l) and W(P(l))\n";
  if (r.lambda.empty()) return t + "\n";
  t += platform::Format("%7.0f\t%20.18f\t%20.18f\n", r.lambda[0], r.p[0], r.f[0]);
  for (size_t k = 1; k < r.lambda.size(); ++k) {
    if (static_cast<int>(k) == column.closingRow) {
      t += platform::Format("%7.0f\t%20.18f\t%20.18f\t%6.2f\n", r.lambda[k], 0.0, 0.0, 0.0);
      break;
    }
    t += platform::Format("%7.0f\t%20.18f\t%20.18f\t", r.lambda[k], r.p[k], r.f[k]) +
         FormatResult("%6.2f", column.value[k]) + "\n";
  }
  t += "\n";
  return t;
}

std::string LaiText(const ReportInput& run) {
  const AnalysisResults& r = run.results;
  const bool zenora = run.settings.zenoraMode != 0;
  std::string t;
  if (!zenora) t += LaiHeader(run);
  if (r.clumping.ran && !zenora)
    for (const ClumpingWidthRow& row : r.clumping.widthRows) t += ClumpingRow(row);
  t += LaiClosing(r, zenora);
  return t;
}

std::string FmrText(const ReportInput& run) {
  const AnalysisSettings& s = run.settings;
  const ClumpingResults& c = run.results.clumping;
  const bool zenora = s.zenoraMode != 0;
  std::string t;
  if (!zenora) {
    t += platform::Format("File created on %s from file %s \nOmbral %s", Today(run.results.run).c_str(),
                          s.inputPath.c_str(), s.versionText.c_str());
    t += "\nThese are the final results of gap size distribution of";
    t += "   Fm     Fmr     Fr\n";
  }
  if (!c.ran) return t;
  if (!zenora) t += platform::Format("Element width used: %5.1f mm \n", c.elementWidth);
  t += zenora ? "Results not saved to file to save time ..." : "Lambda\tFm\tFmr\tFr\n";
  if (!c.fTable.present) return t;
  for (int ii = 0; ii < c.fTable.rows; ++ii) {
    const size_t row = static_cast<size_t>(ii);
    t += FTableRow(Lambda(ii), c.fPlotFm[row], c.fPlotFmr[row], c.fPlotFr[row]);
  }
  if (!c.fTable.cut) t += FTableRow(Lambda(c.fTable.rows), 0, 0, 0);
  t += "------------------------------------";
  return t;
}

std::vector<ReportText> ProcessReports(const ReportInput& run) {
  const ReportNames names = ReportFileNames(run.settings.outputPath);
  std::vector<ReportText> reports;
  if (!run.settings.batchMode) reports.push_back({names.pfl, ProfileText(run)});
  reports.push_back({names.lai, LaiText(run)});
  reports.push_back({names.fmr, FmrText(run)});
  return reports;
}

}  // namespace ombral
