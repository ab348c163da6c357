#include "ombralwin/analysis/result_labels.h"

#include "ombralwin/analysis/result_format.h"
#include "platform/core/cformat.h"

namespace ombral {

std::string WidthLabelText(double width, bool zenoraMode) {
  if (zenoraMode) return platform::Format("W(P): %6.2f %%", width * 0.1);
  return platform::Format("W(P): %4.0f mm", width);
}

std::string ZenithLabel(const SolarZenith& passes) {
  const char* name = passes.zenoraMode ? "VZA" : "SZA";
  if (passes.forced) return platform::Format("%s:   %5.2f\xB0", name, passes.solarZenith * kRadToDeg);
  return platform::Format("%s: %5.2f\xB0 - %5.2f\xB0", name, passes.z0 * kRadToDeg, passes.z1 * kRadToDeg);
}

ResultTexts ProcessLabels(const AnalysisResults& r, bool zenoraMode) {
  ResultTexts t;
  t[ResultText::Lai].emplace("LAI: ");
  t[ResultText::Paie].emplace("PAIe: ");
  t[ResultText::WidthEstimate].emplace(" ");
  t[ResultText::OmegaE].emplace("OmegaE:  ");
  if (r.stage == RunStage::Started) return t;

  if (r.gaps.widthEstimate) t[ResultText::WidthEstimate] = WidthLabelText(*r.gaps.widthEstimate, zenoraMode);
  if (r.stage == RunStage::Tables) return t;

  const LeafAreaIndices& g = r.indices;
  // The gap fraction as measured, clamped to 0..1 (the branch without canopy shows 1.0 below).
  double measured = g.unclamped;
  if (measured < 0) measured = 0;
  if (measured > 1) measured = 1;
  t[ResultText::GapFraction] = platform::Format("Gap fraction:  %6.3f", measured);
  // The contact number is left blank when the clamped gap fraction is not above 0 (Kme would be
  // infinite). A gap fraction above 1 is clamped to 1 first, so its (negative) Kme is shown, as
  // the .lai header prints it.
  const bool showKme = measured > 0 && measured <= 1;
  t[ResultText::Kmean] = showKme ? platform::Format("Kmean:   %6.3f", g.kme) : std::string(" ");
  if (r.stage == RunStage::GapFraction) return t;

  t[ResultText::Zenith] = ZenithLabel(r.solar.passes);
  if (r.clumping.clumpingDone) t[ResultText::OmegaE] = "OmegaE:" + FormatResult("%6.2f", r.clumping.omegaE);
  switch (g.branch) {
    case IndexBranch::NoSite:
      t[ResultText::Lai].emplace("LAI:  ");
      break;
    case IndexBranch::LeafArea:
      t[ResultText::Lai] = "LAI: " + FormatResult("%6.2f", g.lai);
      t[ResultText::Paie] = "PAIe: " + FormatResult("%6.2f", g.paie);
      break;
    case IndexBranch::NoCanopy:
      t[ResultText::GapFraction].emplace("Gap fraction: 1.0");
      t[ResultText::Lai].emplace("LAI: 0.0");
      t[ResultText::Paie].emplace("PAIe: 0.0");
      t[ResultText::WidthEstimate].emplace(" ");
      break;
  }
  return t;
}

}  // namespace ombral
