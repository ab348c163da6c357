// kAboutDialog: the About box.
#pragma once
#include "platform/ui/dialog_template.h"
#include "platform/ui/ui.h"

namespace ombral {

inline constexpr const char* kAboutCaption = "About OmbralWin";
inline constexpr const char* kCopyrightLine = "Copyright (C) 1996-2006, all rights reserved";

class CAboutDlg : public platform::DialogObject {
 public:
  CAboutDlg();
  const platform::DialogTemplate& Template() const override { return template_; }
  void OnInitDialog(platform::Ui& ui) override { (void)ui; }
  // The three pictures: the sun, a canopy, and a light trace along a transect.
  void OnPaint(int controlId, platform::Canvas& canvas) override;

 private:
  platform::DialogTemplate template_;
};

}  // namespace ombral
