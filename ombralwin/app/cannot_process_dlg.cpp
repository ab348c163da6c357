/*
 * One fixed template serves every object of this dialog; the list of problems differs per object,
 * so it is filled in when the dialog is initialised.
 */
#include "ombralwin/app/cannot_process_dlg.h"

#include "ombralwin/app/control_ids.h"

namespace ombral {

const platform::DialogTemplate& CCannotProcessDlg::Template() const {
  using platform::ControlKind;
  // Built on the first call and kept, so the returned reference outlives the dialog.
  static const platform::DialogTemplate kTemplate{
      ids::kCannotProcessDialog,
      "Cannot Process...",
      230,
      120,
      {
          {platform::kStaticId, ControlKind::Label, "The followings are needed before you can continue:", 10, 8, 210, 10},
          {ids::kCannotProcessText, ControlKind::EditMultiLine, "", 10, 22, 210, 70},
          {platform::kIdOk, ControlKind::DefPushButton, "OK", 90, 98, 50, 14},
      },
  };
  return kTemplate;
}

void CCannotProcessDlg::OnInitDialog(platform::Ui& ui) { ui.SetText(ids::kCannotProcessText, problems_); }

}  // namespace ombral
