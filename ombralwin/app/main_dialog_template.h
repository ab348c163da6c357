// kMainDialog: the main dialog's controls and their places.
#pragma once
#include "platform/ui/dialog_template.h"

namespace ombral {

inline constexpr const char* kMainDialogCaption = "OmbralWin 3.9.1 (11 January 2006)";

platform::DialogTemplate MainDialogTemplate();

}  // namespace ombral
