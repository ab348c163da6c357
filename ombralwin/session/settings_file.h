// ombral.ini: the site and the main analysis settings kept between runs.
//
// The file starts with a line end and holds nine entries in a fixed order, a key word followed by
// its value(s); there is no line end after the last entry. The reader takes the entries by
// position: it skips each key word without looking at it.
#pragma once
#include <string>
#include <vector>

#include "ombralwin/analysis/analysis_settings.h"
#include "ombralwin/solar/site_settings.h"

namespace ombral {

// The places tried in order (the first that opens is used).
std::vector<std::string> DefaultSettingsPaths();

// The start values of the fields the file stores.
inline constexpr double kStartSpacing = 10.0, kStartWidth = 30.0, kStartGammaE = 1.0, kStartAlpha = 0.0;

// Reads the first candidate that opens; a value that cannot be read keeps its field. Whether or
// not a file was read, a spacing of 0 becomes 10 and a width of 0 becomes 30. A stored spacing,
// width, gammaE or alpha outside its field's range becomes its start value; the result says so,
// one line per value ("FILE: SPACING 1e+300 is outside 0 to 9999.99: the start value 10 is used").
std::vector<std::string> ReadSettings(const std::vector<std::string>& candidates, SiteSettings& site,
                                      AnalysisSettings& settings);

// Writes the first candidate that can be created; silent when none can.
void WriteSettings(const std::vector<std::string>& candidates, const SiteSettings& site,
                   const AnalysisSettings& settings);

// The file's content for these settings.
std::string SettingsFileText(const SiteSettings& site, const AnalysisSettings& settings);

}  // namespace ombral
