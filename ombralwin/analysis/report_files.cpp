/*
 * Derives the report names of a run, compares them with the input files, and turns the run's
 * numbers into report text. WriteReportHeaders opens the .lai text, so it has to come before
 * WriteLaiResults or WriteLaiNoCanopy on the same writer. It also computes the gap fraction,
 * leaves it in the results and returns it. Each writer tests the Zenora mode itself, and what it
 * then leaves out differs from one to the next.
 */
#include "ombralwin/analysis/report_files.h"

#include <cmath>

#include "ombralwin/analysis/result_format.h"
#include "ombralwin/solar/solar_zenith.h"
#include "platform/core/cformat.h"
#include "platform/core/path_name.h"

namespace ombral {
namespace {

// The cut stays inside the file name: a name without a four-character extension keeps it whole.
std::string Base(const std::string& path) { return platform::WithoutFourCharacterEnding(path); }

}  // namespace

// The ending is compared exactly, so "plot.Lai" counts as any other ending: the profile goes to
// outdefault.pfl and the gap report to plot.fmr. The .lai name is the output path unchanged,
// whatever its ending.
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

// Only compares names and writes nothing, so it has to be asked before the first report is
// written: afterwards the input would already be replaced.
std::optional<platform::PathClash> ReportsOverInput(const ReportNames& names, bool batchMode,
                                                    const std::vector<std::string>& inputs) {
  std::vector<std::string> outputs{names.lai, names.fmr};
  if (!batchMode) outputs.push_back(names.pfl);
  return platform::FindOutputOverInput(outputs, inputs);
}

// With a mean corrected reading of 120, a reference of 850 and a shade of 50, the range is 800, P
// is 0.15 and Kme is -ln 0.15 = 1.897. A P of 1.25 gives a clamped value of 1 but a Kme of -0.223,
// because the logarithm takes the unclamped P.
GapFraction ComputeGapFraction(double meanCorrected, double reference, double meanShade) {
  GapFraction g;
  const double range = reference - meanShade;
  // Only an empty light range reads as open sky. A reference below the shade level clips every
  // reading under the shade, so the quotient is 0 (or -0, which adding 0 turns into 0): a fully
  // shaded transect, handled as any gap fraction of 0.
  g.unclamped = range != 0 ? meanCorrected / range + 0.0 : 1.0;
  // The clamp works on a copy, since the logarithm below and the caller still need P as measured.
  // A NaN fails both comparisons and stays NaN.
  g.clamped = g.unclamped;
  if (g.clamped < 0) g.clamped = 0;
  if (g.clamped > 1) g.clamped = 1;
  // Adding 0 turns the -0 of -ln 1 into 0, so a gap fraction of 1 prints a contact number of 0.
  g.kme = -std::log(g.unclamped) + 0.0;
  return g;
}

void WriteProfileHeader(platform::TextWriter& pfl, const ReportHeaderInput& in) {
  if (in.settings.zenoraMode) return;
  pfl.Printf("File created on %s from file %s \nOmbral %s", in.today.c_str(), in.settings.inputPath.c_str(),
             in.settings.versionText.c_str());
}

// Row 0 is printed without a width and without a look at tableRows, so the table must hold at
// least one row. With 5 rows and a closing row of 3, rows 1 and 2 print their values, row 3 prints
// its length with zeros, and row 4 is left out. A closing row outside the loop's range adds no
// zero row.
void WriteProfileTable(platform::TextWriter& pfl, const AnalysisResults& r, const WidthColumn& column,
                       bool zenoraMode) {
  if (zenoraMode) return;
  pfl.Write("\nThis file is the output of l in mm, P(l) and F(l) and W(P(l))\n");
  pfl.Printf("%7.0f\t%20.18f\t%20.18f\n", r.lambdaTable[0], r.pTable[0], r.fTable[0]);
  for (int i = 1; i < r.tableRows && i < kTableRows; ++i) {
    const size_t k = static_cast<size_t>(i);
    if (i == column.closingRow) {
      pfl.Printf("%7.0f\t%20.18f\t%20.18f\t%6.2f\n", r.lambdaTable[k], 0.0, 0.0, 0.0);
      break;
    }
    // A width that is not finite prints as n/a in the same six columns, so the row keeps its four
    // fields.
    pfl.Write(platform::Format("%7.0f\t%20.18f\t%20.18f\t", r.lambdaTable[k], r.pTable[k], r.fTable[k]) +
              FormatResult("%6.2f", column.value[k]) + "\n");
  }
  pfl.Write("\n");
}

// Beyond the text, this sets gapFraction and kme in the results and sends both labels to the
// observer. The mean interval must already be in the results, and the data set needs at least one
// segment time, because the .lai header prints them.
GapFraction WriteReportHeaders(RunObserver& observer, platform::TextWriter& lai, platform::TextWriter& fmr,
                               const ReportHeaderInput& in, double meanCorrected, double reference,
                               double meanShade, AnalysisResults& results) {
  const GapFraction g = ComputeGapFraction(meanCorrected, reference, meanShade);
  results.gapFraction = g.clamped;
  results.kme = g.kme;
  observer.Result(ResultText::GapFraction, platform::Format("Gap fraction:  %6.3f", g.clamped));
  // The contact number is left blank when the clamped gap fraction is not above 0 (Kme would be
  // infinite). A gap fraction above 1 is clamped to 1 first, so its (negative) Kme is shown, as
  // the .lai header prints it.
  const bool showKme = g.clamped > 0 && g.clamped <= 1;
  observer.Result(ResultText::Kmean, showKme ? platform::Format("Kmean:   %6.3f", g.kme) : std::string(" "));

  // The results and the labels are set by now in either mode; only the file text is skipped.
  if (in.settings.zenoraMode) return g;
  const AnalysisSettings& s = in.settings;
  const SiteSettings& site = in.site;
  // The date printed is that of entry 0, whichever segments are listed under "Block used".
  const SegmentTime& first = in.data.segmentTime[0];

  lai.Printf("\nFile created on %s from file %s \n", in.today.c_str(), s.inputPath.c_str());
  lai.Printf("with Ombral %s", s.versionText.c_str());
  lai.Write("\nData taken on " + platform::Format("%s %2d, %4d", in.data.monthName.c_str(), first.day, first.year));
  lai.Write("\nBlock used: ");
  for (size_t i = 0; i < in.chosenNumbers.size(); ++i) {
    if (i > 0) lai.Write(", ");
    lai.Printf("%2d  ", in.chosenNumbers[i]);
  }
  lai.Printf("\nNeedle-to-shoot ratio (GammaE): %7.2f ", s.gammaE);
  lai.Printf("\nWoody to total ratio (ALPHA): %7.2f", s.alpha);
  lai.Printf("\nDistance between markers: %7.2f m", s.markerSpacing);
  lai.Printf("\nAbove PPFD: %7.1f", s.ppfdAbove);
  // The degree sign is the single Latin-1 byte 0xB0. The space after it also ends the hex escape,
  // which would otherwise take in a hex digit that follows.
  lai.Printf("\nLatitude: %4.3f\xB0 %4.3f'  %4.1f'' %s", site.latitudeDeg, site.latitudeMin, site.latitudeSec,
             site.latHemisphere.c_str());
  lai.Printf("\nLongitude: %4.3f\xB0 %4.3f'  %4.1f'' %s", site.longitudeDeg, site.longitudeMin, site.longitudeSec,
             site.longHemisphere.c_str());
  lai.Printf("\nLong Ref: %4.3f\xB0 %4.3f' %s", site.refLongitudeDeg, site.refLongitudeMin,
             site.refHemisphere.c_str());
  lai.Write(site.referenceTime ? "\nNormal Longitude reference time " : "\nLongitude reference time + 1 hour ");
  // The interval is held in mm and printed in cm: 12.5 gives 1.25.
  lai.Printf("\nMean interval resolution at sensor  %4.2f cm", results.meanInterval / 10);
  lai.Write("\n\nThis file provides clumping index OmegaE at various\n");
  lai.Write("characteristic leaf width in mm and the mean contact number Km\n");
  lai.Write("Kme = G(SZA) OmegaE LAI/(GammaE*cos(SZA))\n");
  lai.Write("We can therefore obtain LAI by assuming G(all angles)=0.5:\n");
  lai.Write("LAI = 2 Kme cos(SZA)*GammaE*(1-Alpha)/Omega\n");
  // When P is 0, Kme is infinite and prints as n/a.
  lai.Write("For this stand, the effective mean contact number Kme = " + FormatResult("%5.2f", g.kme) + "\n");
  lai.Write("Width \tKm \tOld OmegaE\tNew OmegaE\n");

  fmr.Printf("File created on %s from file %s \nOmbral %s", in.today.c_str(), s.inputPath.c_str(),
             s.versionText.c_str());
  fmr.Write("\nThese are the final results of gap size distribution of");
  fmr.Write("   Fm     Fmr     Fr\n");
  return g;
}

// The zenith angle is held in radians, so 0.6 prints as 34.38 degrees. In Zenora mode the line
// with PAIe and LAI is the only one written.
void WriteLaiResults(platform::TextWriter& lai, const AnalysisResults& r, bool zenoraMode) {
  if (!zenoraMode)
    lai.Printf("\nMean Solar Zenith Angle in the transect = %6.2f\n", r.solarZenith * kRadToDeg);
  lai.Write("PAIe= " + FormatResult("%6.2f", r.paie) + "   LAI = " + FormatResult("%6.2f", r.lai) + "\n");
  if (zenoraMode) return;
  lai.Write("W from data: " + FormatResult("%6.3f", r.wFromData) + " mm\n");
  lai.Write("Mean element width used: " + FormatResult("%7.1f", r.meanWidthUsed) + " mm\n");
}

// The zeros are fixed text: PAIe, LAI and the width are not read from the results, only the zenith
// angle is. In Zenora mode nothing is added, not even the PAIe line that WriteLaiResults keeps.
void WriteLaiNoCanopy(platform::TextWriter& lai, const AnalysisResults& r, bool zenoraMode) {
  if (zenoraMode) return;
  lai.Printf("\nMean Solar Zenith Angle in the transect = %6.2f\n", r.solarZenith * kRadToDeg);
  lai.Write("PAIe= 0.0   LAI = 0.0\n");
  lai.Write("W from data: 0.0 mm\n");
}

}  // namespace ombral
