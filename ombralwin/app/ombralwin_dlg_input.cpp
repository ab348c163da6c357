// Input File outside Zenora mode: one transect file as a new data set.
#include "ombralwin/app/ombralwin_dlg.h"

namespace ombral {

void COmbralWinDlg::OnInputFile() {
  if (session_.settings().zenoraMode) return OnInputFileZenora();

  std::optional<platform::FileChoice> choice = ui().OpenFileDialog(kOmbralFilesFilter, "");
  if (!choice) return;
  // The observer shows the paths, the summary labels and the boxes of the data set read.
  session_.ChooseInputFile(*choice, *observer_);
}

}  // namespace ombral
