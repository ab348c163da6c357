// `ombralwin series FILE.zen [options]`: Input File in Zenora mode on a photo series, on the main
// form driven without a window; the summary labels and the table's path (or one JSON object) on
// standard output, one progress line per angle on standard error.
#pragma once
#include "ombralwin/app/command_options.h"
#include "platform/cli/command_line.h"

namespace ombral {

int RunSeriesCommand(const SeriesOptions& options, const platform::cli::RunContext& run);

}  // namespace ombral
