// Report names cut from another path, and whether an output path is a file being read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/path_identity.h"
#include "platform/core/path_name.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(PathNameTest, FourCharacterCutStaysInsideTheFileName) {
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      // Ordinary names keep the cut exactly.
      {"site1.lai", "site1"},
      {"out/site1.LAI", "out/site1"},
      {"/data/run/site1.txt", "/data/run/site1"},
      {"img.jpeg", "img."},
      {"T10.lai", "T10"},
      {"out/.lai", "out/"},
      {"C:\\data\\photo.jpg", "C:\\data\\photo"},
      // Names the cut would leave: nothing is cut, the caller appends its extension.
      {"out/ab", "out/ab"},
      {"sub/a", "sub/a"},
      {"ab", "ab"},
      {"out/abcdef", "out/abcdef"},
      {"dir.d/abc", "dir.d/abc"},
      {"run.1", "run.1"},
      {"x.ab", "x.ab"},
      {"data\\ab", "data\\ab"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WithoutFourCharacterEnding(c.path), c.expected) << c.path;
}

class SameFileTest : public ::testing::Test {
 protected:
  SameFileTest() {
    folder_ = fs::temp_directory_path() / ("same_file_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "sub");
    std::ofstream(folder_ / "a.omb") << "9999 2005-07-15 10:30:00\n";
    std::ofstream(folder_ / "b.omb") << "9999 2005-07-15 10:30:00\n";
  }
  ~SameFileTest() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::string P(const std::string& name) const { return (folder_ / name).string(); }
  fs::path folder_;
};

TEST_F(SameFileTest, OneFileUnderEveryNameTheSystemGivesIt) {
  fs::create_symlink(folder_ / "a.omb", folder_ / "link.omb");
  fs::create_hard_link(folder_ / "a.omb", folder_ / "hard.omb");
  EXPECT_TRUE(SameFile(P("a.omb"), P("a.omb")));
  EXPECT_TRUE(SameFile(P("sub/../a.omb"), P("a.omb")));
  EXPECT_TRUE(SameFile(P("link.omb"), P("a.omb")));
  EXPECT_TRUE(SameFile(P("hard.omb"), P("a.omb")));
  EXPECT_FALSE(SameFile(P("b.omb"), P("a.omb")));
  // An output that does not exist yet is never a file being read.
  EXPECT_FALSE(SameFile(P("a.lai"), P("a.omb")));
  EXPECT_FALSE(SameFile(P("sub/a.omb"), P("a.omb")));
  // Two names of one place that does not exist yet.
  EXPECT_TRUE(SameFile(P("sub/../new.lai"), P("new.lai")));
  EXPECT_FALSE(SameFile("", P("a.omb")));
  // The list form names the clash.
  const auto clash = FindOutputOverInput({P("a.lai"), P("link.omb")}, {P("b.omb"), P("a.omb")});
  ASSERT_TRUE(clash);
  EXPECT_EQ(clash->output, P("link.omb"));
  EXPECT_EQ(clash->input, P("a.omb"));
  EXPECT_FALSE(FindOutputOverInput({P("a.lai"), P("a.fmr")}, {P("a.omb")}));
}

TEST_F(SameFileTest, AbsolutePathSurvivesAChangeOfWorkingFolder) {
  const fs::path previous = fs::current_path();
  fs::current_path(folder_);
  const std::string absolute = AbsolutePath("a.omb");
  const fs::path here = fs::current_path();
  // Two spellings of one path: joined as given, or compared as text once normalised.
  const std::string given = AbsolutePath("./sub/../a.omb");
  const std::string normal = AbsolutePath("./sub/../a.omb", PathForm::kNormal);
  fs::current_path(folder_ / "sub");
  EXPECT_TRUE(SameFile(absolute, P("a.omb")));
  EXPECT_FALSE(SameFile("a.omb", P("a.omb")));
  EXPECT_EQ(given, (here / "./sub/../a.omb").string());
  EXPECT_EQ(normal, absolute);
  EXPECT_TRUE(SameFile(given, normal));
  EXPECT_EQ(AbsolutePath(""), "");  // no path names no file, not the working folder
  EXPECT_EQ(AbsolutePath("", PathForm::kNormal), "");
  fs::current_path(previous);
}

}  // namespace
}  // namespace platform
