// `ombralwin info FILE.omb [--append MORE.omb]...`: what the dialog shows after Input File (and
// Append), for every segment.
#include "ombralwin/app/command_line.h"
#include "ombralwin/app/command_process.h"
#include "ombralwin/app/command_session.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/transect/segment_boxes.h"
#include "platform/core/latin1.h"

namespace ombral {

int RunInfoCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
  std::string file;
  std::vector<std::string> appends;
  bool usable = true;
  for (size_t i = 0; i < args.size() && usable; ++i) {
    if (args[i] == "--append" && i + 1 < args.size()) appends.push_back(args[++i]);
    else if (!args[i].empty() && args[i][0] != '-' && file.empty()) file = args[i];
    else usable = false;
  }
  if (!usable || file.empty()) {
    err << "Usage: ombralwin " << kInfoUsage << "\n";
    return kExitUsage;
  }
  CommandSession session(err);
  if (!LoadWithAppends(session, file, appends, err)) return kExitFailed;

  PrintLabels(session.form(), {ids::kCountsLabel, ids::kDateLabel, ids::kTimeSpanLabel}, out);
  // Every segment, not only the page the boxes show; an empty segment shows its 0 readings.
  const TransectDataSet& data = session.session().data();
  for (int s = 1; s <= data.segmentCount; ++s)
    out << SegmentReadingsCaption(s, data.segmentLength[static_cast<size_t>(s)]) << "\n";
  return kExitOk;
}

}  // namespace ombral
