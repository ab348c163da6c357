// "Batch": every image of one type in the working folder, with one set of settings.
#include "zenora/app/batch_steps.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"
#include "platform/core/cformat.h"
#include "platform/core/filesystem.h"
#include "platform/core/folder_lock.h"

namespace zenora {

// The settings are confirmed in the Batch Settings dialog first, its folder (the working folder
// to start with) becoming the working folder of the run; after "Cancel" (or a run that could not
// start) the summary of the cleared sums is still shown. The window runs the images
// one after the other. Like the command line, a window's batch holds its folder for the run, so
// a second batch or series there cannot mix its files with this one's.
void CZenoraDlg::OnBatch() {
  platform::Ui& u = ui();
  CBatchSettingsDlg settings;
  FillBatchSettings(settings, fields_, session_);
  // The folder the run would take without one: that of the last file dialog.
  settings.folder = platform::CurrentDirectory();
  const bool confirmed = u.RunModal(settings) == platform::kIdOk;
  if (confirmed && !settings.folder.empty() && !platform::ChangeDirectory(settings.folder)) {
    u.MessageBox(platform::Format("Cannot open the folder %s", settings.folder.c_str()));
    return;
  }
  platform::CFolderLock lock;
  if (confirmed && !lock.Acquire(platform::CurrentDirectory())) {
    u.MessageBox(lock.Error());
    return;
  }
  BatchRunOptions options;
  u.FrameSize(ids::kImageView, options.viewWidth, options.viewHeight);
  const BatchSummary summary = RunConfirmedBatch(u, fields_, session_, confirmed ? &settings : nullptr, options);
  if (session_.Classified()) {
    viewWidth_ = options.viewWidth;
    viewHeight_ = options.viewHeight;
  }
  u.MessageBox(summary.text);
  InsertBatchSummary(u, summary);
  u.RepaintNow();
}

void CZenoraDlg::Reports::BatchImageLoaded(int, int, const BatchImageOutcome& image) {
  ShowBatchImageLoaded(dialog_.ui(), dialog_.fields_, image);
}

void CZenoraDlg::Reports::BatchImageDone(int, int, const BatchImageOutcome& image) {
  ShowBatchImageResults(dialog_.ui(), dialog_.session_, image);
  dialog_.ui().RepaintNow();
}

}  // namespace zenora
