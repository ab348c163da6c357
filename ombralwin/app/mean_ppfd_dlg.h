// Dialog 132 "Mean PPFD": the mean reading of the chosen segments, editable, and whether it
// becomes the above-canopy PPFD. OK only; Escape and the close box cancel.
#pragma once
#include "platform/ui/ui.h"

namespace ombral {

class CMeanPpfdDlg : public platform::DialogObject {
 public:
  const platform::DialogTemplate& Template() const override;
  void OnInitDialog(platform::Ui& ui) override;
  bool OnOK() override;

  // Fields, exchanged with the controls in this order.
  double meanValue = 0;    // edit 1074
  int useMeanAsAbove = 0;  // check box 1091
  bool showDn = false;     // Zenora mode: the label names the downward flux "DN"

 private:
  bool Exchange(bool saveAndValidate);
  platform::Ui* ui_ = nullptr;
};

}  // namespace ombral
