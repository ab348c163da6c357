// CLightDlg: "Light under the Canopy", the light of `zenora light` on the photo the main dialog
// has classified. Its fields are the site, the period and the model of the command's options,
// read with the toolkit's checks and then the command's own (LightSettingsFrom); Compute shows
// the command's text lines.
#pragma once
#include "platform/ui/ui.h"
#include "zenora/app/command_line.h"
#include "zenora/session/photo_session.h"

namespace zenora {

class CLightDlg : public platform::DialogObject {
 public:
  // `options` are the values shown at the start and keep what Compute read.
  CLightDlg(const CPhotoSession& session, LightOptions& options) : session_(session), options_(options) {}
  const platform::DialogTemplate& Template() const override;
  void OnInitDialog(platform::Ui& ui) override;
  void OnNotify(int controlId, platform::Notify what) override;

 private:
  // The fields into options_; false (the message shown) when one is refused.
  bool ReadFields();
  void OnCompute();

  const CPhotoSession& session_;
  LightOptions& options_;
  platform::Ui* ui_ = nullptr;
};

}  // namespace zenora
