// "Batch": every image of one type in the working folder, with one set of settings.
#include "zenora/app/zenora_dlg.h"

namespace zenora {

void CZenoraDlg::OnBatch() {}

}  // namespace zenora
