// main() of the GUI tests: real dialogs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise, numbers in the C locale as in the programs.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gui_test_support.h"

#if defined(__SANITIZE_ADDRESS__)
#define CANOPY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CANOPY_ASAN 1
#endif
#endif

#if defined(CANOPY_ASAN)
// Qt and fontconfig keep their caches until exit; those are not the leaks these tests look for.
// ASAN_OPTIONS from the environment still take precedence.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

namespace {

// The offscreen platform reports every window feature it lacks; those lines only hide real
// warnings in the test output.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support")) ||
      message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
    return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // A test starts this binary again to run a whole program start (it makes its own application).
  if (argc > 1 && std::strcmp(argv[1], gui_test::kMainDialogProbe) == 0) return gui_test::MainDialogProbe(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (the build does it to register them) needs no application.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  qInstallMessageHandler(QuietHandler);
  QApplication application(argc, argv);
  // Tests close many dialogs; closing the last one must not end every later modal loop.
  QApplication::setQuitOnLastWindowClosed(false);
  std::setlocale(LC_NUMERIC, "C");
  return RUN_ALL_TESTS();
}
