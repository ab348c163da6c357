// The --json object of zenora's commands: the pass's own numbers at full precision, undefined
// values as null, the messages shown and the files written (docs/command-line.md lists the keys).
#pragma once
#include <string>
#include <vector>

#include "platform/cli/command_line.h"
#include "platform/cli/json_result.h"
#include "zenora/app/command_line.h"

namespace zenora {

platform::cli::CJsonResult NewJsonResult(const platform::cli::RunContext& context);

// The disc --find-circle found: "x", "y", "radius" as fitted, the geometry taken from it
// ("centre_x", "centre_y", "pixels180"), "edge_points" and "inliers".
platform::cli::Json DiscObject(const FisheyeDisc& disc);

// "image", "geometry_assumed" and "geometry_message" when the pick assumed the default disc,
// "circle" after --find-circle, the geometry and settings the last pass used, "results_file", the summary, "paie",
// "paie_partial" and one object per ring ("rings"); null where no pass wrote its results.
void SetProcessValues(platform::cli::CJsonResult& json, CommandRun& run, const std::string& image);

// With --full-frame: "full_frame" true and "rings_without_pixels" (the ring numbers the frame
// left without pixels); neither key otherwise, so other runs print what they printed.
void SetFullFrameValues(platform::cli::CJsonResult& json, const ProcessOptions& options,
                        const std::vector<int>& ringsWithoutPixels);

// The transect output: its settings, "series_folder", "circles", "transect_files" and
// "histogram_files".
void SetSeriesValues(platform::cli::CJsonResult& json, CommandRun& run, const std::string& seriesFolder);

// The batch run: "folder", the settings it ran with, "batch_file", one object per listed image
// ("images") and the LX summary.
void SetBatchValues(platform::cli::CJsonResult& json, const BatchCommandOutcome& outcome);
// The files a batch run wrote, as full paths in the order first written: the batch file, each
// image's results and transect files, the batch histogram and the exchange file.
std::vector<std::string> BatchFilesWritten(const BatchCommandOutcome& outcome);

// "error": the first error line's text (its "why" for a file), as ombralwin's objects have it; none
// when no error was reported.
void SetError(platform::cli::CJsonResult& json, const platform::cli::RunContext& context);
// How a run that stopped early ended: "write_error" ("Cannot write FILE: why") when a file could
// not be written, "interrupted" true after SIGINT or SIGTERM; neither key otherwise.
void SetStopped(platform::cli::CJsonResult& json, const std::string& writeError, bool interrupted);

// The messages, the results files then `otherFiles` as "files_written", and the exit code.
void FinishJsonResult(platform::cli::CJsonResult& json, const CommandRun& run,
                      const std::vector<std::string>& otherFiles, int exitCode);

}  // namespace zenora
