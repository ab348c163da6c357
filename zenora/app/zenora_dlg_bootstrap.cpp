// "Bootstrap" beside the light button: Process adds the line of PAIe's intervals from resampling
// the azimuth sectors (as --bootstrap N prints them); "Light under the Canopy ...".
#include "platform/ui/data_exchange.h"
#include "zenora/app/command_bootstrap.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/light_dlg.h"
#include "zenora/app/zenora_dlg.h"

namespace zenora {

bool CZenoraDlg::ReadBootstrap(std::optional<PhotoBootstrapRequest>& request) {
  platform::Ui& u = ui();
  request.reset();
  // The resamples are read only for a resampling: an unticked box never stops a pass.
  if (!u.GetCheck(ids::kBootstrap)) return true;
  platform::DataExchange dx(u, true);
  dx.Int(ids::kResamples, resamples_, 1, kMaxPhotoResamples);
  if (!dx.Ok()) return false;
  PhotoBootstrapOptions options;
  options.resamples = resamples_;
  request = BootstrapRequestOf(options);
  return true;
}

void CZenoraDlg::ShowBootstrapLine(const PhotoBootstrapRequest& request) {
  bootstrapLine_ = PhotoBootstrapLine(session_.Bootstrap(request));
  ui().ListInsert(ids::kResultsList, -1, bootstrapLine_);
}

void CZenoraDlg::RemoveBootstrapLine() {
  platform::Ui& u = ui();
  if (bootstrapLine_.empty()) return;
  for (int i = u.ListCount(ids::kResultsList) - 1; i >= 0; --i) {
    if (u.ListItem(ids::kResultsList, i) == bootstrapLine_) {
      u.ListDelete(ids::kResultsList, i);
      break;
    }
  }
  bootstrapLine_.clear();
}

void CZenoraDlg::OnLight() {
  CLightDlg light(session_, lightOptions_);
  ui().RunModal(light);
}

}  // namespace zenora
