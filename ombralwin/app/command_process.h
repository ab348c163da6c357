// `ombralwin process FILE.omb [options]` and `ombralwin process-segments FILE.omb [options]`:
// Input File, the options typed into the form and read back with its validation, the segment
// choice, then the session's Process or Process Segments; the result labels (or one JSON object)
// on standard output.
#pragma once
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "ombralwin/app/command_options.h"
#include "ombralwin/app/command_session.h"
#include "platform/cli/command_line.h"

namespace ombral {

int RunProcessCommand(const ProcessOptions& options, const platform::cli::RunContext& run);
int RunProcessSegmentsCommand(const ProcessOptions& options, const platform::cli::RunContext& run);

// Result texts as the labels show them, in the order a user reads them (UTF-8).
void PrintLabels(const platform::Ui& form, std::initializer_list<int> labels, std::ostream& out);

// The files of a report path that exist, in the order a run writes them: .pfl, .lai, .fmr.
std::vector<std::string> ReportFilesPresent(const std::string& reportPath, bool withProfile = true);

}  // namespace ombral
