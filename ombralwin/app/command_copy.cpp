// `ombralwin copy`: the chosen segments written to a new transect file as Copy writes them,
// reversed against K with --reverse; prints the copy dialog's list of blocks.
#include "ombralwin/app/command_process.h"
#include "ombralwin/app/command_tools.h"
#include "ombralwin/transect/segment_copy.h"
#include "platform/cli/exit_codes.h"
#include "platform/core/path_identity.h"

namespace ombral {

int RunCopyCommand(const CopyOptions& o, const platform::cli::RunContext& run) {
  namespace cli = platform::cli;
  if (!o.source.segments) return MissingOption(run, "--segments");
  if (o.target.empty()) return MissingOption(run, "--output");
  const std::string target = platform::AbsolutePath(o.target);
  CommandSession cs(run, true);
  FormFields fields;
  InputFileResult read;
  if (auto failed = PrepareTool(cs, SourceOptions(o.source), fields, read)) return *failed;
  CTransectSession& session = cs.session();
  // The window writes a file of the closing marker alone when nothing is chosen; a command asked
  // for segments that the file does not hold has failed, and writes nothing.
  const std::string chosen = CopyListText(session.data());
  if (chosen == kCopyNothingChosen) {
    run.Error("--segments \"" + *o.source.segments + "\": no segment of " + o.source.file + " is in the list");
    return cli::kExitFailed;
  }
  switch (session.CopySegments({target, o.reverse.has_value(), o.reverseBase})) {
    case CopyOutcome::Written:
      run.out << chosen << "\n";
      return DoneCode(read);
    case CopyOutcome::NotOpened:
      run.FileError(o.target, "cannot be created");
      return cli::kExitFailed;
    case CopyOutcome::ReverseHitsMarker:
      run.err << kMsgReverseHitsMarker << "\n";
      return cli::kExitFailed;
    case CopyOutcome::ReverseOutOfRange:
      run.err << kMsgReverseOutOfRange << "\n";
      return cli::kExitFailed;
  }
  return cli::kExitFailed;
}

}  // namespace ombral
