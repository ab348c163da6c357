/*
 * Lays out the small dialog for a mean reading and carries two values between its controls and the
 * public fields. Values set before the dialog runs are written out by OnInitDialog, and OnOK reads
 * them back through the same Exchange.
 */
#include "ombralwin/app/mean_ppfd_dlg.h"

#include "ombralwin/app/tool_ids.h"
#include "platform/ui/data_exchange.h"

namespace ombral {

const platform::DialogTemplate& CMeanPpfdDlg::Template() const {
  using platform::ControlKind;
  static const platform::DialogTemplate kTemplate{
      tool_ids::kMeanPpfdDialog,
      "Mean PPFD",
      170,
      80,
      {
          {tool_ids::kFluxLabel, ControlKind::Label, "Downward Flux", 10, 12, 60, 8},
          {tool_ids::kMeanValue, ControlKind::EditRight, "", 74, 10, 60, 12},
          {tool_ids::kUseMeanAsAbove, ControlKind::CheckBox, "Use mean as Above value", 10, 32, 120, 10},
          {platform::kIdOk, ControlKind::DefPushButton, "OK", 60, 56, 50, 14},
      },
  };
  return kTemplate;
}

bool CMeanPpfdDlg::Exchange(bool saveAndValidate) {
  platform::DataExchange dx(*ui_, saveAndValidate);
  dx.Double(tool_ids::kMeanValue, meanValue);
  dx.Check(tool_ids::kUseMeanAsAbove, useMeanAsAbove);
  return dx.Ok();
}

void CMeanPpfdDlg::OnInitDialog(platform::Ui& ui) {
  ui_ = &ui;
  if (showDn) ui.SetText(tool_ids::kFluxLabel, "DN");
  Exchange(false);
  ui.RepaintNow();
}

// False, which keeps the dialog open, when the typed mean is refused.
bool CMeanPpfdDlg::OnOK() { return Exchange(true); }

}  // namespace ombral
