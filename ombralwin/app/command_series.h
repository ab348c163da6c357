// `ombralwin process-segments FILE.omb [options]` and `ombralwin series FILE.zen [options]`: Process
// Segments, and Input File in Zenora mode on a photo series, on the main dialog driven without a
// window. Both take the field options of `process`.
#pragma once
#include <ostream>

#include "ombralwin/app/command_line.h"

namespace ombral {

inline constexpr const char* kProcessSegmentsUsage = "process-segments FILE.omb [options of process]";
inline constexpr const char* kSeriesUsage =
    "series FILE.zen [--element-width W] [--gamma-e R] [--alpha R] [--ppfd-minimum DN]\n"
    "          [--ppfd-above DN] [--w-loop] [--save-settings]";

int RunProcessSegmentsCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunSeriesCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);

}  // namespace ombral
