// The start without arguments: the application object hands the runner the main dialog with the
// program's look, and the runner's result is the exit code.
#include <gtest/gtest.h>

#include "ombralwin/app/ombralwin_app.h"
#include "ombralwin/app/ombralwin_dlg.h"

namespace ombral {
namespace {

TEST(OmbralWinApp, RunsTheMainDialogWithTheProgramsLookAndReturnsTheRunnersCode) {
  COmbralWinApp app;
  int runs = 0;
  const int code = app.InitInstance([&](platform::DialogObject& dialog, const platform::WindowLook& look) {
    ++runs;
    EXPECT_NE(dynamic_cast<COmbralWinDlg*>(&dialog), nullptr);
    EXPECT_EQ(look.background, COmbralWinApp::kDialogBackground);
    EXPECT_EQ(look.text, COmbralWinApp::kDialogText);
    return 7;
  });
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(code, 7);
}

}  // namespace
}  // namespace ombral
