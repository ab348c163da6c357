// `zenora process`: the pick and pass of the window, driven from the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/text_file.h"
#include "tests/support/declaration_cases.h"
#include "tests/zenora/app_test_support.h"
#include "zenora/app/command_line.h"

namespace zenora {
namespace {

using app_test::TempFolder;

using app_test::CommandOutput;
using app_test::Zenora;

// Drives the command with typed words and checks what a user would see: the exit code, the printed
// results list, the messages on standard error and the files left in the folder. Code 0 goes with
// a finished run, 1 with a file that cannot be read or written, and 2 with words or values that
// are refused. A results list has one line for the estimate and one per ring, which is where the
// expected line counts come from. Runs within one test share a folder, so their order matters once
// sky.txt exists. The last test compares two ways of setting up the command line instead of fixed
// texts.
std::string Read(const std::string& path) { return platform::ReadWholeFile(path).value_or("<missing>"); }

// Each test gets its own folder with a fresh sky.png, so a check that sky.txt is absent speaks
// only of the runs made in that same test.
class ProcessCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app_test::WritePng(folder.Path("sky.png"), app_test::StripedSky(120, 90, 60, 45, 60), 120, 90));
  }
  TempFolder folder;
};

TEST_F(ProcessCommand, PrintsTheResultsListAndWritesTheResultsFileButNotTheSettings) {
  const CommandOutput r = Zenora({"process", "sky.png"});  // relative to the working folder
  EXPECT_EQ(r.code, 0) << r.err;
  // One estimate line and ten ring lines, since --rings is not given.
  ASSERT_EQ(r.lines.size(), 11u) << r.out;
  // rfind with start position 0 can only match at the very beginning, so a result of 0 means
  // "starts with". The label follows from the rings: ten rings over 90 degrees are 9 degrees wide,
  // and a list ending at ring 9 reaches 9 x 9 = 81.
  EXPECT_EQ(r.lines[0].rfind("PAIe (Miller 0.0 to 81.0 deg.): ", 0), 0u);
  // The angle is the middle of the ring: 9 / 2 = 4.5 for the first, and 85.5 for the tenth, which
  // spans 81 to 90.
  EXPECT_EQ(r.lines[1].rfind("1) Gap(4.5)= ", 0), 0u);
  EXPECT_EQ(r.lines[10].rfind("10) Gap(85.5)= ", 0), 0u);
  // 120 x 90 is no camera's size: the assumed disc is said, once.
  EXPECT_EQ(r.err, std::string("zenora: sky.png") +  // named as typed
                       ": no camera preset for 120\u00d790: assuming a disc as wide as the image (pixels180 120) "
                       "centred at (60, 45); give --centre and --pixels180, or --find-circle\n");
  EXPECT_NE(Read(folder.Path("sky.txt")).find("\nX: 120\nY: 90\nCenter X: 60\nCenter Y: 45 \nNPixel180: 120\n"),
            std::string::npos);
  // This must come before the run with --save-settings, which creates the file.
  EXPECT_FALSE(platform::FileExists(folder.SettingsFile()));
  const CommandOutput saved = Zenora({"process", folder.Path("sky.png"), "--save-settings"});
  EXPECT_EQ(saved.code, 0);
  // The file starts with the image's width and height, then the disc's diameter in pixels and the
  // centre's X and Y, one value to a line.
  EXPECT_EQ(Read(folder.SettingsFile()), "120\n90\n120\n60\n45\n1\n");
}

TEST_F(ProcessCommand, OptionsAreTypedIntoTheDialog) {
  struct Case {
    std::vector<std::string> options;
    // Ring count plus one: 6 for --rings 5, 5 for --rings=4, and 11 where the count is left at
    // ten.
    std::size_t lines;
    std::string expectInOut;   // a text of the printed list
    std::string expectInFile;  // a text of sky.txt
    std::string expectInErr;
  };
  // Values can be checked by hand: five rings are 18 degrees wide, so the list 1-3 ends at 3 x 18
  // = 54. The camera case expects the preset's 2560 x 1920 in the file although the photo is 120 x
  // 90. The last row gives its values with an equals sign, the others as separate words.
  const Case cases[] = {
      {{"--rings", "5", "--ring-list", "1-3"}, 6, "PAIe (Miller 0.0 to 54.0 deg.):", "", ""},
      {{"--thresholds", "50,150"}, 11, "T: 50 - 150", "\nThresholds:\t50 \t150\t50 \t150", ""},
      {{"--centre", "50,40", "--pixels180", "80"}, 11, "", "Center X: 50\nCenter Y: 40 \nNPixel180: 80\n", ""},
      {{"--camera", "CoolPix 5000"}, 11, "", "X: 2560\nY: 1920\nCenter X: 1305", ""},
      {{"--ring-list", ""}, 11, "PAIe:", "", ""},
      {{"--gamma", "2", "--channels", "r,g"}, 11, "", "Gamma:  2.00", ""},
      {{"--gamma=1.25", "--rings=4"}, 5, "", "Gamma:  1.25", ""},
  };
  // All cases run in one folder, so from the second on sky.txt is already there. The question
  // about earlier thresholds is answered No by default, which keeps the 50 and 150 of one case out
  // of the next.
  for (const Case& c : cases) {
    std::vector<std::string> args{"process", "sky.png"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    SCOPED_TRACE(c.options[0]);
    const CommandOutput r = Zenora(args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.lines.size(), c.lines) << r.out;
    EXPECT_NE(r.out.find(c.expectInOut), std::string::npos) << r.out;
    EXPECT_NE(Read(folder.Path("sky.txt")).find(c.expectInFile), std::string::npos);
    EXPECT_NE(r.err.find(c.expectInErr), std::string::npos) << r.err;
  }
}

// Ring numbers beyond the ring count add nothing to the partial estimate (its label keeps the
// list's own bounds): one line on standard error names them, and --json lists them.
TEST_F(ProcessCommand, RingListNumbersBeyondTheRingsAreNamed) {
  struct Case {
    std::vector<std::string> options;
    std::string label;  // the first line of the results list
    std::string err;    // the line after the pick's own messages; empty for none
    std::vector<int> leftOut;
  };
  // The label is worked out from the list's own numbers, even those that name no ring: it runs
  // from (first - 1) x width to last x width. With two rings the width is 45 and the list 1-9
  // gives 9 x 45 = 405. With ten rings the list 0,2,12 gives -1 x 9 = -9 and 12 x 9 = 108.
  const Case cases[] = {
      {{"--rings", "2"}, "PAIe (Miller 0.0 to 405.0 deg.):",
       "zenora: the ring list \"1-9\" names rings 3-9, not among the 2 rings: the partial (Miller) estimate leaves "
       "them out\n",
       {3, 4, 5, 6, 7, 8, 9}},
      {{"--rings", "9"}, "PAIe (Miller 0.0 to 90.0 deg.):", "", {}},
      {{"--ring-list", "0,2,12"}, "PAIe (Miller -9.0 to 108.0 deg.):",
       "zenora: the ring list \"0,2,12\" names rings 0,12, not among the 10 rings: the partial (Miller) estimate "
       "leaves them out\n",
       {0, 12}},
      {{"--rings", "5", "--ring-list", "1-3,6"}, "PAIe (Miller 0.0 to 108.0 deg.):",
       "zenora: the ring list \"1-3,6\" names ring 6, not among the 5 rings: the partial (Miller) estimate leaves it "
       "out\n",
       {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options[1]);
    std::vector<std::string> args{"process", "sky.png"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CommandOutput r = Zenora(args);
    EXPECT_EQ(r.code, 0) << r.err;
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines[0].rfind(c.label, 0), 0u) << r.lines[0];
    // Takes everything from the ring list line to the end of standard error, so the comparison
    // also fails if any text follows that line. If the line is absent the text compared is empty,
    // as the case with nine rings expects.
    const std::size_t at = r.err.find("zenora: the ring list");
    EXPECT_EQ(at == std::string::npos ? std::string() : r.err.substr(at), c.err);
    // The same words run once more with --json added, so the text and the object are checked for
    // the same input.
    args.push_back("--json");
    const CommandOutput j = Zenora(args);
    const auto object = nlohmann::json::parse(j.out);
    if (c.leftOut.empty()) {
      // The key is left out altogether when every listed ring exists. contains() is the way to
      // ask, because operator[] on a const object requires the key to be there.
      EXPECT_FALSE(object.contains("rings_left_out"));
    } else {
      EXPECT_EQ(object["rings_left_out"], nlohmann::json(c.leftOut));
    }
  }
}

TEST_F(ProcessCommand, ThresholdsFromFilesAndEarlierResults) {
  // A single pair after the heading is enough for an import; the checks below look for it on the
  // first ring's line.
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("t.txt"), {'T', 'h', 'r', 'e', 's', 'h', 'o', 'l', 'd', 's', ':', ' ', '4', '0', ' ', '9', '9'}));
  const CommandOutput imported = Zenora({"process", "sky.png", "--import-thresholds", "t.txt"});
  EXPECT_EQ(imported.code, 0);
  EXPECT_NE(imported.lines[1].find("T: 40 - 99"), std::string::npos) << imported.out;
  // The thresholds read show the form again: the ring count typed before them is kept.
  const CommandOutput withRings = Zenora({"process", "sky.png", "--rings", "5", "--import-thresholds", "t.txt"});
  // Importing must not put the ring count back to ten: five rings and the estimate make six lines.
  EXPECT_EQ(withRings.code, 0) << withRings.err;
  EXPECT_EQ(withRings.lines.size(), 6u) << withRings.out;
  // sky.txt now exists: the question is answered No unless asked otherwise.
  const CommandOutput no = Zenora({"process", "sky.png"});
  EXPECT_NE(no.err.find("use thresholds from previous run? [No]"), std::string::npos);
  // The runs before this one worked with 40 and 99 and left their sky.txt behind; answering No
  // must keep those values out, so this run has to come after them.
  EXPECT_EQ(no.lines[1].find("T: 40 - 99"), std::string::npos);
  // Overwrites the results file with a pair no other run here uses, so finding 7 - 9 below can
  // only mean that the thresholds came from this file.
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("sky.txt"), {'T', 'h', 'r', 'e', 's', 'h', 'o', 'l', 'd', 's', ':', ' ', '7', ' ', '9'}));
  const CommandOutput yes = Zenora({"process", "sky.png", "--reuse-thresholds"});
  EXPECT_NE(yes.err.find("[Yes]"), std::string::npos);
  EXPECT_NE(yes.lines[1].find("T: 7 - 9"), std::string::npos) << yes.out;
}

TEST_F(ProcessCommand, ResultsElsewhere) {
  // The test makes no folder called out, yet the results must land beside the photo: the two steps
  // out and .. have to cancel without the folder existing.
  const CommandOutput r = Zenora({"process", "sky.png", "--results", "out/../other.txt"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(Read(folder.Path("other.txt")).find("Zenora Version 4.5"), std::string::npos);
  EXPECT_TRUE(platform::FileExists(folder.Path("sky.txt")));  // the pick's own pass wrote it, as in the window
}

TEST_F(ProcessCommand, InputsThatCannotBeReadAreNamedOnOneLine) {
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("empty.jpg"), {}));
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("text.jpg"), {'n', 'o', 't', ' ', 'a', ' ', 'p', 'h', 'o', 't', 'o'}));
  // Begins with the bytes of a JPEG header and goes on with zeros, so the file is recognised as a
  // JPEG and fails only in decoding. text.jpg fails one step earlier, since its first bytes fit
  // none of the known formats.
  std::vector<std::uint8_t> cut(8000, 0);
  const std::vector<std::uint8_t> jpegStart{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
  std::copy(jpegStart.begin(), jpegStart.end(), cut.begin());
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("cut.jpg"), cut));
  // One row per cause, each with its own wording: the file is absent, has no bytes, is of no known
  // format, or is of a known format but broken.
  const struct {
    const char* file;
    const char* why;
  } cases[] = {
      {"nothing.jpg", "no such file"},
      {"empty.jpg", "is empty (0 bytes)"},
      {"text.jpg", "not a JPEG, PNG, BMP, Targa or raw photo"},
      {"cut.jpg", "a JPEG photo that cannot be decoded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const CommandOutput r = Zenora({"process", c.file});
    EXPECT_EQ(r.code, 1);
    // The message box's text as the window shows it, then the file and the cause on one line.
    // The file is named as it was typed.
    EXPECT_EQ(r.err.rfind(std::string("Problem with image\nzenora: ") + c.file + ": " + c.why, 0), 0u) << r.err;
    // Exactly two lines: the message box's text and the cause. The notice about an assumed disc
    // must not appear, as no image size is known.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
    // --json: the cause as the object's "error", as ombralwin's objects carry it.
    const auto object = nlohmann::json::parse(Zenora({"process", "--json", c.file}).out);
    // value() falls back to a default when the key is missing, so an absent "error" shows up as a
    // failed check and not as an exception.
    EXPECT_EQ(object.value("error", "").rfind(c.why, 0), 0u) << object.value("error", "");
    EXPECT_EQ(object["exit_code"], 1);
  }
  // A run that succeeds has no "error" key at all, so a script can test for its presence.
  EXPECT_FALSE(nlohmann::json::parse(Zenora({"process", "--json", "sky.png"}).out).contains("error"));
  // A raw photo is read whatever its bytes; missing or empty, the pass finds no size to work on.
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("empty.raw"), {}));
  for (const char* raw : {"nothing.raw", "empty.raw"}) {
    SCOPED_TRACE(raw);
    const CommandOutput r = Zenora({"process", raw});
    EXPECT_EQ(r.code, 1);
    const std::string why = std::string(raw) == "empty.raw" ? "is empty (0 bytes)" : "no such file";
    // The line end in front of "zenora:" requires other text before the cause, so the cause alone
    // on the first line would not pass.
    EXPECT_NE(r.err.find("\nzenora: " + std::string(raw) + ": " + why + "\n"), std::string::npos) << r.err;
  }
  // ro is an ordinary file, so nothing can be created beneath it whatever rights the user running
  // the tests has. A write-protected folder would not stop an administrator.
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("ro"), {'x'}));
  const CommandOutput unwritable = Zenora({"process", "sky.png", "--results", "ro/x.txt"});
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_NE(unwritable.err.find("Error during opening Image Out File "), std::string::npos);
  EXPECT_NE(unwritable.err.find("zenora: ro/x.txt: the results file cannot be created"),
            std::string::npos)
      << unwritable.err;
}

// Every value the form's exchange (or the series) would refuse ends the command with exit code 2
// and one line naming the option, before the pick: nothing is printed on standard output and no
// file is written.
TEST_F(ProcessCommand, RefusedValuesNeverRun) {
  // Many rows sit just past a limit: 11 rings of 10, threshold 256 of 255, 61 characters of 60, 0
  // pixels where 1 is the least. Expected texts without a closing line end are only the start of
  // the message, for example where the list of cameras follows.
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"process", "sky.png", "--rings", "11"}, "zenora: --rings: Please enter an integer between 1 and 10.\n"},
      {{"process", "sky.png", "--rings", "abc"}, "zenora: --rings: Please enter an integer.\n"},
      {{"process", "sky.png", "--gamma", "5"}, "zenora: --gamma: Please enter a number between 0.999 and 3.\n"},
      {{"process", "sky.png", "--thresholds", "a,b"}, "zenora: --thresholds: Please enter an integer.\n"},
      {{"process", "sky.png", "--thresholds", "-5,200"},
       "zenora: --thresholds: Please enter an integer between 0 and 255.\n"},
      {{"process", "sky.png", "--thresholds", "50,256"},
       "zenora: --thresholds: Please enter an integer between 0 and 255.\n"},
      {{"process", "sky.png", "--thresholds", "5"}, "zenora: --thresholds: takes two values: MIN,MAX\n"},
      {{"process", "sky.png", "--pixels180", "-5"},
       "zenora: --pixels180: Please enter an integer between 1 and 2147483647.\n"},
      {{"process", "sky.png", "--pixels180", "0"},
       "zenora: --pixels180: Please enter an integer between 1 and 2147483647.\n"},
      {{"process", "sky.png", "--centre", "-1,5"},
       "zenora: --centre: Please enter an integer between 0 and 2147483647.\n"},
      {{"process", "sky.png", "--ring-list", std::string(61, '1')},
       "zenora: --ring-list: Please enter no more than 60 characters.\n"},
      {{"process", "sky.png", "--camera", "Box"}, "zenora: --camera: unknown camera \"Box\"; one of:"},
      {{"process", "sky.png", "--channels", "r,x"}, "zenora: --channels: takes a list of r, g and b"},
      {{"process", "sky.png", "--thresholds", "1,2", "--import-thresholds", "t.txt"},
       "zenora: --thresholds and --import-thresholds exclude each other\n"},
      {{"transects", "sky.png", "--from", "-5"}, "zenora: --from: Please enter a number between 0 and 90.\n"},
      {{"transects", "sky.png", "--to", "500"}, "zenora: --to: Please enter a number between 0 and 90.\n"},
      {{"transects", "sky.png", "--markers", "5"},
       "zenora: --markers: Please enter an integer between 14 and 360.\n"},
      {{"transects", "sky.png", "--step", "0.5"}, "zenora: --step: Step must be at least 1 degree\n"},
      {{"transects", "sky.png", "--from", "80", "--to", "10"},
       "zenora: --from 80 lies above --to 10: the series would hold no zenith circle\n"},
      {{"process", "sky.png", "--bogus"}, "zenora: unknown option --bogus (see zenora process --help)\n"},
      {{"process", "sky.png", "--rings"}, "zenora: --rings needs a value\n"},
      {{"process", "sky.png", "--rings", "2", "--rings", "3"}, "zenora: --rings given more than once\n"},
      {{"process"}, "zenora: process: IMAGE is required"},
      {{"frobnicate"}, "zenora: unknown command \"frobnicate\""},
      {{}, "zenora: no command given"},
  };
  for (const auto& c : cases) {
    // back() on an empty list is undefined, and the last row has no words at all, hence the fixed
    // label.
    SCOPED_TRACE(c.args.empty() ? "no command" : c.args.back());
    const CommandOutput r = Zenora(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    // Together with the check of the beginning, this makes a refusal exactly one line: no usage
    // page and no second error may follow.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
    // The folder is shared by all rows, so a file written by one of them would fail this check for
    // that row and for each one after it.
    EXPECT_FALSE(platform::FileExists(folder.Path("sky.txt")));
  }
}

// The centre is checked against the picked image before the pick's own pass.
TEST_F(ProcessCommand, ACentreOutsideTheImageIsRefusedBeforeAnyPass) {
  // Columns count from 0, so 120 is the first value outside an image 120 pixels wide. The value
  // passes the range check for typed numbers and can only be refused once the image's size is
  // known, yet the exit code is 2 as for the other refusals.
  const CommandOutput outside = Zenora({"process", "sky.png", "--centre", "120,10"});
  EXPECT_EQ(outside.code, 2);
  EXPECT_NE(outside.err.find("zenora: --centre: 120,10 lies outside the 120x90 image (X 0 to 119, Y 0 to 89)\n"),
            std::string::npos)
      << outside.err;
  EXPECT_EQ(outside.out, "");
  EXPECT_FALSE(platform::FileExists(folder.Path("sky.txt")));
  // With --save-settings the pick's save step waits for the centre: refused, nothing is written.
  EXPECT_EQ(Zenora({"process", "sky.png", "--centre", "120,10", "--save-settings"}).code, 2);
  EXPECT_FALSE(platform::FileExists(folder.SettingsFile()));
  // The last pixel in both directions, 119 and 89, still counts as inside, which fixes the limit
  // from the other side.
  EXPECT_EQ(Zenora({"process", "sky.png", "--centre", "119,89", "--save-settings"}).code, 0);
  EXPECT_EQ(Read(folder.SettingsFile()), "120\n90\n120\n119\n89\n1\n");  // the geometry the pass used
}

// A thresholds file that cannot be opened stops the command before the pick: it never runs with
// the start thresholds.
TEST_F(ProcessCommand, AMissingThresholdsFileStopsTheCommand) {
  const CommandOutput r = Zenora({"process", "sky.png", "--import-thresholds", "missing.txt"});
  EXPECT_EQ(r.code, 1);
  // The full text is compared, so no pass, geometry notice or results message may come before the
  // failure.
  EXPECT_EQ(r.err, "Cannot Open File\nzenora: missing.txt: no such file\n");
  EXPECT_FALSE(platform::FileExists(folder.Path("sky.txt")));
  // The file opens but has no "Thresholds:" in it. The command stops in the same way, this time
  // without the "Cannot Open File" line, which belongs to files that cannot be opened.
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("notes.txt"), {'n', 'o', ' ', 'b', 'l', 'o', 'c', 'k'}));
  const CommandOutput noBlock = Zenora({"process", "sky.png", "--import-thresholds", "notes.txt"});
  EXPECT_EQ(noBlock.code, 1);
  EXPECT_EQ(noBlock.err, "zenora: notes.txt: holds no \"Thresholds:\" block\n");
  EXPECT_FALSE(platform::FileExists(folder.Path("sky.txt")));
}

TEST_F(ProcessCommand, ChartWritesTheChartViewAsPngAndSvg) {
  const CommandOutput r = Zenora({"process", "sky.png", "--chart", "gap-fraction", "--png", "gap.png", "--svg",
                                  "gap.svg", "--size", "640x320"});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 11u) << "the results list as without --chart";
  const std::string png = Read(folder.Path("gap.png"));
  // The next checks read up to byte 23; with fewer than 16 bytes substr would throw and hide the
  // real cause.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // A PNG holds its width and height as two 4-byte numbers, high byte first, from byte 16 on:
  // 0x0280 is 640 and 0x0140 is 320. The length 8 must be passed because the text contains zero
  // bytes, and the constructor would otherwise stop at the first one.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\x40", 8)) << "640 x 320";
  const std::string svg = Read(folder.Path("gap.svg"));
  EXPECT_NE(svg.find(">Gap fraction - sky.png, all rings</text>"), std::string::npos) << svg.substr(0, 400);
  EXPECT_NE(svg.find(">Zenith angle (\u00b0)</text>"), std::string::npos) << "the degree sign as UTF-8";
  // Both kinds write to the same k.svg, so the second run must replace the first one's picture, or
  // its title would not be found.
  for (const char* kind : {"histogram", "thresholds"}) {
    const CommandOutput k = Zenora({"process", "sky.png", "--chart", kind, "--svg", "k.svg"});
    EXPECT_EQ(k.code, 0) << kind << ": " << k.err;
    EXPECT_NE(Read(folder.Path("k.svg")).find(kind[0] == 'h' ? ">Histogram - sky.png" : ">Thresholds - sky.png"),
              std::string::npos)
        << kind;
  }
  // Refusals before any pass: a picture without a chart, a chart without a picture, a bad kind or size.
  const std::vector<std::vector<std::string>> refused = {
      {"--chart", "gap-fraction"},
      {"--png", "x.png"},
      {"--size", "640x320"},
      {"--chart", "pie", "--png", "x.png"},
      {"--chart", "histogram", "--png", "x.png", "--size", "10x10"},
  };
  // The chart options are checked as a set before the photo is processed: a chart needs a picture
  // file, and a picture file or a size needs a chart. Empty standard output shows that no results
  // list was printed.
  for (const std::vector<std::string>& extra : refused) {
    std::vector<std::string> args = {"process", "sky.png"};
    args.insert(args.end(), extra.begin(), extra.end());
    const CommandOutput bad = Zenora(args);
    EXPECT_EQ(bad.code, 2) << extra[0] << " " << extra[1];
    EXPECT_TRUE(bad.out.empty()) << extra[0];
  }
  // Three of the refused rows name x.png, so one look after the loop covers them all.
  EXPECT_FALSE(platform::FileExists(folder.Path("x.png")));
  // The words are valid here, and only the folder is missing, so this is a failed write with code
  // 1 and not a refusal with code 2.
  const CommandOutput unwritable = Zenora({"process", "sky.png", "--chart", "histogram", "--png", "no/such/x.png"});
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_NE(unwritable.err.find("no/such/x.png"), std::string::npos) << unwritable.err;
  // Keeps the photo's bytes before the run that names it as its own output, so the last check can
  // prove that it was not touched.
  const std::string photo = Read(folder.Path("sky.png"));
  const CommandOutput overPhoto = Zenora({"process", "sky.png", "--chart", "histogram", "--png", "sky.png"});
  EXPECT_EQ(overPhoto.code, 1);
  EXPECT_NE(overPhoto.err.find("it is the input file"), std::string::npos) << overPhoto.err;
  EXPECT_EQ(Read(folder.Path("sky.png")), photo);
}

TEST_F(ProcessCommand, HelpAndVersion) {
  const CommandOutput help = Zenora({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("Usage: zenora COMMAND [options]"), std::string::npos);
  EXPECT_NE(help.out.find("Exit status: 0"), std::string::npos);
  const CommandOutput process = Zenora({"process", "--help"});
  EXPECT_EQ(process.code, 0);
  // The spaces are part of the expected text, so moving the column where the descriptions start
  // means changing this line too.
  EXPECT_NE(process.out.find("--rings N                 number of zenith rings; 1 to 10"), std::string::npos)
      << process.out;
  EXPECT_NE(process.out.find("--reuse-thresholds"), std::string::npos);
  EXPECT_EQ(Zenora({"--version"}).out, "zenora 4.5 (Zenora Version 4.5)\n");
  // Asked after a command name, the version gives the same line as the program's own and does not
  // complain about the missing image.
  EXPECT_EQ(Zenora({"transects", "--version"}).out, "zenora 4.5 (Zenora Version 4.5)\n");
  platform::FixedClock clock = platform::FixedClock::At(2024, 1, 2, 3, 4, 5);
  std::ostringstream out, err;
  CommandContext context{out, err, clock};
  CZenoraCommandLine commandLine(context);
  // The object is only built here, never run, so the list covers what is declared and not what
  // some command line happened to use.
  EXPECT_TRUE(commandLine.Declared().OptionsWithoutRange().empty());
}

// A run declares only the commands named among its words: it must answer every help, version,
// refusal and run as the command line with every command declared up front does.
TEST(CommandLineDeclarations, ARunAnswersAsWithEveryCommandDeclared) {
  const platform::FixedClock clock = platform::FixedClock::At(2024, 1, 2, 3, 4, 5);
  // Each call makes its own streams and command line, so declarations from one call cannot help
  // the next. The words come in by value because the program name is put in front of them.
  const auto run = [&clock](std::vector<std::string> args, bool declareAll) {
    args.insert(args.begin(), "zenora");
    std::vector<const char*> argv;
    // argv points into the strings held by args, so args must not be changed or go out of scope
    // before Run returns. The program name therefore has to be inserted before this loop.
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    CommandContext context{out, err, clock};
    CZenoraCommandLine commandLine(context);
    // Has to come before Run: it makes the reference side, with every command declared, against
    // which the run that declares only what it needs is compared.
    if (declareAll) commandLine.Declared().Describe();
    const int code = commandLine.Run(static_cast<int>(argv.size()), argv.data());
    // Code, output and errors go into one text, so a single comparison covers all three. The
    // divider keeps them apart: a message that moved from standard output to standard error would
    // still show as a difference.
    return std::to_string(code) + "\n" + out.str() + "\n---\n" + err.str();
  };
  const auto cases = test_support::DeclarationCases(
      {"process", "transects", "canopy", "batch", "light"},
      {"--rings", "--from", "--centre", "--json", "--canopy", "--latitude", "--jobs", "--thresholds"});
  // The expected answers are not written down: whatever the fully declared command line says is
  // right, so this loop finds differences between the two ways but not an error they share. The
  // page checks after it compare with fixed text.
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(test_support::Joined(args));
    EXPECT_EQ(run(args, false), run(args, true));
  }
  // The pages themselves: the program's lists every command, each command's its own options.
  EXPECT_NE(run({"--help"}, false).find("\n  light                     analyse a photograph, then compute"),
            std::string::npos);
  // The line end and two spaces tie the match to the start of an option's line, so a mention of
  // --latitude in the middle of a description would not count.
  EXPECT_NE(run({"light", "--help"}, false).find("\n  --latitude DEG"), std::string::npos)
      << run({"light", "--help"}, false);
}

}  // namespace
}  // namespace zenora
