// The commands of the plots and the segment tools: each takes its options struct
// (command_options.h), as the declarations in command_line.cpp fill it, and carries it to the
// session (command_plot.cpp, command_histogram.cpp, command_copy.cpp, command_mean.cpp).
//
// The listed segments are chosen as their boxes would be ticked (without --segments: ALL); the F
// and OmegaE plots run Process first on the options of process, as the window's buttons need a
// run before them.
#pragma once
#include <optional>

#include "ombralwin/app/command_options.h"
#include "ombralwin/app/command_session.h"
#include "platform/cli/command_line.h"

namespace ombral {

int RunPlotCommand(const PlotOptions& options, const platform::cli::RunContext& run);
int RunHistogramCommand(const HistogramOptions& options, const platform::cli::RunContext& run);
int RunCopyCommand(const CopyOptions& options, const platform::cli::RunContext& run);
int RunMeanCommand(const MeanOptions& options, const platform::cli::RunContext& run);

// Loads the files (Input File, then Append for each further one), reads the fields and chooses
// the segments as the tools see them: the listed ones ticked as boxes, or ALL. The exit code when
// the command cannot go on (after its line on standard error), or nullopt.
std::optional<int> PrepareTool(CommandSession& session, const ProcessOptions& options, FormFields& fields,
                               InputFileResult& read);
ProcessOptions SourceOptions(const ToolSource& source);

// A required option that was not given: its line, and the usage exit code.
int MissingOption(const platform::cli::RunContext& run, const char* flag);

}  // namespace ombral
