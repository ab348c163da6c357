// Zenora mode: the mode switch, Process Segments and Input File on a photo series.
#include "ombralwin/app/main_form.h"
#include "ombralwin/app/ombralwin_dlg.h"
#include "platform/core/folder_lock.h"
#include "platform/core/filesystem.h"

namespace ombral {

void COmbralWinDlg::OnZenoraMode() { ShowZenoraMode(ui(), session_.ToggleZenoraMode()); }

void COmbralWinDlg::OnProcessSegments() {
  FormFields fields;
  std::optional<BootstrapRequest> request;
  if (!ReadForm(fields) || !ReadBootstrap(request)) return;
  const SegmentsResult result = session_.ProcessSegments(fields, *observer_);
  ShowResultTexts(ui(), result.texts);
  // The intervals of the whole selection, as --bootstrap gives them.
  std::optional<BootstrapResults> intervals;
  const bool done = result.outcome == SegmentsOutcome::Done;
  const bool tooFew = request && done && result.figures.whole.tables.segments.size() < kMinBootstrapSegments;
  if (request && done && !tooFew) intervals = CTransectSession::Bootstrap(result.figures, *request);
  ShowIntervals(intervals, tooFew);
}

// The walk shows each angle's file names and view angle as it reaches them, and at the end the
// series results in the labels. Like the command line, the series holds the exchange file's folder
// for the run, so a second series or batch there cannot mix its files with this one's.
void COmbralWinDlg::OnInputFileZenora() {
  session_.ForgetSeriesAngle();
  std::optional<platform::FileChoice> choice = ui().OpenFileDialog(kZenoraInputFilter, "");
  if (!choice) return;
  FormFields fields;
  if (!ReadForm(fields)) return;
  platform::CFolderLock lock;
  const std::string folder = platform::FolderPart(choice->path);
  if (!lock.Acquire(folder.empty() ? platform::CurrentDirectory() : folder)) {
    ui().MessageBox(lock.Error());
    return;
  }
  ShowResultTexts(ui(), session_.Series(fields, *choice, *observer_).texts);
}

}  // namespace ombral
