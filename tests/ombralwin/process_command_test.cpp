// `ombralwin process`: the same dialog as the window, driven by the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ombralwin/app/command_line.h"
#include "tests/ombralwin/process_test_support.h"
#include "transect_test_support.h"
#include "command_test_support.h"

namespace ombral {
namespace {

namespace fs = std::filesystem;

// Runs the `ombralwin process` command in a temporary folder and checks its exit code, its two
// output streams, the reports it writes and the settings file. The constructor simulates a
// transect of four segments and writes it as walk.omb, the input of nearly every run. Run captures
// one command's output, and Lines splits the standard output for tests that look at single labels.
// The last tests cover the bootstrap intervals, for process-segments as well.
class ProcessCommandTest : public ::testing::Test {
 protected:
  ProcessCommandTest() {
    canopy_sim::CanopyParams p;
    p.segments = 4;
    p.readingsPerSegment = 500;
    platform::TextWriter file((folder_.path() / "walk.omb").string());
    file.Write(canopy_sim::TransectFileText(canopy_sim::Simulate(p)));
  }
  // Both streams are emptied first, so after several runs in one test out_ and err_ hold the text
  // of the last one only.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    const int code = testing::RunOmbralwin(std::move(args), out_, err_);
    // Without this, the relative paths of a later run would start from wherever the previous
    // command ended.
    fs::current_path(folder_.path());  // Input File moved into the file's folder
    return code;
  }
  // getline drops the line ends and gives no empty entry after the final one, so the size is the
  // number of printed lines. Trailing spaces are kept, which matters for blank labels such as
  // "LAI:  ".
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out_.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string Walk() const { return (folder_.path() / "walk.omb").string(); }
  // The path lies under the configuration home that config_ is given, so the tests look for the
  // settings inside the temporary folder.
  std::string SettingsFile() const { return (folder_.path() / "config" / "ombralwin" / "ombral.ini").string(); }

  // Members are initialised in the order declared and destroyed in reverse. folder_ must therefore
  // stay above config_, whose path is built from it and which has to go first.
  test::TempFolder folder_;
  testing::ConfigHomeGuard config_{(folder_.path() / "config").string()};
  std::ostringstream out_, err_;
};

TEST_F(ProcessCommandTest, PrintsTheResultLabelsAndWritesTheReports) {
  ASSERT_EQ(Run({"process", Walk(), "--zenith", "35"}), 0) << err_.str();
  const std::vector<std::string> lines = Lines();
  // Seven labels and nothing else: the warning checked below goes to standard error and must not
  // add a line here.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].substr(0, 14), "Gap fraction: ");
  EXPECT_EQ(lines[1].substr(0, 7), "Kmean: ");
  EXPECT_EQ(lines[2].substr(0, 6), "W(P): ");
  EXPECT_EQ(lines[3], "SZA:   35.00\xC2\xB0");  // the degree sign in UTF-8
  EXPECT_EQ(lines[4].substr(0, 7), "OmegaE:");
  EXPECT_EQ(lines[5].substr(0, 6), "PAIe: ");
  EXPECT_EQ(lines[6].substr(0, 5), "LAI: ");
  // A random canopy of LAI 3 at 35 degrees.
  double paie = 0;
  // Scan returns the number of values converted, so 1 means that a number followed the label.
  ASSERT_EQ(platform::Scan(lines[5].c_str(), "PAIe: %lf", &paie), 1);
  EXPECT_NEAR(paie, 3, 0.3);
  // Reports beside the input, named after it; messages on standard error.
  EXPECT_TRUE(folder_.Has("walk.lai"));
  EXPECT_TRUE(folder_.Has("walk.fmr"));
  EXPECT_TRUE(folder_.Has("walk.pfl"));
  EXPECT_NE(err_.str().find("Warning: Found PPFD larger"), std::string::npos);
  // The settings file is read at start but written only when asked.
  EXPECT_FALSE(fs::exists(SettingsFile()));
  // Three runs show the round trip: the one above left no settings file, this one stores a width
  // of 25, and the next passes no width yet reports 25.0 mm, which it can only have from the file.
  ASSERT_EQ(Run({"process", Walk(), "--element-width", "25", "--save-settings"}), 0) << err_.str();
  ASSERT_TRUE(fs::exists(SettingsFile()));
  ASSERT_EQ(Run({"process", Walk()}), 0);
  EXPECT_NE(folder_.File("walk.fmr").find("Element width used:  25.0 mm"), std::string::npos);
}

TEST_F(ProcessCommandTest, OptionsAreTypedIntoTheirFields) {
  // From elsewhere, ../out is this folder. Taken from the folder of walk.omb, the same path would
  // point outside the temporary folder.
  fs::create_directory(folder_.path() / "out");
  fs::create_directory(folder_.path() / "elsewhere");
  fs::current_path(folder_.path() / "elsewhere");
  // A relative report path is taken from the folder the command started in, not the input's.
  std::vector<std::string> args{"process", Walk(), "--segments", "2-3", "--output", "../out/r.lai",
                                "--element-width", "52.5", "--gamma-e", "1.4", "--alpha", "0.25", "--spacing", "5",
                                "--ppfd-above", "1700", "--force-above", "--latitude", "46,30", "--south",
                                "--longitude", "70,15,30", "--east", "--ref-longitude", "60", "--ref-east",
                                "--reference-time"};
  ASSERT_EQ(testing::RunOmbralwin(args, out_, err_), 0) << err_.str();
  // The command was called directly and not through Run, so the test has to return to its folder
  // itself.
  fs::current_path(folder_.path());
  const std::string lai = folder_.File("out/r.lai");
  // These are the report's spellings of the typed values. An angle part left out counts as 0, so
  // 46,30 prints as 46 degrees, 30 minutes and 0 seconds. The degree sign is the single byte B0
  // here, not UTF-8 as on standard output. The width 52.5 is not on the 5 mm grid, so the width
  // used is 50.0.
  for (const char* expected : {"\nBlock used:  2  ,  3  \n", "GammaE):    1.40 ", "(ALPHA):    0.25",
                               "markers:    5.00 m", "Above PPFD:  1700.0", "\nLatitude: 46.000\xB0 30.000'   0.0'' South",
                               "\nLongitude: 70.000\xB0 15.000'  30.0'' East", "\nLong Ref: 60.000\xB0 0.000' East",
                               "\nNormal Longitude reference time ", "Mean element width used:    50.0 mm"})
    EXPECT_NE(lai.find(expected), std::string::npos) << expected;
  // Some simulated readings exceed 1700, but the value is forced: the run warns and the report
  // still shows 1700.0.
  EXPECT_NE(err_.str().find(kMsgWarnForcedAbove), std::string::npos);
  // The other reports take both folder and base name from --output.
  EXPECT_TRUE(folder_.Has("out/r.fmr"));
}

TEST_F(ProcessCommandTest, WLoopAndNoSitePosition) {
  // A width of 400 would choose the grid that starts at 50 mm, so a row for 5 mm shows that the
  // loop replaced it. Latitude and longitude both 0 mean no site position, and no zenith angle is
  // given to make up for it.
  ASSERT_EQ(Run({"process", Walk(), "--w-loop", "--element-width", "400", "--latitude", "0", "--longitude", "0"}), 0)
      << err_.str();
  // The width is estimated from the data (about 30 mm), so the 5..200 mm grid is used.
  const std::string lai = folder_.File("walk.lai");
  EXPECT_NE(lai.find("\n     5\t"), std::string::npos);
  // Without a site position the run still ends with 0, but the LAI label stays blank.
  EXPECT_EQ(Lines().back(), "LAI:  ");
}

TEST_F(ProcessCommandTest, FailuresExitNonZero) {
  // The message need only occur somewhere in standard error. Code 2 stands for a command line that
  // is refused, code 1 for a run that could not be carried out. The last case names r.pfl although
  // --output gives r.lai, because the .pfl report is the first one written.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int code;
    std::string message;
  } cases[] = {
      {"missing file", {"process", "nowhere.omb"}, 1, "ombralwin: nowhere.omb: no such file\n"},
      {"no file", {"process"}, 2, "ombralwin: process: FILE.omb is required"},
      {"unknown option", {"process", Walk(), "--colour"}, 2, "ombralwin: unknown option --colour"},
      {"missing value", {"process", Walk(), "--alpha"}, 2, "ombralwin: --alpha needs a value"},
      {"refused value", {"process", Walk(), "--element-width", "0.5"}, 2,
       "ombralwin: --element-width: Please enter a number between 1 and 2000.\n"},
      {"refused as --opt=value", {"process", Walk(), "--element-width=2001"}, 2,
       "ombralwin: --element-width: Please enter a number between 1 and 2000.\n"},
      {"not a number", {"process", Walk(), "--gamma-e", "lots"}, 2, "ombralwin: --gamma-e: Please enter a number.\n"},
      {"an angle part", {"process", Walk(), "--latitude", "45,x"}, 2,
       "ombralwin: --latitude: Please enter a number.\n"},
      {"too many parts", {"process", Walk(), "--ref-longitude", "45,1,2"}, 2,
       "ombralwin: --ref-longitude: takes at most two values: D,M\n"},
      {"both of a pair", {"process", Walk(), "--north", "--south"}, 2,
       "ombralwin: --north and --south exclude each other\n"},
      {"nothing chosen", {"process", Walk(), "--segments", "9"}, 1,
       "Cannot Process...\nThe followings are needed before you can continue:\n"
       "1) Choose one or more segments to be analysed\n"},
      {"the list named", {"process", Walk(), "--segments", "9"}, 1,
       "ombralwin: --segments \"9\": no segment of " + Walk() + " is in the list (it has 4 segments: 1 to 4)\n"},
      {"report in a missing folder", {"process", Walk(), "--output", "no/such/folder/r.lai"}, 1,
       "Cannot write " + (folder_.path() / "no/such/folder/r.pfl").string() + ": no such file or directory\n"},
  };
  // All cases share one folder, so the check for walk.lai holds only while no earlier case writes
  // reports. A case that succeeds would have to come after the refused ones.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.args), c.code);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    EXPECT_EQ(out_.str(), "");
    // A refused value stops the command before the file is read: nothing is written.
    if (c.code == kExitUsage) {
      EXPECT_FALSE(folder_.Has("walk.lai"));
    }
  }
}

// A report that cannot be written stops the command at that file: exit 1, the file named on
// standard error and in the JSON's error, the reports before it written whole, the one in the
// way and those after it not written (and not listed as written).
TEST_F(ProcessCommandTest, AReportThatCannotBeWrittenStopsAtThatFile) {
  // The order matters: the loop below expects exactly the names before the blocked one to have
  // been written.
  const std::vector<std::string> names = {"walk.pfl", "walk.lai", "walk.fmr"};  // in the order written
  for (size_t blocked = 0; blocked < names.size(); ++blocked) {
    SCOPED_TRACE(names[blocked]);
    // Clears the reports of the previous round, which would otherwise pass for files written in
    // this one.
    for (const std::string& n : names) fs::remove_all(folder_.path() / n);
    fs::create_directory(folder_.path() / names[blocked]);  // a folder where the report should go
    EXPECT_EQ(Run({"process", Walk(), "--json"}), 1);
    const std::string why = "Cannot write " + (folder_.path() / names[blocked]).string() + ": is a directory";
    EXPECT_NE(err_.str().find(why + "\n"), std::string::npos) << err_.str();
    // The whole of standard output must parse, so with --json even a failed run prints one JSON
    // document and nothing around it.
    const nlohmann::json j = nlohmann::json::parse(out_.str());
    EXPECT_EQ(j["write_error"], why);
    EXPECT_EQ(j["exit_code"], 1);
    std::vector<std::string> listed = j["files_written"];
    for (size_t i = 0; i < names.size(); ++i) {
      // With blocked = 1, walk.pfl is written and listed, walk.lai is still the folder, and
      // walk.fmr does not exist.
      const bool written = i < blocked;
      // The blocking folder bears the report's name, so finding the name is not enough; it must
      // not be a folder.
      EXPECT_EQ(folder_.Has(names[i]) && !fs::is_directory(folder_.path() / names[i]), written) << names[i];
      EXPECT_EQ(std::count(listed.begin(), listed.end(), (folder_.path() / names[i]).string()), written ? 1 : 0)
          << names[i];
    }
    fs::remove_all(folder_.path() / names[blocked]);
  }
}

TEST_F(ProcessCommandTest, HelpListsTheCommand) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out_.str().find("\n  process "), std::string::npos);
  EXPECT_EQ(Run({"process", "--help"}), 0);
  // rfind with start position 0 can match only at the beginning, so this tests that the help
  // starts with the usage line.
  EXPECT_EQ(out_.str().rfind("Usage: ombralwin process FILE.omb [options]\n", 0), 0u);
  for (const char* option : {"--segments LIST", "--save-settings", "--alpha R", "--json"})
    EXPECT_NE(out_.str().find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace ombral

namespace ombral {
namespace {

TEST_F(ProcessCommandTest, BootstrapAddsIntervalsAndLeavesTheRestAsItWas) {
  // The run without --bootstrap is the baseline for both the printed labels and the .lai report.
  ASSERT_EQ(Run({"process", Walk(), "--zenith", "35", "--latitude", "45"}), 0) << err_.str();
  const std::string plain = out_.str();
  const std::string lai = platform::ReadWholeFile((folder_.path() / "walk.lai").string()).value_or("");
  ASSERT_EQ(Run({"process", Walk(), "--zenith", "35", "--latitude", "45", "--bootstrap", "50", "--threads", "1"}), 0)
      << err_.str();
  const std::string once = out_.str();
  // The labels come first, unchanged, then the five interval lines; the reports are as without.
  ASSERT_EQ(once.substr(0, plain.size()), plain);
  const std::vector<std::string> lines = Lines();
  // The seven labels plus five bootstrap lines: one summary and an interval for each of four
  // results.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[7], "Bootstrap: 50 resamples, 95% intervals, 0 undefined");
  EXPECT_EQ(lines[8].substr(0, 22), "Gap fraction interval:");
  EXPECT_EQ(lines[11].substr(0, 13), "LAI interval:");
  EXPECT_EQ(platform::ReadWholeFile((folder_.path() / "walk.lai").string()).value_or("").size(), lai.size());
  // Another thread count, the same intervals; another seed, others.
  ASSERT_EQ(Run({"process", Walk(), "--zenith", "35", "--latitude", "45", "--bootstrap", "50", "--threads", "4"}), 0);
  // The complete text is compared, so the resamples must depend on the seed and not on how the
  // work is shared among threads.
  EXPECT_EQ(out_.str(), once);
  ASSERT_EQ(Run({"process", Walk(), "--zenith", "35", "--latitude", "45", "--bootstrap", "50", "--seed", "3"}), 0);
  EXPECT_NE(out_.str(), once);

  ASSERT_EQ(Run({"process", Walk(), "--zenith", "35", "--latitude", "45", "--bootstrap", "40", "--level", "0.9",
                 "--json"}),
            0);
  const nlohmann::json j = nlohmann::json::parse(out_.str());
  // at() throws when a key is missing, so an absent entry fails the test instead of reading as
  // null.
  const nlohmann::json& b = j.at("bootstrap");
  EXPECT_EQ(b.at("resamples"), 40);
  EXPECT_EQ(b.at("level"), 0.9);
  EXPECT_EQ(b.at("undefined"), 0);
  for (const char* key : {"gap_fraction", "omega_e", "paie", "lai"}) {
    SCOPED_TRACE(key);
    EXPECT_LE(b.at(key).at("low").get<double>(), b.at(key).at("high").get<double>());
    // No resample was undefined, so all 40 contribute a value to each interval.
    EXPECT_EQ(b.at(key).at("values"), 40);
  }
  // The interval has to enclose the PAIe computed from the segments as they were chosen.
  EXPECT_LE(b.at("paie").at("low").get<double>(), j.at("paie").get<double>());
  EXPECT_GE(b.at("paie").at("high").get<double>(), j.at("paie").get<double>());
}

// A single segment offers no variation between segments to resample. The option itself is valid,
// so the exit code is 1, while a count of 0 is refused as a usage error with 2.
TEST_F(ProcessCommandTest, BootstrapOfOneSegmentIsRefused) {
  for (const char* command : {"process", "process-segments"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Run({command, Walk(), "--segments", "2", "--bootstrap", "10"}), 1);
    EXPECT_NE(err_.str().find("walk.omb: --bootstrap needs two or more chosen segments"), std::string::npos)
        << err_.str();
    EXPECT_EQ(out_.str().find("Bootstrap:"), std::string::npos);
  }
  EXPECT_EQ(Run({"process", Walk(), "--bootstrap", "0"}), 2);  // below the option's range
  // Two segments are the smallest choice accepted.
  EXPECT_EQ(Run({"process-segments", Walk(), "--segments", "1-2", "--bootstrap", "10"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("Bootstrap: 10 resamples"), std::string::npos);
}

}  // namespace
}  // namespace ombral
