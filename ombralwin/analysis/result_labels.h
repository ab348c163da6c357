// The result texts the main dialog's labels show, written from the result structs after a run:
// the gap fraction, the contact number, the W(P) estimate, the solar (or view) zenith angle,
// OmegaE, PAIe and LAI. A text that an operation does not give is left unset, and the label keeps
// what it showed before.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "ombralwin/analysis/analysis_results.h"

namespace ombral {

enum class ResultText { GapFraction, Kmean, WidthEstimate, Zenith, OmegaE, Paie, Lai };
inline constexpr std::size_t kResultTextCount = 7;

struct ResultTexts {
  std::array<std::optional<std::string>, kResultTextCount> texts;
  const std::optional<std::string>& operator[](ResultText which) const { return texts[static_cast<size_t>(which)]; }
  std::optional<std::string>& operator[](ResultText which) { return texts[static_cast<size_t>(which)]; }
  // The texts of `later` replace these where it gives one (a later run's labels over an earlier's).
  void Overlay(const ResultTexts& later) {
    for (std::size_t i = 0; i < kResultTextCount; ++i)
      if (later.texts[i]) texts[i] = later.texts[i];
  }
};

// The W(P) text for a width (mm): "W(P): %4.0f mm", or "W(P): %6.2f %" with a tenth of
// it in Zenora mode, where the width is in tenths of a pixel per cent.
std::string WidthLabelText(double width, bool zenoraMode);

// The zenith text (Latin-1, degree sign 0xB0): "SZA: z0 - z1" for the end and the start of the
// chosen segments, "SZA:   z" for a forced angle; "VZA" in Zenora mode.
std::string ZenithLabel(const SolarZenith& passes);

// The texts of one Process run, as far as it got: the texts reset at its start ("LAI: ", "PAIe: ",
// " ", "OmegaE:  "), then those of each step it reached.
ResultTexts ProcessLabels(const AnalysisResults& results, bool zenoraMode);

}  // namespace ombral
