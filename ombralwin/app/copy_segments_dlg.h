// Dialog 134 "Copy Segments in a New File": the chosen segments, the file to write ("Save in ..."),
// and the optional reversal of every reading r into K - r.
#pragma once
#include <string>

#include "platform/ui/ui.h"

namespace ombral {

inline constexpr const char* kCopySaveFilter = "Ombral File (*.omb)|*.omb| Text File (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr const char* kCopyNoPath = "Save in... ";

class CCopySegmentsDlg : public platform::DialogObject {
 public:
  const platform::DialogTemplate& Template() const override;
  void OnInitDialog(platform::Ui& ui) override;
  void OnNotify(int controlId, platform::Notify what) override;
  bool OnOK() override;

  // Fields, exchanged with the controls in this order.
  std::string copyListText;          // label 1092
  std::string copyPath = kCopyNoPath;  // caption of "Save in ..." (1075)
  double reverseBase = 1000;         // edit 1074, K
  int reverseValues = 0;             // check box 1005
  bool pathChosen = false;           // a file was chosen with "Save in ..."

 private:
  bool Exchange(bool saveAndValidate);
  void OnSaveIn();
  platform::Ui* ui_ = nullptr;
};

}  // namespace ombral
