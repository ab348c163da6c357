// The segment tools: Copy (dialog 134, with Reverse changing the session's data set too), Append
// (a further transect file onto the data set) and Mean (dialog 132, which can make the mean the
// above PPFD).
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/ombralwin_dlg.h"
#include "ombralwin/app/segment_tools.h"

namespace ombral {

void COmbralWinDlg::OnCopy() {
  FormFields fields;
  if (!ReadForm(fields)) return;
  session_.CollectChosen(fields, *observer_);
  RunCopyTool(ui(), CopyListText(session_.data()),
              [this](const CopyRequest& request, std::string* error) { return session_.CopySegments(request, error); });
}

void COmbralWinDlg::OnAppend() {
  const std::optional<platform::FileChoice> choice = ui().OpenFileDialog(kAppendOpenFilter, "");
  if (!choice) return;
  // The observer shows the summary labels and the boxes of the data set grown.
  session_.AppendTransectFile(*choice, *observer_);
  // In Zenora mode the paths are not shown, so the next read of the fields keeps the old ones.
  if (!session_.settings().zenoraMode) WriteForm();
}

void COmbralWinDlg::OnMean() {
  FormFields fields;
  if (!ReadForm(fields)) return;
  session_.CollectChosen(fields, *observer_);
  const std::optional<SegmentMean> mean = session_.MeanOfChosen();
  if (!mean) return;
  double ppfdAbove = session_.settings().ppfdAbove;
  const std::optional<std::string> shown =
      RunMeanDialog(ui(), mean->mean, session_.settings().zenoraMode != 0, ppfdAbove);
  if (!shown) return;
  session_.UseMeanAsAbove(ppfdAbove);
  ui().SetText(ids::kPpfdAbove, *shown);
  ui().RepaintNow(ids::kPpfdAbove);
}

}  // namespace ombral
