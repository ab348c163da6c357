// The start without arguments: the application object hands the runner the main dialog with the
// program's look, and the runner's result is the exit code.
#include <gtest/gtest.h>

#include "zenora/app/zenora_app.h"
#include "zenora/app/zenora_dlg.h"

namespace zenora {
namespace {

TEST(ZenoraApp, RunsTheMainDialogWithTheProgramsLookAndReturnsTheRunnersCode) {
  CZenoraApp app;
  int runs = 0;
  const int code = app.InitInstance([&](platform::DialogObject& dialog, const platform::WindowLook& look) {
    ++runs;
    EXPECT_NE(dynamic_cast<CZenoraDlg*>(&dialog), nullptr);
    EXPECT_EQ(look.background, CZenoraApp::kBackground);
    EXPECT_EQ(look.text, CZenoraApp::kText);
    return 7;
  });
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(code, 7);
}

}  // namespace
}  // namespace zenora
