/*
 * Describes the About box as a fixed template and fills its two empty value labels when the dialog
 * opens. The figures come in through the constructor; nothing is measured here.
 */
#include "zenora/app/about_dlg.h"

#include "platform/core/cformat.h"
#include "zenora/app/control_ids.h"

namespace zenora {

const platform::DialogTemplate& CAboutDlg::Template() const {
  using platform::ControlKind;
  using platform::kStaticId;
  // Built on the first call and shared by every instance, so it can hold only fixed text; values
  // that vary go in through OnInitDialog.
  static const platform::DialogTemplate kTemplate{
      ids::kAboutDialog,
      "About Zenora",
      236,
      84,
      {
          {kStaticId, ControlKind::Label, "Zenora 4.5", 14, 10, 150, 8},
          {kStaticId, ControlKind::Label, "Copyright (C) 2007", 14, 22, 150, 8},
          {kStaticId, ControlKind::Label, "Memory:", 14, 40, 66, 8},
          {ids::kAboutMemory, ControlKind::Label, "", 82, 40, 146, 8},
          {kStaticId, ControlKind::Label, "Hard Drive Space:", 14, 52, 66, 8},
          {ids::kAboutDisk, ControlKind::Label, "", 82, 52, 146, 8},
          {platform::kIdOk, ControlKind::DefPushButton, "OK", 178, 64, 50, 14},
      },
  };
  return kTemplate;
}

void CAboutDlg::OnInitDialog(platform::Ui& ui) {
  // The cast makes the argument match %llu on platforms where the 64-bit type is unsigned long.
  ui.SetText(ids::kAboutMemory, memoryKb_ ? platform::Format("%llu KB", static_cast<unsigned long long>(*memoryKb_))
                                          : std::string("Unavailable"));
  ui.SetText(ids::kAboutDisk, disk_ ? platform::Format("%llu KB Free on %c:", static_cast<unsigned long long>(disk_->freeKb),
                                                       disk_->drive)
                                    : std::string("Unavailable"));
}

}  // namespace zenora
