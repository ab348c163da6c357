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

// The --csv table: a header line and one row for the photo (empty fields for undefined values).
std::string LightCsv(const std::string& image, const LightSettings& settings, const LightResult& result);
// The --daily-csv table: a header line and one row per day.
std::string DailyLightCsv(const LightResult& result);

}  // namespace zenora
