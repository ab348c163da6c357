// kCannotProcessDialog, "Cannot Process...": the numbered list of what a run still needs, and OK.
#pragma once
#include <string>

#include "platform/ui/ui.h"

namespace ombral {

class CCannotProcessDlg : public platform::DialogObject {
 public:
  explicit CCannotProcessDlg(std::string problems) : problems_(std::move(problems)) {}
  const platform::DialogTemplate& Template() const override;
  void OnInitDialog(platform::Ui& ui) override;
  const std::string& problems() const { return problems_; }

 private:
  std::string problems_;  // shown in kCannotProcessText
};

}  // namespace ombral
