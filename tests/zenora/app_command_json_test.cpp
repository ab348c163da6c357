// `--json` of `zenora process` and `zenora transects`, and the progress of the transect output:
// the object's numbers are the pass's own (the results file prints the same values rounded), its
// files are those written, and standard error shows one line per circle unless --quiet.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/cformat.h"
#include "platform/core/filesystem.h"
#include "platform/core/text_file.h"
#include "tests/zenora/app_test_support.h"
#include "zenora/app/command_line.h"

namespace zenora {
namespace {

using app_test::TempFolder;
using nlohmann::json;

using CommandResult = app_test::CommandOutput;
using app_test::Zenora;

// Runs the command through a helper that hands back the exit code, standard output and standard
// error, then checks the parsed JSON object against the files left in the test's folder. The
// fixture writes one striped photo, sky.png, for each test, and runs inside the same test share
// that folder, so a later run finds the files of an earlier one. Ring values are put back through
// the results file's own formats and looked up in its text; the transect tests compare the list of
// files, the progress text and the exit codes.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// GoogleTest builds a new fixture object for each test, so no sky.txt or transect file carries
// over from one test to the next.
class JsonCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test reports odd numbers
    // because its photo was not written.
    ASSERT_TRUE(app_test::WritePng(folder.Path("sky.png"), app_test::StripedSky(120, 90, 60, 45, 60), 120, 90));
  }
  TempFolder folder;
};

// The results file's ring lines and G lines, formatted anew from the object's numbers, must be
// the file's lines: the object holds the values the file rounds.
TEST_F(JsonCommand, ProcessNumbersAreThoseOfTheResultsFile) {
  const CommandResult r = Zenora({"process", "sky.png", "--json", "--ring-list", "1-4"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The results list must not be mixed into standard output under --json, or the parse below would
  // fail.
  ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one object on one line";
  const json o = json::parse(r.out);
  EXPECT_EQ(o["program"], "zenora");
  EXPECT_EQ(o["version"], "Zenora Version 4.5");
  EXPECT_EQ(o["command"], "process");
  EXPECT_EQ(o["image"], folder.Path("sky.png"));
  EXPECT_EQ(o["results_file"], folder.Path("sky.txt"));
  EXPECT_EQ(o["files_written"], json::array({folder.Path("sky.txt")}));
  EXPECT_EQ(o["exit_code"], 0);
  EXPECT_EQ(o["messages"], json::array());

  const std::string file = platform::ReadWholeFile(folder.Path("sky.txt")).value_or("");
  const std::vector<std::string> lines = Lines(file);
  ASSERT_EQ(o["rings"].size(), 10u);
  // Counts the file's ring lines, not the rings: a ring without pixels has no line. Were ring 3
  // empty, ring 4 would be compared with the third line, index 2.
  int ringLines = 0;
  std::string gLines;
  for (const json& ring : o["rings"]) {
    // An empty ring has null where its numbers would be, and get<double>() throws on null, so the
    // loop leaves such a ring before formatting it.
    if (!ring["has_pixels"].get<bool>()) {
      EXPECT_TRUE(ring["gap_fraction"].is_null());
      EXPECT_TRUE(ring["paie"].is_null());
      continue;
    }
    // The file prints 9999.0000 where the corrected value is undefined, while the object says
    // null; the null is turned back into the file's number before the lines are compared.
    const double lxc = ring["lx_corrected"].is_null() ? 9999.0 : ring["lx_corrected"].get<double>();
    const std::string line = platform::Format(
        "gap(%3.1f) = %7.6f  (%9.0f %9.0f) PAIe: %9.4f PAI(LX) %9.4f %9.4f (%2d) ", ring["zenith_deg"].get<double>(),
        ring["gap_fraction"].get<double>(), ring["gap_sum"].get<double>(), ring["pixel_count"].get<double>(),
        ring["paie"].get<double>(), ring["lx"].get<double>(), lxc, ring["qualifying_sectors"].get<int>());
    // at() throws if the file has fewer lines than the object has rings with pixels, so a short or
    // missing file fails the test instead of being read past its end.
    EXPECT_EQ(lines.at(static_cast<std::size_t>(ringLines++)), line);
    gLines += platform::Format("\nG(%3.1f) = %7.3f ", ring["zenith_deg"].get<double>(), ring["g"].get<double>());
    // The 4 repeats the end of --ring-list 1-4 above, and the two must change together: only rings
    // in the list carry the bracketed partial value on their G line.
    if (ring["ring"].get<int>() <= 4) gLines += platform::Format("(%7.3f)", ring["g_partial"].get<double>());
  }
  EXPECT_GT(ringLines, 0);
  // The G lines are searched as one block with the summary directly after it, so a missing, extra
  // or reordered line fails even when each single line is right.
  EXPECT_NE(file.find(gLines + "\n" + o["summary"].get<std::string>() + "\n"), std::string::npos) << gLines;
  std::string thresholds = "\nThresholds:";
  // Every ring takes part here, empty ones too: the file's threshold row holds a pair for each of
  // the ten rings, whereas the ring lines skip those without pixels.
  for (const json& ring : o["rings"])
    thresholds += platform::Format("\t%d \t%d", ring["min_threshold"].get<int>(), ring["max_threshold"].get<int>());
  EXPECT_NE(file.find(thresholds + "\n"), std::string::npos);
  EXPECT_NE(file.find(platform::Format("\nX: %d\nY: %d\nCenter X: %d\nCenter Y: %d \nNPixel180: %d\n",
                                       o["image_width"].get<int>(), o["image_height"].get<int>(),
                                       o["centre_x"].get<int>(), o["centre_y"].get<int>(),
                                       o["pixels180"].get<int>())),
            std::string::npos);
  EXPECT_NE(file.find(platform::Format("\nGamma: %5.2f", o["gamma"].get<double>())), std::string::npos);
  // Full precision: the partial estimate's digits go beyond the summary's three decimals.
  const std::string summary = o["summary"];
  // The object's value rounded to three decimals must stand in the summary, while the next check
  // wants it to differ from the number printed there. Together they show the same estimate with
  // more digits: 1.2341567 would pass against a printed 1.234, and 1.234 itself would not.
  EXPECT_NE(summary.find(platform::Format("%7.3f", o["paie_partial"].get<double>())), std::string::npos) << summary;
  EXPECT_NE(o["paie_partial"].get<double>(), std::stod(summary.substr(summary.rfind(':') + 1)));
}

// Three runs in one folder: a disc that misses part of the rings, a second run that meets the
// first one's sky.txt, and an image that does not exist.
TEST_F(JsonCommand, UndefinedEstimatesAreNullAndMessagesKeepTheirOrder) {
  // A centre in the image's corner with a small disc: the outer rings hold no pixels.
  const CommandResult r = Zenora({"process", "sky.png", "--json", "--ring-list", "", "--centre", "0,0", "--pixels180", "4"});
  ASSERT_EQ(r.code, 0) << r.err;
  const json o = json::parse(r.out);
  EXPECT_TRUE(o["paie_partial"].is_null()) << r.out;
  bool someEmptyRing = false;
  for (const json& ring : o["rings"]) someEmptyRing = someEmptyRing || !ring["has_pixels"].get<bool>();
  EXPECT_TRUE(someEmptyRing) << r.out;

  // The question is only asked because the run above left a sky.txt; the text and the answer given
  // for it become one entry of the messages array.
  const CommandResult again = Zenora({"process", "sky.png", "--json", "--reuse-thresholds"});
  const json second = json::parse(again.out);
  EXPECT_EQ(second["messages"], json::array({"An output file already exist, use thresholds from previous run? [Yes]"}));

  // A failed run still prints a complete object: estimates are null, the file list is an empty
  // array, and exit_code repeats the code the process returns.
  const CommandResult missing = Zenora({"process", "none.png", "--json"});
  EXPECT_EQ(missing.code, 1);
  const json failed = json::parse(missing.out);
  EXPECT_EQ(failed["exit_code"], 1);
  EXPECT_TRUE(failed["paie"].is_null());
  EXPECT_EQ(failed["messages"], json::array({"Problem with image"}));
  EXPECT_EQ(failed["files_written"], json::array());
}

TEST_F(JsonCommand, TransectsListTheSeriesAndEveryFileWritten) {
  const CommandResult r = Zenora({"transects", "sky.png", "--json", "--quiet", "--from", "20", "--to", "40", "--step", "10"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string assumed = "no camera preset for 120\u00d790: assuming a disc as wide as the image (pixels180 120) "
                              "centred at (60, 45); give --centre and --pixels180, or --find-circle";
  // The whole of standard error is compared: --quiet drops the progress lines but keeps the notice
  // about the assumed geometry.
  EXPECT_EQ(r.err, "zenora: sky.png: " + assumed + "\n");
  const json o = json::parse(r.out);
  EXPECT_EQ(o["geometry_assumed"], true);
  EXPECT_EQ(o["geometry_message"], assumed);
  EXPECT_EQ(o["command"], "transects");
  // From 20 to 40 in steps of 10 gives 20, 30 and 40: both ends count, so there are (40 - 20) / 10
  // + 1 = 3 circles and as many transect files.
  EXPECT_EQ(o["series"]["circles"], json::array({20, 30, 40}));
  EXPECT_EQ(o["series"]["transect_files"], 3);
  EXPECT_EQ(o["series"]["from_deg"], 20.0);
  EXPECT_EQ(o["series"]["series_folder"], platform::FolderPart(folder.Path("sky.png")));
  const json expected = json::array({folder.Path("sky.txt"), folder.Path("OmbralWin.zen"), folder.Path("T20/sky_20.omb"),
                                     folder.Path("T30/sky_30.omb"), folder.Path("T40/sky_40.omb")});
  // JSON arrays compare in order, so this also fixes the sequence: results file, OmbralWin.zen,
  // then one file per circle by rising angle, each in its own T folder.
  EXPECT_EQ(o["files_written"], expected);
  for (const json& path : o["files_written"]) EXPECT_TRUE(platform::FileExists(path.get<std::string>())) << path;
  EXPECT_EQ(o["rings"].size(), 10u);
}

TEST_F(JsonCommand, TransectsShowOneLineOfProgressPerCircleOrABar) {
  const CommandResult lines = Zenora({"transects", "sky.png", "--from", "20", "--to", "40", "--step", "10"});
  ASSERT_EQ(lines.code, 0) << lines.err;
  // The first line is the notice about the assumed geometry; cutting after its line end leaves the
  // progress alone.
  EXPECT_EQ(lines.err.substr(lines.err.find('\n') + 1), "circle 20 (1/3)\ncircle 30 (2/3)\ncircle 40 (3/3)\n");
  const CommandResult quiet = Zenora({"transects", "sky.png", "--from", "20", "--to", "40", "--step", "10", "-q"});
  EXPECT_EQ(quiet.err.find("circle "), std::string::npos) << quiet.err;
  // On a terminal the progress is redrawn in place with carriage returns, and it has to close with
  // a line end so that later text starts on a fresh line.
  const CommandResult bar = Zenora({"transects", "sky.png", "--from", "20", "--to", "40", "--step", "10"}, /*terminal=*/true);
  EXPECT_NE(bar.err.find('\r'), std::string::npos) << bar.err;
  EXPECT_EQ(bar.err.back(), '\n');
  // The standard output is the same whichever progress is shown.
  EXPECT_EQ(lines.out, quiet.out);
}

// With only --to given, the pick's own first angle may lie above it: nothing is written, and the
// command says why.
TEST_F(JsonCommand, AZenithRangeWithoutCircleWritesNothing) {
  // Only --to is typed, so the clash with the starting angle of 10 shows up during the run and
  // gives exit code 1. When both ends are typed the wrong way round, the command is refused
  // beforehand with code 2.
  const CommandResult r = Zenora({"transects", "sky.png", "--to", "5"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("zenora: the zenith range 10 to 5 degrees holds no circle: nothing written\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("Transect files written: 0\n"), std::string::npos) << r.out;
  EXPECT_FALSE(platform::FileExists(folder.Path("OmbralWin.zen")));
}

}  // namespace
}  // namespace zenora
