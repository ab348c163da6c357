// `ombralwin histogram`: the summed histogram of the chosen segments written as "Save ..." of
// the plots dialog writes it.
#include "ombralwin/app/command_tools.h"
#include "ombralwin/plots/plots_dlg.h"
#include "ombralwin/plots/segment_histogram.h"
#include "ombralwin/transect/support_contact.h"

namespace ombral {

int RunHistogramOptions(const HistogramOptions& o, std::ostream& out, std::ostream& err) {
  (void)out;
  const std::string table = AbsolutePath(o.output);
  CommandSession cs(err);
  FormFields fields;
  if (const Prepared p = PrepareTool(cs, SourceOptions(o.source), fields, err); p != Prepared::Ready)
    return PreparedExitCode(p);
  const HistogramRun run = HistogramOfChosenSegments(cs.session().data(), kSupportContact);
  for (const std::string& message : run.messages) err << message << "\n";
  if (!run.opened) return kExitFailed;
  if (!SaveHistogramTable(table, run.histogram.counts, run.histogram.saveCount)) {
    err << kMsgCouldNotSave << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace ombral
