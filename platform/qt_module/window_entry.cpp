// The entry point of a program's window module: the Qt renderer runs the main dialog that the
// executable built. Nothing but the entry point is exported; the module's copies of the
// platform libraries stay private to it.
#include "platform/ui/window_module.h"
#include "platform/qt/qt_app.h"

#if defined(_WIN32)
#define CANOPY_WINDOW_EXPORT __declspec(dllexport)
#else
#define CANOPY_WINDOW_EXPORT __attribute__((visibility("default")))
#endif

extern "C" CANOPY_WINDOW_EXPORT int CanopyRunMainDialog(int argc, char** argv, platform::DialogObject* dialog,
                                                        const platform::WindowLook* look) {
  // No exception may cross the C boundary back into the executable.
  try {
    return platform::qt::RunMainDialog(argc, argv, *dialog, platform::qt::AppLook{look->background, look->text});
  } catch (...) {
    return platform::kExitNoWindow;
  }
}

// The entry point's type is the one the loader resolves it as.
static_assert(std::is_same_v<decltype(&CanopyRunMainDialog), platform::WindowEntry>);
