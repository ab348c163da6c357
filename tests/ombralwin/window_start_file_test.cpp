// The one argument that opens the window instead of running a command: an existing transect file
// by its ending, in any case; a command, an option, a missing file, a folder or another file type
// still goes to the command line (and its error).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ombralwin/app/ombralwin_app.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowStartFileTest, OnlyAnExistingTransectFileOpensTheWindow) {
  const fs::path folder = fs::temp_directory_path() / ("ombral_start_file_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "folder.omb");
  for (const char* name : {"site.omb", "SITE2.OMB", "-dash.omb", "notes.txt", "process"})
    std::ofstream(folder / name) << "9999 2005-07-15 10:30:00\n";
  const struct {
    std::string argument;
    bool opens;
  } cases[] = {
      {(folder / "site.omb").string(), true},
      {(folder / "SITE2.OMB").string(), true},
      {(folder / "missing.omb").string(), false},
      {(folder / "folder.omb").string(), false},
      {(folder / "notes.txt").string(), false},
      {(folder / "process").string(), false},
      {"process", false},
      {"--help", false},
      {".omb", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(ombral::IsWindowStartFile(c.argument), c.opens);
  }
  // An argument that starts with a dash is an option even when such a file exists.
  const fs::path saved = fs::current_path();
  fs::current_path(folder);
  EXPECT_FALSE(ombral::IsWindowStartFile("-dash.omb"));
  EXPECT_TRUE(ombral::IsWindowStartFile("site.omb"));
  fs::current_path(saved);
  fs::remove_all(folder);
}

}  // namespace
