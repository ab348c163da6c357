// Results and exchange file names made from the photo's path: they stay beside the photo and
// never replace it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/core/text_file.h"
#include "tests/zenora/app_test_support.h"
#include "zenora/app/command_line.h"

namespace zenora {
namespace {

using app_test::TempFolder;

int Zenora(std::vector<std::string> args, std::string& err) {
  const app_test::CommandOutput r = app_test::Zenora(std::move(args));
  err = r.err;
  return r.code;
}

std::string Read(const std::string& path) { return platform::ReadWholeFile(path).value_or("<missing>"); }

TEST(PhotoPathTest, AShortNameKeepsItsResultsInItsOwnFolder) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path("sub"));
  ASSERT_TRUE(app_test::WritePng(folder.Path("sub/a"), app_test::StripedSky(120, 90, 60, 45, 60), 120, 90));
  std::string err;
  EXPECT_EQ(Zenora({"process", folder.Path("sub/a")}, err), 0) << err;
  EXPECT_TRUE(platform::FileExists(folder.Path("sub/a.txt")));
  EXPECT_FALSE(platform::FileExists(folder.Path("s.txt")));
}

TEST(PhotoPathTest, APhotoIsNeverReplacedByItsOwnOutputs) {
  TempFolder folder;
  struct Case {
    const char* command;
    const char* name;
  } cases[] = {{"process", "photo.txt"}, {"transects", "OmbralWin.zen"}};
  for (const auto& [command, name] : cases) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(app_test::WritePng(folder.Path(name), app_test::StripedSky(120, 90, 60, 45, 60), 120, 90));
    const std::string photo = Read(folder.Path(name));
    std::string err;
    // photo.txt is its own results file; OmbralWin.zen is the series' exchange file.
    EXPECT_EQ(Zenora({command, folder.Path(name)}, err), 1);
    EXPECT_NE(err.find("Cannot write "), std::string::npos) << err;
    EXPECT_EQ(Read(folder.Path(name)), photo);
  }
}

}  // namespace
}  // namespace zenora
