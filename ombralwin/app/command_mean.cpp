// `ombralwin mean`: the Mean PPFD dialog opened on the chosen segments, printed as it shows the
// mean (its label and its edit).
#include "ombralwin/app/command_tools.h"
#include "ombralwin/tools/mean_ppfd_dlg.h"
#include "ombralwin/tools/tool_ids.h"
#include "platform/core/latin1.h"
#include "platform/headless/headless_ui.h"

namespace ombral {

int RunMeanOptions(const MeanOptions& o, std::ostream& out, std::ostream& err) {
  CommandSession cs(err);
  FormFields fields;
  if (const Prepared p = PrepareTool(cs, SourceOptions(o.source), fields, err); p != Prepared::Ready)
    return PreparedExitCode(p);
  const std::optional<SegmentMean> mean = cs.session().MeanOfChosen();
  if (!mean) {
    err << "ombralwin: the segment list names no segment of the data set\n";
    return kExitFailed;
  }
  CMeanPpfdDlg dialog;
  dialog.meanValue = mean->mean;
  dialog.showDn = cs.session().settings().zenoraMode != 0;
  platform::HeadlessUi ui;
  ui.Attach(dialog);
  out << platform::Latin1ToUtf8(ui.GetText(tool_ids::kFluxLabel)) << "\t"
      << platform::Latin1ToUtf8(ui.GetText(tool_ids::kMeanValue)) << "\n";
  return kExitOk;
}

}  // namespace ombral
