// `ombralwin info FILE.omb [--append MORE.omb]...`: what the dialog shows after Input File (and
// Append), for every segment.
#pragma once
#include "ombralwin/app/command_options.h"
#include "platform/cli/command_line.h"

namespace ombral {

int RunInfoCommand(const InfoOptions& options, const platform::cli::RunContext& run);

}  // namespace ombral
