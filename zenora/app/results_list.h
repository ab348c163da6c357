// The results list of the main dialog (control ResultsList): the summary of the last pass at the
// top and one line per ring below it.
#pragma once
#include "platform/ui/ui.h"
#include "zenora/analysis/results_file.h"

namespace zenora {

// Puts the summary at the top of list box `listId` and the ring lines below it: insert the
// summary at 0, delete positions 1..N one after the other, then replace line l at position l.
// The list then holds the summary and the N ring lines (a line inserted below the summary, such
// as the batch summary, is replaced too).
void UpdateResultsList(platform::Ui& ui, int listId, const PassResults& results, const Thresholds& minThreshold,
                       const Thresholds& maxThreshold);

}  // namespace zenora
