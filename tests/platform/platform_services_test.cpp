// Wildcards and directory listing, file-dialog filters, dates, Latin-1 texts and settings paths.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/file_filter.h"
#include "platform/core/filesystem.h"
#include "platform/core/latin1.h"
#include "platform/core/settings_path.h"

namespace {

namespace fs = std::filesystem;

// A star takes a run of characters that may be empty, so "*.omb" accepts ".omb"; a question mark
// takes exactly one, so "T?0.omb" rejects "T5.omb", where the 0 meets the dot. The whole name must
// be used up, which is why "site.omb.bak" fails.
TEST(WildcardMatch, StarsAndQuestionMarks) {
  struct Case {
    const char* pattern;
    const char* name;
    bool ignoreCase;
    bool match;
  };
  // The long run of a's against five stars has no b to end on. A matcher that retried every split
  // of the run would take very long to report the mismatch, so this row guards the running time as
  // well as the answer.
  const std::vector<Case> cases = {
      {"*.omb", "site.omb", false, true},     {"*.omb", "site.omb.bak", false, false},
      {"*.omb", "site.OMB", false, false},    {"*.omb", "site.OMB", true, true},
      {"*.omb", ".omb", false, true},         {"T?0.omb", "T10.omb", false, true},
      {"T?0.omb", "T5.omb", false, false},    {"*", "", false, true},
      {"", "", false, true},                  {"", "a", false, false},
      {"a*b*c", "aXXbYYc", false, true},      {"a*b*c", "aXXbYY", false, false},
      {"*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false, false},
      {"*.0*", "PLOT1.001", false, true},     {"**.jpg", "x.jpg", false, true},
      {"?", "", false, false},                {"*.jpg", "photo.jpeg", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::WildcardMatch(c.pattern, c.name, c.ignoreCase), c.match) << c.pattern << " ~ " << c.name;
}

// Runs a test inside its own empty folder as the working directory, so the tests can use bare
// relative names. The working directory belongs to the whole process, so it must be put back
// afterwards.
class InTempDir : public ::testing::Test {
 protected:
  // The old directory is read before the change, or there would be nothing to return to. Process
  // id and test name in the folder name keep parallel runs apart.
  void SetUp() override {
    start_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("platform_fs_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  // The folder is left before it is deleted; otherwise the next test would start in a directory
  // that no longer exists. The error code overload keeps a failed cleanup from throwing.
  void TearDown() override {
    fs::current_path(start_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path start_, dir_;
};

TEST_F(InTempDir, ListDirectoryMatchesFilesSortedByName) {
  for (const char* name : {"b.omb", "a.omb", "c.txt", "A2.omb", "T10.omb"}) std::ofstream(name) << "x";
  fs::create_directory("folder.omb");  // folders are not listed
  // The order is by character code, not by alphabet: capitals come before small letters, so
  // "T10.omb" precedes "a.omb".
  EXPECT_EQ(platform::ListDirectory("*.omb"), (std::vector<std::string>{"A2.omb", "T10.omb", "a.omb", "b.omb"}));
  EXPECT_TRUE(platform::ListDirectory("*.jpg").empty());
}

TEST_F(InTempDir, FoldersAndTheWorkingDirectory) {
  EXPECT_TRUE(platform::MakeDirectory("T10"));
  EXPECT_TRUE(platform::MakeDirectory("T10")) << "an existing folder is accepted";
  std::ofstream("file") << "x";
  EXPECT_FALSE(platform::MakeDirectory("file")) << "a file of that name is not a folder";
  EXPECT_TRUE(platform::ChangeDirectory("T10"));
  // Both sides are made canonical because the temporary folder may be reached through a symbolic
  // link, and then two spellings of one folder would differ as text.
  EXPECT_EQ(fs::canonical(platform::CurrentDirectory()), fs::canonical(dir_ / "T10"));
  EXPECT_TRUE(platform::ChangeDirectory("../"));
  EXPECT_EQ(fs::canonical(platform::CurrentDirectory()), fs::canonical(dir_));
  EXPECT_FALSE(platform::ChangeDirectory("missing"));
  // The failed change must leave the process where it was, not halfway along the path.
  EXPECT_EQ(fs::canonical(platform::CurrentDirectory()), fs::canonical(dir_));
}

TEST(PathParts, NameFolderAndJoin) {
  EXPECT_EQ(platform::FileNamePart("/data/site.omb"), "site.omb");
  // Backslashes count as separators on every platform, since this line stands outside any platform
  // condition.
  EXPECT_EQ(platform::FileNamePart("C:\\data\\site.omb"), "site.omb");
  EXPECT_EQ(platform::FileNamePart("site.omb"), "site.omb");
  EXPECT_EQ(platform::FolderPart("/data/T10/site.omb"), "/data/T10");
  // A bare name gives an empty folder, and JoinPath adds no separator to an empty folder, so
  // splitting and joining gives the bare name back.
  EXPECT_EQ(platform::FolderPart("site.omb"), "");
  EXPECT_EQ(platform::JoinPath("", "a.omb"), "a.omb");
  // A separator already at the end is not doubled; without one, the platform's own is put in.
  EXPECT_EQ(platform::JoinPath("T10/", "a.omb"), "T10/a.omb");
  EXPECT_EQ(platform::JoinPath("T10", "a.omb"), std::string("T10") + platform::kPathSeparator + "a.omb");
}

TEST(ParseFileFilter, SplitsNamesAndPatterns) {
  using F = platform::FileFilter;
  // Sizes are compared first, so the index stays inside both lists.
  auto same = [](const std::vector<F>& a, const std::vector<F>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].name != b[i].name || a[i].pattern != b[i].pattern) return false;
    return true;
  };
  // Names and patterns alternate between bars. Spaces around a name are kept, a list of patterns
  // with semicolons stays one string, the closing bars may be missing, and a last name without a
  // pattern is dropped.
  const std::vector<std::pair<std::string, std::vector<F>>> cases = {
      {"Ombral Output (*.lai)|*.lai| Text File (*.txt)|*.txt|All Files (*.*)|*.*||",
       {{"Ombral Output (*.lai)", "*.lai"}, {" Text File (*.txt)", "*.txt"}, {"All Files (*.*)", "*.*"}}},
      {" TXT (*.txt) |*.txt| All Files (*.*)|*.*||", {{" TXT (*.txt) ", "*.txt"}, {" All Files (*.*)", "*.*"}}},
      {"Pictures|*.jpg;*.png", {{"Pictures", "*.jpg;*.png"}}},
      {"Odd|*.a|Dangling", {{"Odd", "*.a"}}},
      {"", {}},
      {"||", {}},
  };
  for (const auto& [filter, expected] : cases) EXPECT_TRUE(same(platform::ParseFileFilter(filter), expected)) << filter;
}

TEST(FormatTime, EnglishMonthsAndFixedWidths) {
  // Months are given to At from 1, so 1 is January, although tm_mon itself counts from 0.
  const std::tm t = platform::FixedClock::At(2006, 1, 11, 9, 5, 3).Now();
  EXPECT_EQ(platform::FormatTime(t, "%Y-%m-%d %H:%M:%S"), "2006-01-11 09:05:03");
  EXPECT_EQ(platform::FormatTime(t, "%B %d, %Y"), "January 11, 2006");
  const std::vector<std::pair<int, const char*>> months = {{1, "January"}, {5, "May"}, {9, "September"}, {12, "December"}};
  for (const auto& [month, name] : months)
    EXPECT_EQ(platform::FormatTime(platform::FixedClock::At(2007, month, 18, 0, 0, 0).Now(), "%B"), name);
  // A doubled percent sign gives one; an unknown letter and a lone percent sign at the end are
  // copied as they stand.
  EXPECT_EQ(platform::FormatTime(t, "100%% %q %"), "100% %q %");
}

TEST(Latin1, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  const std::string utf8 = platform::Latin1ToUtf8(all);
  // Bytes 1 to 127 stay one byte and 128 to 255 become two, 383 in all. The loop leaves out NUL.
  EXPECT_EQ(utf8.size(), 127u + 2u * 128u);
  EXPECT_EQ(platform::Utf8ToLatin1(utf8), all);
  EXPECT_EQ(platform::Latin1ToUtf8("57.3\xB0"), "57.3\xC2\xB0");
}

TEST(Latin1, CharactersBeyondLatin1AndBrokenSequencesBecomeQuestionMarks) {
  // A broken lead byte costs one question mark and does not swallow its neighbour: after C3 the
  // bracket survives.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\xE2\x82\xAC 5", "? 5"},        // the euro sign is not Latin-1
      {"\xF0\x9F\x8C\xB2!", "?!"},      // a four-byte character is one question mark
      {"\xC3", "?"},                    // cut short
      {"\xC3(", "?("},                  // not a continuation byte
      {"\x80\xBF", "??"},               // stray continuation bytes
      {"\xC0\x80", "??"},               // overlong form of NUL
      {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
  };
  for (const auto& [utf8, latin1] : cases) EXPECT_EQ(platform::Utf8ToLatin1(utf8), latin1);
}

TEST(SettingsPath, FollowsTheConfigHome) {
#if !defined(_WIN32)
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // The value is copied because setenv may invalidate the pointer from getenv. Later the pointer
  // is tested for null only, which tells an unset variable from an empty one.
  const std::string saved = old ? old : "";
  const fs::path home = fs::temp_directory_path() / ("platform_cfg_" + std::to_string(::getpid()));
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  const auto candidates = platform::SettingsFileCandidates("ombralwin", "ombral.ini");
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0], home.string() + "/ombralwin/ombral.ini");
  // The test makes neither folder itself, so the call has to create the config home as well as the
  // program's folder in it.
  platform::PrepareSettingsFolder(candidates[0]);
  EXPECT_TRUE(fs::is_directory(home / "ombralwin"));
  std::error_code ec;
  fs::remove_all(home, ec);
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
#else
  EXPECT_EQ(platform::SettingsFileCandidates("ombralwin", "ombral.ini"),
            (std::vector<std::string>{"C:\\Windows\\ombral.ini", "C:\\WINNT\\ombral.ini"}));
#endif
}

}  // namespace
