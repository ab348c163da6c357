// What `zenora light` prints: the light under the canopy as text lines, and its --json values.
#pragma once
#include <string>
#include <vector>

#include "platform/cli/json_result.h"
#include "zenora/analysis/light_regime.h"

namespace zenora {

// "uoc" or "soc".
const char* SkyModelName(SkyModel sky);

// The summary lines (openness in percent, the site factors, the mean sunfleck minutes per day),
// then, with `daily`, one tab-separated line per day under a header.
std::vector<std::string> LightLines(const LightSettings& settings, const LightResult& result, bool daily);

// The settings and results at full precision under "light"; undefined values are null.
void SetLightValues(platform::cli::CJsonResult& json, const LightSettings& settings, const LightResult& result);

// The settings alone, as "light" starts with them.
void SetLightSettings(platform::cli::Json& object, const LightSettings& settings);
// The results alone (openness, the site factors, the cells without pixels, the mean sunfleck
// minutes and the days), as "light" holds them after the settings.
void SetLightResults(platform::cli::Json& object, const LightResult& result);

// The --csv table: a header line and one row for the photo (empty fields for undefined values).
std::string LightCsv(const std::string& image, const LightSettings& settings, const LightResult& result);
// The header (with its line end) and the row of one photo (without): the table of a batch's
// photos. A photo without a result has its image alone.
std::string LightCsvHeader();
std::string LightCsvRow(const std::string& image, const LightSettings& settings, const LightResult* result);
// The --daily-csv table: a header line and one row per day.
std::string DailyLightCsv(const LightResult& result);

}  // namespace zenora
