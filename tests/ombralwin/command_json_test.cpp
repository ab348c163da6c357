// The scripting side of the command line: --json objects whose numbers are those of the reports
// and labels (to the precision those print), progress on standard error, and inputs cut by the
// reader's limits, which still give the window's results but exit 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "multiangle_test_support.h"
#include "ombralwin/analysis/result_format.h"
#include "ombralwin/app/command_line.h"
#include "platform/core/cformat.h"
#include "generators/canopy_simulation.h"
#include "command_test_support.h"

namespace ombral {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
using testing::ReadFile;

// Runs the command line inside the test process and checks that one run's results agree wherever
// they appear: text labels, the JSON object and the report files. The fixture writes the input
// files, Run captures exit code, output and errors in a Ran, and object() parses the whole output,
// so stray text around the object makes the parse throw. JSON numbers go through F with the format
// a label or report uses and are then compared as text. Several tests run a command twice, plain
// and with --json, and read the report files after the second run.
struct Ran {
  int code = 0;
  std::string out, err;
  json object() const { return json::parse(out); }
  std::vector<std::string> lines() const {
    std::vector<std::string> all;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) all.push_back(l);
    return all;
  }
};

// A value as the reports print it; null is what they print as undefined.
std::string F(const char* format, const json& value) {
  // The null test comes first because get<double>() throws on null. NaN stands in for it, so
  // FormatResult supplies the text for an undefined value and a caller can compare a null field
  // without a special case.
  return FormatResult(format, value.is_null() ? std::numeric_limits<double>::quiet_NaN() : value.get<double>());
}

// Members are initialised in declaration order and before the constructor body. config_ must
// therefore stay above home_, which takes its path, and work_ is ready by the time the body writes
// files into it.
class CommandJsonTest : public ::testing::Test {
 protected:
  CommandJsonTest() {
    canopy_sim::CanopyParams p;
    // Five segments of 600 readings make the 3000 datapoints the info test expects. Changing
    // either number also changes the expected segment count and the segment lists in the tests
    // below.
    p.segments = 5;
    p.readingsPerSegment = 600;
    p.crowns = true;
    p.elementWidth = 200;
    testing::WriteFile(work_.File("walk.omb"), canopy_sim::TransectFileText(canopy_sim::Simulate(p)));
    // The angles must match site.zen, whose three numbers are first angle, last angle and step: 30
    // 60 30 gives 30 and 60, so the series has two angles and its progress counts to 2.
    for (int angle : {30, 60})
      testing::WriteSeriesFile(work_, platform::Format("T%d", angle), "photo.omb",
                               testing::PhotoTransect(4, 300, angle));
    testing::WriteFile(work_.File("site.zen"), "30 60 30\n");
  }

  // The streams are local to the call, so a test that runs several commands gets the output of
  // each one separately.
  Ran Run(std::vector<std::string> args, bool terminal = false) {
    testing::WorkingDirectoryGuard cwd;
    std::ostringstream out, err;
    Ran r;
    r.code = testing::RunOmbralwin(std::move(args), out, err, terminal);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  testing::TempDir config_;
  testing::ConfigHomeGuard home_{config_.Path()};
  testing::TempDir work_;
};

// The common part: program, version, command first; messages, files and the exit code last.
void ExpectFrame(const json& o, const char* command, int exitCode) {
  // ASSERT_TRUE leaves only this helper, not the calling test, which goes on after a failure here.
  // It stops the lookups below from running on something other than an object.
  ASSERT_TRUE(o.is_object());
  // This holds only because ordered_json keeps the order of insertion. The default json type sorts
  // its keys, which would put "command" ahead of "program".
  EXPECT_EQ(o.begin().key(), "program");
  EXPECT_EQ(o["program"], "ombralwin");
  EXPECT_EQ(o["version"], "Windows Version 3.9.1");
  EXPECT_EQ(o["command"], command);
  EXPECT_EQ(o["exit_code"], exitCode);
  for (const auto& f : o["files_written"]) EXPECT_TRUE(fs::exists(f.get<std::string>())) << f;
}

TEST_F(CommandJsonTest, ProcessGivesTheNumbersOfTheLabelsAndTheReport) {
  const Ran labels = Run({"process", work_.File("walk.omb"), "--element-width", "200"});
  ASSERT_EQ(labels.code, kExitOk) << labels.err;
  // The width is given as --element-width=200 here and as two arguments above, so the comparison
  // also shows that both spellings are read alike.
  const Ran r = Run({"process", work_.File("walk.omb"), "--element-width=200", "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);  // one line
  const json o = r.object();
  ExpectFrame(o, "process", 0);
  EXPECT_EQ(o["file"], work_.File("walk.omb"));
  const std::vector<std::string> l = labels.lines();
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], "Gap fraction:  " + F("%6.3f", o["gap_fraction"]));
  EXPECT_EQ(l[1], "Kmean:   " + F("%6.3f", o["kmean"]));
  EXPECT_EQ(l[4], "OmegaE:" + F("%6.2f", o["omega_e"]));
  EXPECT_EQ(l[5], "PAIe: " + F("%6.2f", o["paie"]));
  EXPECT_EQ(l[6], "LAI: " + F("%6.2f", o["lai"]));
  const std::string lai = ReadFile(work_.File("walk.lai"));
  for (const std::string& expected :
       {"Mean Solar Zenith Angle in the transect = " + F("%6.2f", o["zenith_angle_deg"]),
        "PAIe= " + F("%6.2f", o["paie"]) + "   LAI = " + F("%6.2f", o["lai"]),
        "W from data: " + F("%6.3f", o["w_from_data_mm"]) + " mm",
        "Mean element width used: " + F("%7.1f", o["mean_width_used_mm"]) + " mm"})
    EXPECT_NE(lai.find(expected), std::string::npos) << expected;
  // Full precision: more digits than any label prints.
  EXPECT_NE(o["paie"].get<double>(), std::stod(F("%.2f", o["paie"])));
  // The comparison includes the order: profile, then report, then .fmr. Three plain strings in
  // braces make a JSON array.
  EXPECT_EQ(o["files_written"], json({work_.File("walk.pfl"), work_.File("walk.lai"), work_.File("walk.fmr")}));
  // The messages are the message boxes printed on standard error, in order.
  std::string shown;
  for (const auto& m : o["messages"]) shown += m.get<std::string>() + "\n";
  // Equality, not a search: anything on standard error that is missing from the messages, or the
  // reverse, fails the test.
  EXPECT_EQ(shown, r.err);
}

TEST_F(CommandJsonTest, UndefinedValuesAreNull) {
  // Without a site position the window shows no PAIe and no LAI.
  const Ran r = Run({"process", work_.File("walk.omb"), "--latitude", "0", "--longitude", "0", "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const json o = r.object();
  for (const char* key : {"paie", "pai", "lai"}) {
    // The key must be present and hold null. The check comes first because operator[] on a const
    // object has undefined behaviour when the key is absent.
    ASSERT_TRUE(o.contains(key)) << key;
    EXPECT_TRUE(o[key].is_null()) << key;
  }
  // The gap fraction does not depend on the site position, so it stays a number while the values
  // above are null.
  EXPECT_TRUE(o["gap_fraction"].is_number());
}

TEST_F(CommandJsonTest, ProcessSegmentsGivesTheNumbersOfTheSegmentTable) {
  const Ran labels = Run({"process-segments", work_.File("walk.omb"), "--segments", "1-3,5"});
  ASSERT_EQ(labels.code, kExitOk) << labels.err;
  const Ran r = Run({"process-segments", work_.File("walk.omb"), "--segments", "1-3,5", "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const json o = r.object();
  ExpectFrame(o, "process-segments", 0);
  const std::vector<std::string> l = labels.lines();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "Gap fraction:  " + F("%6.3f", o["gap_fraction"]));
  EXPECT_EQ(l[1], "PAIe: " + F("%6.2f", o["paie"]));
  EXPECT_EQ(l[2], "OmegaCLX:" + F("%6.2f", o["omega_clx"]));
  EXPECT_EQ(l[3], "LAI(CLX): " + F("%6.2f", o["lai_clx"]));
  const std::string sts = ReadFile(work_.File("walk.sts"));
  ASSERT_EQ(o["segments"].size(), 4u);
  // Entries are indexed by their place in the selection, not by segment number: 1-3,5 selects 1,
  // 2, 3 and 5, so index 3 holds segment 5.
  EXPECT_EQ(o["segments"][3]["segment"], 5);
  // Each entry's report string opens its table row, followed by PAIe and the omega value. The tabs
  // are part of the search, so the three must stand side by side.
  for (const auto& s : o["segments"])
    EXPECT_NE(sts.find(s["report"].get<std::string>() + "\t" + F("%6.3f", s["paie"]) + "\t" + F("%5.3f", s["omega_e"])),
              std::string::npos)
        << s;
  EXPECT_NE(sts.find("\n OMEGA(CC): " + F("%6.3f", o["omega_cc"]) + "  \n OMEGA(LX): " + F("%6.3f", o["omega_lx"])),
            std::string::npos);
  // .sts and .sta, the whole selection's three reports, two per segment run.
  EXPECT_EQ(o["files_written"].size(), 2u + 3u + 2u * 4u);
}

TEST_F(CommandJsonTest, SeriesGivesTheNumbersOfTheTable) {
  const Ran r = Run({"series", work_.File("site.zen"), "--json", "--quiet"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const json o = r.object();
  ExpectFrame(o, "series", 0);
  EXPECT_EQ(o["table"], work_.File("site.tab"));
  // The table is the last file written, after those of the single angles.
  EXPECT_EQ(o["files_written"].back(), work_.File("site.tab"));
  const std::string table = ReadFile(work_.File("site.tab"));
  ASSERT_EQ(o["angles"].size(), 2u);
  for (const auto& a : o["angles"]) {
    // The leading newline ties the match to the start of a table line; angle 30 gives a newline,
    // three spaces and 30.
    std::string row = platform::Format("\n%5.0d", a["angle"].get<int>());
    // Appended piece by piece: GCC 12 misreads "\t" + a temporary as an overlapping copy.
    auto column = [&row](const std::string& value) {
      row += '\t';
      row += value;
    };
    // The key order is the column order of the table. Six values with three decimals, five with
    // two and w with one make twelve columns after the angle, and the row is searched for as one
    // piece, so a swapped or missing column fails.
    for (const char* key : {"gap_fraction", "ci_cc", "ci_lx", "ci_clx", "ci_ccw", "paie"}) column(F("%6.3f", a[key]));
    for (const char* key : {"lai_cc", "lai_lx", "lai_clx", "lai_ccw", "g_clx"}) column(F("%6.2f", a[key]));
    column(F("%6.1f", a["w"]));
    EXPECT_NE(table.find(row), std::string::npos) << row;
  }
  EXPECT_NE(table.find("\nClumping Index CC(57.3) = " + F("%6.3f", o["ci_cc_57"])), std::string::npos);
  EXPECT_NE(table.find("\nLAI-CC Miller = " + F("%6.2f", o["lai_miller"])), std::string::npos);
  // No angle below 25 degrees: the crown closure is undefined.
  EXPECT_TRUE(o["crown_closure"].is_null());
}

TEST_F(CommandJsonTest, InfoDescribesTheDataSet) {
  const Ran r = Run({"info", work_.File("walk.omb"), "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const json o = r.object();
  ExpectFrame(o, "info", 0);
  EXPECT_EQ(o["datapoints"], 3000);
  EXPECT_EQ(o["segment_count"], 5);
  EXPECT_EQ(o["first_marker"], "2005-07-15 10:30:00");
  EXPECT_EQ(o["cut_by_limits"], false);
  ASSERT_EQ(o["segments"].size(), 5u);
  // Segments start one minute apart, so the fifth starts four minutes after the first marker at
  // 10:30:00. Braced pairs that each begin with a string become a JSON object, not an array of
  // arrays.
  EXPECT_EQ(o["segments"][4], json({{"segment", 5}, {"readings", 600}, {"start", "2005-07-15 10:34:00"}}));
}

TEST_F(CommandJsonTest, AnInputThatCannotBeReadStillGivesOneObject) {
  const Ran r = Run({"info", work_.File("absent.omb"), "--json"});
  EXPECT_EQ(r.code, kExitFailed);
  ExpectFrame(r.object(), "info", 1);
  // The object carries the bare reason, while standard error adds the program name and the path.
  // Both appear in the same run.
  EXPECT_EQ(r.object()["error"], "no such file");
  EXPECT_EQ(r.err, "ombralwin: " + work_.File("absent.omb") + ": no such file\n");
}

// One line per angle on standard error, a bar redrawn in place on a terminal, nothing with --quiet;
// standard output holds the results alone in every case.
TEST_F(CommandJsonTest, SeriesShowsItsProgress) {
  const Ran lines = Run({"series", work_.File("site.zen")});
  ASSERT_EQ(lines.code, kExitOk) << lines.err;
  EXPECT_EQ(lines.err, "angle 30 (1/2)\nangle 60 (2/2)\n");
  const Ran bar = Run({"series", work_.File("site.zen")}, /*terminal=*/true);
  EXPECT_EQ(bar.err.front(), '\r');
  EXPECT_NE(bar.err.find("] angle 60 (2/2)"), std::string::npos);
  EXPECT_EQ(bar.err.back(), '\n');
  const Ran quiet = Run({"series", work_.File("site.zen"), "-q"});
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(quiet.out, lines.out);
  EXPECT_EQ(bar.out, lines.out);
}

TEST_F(CommandJsonTest, SeriesNamesTheExchangeFileItWants) {
  testing::WriteFile(work_.File("garbage.zen"), "garbage\n");
  // A command line that cannot be accepted ends with the usage code; a well-formed one whose file
  // is absent or malformed ends with the failure code.
  const struct {
    std::vector<std::string> args;
    int code;
    std::string line;
  } cases[] = {
      {{"series"}, kExitUsage, "ombralwin: series: FILE.zen is required (see ombralwin series --help)\n"},
      {{"series", work_.File("garbage.zen")}, kExitFailed,
       "ombralwin: " + work_.File("garbage.zen") +
           ": not an exchange file (it begins with three whole numbers: the first angle, the last angle and the "
           "step)\n"},
      {{"series", work_.File("none.zen")}, kExitFailed, "ombralwin: " + work_.File("none.zen") + ": no such file\n"},
      {{"series", work_.File("site.zen"), "--segments", "1-3"}, kExitUsage,
       "ombralwin: unknown option --segments (see ombralwin series --help)\n"},
  };
  // Each case must give exactly one line on standard error and leave standard output empty.
  for (const auto& c : cases) {
    const Ran r = Run(c.args);
    EXPECT_EQ(r.code, c.code) << c.line;
    EXPECT_EQ(r.err, c.line);
    EXPECT_EQ(r.out, "");
  }
}

// A walk longer than the reader takes (three segments of 60000 readings; the reader stops at the
// reading that makes its 100001st entry, in segment 2): the window's results for the two segments
// kept, one line saying so, exit 1.
TEST_F(CommandJsonTest, AWalkCutByTheReadersLimitsIsProcessedAndExitsOne) {
  canopy_sim::CanopyParams p;
  p.segments = 3;
  p.readingsPerSegment = 60000;
  testing::WriteFile(work_.File("long.omb"), canopy_sim::TransectFileText(canopy_sim::Simulate(p)));
  const Ran r = Run({"process", work_.File("long.omb")});
  EXPECT_EQ(r.code, kExitFailed);
  EXPECT_EQ(r.lines().size(), 7u);
  EXPECT_EQ(r.lines()[5].rfind("PAIe: ", 0), 0u);
  EXPECT_NE(r.err.find("ERROR FILE TOO LARGE-OMBRAL_WIN may crash\n"), std::string::npos);
  // The first segment gives all 60000 readings and the second 39999, which makes the 99999 used.
  // The third segment is dropped whole.
  EXPECT_NE(r.err.find("ombralwin: " + work_.File("long.omb") +
                       ": cut by the reader's limits (100000 readings, 2000 segments): used 2 of 3 segments, 99999 "
                       "of 180000 readings\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(ReadFile(work_.File("long.lai")).find("Block used:  1  ,  2  \n"), std::string::npos);
  const Ran j = Run({"process", work_.File("long.omb"), "--json"});
  EXPECT_EQ(j.code, kExitFailed);
  const json o = j.object();
  // The exit code inside the object is 1 too, although the results are complete for the segments
  // kept.
  ExpectFrame(o, "process", 1);
  EXPECT_EQ(o["cut_by_limits"], true);
  EXPECT_EQ(o["segments_in_file"], 3);
  EXPECT_EQ(o["readings_in_file"], 180000);
  // Two numbers in braces make an array, since neither is a pair beginning with a string.
  EXPECT_EQ(o["segments_chosen"], json({1, 2}));
}

}  // namespace
}  // namespace ombral
