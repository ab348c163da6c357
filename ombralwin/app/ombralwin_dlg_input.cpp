// Input File outside Zenora mode: one transect file as a new data set.
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/ombralwin_dlg.h"
#include "ombralwin/app/report_name.h"

namespace ombral {

void COmbralWinDlg::OnInputFile() {
  if (settings.zenoraMode) return OnInputFileZenora();

  std::optional<platform::FileChoice> choice = ui().OpenFileDialog(kOmbralFilesFilter, "");
  if (!choice) return;
  data.chosenFlags.fill(0);
  data.segmentsPreset = 0;
  settings.inputPath = choice->path;
  settings.inputFileName = choice->fileName;
  settings.outputPath = ReportNameForInput(settings.inputPath);
  settings.outputFileName = ReportNameForInput(settings.inputFileName);
  ui().SetText(ids::kInputPath, settings.inputPath);
  ui().SetText(ids::kOutputPath, settings.outputPath);
  ReadTransectFile(0, 0);
}

}  // namespace ombral
