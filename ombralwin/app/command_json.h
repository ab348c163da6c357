// The --json objects of the transect commands: the session's values at full precision (not the
// labels' rounding), undefined values as null, the message boxes in order and the files written.
// Keys are described with an example per command in docs/command-line.md.
#pragma once
#include <string>
#include <vector>

#include "ombralwin/app/command_session.h"
#include "platform/cli/json_result.h"

namespace ombral {

platform::cli::CJsonResult StartJson(const platform::cli::RunContext& run);
// The messages shown, the files written and the exit code; then the object is printed.
int FinishJson(platform::cli::CJsonResult& json, CommandSession& cs, const std::vector<std::string>& files,
               int exitCode);

// What the reader used of the loaded file: "cut_by_limits", and when cut the file's own counts.
void SetReadExtent(platform::cli::CJsonResult& json, const TransectReadExtent& extent);
// The data set as `info` shows it: counts, the walk's first and last marker, every segment.
void SetDataSet(platform::cli::CJsonResult& json, const TransectDataSet& data);
// A Process run's results.
void SetProcessResults(platform::cli::CJsonResult& json, const CTransectSession& session);
void SetSegmentsResults(platform::cli::CJsonResult& json, const SegmentsFigures& figures);
void SetSeriesResults(platform::cli::CJsonResult& json, const SeriesOutcome& outcome);

}  // namespace ombral
