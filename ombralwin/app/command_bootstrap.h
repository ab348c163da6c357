// The intervals of --bootstrap: the request from the options, the text lines after the labels,
// and the "bootstrap" object of --json.
#pragma once
#include <ostream>
#include <string>

#include "ombralwin/analysis/bootstrap.h"
#include "ombralwin/app/command_options.h"
#include "platform/cli/json_result.h"

namespace ombral {

BootstrapRequest MakeBootstrapRequest(const BootstrapOptions& options);
// "Bootstrap: N resamples, 95% intervals, U undefined" and one line per index.
void PrintBootstrap(const BootstrapResults& results, std::ostream& out);
void SetBootstrapJson(platform::cli::CJsonResult& json, const BootstrapResults& results);
// The window's label of one interval: "PAIe 95%: 1.186 - 1.554", or "PAIe 95%: undefined".
std::string IntervalLabel(const char* name, const BootstrapResults& results, const PercentileInterval& interval);
// The refusal of a resampling with fewer than two segments.
inline constexpr const char* kMsgBootstrapOneSegment =
    "--bootstrap needs two or more chosen segments (one segment resamples only to itself)";

}  // namespace ombral
