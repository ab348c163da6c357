// "Ombral ...": the synthetic transect series of the picked image.
#include "zenora/app/zenora_dlg.h"

namespace zenora {

// The fields are read back first (a refused field shows its message and the output goes on),
// then the camera record is saved and the series written.
void CZenoraDlg::OnOmbral() {
  UpdateData(true);
  session_.SaveCamera(GeometryOf(fields_), fields_.gamma);
  session_.WriteTransects(SeriesSettingsOf(fields_));
}

}  // namespace zenora
