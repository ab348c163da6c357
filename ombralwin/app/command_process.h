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
#include "platform/cli/exit_codes.h"

namespace ombral {

int RunProcessCommand(const ProcessOptions& options, const platform::cli::RunContext& run);
int RunProcessSegmentsCommand(const ProcessOptions& options, const platform::cli::RunContext& run);

// Input File on `file`, then Append on each of `appends` in order. The exit code when one cannot
// be read (after its line on standard error), or nullopt; a read cut by the reader's limits is
// named and marks `read` cut. `read` receives the summary of the last read.
std::optional<int> LoadWithAppends(CommandSession& session, const std::string& file,
                                   const std::vector<std::string>& appends, InputFileResult& read);

// Loads the files (LoadWithAppends), shows the options on the form, reads every field back and
// chooses the segments (the typed list, or ALL). The exit code when the command cannot go on
// (after its line on standard error), or nullopt. `fields` receives what the run is given.
std::optional<int> PrepareProcess(CommandSession& session, const ProcessOptions& options, FormFields& fields,
                                  InputFileResult& read);

// Exit 1 when the reader's limits cut a file (the results are those of the part it used), or
// when a file read is not a sound transect (the results are those of what the reader made of it).
inline int DoneCode(const InputFileResult& read) {
  return read.read.extent.cut || read.flawed ? platform::cli::kExitFailed : platform::cli::kExitOk;
}

// Result texts as the labels show them, in the order a user reads them (UTF-8).
void PrintLabels(const platform::Ui& form, std::initializer_list<int> labels, std::ostream& out);

// The files of a report path that exist, in the order a run writes them: .pfl, .lai, .fmr.
std::vector<std::string> ReportFilesPresent(const std::string& reportPath, bool withProfile = true);

}  // namespace ombral
