// `ombralwin histogram`: the summed histogram of the chosen segments written as "Save ..." of
// the plots dialog writes it.
#include "ombralwin/app/command_process.h"
#include "ombralwin/app/command_tools.h"
#include "ombralwin/app/plots_dlg.h"
#include "ombralwin/plots/segment_histogram.h"
#include "ombralwin/transect/support_contact.h"
#include "platform/cli/exit_codes.h"
#include "platform/core/path_identity.h"

namespace ombral {

int RunHistogramCommand(const HistogramOptions& o, const platform::cli::RunContext& run) {
  namespace cli = platform::cli;
  // A missing output path ends the command before a session is created or any input is read.
  if (o.table.empty()) return MissingOption(run, "--output");
  const std::string table = platform::AbsolutePath(o.table);
  CommandSession cs(run, true);
  FormFields fields;
  InputFileResult read;
  if (auto failed = PrepareTool(cs, SourceOptions(o.source), fields, read)) return *failed;
  const HistogramRun histogram = HistogramOfChosenSegments(cs.session().data(), kSupportContact);
  // Printed before the test of opened, so the messages also reach the user when the histogram
  // fails.
  for (const std::string& message : histogram.messages) run.err << message << "\n";
  if (!histogram.opened) return cli::kExitFailed;
  // The file is written only from a histogram that opened; a failed save ends with the failure
  // code.
  if (!SaveHistogramTable(table, histogram.histogram.counts, histogram.histogram.saveCount)) {
    run.err << kMsgCouldNotSave << "\n";
    return cli::kExitFailed;
  }
  // The code depends on how the input was read, not on the save alone.
  return DoneCode(read);
}

}  // namespace ombral
