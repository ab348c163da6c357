// The "Batch" button's steps around the session's batch run, shared by the window and
// `zenora batch`: the Batch Settings dialog filled from the main dialog, and, once it closed, the
// batch file, the settings taken into the main dialog (shown and read back, so the run works with
// the values as shown), the listing, the run and the summary.
#pragma once
#include <optional>
#include <string>

#include "platform/ui/ui.h"
#include "zenora/app/zenora_form.h"
#include "zenora/app/batch_settings_dlg.h"
#include "zenora/session/photo_session.h"

namespace zenora {

struct BatchRunOptions {
  int jobs = 1;  // the window always runs serially
  int viewWidth = 0;
  int viewHeight = 0;
  BatchImageHook afterImage;
  std::optional<PhotoBootstrapRequest> bootstrap;  // each image's PAIe interval (command line only)
  bool decodeDiscOnly = false;  // decode only each photo's disc (command line only)
};

// The dialog's fields from the main dialog: the batch file path, the geometry, the zenith range
// and marker interval as they are, step and gamma in single precision, thresholds 0 and 0, and the
// type of the run's pattern.
void FillBatchSettings(CBatchSettingsDlg& dialog, const FormFields& fields, const CPhotoSession& session);

// Everything after the dialog closed, `confirmed` being null after "Cancel": the batch file
// ("Cannot Save batch File %s" stops the run), the settings into the fields, the session's ten
// ring thresholds and "Force Thresholds" (so the next "&Process" keeps them), the histogram file,
// the settings shown and read back, the listing ("No %s Images in directory!" stops the run) and
// the run, with the batch sums cleared first. Ends with the summary of the sums, in every case.
// `images`, when given, receives what became of each image listed.
BatchSummary RunConfirmedBatch(platform::Ui& ui, FormFields& fields, CPhotoSession& session,
                               const CBatchSettingsDlg* confirmed, const BatchRunOptions& options,
                               BatchResult* images = nullptr);

// What the main dialog shows for a batch image: its size and pixels180 in the edits, the progress
// bar over its rows; and, once analysed, its results in the results list.
void ShowBatchImageLoaded(platform::Ui& ui, FormFields& fields, const BatchImageOutcome& image);
void ShowBatchImageResults(platform::Ui& ui, const CPhotoSession& session, const BatchImageOutcome& image);

// The summary inserted into the results list at position 1.
void InsertBatchSummary(platform::Ui& ui, const BatchSummary& summary);

}  // namespace zenora
