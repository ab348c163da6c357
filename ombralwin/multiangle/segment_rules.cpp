/*
 * Corrects the raw figures a segment's run leaves so that they can be averaged and divided, and
 * prints the summaries built from them. Both cleaning functions work on a copy and apply their
 * corrections in sequence, later ones relying on earlier ones. Both text functions take finished
 * figures and compute nothing.
 */
#include "ombralwin/multiangle/segment_rules.h"

#include <cmath>

#include "ombralwin/analysis/result_format.h"
#include "ombralwin/multiangle/append_text.h"

namespace ombral {

SegmentRun CleanSegmentRun(SegmentRun run) {
  // Written as a negated range so that a NaN, which fails both comparisons, also becomes 1.
  if (!(run.omegaE >= 0 && run.omegaE <= 1)) run.omegaE = 1;
  // A pai left undefined by the run (OmegaE 0 after removing every gap share) counts like a
  // negative one, so one degenerate segment cannot turn every mean into a marker.
  if (!(run.pai >= 0)) run.pai = 0;
  if (run.gapFraction > 1) run.gapFraction = 1;
  // Must follow the correction of pai: a run with pai -0.2 and gap fraction 0.3 ends as 0 and 1.
  if (run.pai == 0) run.gapFraction = 1;
  return run;
}

AngleSegment CleanAngleSegment(SegmentRun run, double cosTheta, double gammaE, double markerSpacing) {
  AngleSegment s;
  s.omegaE = run.omegaE;
  s.pai = run.pai;
  s.gapFraction = run.gapFraction;
  if (s.pai < 0) s.pai = 0;
  if (s.gapFraction > 1) s.gapFraction = 1;
  if (s.gapFraction == 1) s.omegaE = 1;
  s.paie = -2 * cosTheta * std::log(s.gapFraction);
  if (s.omegaE == 0 || !std::isfinite(s.omegaE)) {
    s.omegaE = 1;
    s.pai = s.paie;
  }
  const double g0 = 0.5 / (100 * markerSpacing);
  const double floorPaie = -2 * cosTheta * std::log(g0);
  // A gap fraction of 0 has made PAIe infinite above; here it becomes finite again. With
  // markerSpacing 10 and cosTheta 0.5, g0 is 0.0005 and floorPaie about 7.6.
  if (s.gapFraction < g0) {
    s.omegaE = 1;
    s.paie = s.pai = floorPaie;
  }
  // With gammaE 1 and floorPaie 7.6, a pai of 9 beside a PAIe of 3.8 becomes 7.6, and OmegaE 0.5.
  if (gammaE * floorPaie < s.pai) {
    s.pai = floorPaie;
    s.omegaE = s.paie / s.pai;
    if (s.omegaE < 0 || s.omegaE > 1) s.omegaE = 1;
  }
  return s;
}

std::string SegmentSummaryText(const SegmentSummary& s) {
  auto f = [](double v) { return FormatResult("%6.3f", v); };
  std::string t;
  Append(t, "\n Mean Gap fraction: ", f(s.gapFraction), "\n PAIe: ", f(s.paie), "\n Mean PAIe: ", f(s.meanPaie),
         "\n Mean LAI: ", f(s.meanLai));
  Append(t, "\n OMEGA(CC): ", f(s.omegaCC), "  \n OMEGA(LX): ", f(s.omegaLX), " \n OMEGA(CLX): ", f(s.omegaCLX),
         " \n OMEGA(M) ", f(s.omegaM), "\n");
  Append(t, "\n\n\n ", f(s.gapFraction), "\t", f(s.paie), "\t", f(s.meanPaie), "\t", f(s.meanLai));
  Append(t, "\t", f(s.omegaCC), "\t", f(s.omegaLX), "\t", f(s.omegaCLX), "\t", f(s.omegaM), "\n");
  return t;
}

std::string AngleSummaryLine(double zenithDeg, const SegmentSummary& s, double lai) {
  auto f = [](double v) { return FormatResult("%6.3f", v); };
  std::string t;
  Append(t, "\n", FormatResult("%5.1f", zenithDeg), "\t", f(s.gapFraction), "\t", f(s.paie), "\t", f(s.meanPaie), "\t",
         f(lai));
  Append(t, "\t", f(s.omegaCC), "\t", f(s.omegaLX), "\t", f(s.omegaCLX), "\t", f(s.omegaM), "\n");
  return t;
}

}  // namespace ombral
