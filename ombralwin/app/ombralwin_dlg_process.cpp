// Process: the processing run over the chosen segments.
#include "ombralwin/app/main_form.h"
#include "ombralwin/app/ombralwin_dlg.h"

#include "ombralwin/analysis/bootstrap.h"

namespace ombral {

// The observer shows the run's progress and messages while it works, the labels show its result
// texts after it; the above PPFD and the estimated width stay in their fields for the next run to
// read back.
void COmbralWinDlg::OnProcess() {
  FormFields fields;
  std::optional<BootstrapRequest> request;
  if (!ReadForm(fields) || !ReadBootstrap(request)) return;
  const ProcessResult result = session_.Process(fields, *observer_);
  ShowResultTexts(ui(), result.texts);
  // The intervals of a run that completed, as --bootstrap gives them.
  std::optional<BootstrapResults> intervals;
  const bool done = result.outcome == ProcessOutcome::Done;
  const bool tooFew = request && done && session_.results().gaps.segmentTables.segments.size() < kMinBootstrapSegments;
  if (request && done && !tooFew) intervals = session_.Bootstrap(*request);
  ShowIntervals(intervals, tooFew);
}

}  // namespace ombral
