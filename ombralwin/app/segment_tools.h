// The Copy, Mean and Append commands of the main dialog, run on the data set through the tools'
// own dialogs. The main dialog collects the typed segment list first (CollectChosenSegments)
// and afterwards shows what changed.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "ombralwin/transect/segment_copy.h"
#include "ombralwin/transect/transect_data.h"
#include "platform/ui/ui.h"

namespace ombral {

inline constexpr const char* kAppendOpenFilter = "Ombral Files (*.omb)|*.omb| Text File (*.txt)|*.txt|All Files (*.*)|*.*||";

struct CopyToolResult {
  bool confirmed = false;  // the dialog ended with OK and a file had been chosen
  CopyOutcome outcome = CopyOutcome::NotOpened;
  std::string path;
  std::string error;  // "Cannot write FILE: why" after WriteFailed (shown in a message box)
};

// Copy: dialog 134 with the chosen segments; on OK with a chosen file, the copy (and the
// reversal in the data set). A refused K is reported with its message; a file that cannot be
// created is not reported.
CopyToolResult RunCopyTool(platform::Ui& ui, TransectDataSet& data);
// The same with the data set kept by its owner: the dialog shows `listText` (CopyListText) and
// `copy` does the copy once the user confirmed it.
using CopyAction = std::function<CopyOutcome(const CopyRequest&, std::string* error)>;
CopyToolResult RunCopyTool(platform::Ui& ui, const std::string& listText, const CopyAction& copy);

// Mean: nothing unless the choice was made with the boxes or ALL (segmentsPreset). Otherwise
// dialog 132 with the mean; on OK, ppfdAbove takes the (possibly edited) mean when "Use mean as
// Above value" is ticked, and the text for edit 1131 is returned ("%6.0f " of ppfdAbove, ticked
// or not). Cancel returns nothing and changes nothing.
std::optional<std::string> RunMeanTool(platform::Ui& ui, const TransectDataSet& data, bool zenoraMode,
                                       double& ppfdAbove);
// Dialog 132 alone, opened on `mean` (the tool has already decided to start).
std::optional<std::string> RunMeanDialog(platform::Ui& ui, double mean, bool zenoraMode, double& ppfdAbove);

// Append, before the read: clears every chosen flag and segmentsPreset.
void ClearChoiceForAppend(TransectDataSet& data);

}  // namespace ombral
