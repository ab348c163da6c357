/*
 * Runs the copy and mean dialogs modally and acts on their fields only after OK. The data set
 * overload of the copy passes list text and a callback to the general one, so the dialog step
 * needs no access to the data; the mean is split the same way, its number being worked out before
 * the dialog opens.
 */
#include "ombralwin/app/segment_tools.h"

#include "ombralwin/transect/segment_mean.h"
#include "ombralwin/app/copy_segments_dlg.h"
#include "ombralwin/app/mean_ppfd_dlg.h"

namespace ombral {

CopyToolResult RunCopyTool(platform::Ui& ui, TransectDataSet& data) {
  return RunCopyTool(ui, CopyListText(data), [&data](const CopyRequest& request, std::string* error) {
    return CopyChosenSegments(data, request, error);
  });
}

CopyToolResult RunCopyTool(platform::Ui& ui, const std::string& listText, const CopyAction& copy) {
  CCopySegmentsDlg dlg;
  dlg.copyListText = listText;
  CopyToolResult result;
  const int ended = ui.RunModal(dlg);
  // Leaves outcome at NotOpened, so only confirmed tells a cancelled dialog from a copy that
  // itself returned NotOpened.
  if (ended != platform::kIdOk || !dlg.pathChosen) return result;
  result.confirmed = true;
  result.path = dlg.copyPath;
  result.outcome = copy({dlg.copyPath, dlg.reverseValues != 0, dlg.reverseBase}, &result.error);
  if (result.outcome == CopyOutcome::WriteFailed) ui.MessageBox(result.error);
  if (result.outcome == CopyOutcome::ReverseHitsMarker) ui.MessageBox(kMsgReverseHitsMarker);
  if (result.outcome == CopyOutcome::ReverseOutOfRange) ui.MessageBox(kMsgReverseOutOfRange);
  return result;
}

std::optional<std::string> RunMeanTool(platform::Ui& ui, const TransectDataSet& data, bool zenoraMode,
                                       double& ppfdAbove) {
  if (!data.segmentsPreset) return std::nullopt;
  return RunMeanDialog(ui, MeanOfChosenSegments(data).mean, zenoraMode, ppfdAbove);
}

std::optional<std::string> RunMeanDialog(platform::Ui& ui, double mean, bool zenoraMode, double& ppfdAbove) {
  CMeanPpfdDlg dlg;
  dlg.meanValue = mean;
  dlg.useMeanAsAbove = 0;
  dlg.showDn = zenoraMode;
  if (ui.RunModal(dlg) != platform::kIdOk) return std::nullopt;
  // Unticked, an edited mean is dropped and the text returned is the old ppfdAbove.
  if (dlg.useMeanAsAbove) ppfdAbove = dlg.meanValue;
  return PpfdAboveEditText(ppfdAbove);
}

void ClearChoiceForAppend(TransectDataSet& data) {
  // With segmentsPreset at 0 as well, RunMeanTool returns before opening its dialog.
  data.chosenFlags.fill(0);
  data.segmentsPreset = 0;
}

}  // namespace ombral
