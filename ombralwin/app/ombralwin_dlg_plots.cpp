// The four buttons that open the plots dialog: the readings of the chosen segments, the F curves
// and OmegaE per element width of the last run, and the histogram of the chosen readings. Each
// fills the dialog from what the session holds and runs it; nothing the dialog does changes the
// session.
#include "ombralwin/app/ombralwin_dlg.h"
#include "ombralwin/app/plots_dlg.h"
#include "ombralwin/plots/segment_histogram.h"
#include "ombralwin/transect/support_contact.h"

namespace ombral {

void COmbralWinDlg::OnPpfdPlot() {
  FormFields fields;
  if (!ReadForm(fields)) return;
  // The reference line is drawn at the above PPFD the form holds now.
  session_.TakeFields(fields);
  PlotsInput input = PpfdPlotInput(session_.data(), session_.settings().ppfdAbove, session_.settings().zenoraMode != 0);
  input.subject = PlotSubject(session_.settings().inputFileName, session_.data());
  CPlotsDlg plots(std::move(input));
  ui().RunModal(plots);
}

void COmbralWinDlg::OnFPlots() {
  FormFields fields;
  if (!ReadForm(fields)) return;
  session_.TakeFields(fields);
  if (NeedsProcessFirst(session_.results())) return ui().MessageBox(kMsgProcessFirst);
  PlotsInput input = FPlotsInput(session_.results());
  input.subject = PlotSubject(session_.settings().inputFileName, session_.data());
  CPlotsDlg plots(std::move(input));
  ui().RunModal(plots);
}

void COmbralWinDlg::OnWOmega() {
  FormFields fields;
  if (!ReadForm(fields)) return;
  session_.TakeFields(fields);
  if (NeedsProcessFirst(session_.results())) return ui().MessageBox(kMsgProcessFirst);
  PlotsInput input = WOmegaPlotInput(session_.results());
  input.subject = PlotSubject(session_.settings().inputFileName, session_.data());
  CPlotsDlg plots(std::move(input));
  ui().RunModal(plots);
}

// The histogram looks at the data set and its chosen flags only: it reads no field.
void COmbralWinDlg::OnHistogram() {
  const HistogramRun run = HistogramOfChosenSegments(session_.data(), kSupportContact);
  for (const std::string& message : run.messages) ui().MessageBox(message);
  if (!run.opened) return;
  PlotsInput input = HistogramPlotInput(run.histogram);
  input.subject = PlotSubject(session_.settings().inputFileName, session_.data());
  CPlotsDlg plots(std::move(input));
  ui().RunModal(plots);
}

}  // namespace ombral
