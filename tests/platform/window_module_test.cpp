// The window module loader: both programs' modules load from beside their executables and give
// their entry point; a missing module or a file that is no module is refused with a reason, and a
// start without its module says so instead of opening nothing silently.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/ui/window_module.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(WindowModuleTest, ExecutableFolderIsTheFolderOfThisTestProgram) {
  const std::string folder = ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::equivalent(folder, fs::path(CANOPY_BINARY_DIR) / "tests"));
}

#if defined(CANOPY_WINDOW_MODULES)
TEST(WindowModuleTest, BothProgramsModulesLoadAndResolveTheirEntryPoint) {
  for (const char* program : {"ombralwin", "zenora"}) {
    SCOPED_TRACE(program);
    const fs::path path = fs::path(CANOPY_BINARY_DIR) / program / WindowModuleFileName(program);
    const CWindowModule module(path.string());
    EXPECT_TRUE(module.Loaded()) << module.Error();
    EXPECT_EQ(module.Error(), "");
  }
}
#endif

// Beside the executable first (the build tree), then the installed module folder relative to the
// executable, which must stay relative so that an installed tree can move to another prefix.
TEST(WindowModuleTest, ModulesAreLookedForBesideTheExecutableThenInTheInstalledFolder) {
  const std::string name = WindowModuleFileName("zenora");
  const struct {
    std::string executableFolder, subfolder;
    std::vector<std::string> candidates;
  } cases[] = {
      {"/opt/x/bin", "../lib/canopy-tools", {"/opt/x/bin/" + name, "/opt/x/bin/../lib/canopy-tools/" + name}},
      {"/opt/x/bin", "", {"/opt/x/bin/" + name}},
      {"", "../lib/canopy-tools", {"./" + name, "./../lib/canopy-tools/" + name}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.executableFolder + " | " + c.subfolder);
    EXPECT_EQ(WindowModuleCandidates(c.executableFolder, "zenora", c.subfolder), c.candidates);
  }
  const std::string installed = InstalledModuleSubfolder();
  ASSERT_FALSE(installed.empty());
  EXPECT_FALSE(fs::path(installed).is_absolute()) << installed;
  EXPECT_EQ(fs::path(installed).filename(), "canopy-tools");
}

TEST(WindowModuleTest, AMissingModuleOrAFileThatIsNoModuleIsRefusedWithAReason) {
  const fs::path folder = fs::temp_directory_path() / "canopy_window_module_test";
  fs::create_directories(folder);
  const fs::path notModule = folder / WindowModuleFileName("text");
  std::ofstream(notModule) << "not a module\n";
  for (const fs::path& path : {folder / WindowModuleFileName("missing"), notModule}) {
    SCOPED_TRACE(path.string());
    const CWindowModule module(path.string());
    EXPECT_FALSE(module.Loaded());
    EXPECT_NE(module.Error(), "");
  }
  fs::remove_all(folder);
}

TEST(WindowModuleTest, AStartWithoutItsModuleSaysSoAndFails) {
  class CNoDialog : public DialogObject {
   public:
    const DialogTemplate& Template() const override { return empty_; }
    void OnInitDialog(Ui&) override {}

   private:
    DialogTemplate empty_;
  };
  std::ostringstream errors;
  char name[] = "nowindow";
  char* argv[] = {name, nullptr};
  CNoDialog dialog;
  EXPECT_EQ(RunWindowModule("nowindow", 1, argv, dialog, WindowLook{{1, 2, 3}}, errors), kExitNoWindow);
  // It names every folder looked in: beside the executable and the installed module folder.
  const std::string folder = ExecutableFolder();
  EXPECT_EQ(errors.str(), "nowindow: the window cannot be opened: no " + WindowModuleFileName("nowindow") + " in " +
                              folder + " or " + folder + "/" + InstalledModuleSubfolder() + "\n");
}

}  // namespace
}  // namespace platform
