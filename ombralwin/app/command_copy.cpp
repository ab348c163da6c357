// `ombralwin copy`: the chosen segments written to a new transect file as Copy writes them,
// reversed against K with --reverse.
#include "ombralwin/app/command_tools.h"
#include "ombralwin/transect/segment_copy.h"

namespace ombral {

int RunCopyOptions(const CopyOptions& o, std::ostream& out, std::ostream& err) {
  const std::string target = AbsolutePath(o.output);
  CommandSession cs(err);
  FormFields fields;
  if (const Prepared p = PrepareTool(cs, SourceOptions(o.source), fields, err); p != Prepared::Ready)
    return PreparedExitCode(p);
  CTransectSession& session = cs.session();
  // The window writes a file of the closing marker alone when nothing is chosen; a command
  // asked for segments that the file does not hold has failed.
  const std::string chosen = CopyListText(session.data());
  if (chosen == kCopyNothingChosen) {
    err << "ombralwin: the segment list names no segment of the data set; nothing was copied\n";
    return kExitFailed;
  }
  switch (session.CopySegments({target, o.reverseBase.has_value(), o.reverseBase.value_or(0)})) {
    case CopyOutcome::Written:
      out << chosen << "\n";
      return kExitOk;
    case CopyOutcome::NotOpened:
      err << "ombralwin: cannot create " << o.output << "\n";
      return kExitFailed;
    case CopyOutcome::ReverseHitsMarker:
      err << kMsgReverseHitsMarker << "\n";
      return kExitFailed;
    case CopyOutcome::ReverseOutOfRange:
      err << kMsgReverseOutOfRange << "\n";
      return kExitFailed;
  }
  return kExitFailed;
}

}  // namespace ombral
