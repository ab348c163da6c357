// `ombralwin info FILE.omb`: what the dialog shows after Input File, for every segment.
#include "ombralwin/app/command_line.h"
#include "ombralwin/app/command_process.h"
#include "ombralwin/app/command_session.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/transect/segment_boxes.h"
#include "platform/core/latin1.h"

namespace ombral {

int RunInfoCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
    err << "Usage: ombralwin info FILE.omb\n";
    return kExitUsage;
  }
  CommandSession session(err);
  if (!session.LoadTransect(args[0], err)) return kExitFailed;

  PrintLabels(session.form(), {ids::kCountsLabel, ids::kDateLabel, ids::kTimeSpanLabel}, out);
  // Every segment, not only the page the boxes show; an empty segment shows its 0 readings.
  const TransectDataSet& data = session.session().data();
  for (int s = 1; s <= data.segmentCount; ++s)
    out << SegmentReadingsCaption(s, data.segmentLength[static_cast<size_t>(s)]) << "\n";
  return kExitOk;
}

}  // namespace ombral
