// The commands of the plots and the segment tools end to end: exit codes, what they print and the
// files they write (plot, histogram, copy, mean, and --append on info and process).
#include <gtest/gtest.h>

#include <sstream>

#include "ombralwin/app/command_line.h"
#include "ombralwin/transect/segment_copy.h"
#include "platform/core/text_file.h"
#include "tools_test_support.h"
#include "command_test_support.h"

namespace ombral::testing {
namespace {

// Drives RunOmbralwin in process with argument lists as a user would type them, and checks the
// exit code, the captured streams and the files left in a temporary folder. SetUp writes a new
// site.omb for each test; its three segments hold two readings that sum to 300, then 5 and 123,
// then a single 7, and the expected means and counts rest on these. Run empties both streams
// before each command, so a check on out_ or err_ has to come before the next Run.
class ToolCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteFile(work_.File("site.omb"), ThreeSegmentText()); }
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return RunOmbralwin(std::move(args), out_, err_);
  }
  std::string File(const char* name) const { return work_.File(name); }

  // Members are built in the order declared and destroyed in reverse. configGuard_ takes its path
  // from config_, so config_ has to stay above it.
  TempDir config_;
  ConfigHomeGuard configGuard_{config_.Path()};
  WorkingDirectoryGuard cwdGuard_;
  TempDir work_;
  std::ostringstream out_, err_;
};

TEST_F(ToolCommandsTest, CopyWritesTheChosenSegmentsAndReversesAgainstK) {
  struct Case {
    std::vector<std::string> extra;
    const char* file;
  };
  // With --reverse K each reading becomes K - reading: 1000 - 5 = 995 and 1000 - 123 = 877. A K
  // below a reading is accepted, and 100 - 123 = -23 is written with its sign behind the zeros, as
  // 000-23. The marker that opens the next segment is copied too and closes the block.
  const Case cases[] = {
      {{}, "9999 2005-07-15 10:35:00\n0005 0005 0005\n0123 0123 0123\n9999 2005-07-15 10:40:00\n"},
      {{"--reverse", "1000"}, "9999 2005-07-15 10:35:00\n0995 0995 0995\n0877 0877 0877\n9999 2005-07-15 10:40:00\n"},
      {{"--reverse", "100"}, "9999 2005-07-15 10:35:00\n0095 0095 0095\n000-23 000-23 000-23\n9999 2005-07-15 10:40:00\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"copy", File("site.omb"), "--segments", "2", "--output", File("new.omb")};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(Run(args), kExitOk) << err_.str();
    EXPECT_EQ(out_.str(), "Blocks to be copied:\n2, \n");
    EXPECT_EQ(ReadFile(File("new.omb")), c.file);
  }
  // Segments 1 and 3 read back as two segments.
  ASSERT_EQ(Run({"copy", File("site.omb"), "--segments", "1,3", "--output", File("two.omb")}), kExitOk);
  ASSERT_EQ(Run({"info", File("two.omb")}), kExitOk);
  EXPECT_EQ(out_.str().substr(0, out_.str().find('\n')), "3 datapoints in 2 Segments");
}

TEST_F(ToolCommandsTest, CopyRefusals) {
  // 10122 - 123 would be the marker value: nothing is written.
  EXPECT_EQ(Run({"copy", File("site.omb"), "--segments", "2", "--output", File("bad.omb"), "--reverse", "10122"}),
            kExitFailed);
  EXPECT_NE(err_.str().find(kMsgReverseHitsMarker), std::string::npos);
  EXPECT_FALSE(platform::FileExists(File("bad.omb")));
  // The transect has three segments, so 7 is a well-formed request that the data cannot meet: it
  // exits as failed. The usage code is for arguments that are missing or do not parse, as in the
  // calls below.
  EXPECT_EQ(Run({"copy", File("site.omb"), "--segments", "7", "--output", File("bad.omb")}), kExitFailed);
  EXPECT_FALSE(platform::FileExists(File("bad.omb")));
  EXPECT_EQ(Run({"copy", File("site.omb"), "--output", File("bad.omb")}), kExitUsage);
  EXPECT_EQ(Run({"copy", File("site.omb"), "--segments", "2"}), kExitUsage);
  EXPECT_EQ(Run({"copy", File("site.omb"), "--segments", "2", "--output", File("bad.omb"), "--reverse", "k"}),
            kExitUsage);
  EXPECT_EQ(Run({"copy", File("missing.omb"), "--segments", "2", "--output", File("bad.omb")}), kExitFailed);
}

TEST_F(ToolCommandsTest, HistogramWritesTheSaveTable) {
  WriteFile(File("h.omb"), TransectText()
                               .Marker("10:30:00").Line("0005 0 0").Line("0005 0 0").Line("0007 0 0").Line("4000 0 0")
                               .Marker("10:35:00").Line("0009 0 0")
                               .Marker("10:40:00").Text());
  ASSERT_EQ(Run({"histogram", File("h.omb"), "--segments", "1", "--output", File("table.txt")}), kExitOk) << err_.str();
  // Rows run from 0 without gaps, empty values included, and stop at 7: the reading of 4000 gets
  // no row. The 9 belongs to segment 2 and is not counted here.
  EXPECT_EQ(ReadFile(File("table.txt")), "\tDN\tN\n\t0\t0\n\t1\t0\n\t2\t0\n\t3\t0\n\t4\t0\n\t5\t2\n\t6\t0\n\t7\t1\n");
  // Without --segments every segment counts.
  ASSERT_EQ(Run({"histogram", File("h.omb"), "--output", File("all.txt")}), kExitOk);
  // The last five characters are the final row, now 9 with one reading, which shows that segment 2
  // was counted.
  EXPECT_EQ(ReadFile(File("all.txt")).substr(ReadFile(File("all.txt")).size() - 5), "\t9\t1\n");
  EXPECT_EQ(Run({"histogram", File("h.omb")}), kExitUsage);
  EXPECT_EQ(Run({"histogram", File("h.omb"), "--output", File("no/such/folder/t.txt")}), kExitFailed);
  EXPECT_NE(err_.str().find("Could not Save to File"), std::string::npos);
}

TEST_F(ToolCommandsTest, MeanPrintsWhatTheDialogShows) {
  ASSERT_EQ(Run({"mean", File("site.omb"), "--segments", "1"}), kExitOk) << err_.str();
  EXPECT_EQ(out_.str(), "Downward Flux\t150\n");
  ASSERT_EQ(Run({"mean", File("site.omb"), "--segments", "2-3"}), kExitOk);
  // (5 + 123 + 7) / 3 = 45: the mean is taken over all the readings together. Averaging the
  // segment means 64 and 7 would give 35.5.
  EXPECT_EQ(out_.str(), "Downward Flux\t45\n");
  ASSERT_EQ(Run({"mean", File("site.omb"), "--segments", "1,3", "--json"}), kExitOk);
  // 307 / 3 does not come out even, so this shows that the JSON carries the mean in full
  // precision.
  EXPECT_NE(out_.str().find("\"mean\":102.33333333333333,\"readings\":3,"), std::string::npos) << out_.str();
  EXPECT_EQ(Run({"mean", File("site.omb"), "--segments", "9"}), kExitFailed);
  // Unlike histogram, mean has no default of all segments; leaving out the list is a usage error.
  EXPECT_EQ(Run({"mean", File("site.omb")}), kExitUsage);
}

TEST_F(ToolCommandsTest, PlotWritesAPngOfEveryKind) {
  // The example canopy, so that Process computes the clumping the F and OmegaE plots draw.
  const std::string canopy = File("canopy.omb");
  std::filesystem::copy_file(std::filesystem::path(CANOPY_SOURCE_DIR) / "examples" / "canopy.omb", canopy);
  for (const char* kind : {"ppfd", "f", "w-omega", "histogram"}) {
    const std::string png = File("plot.png");
    // All four kinds write to the same name, so the previous picture has to go first or it could
    // pass for the output of a run that wrote nothing.
    std::filesystem::remove(png);
    EXPECT_EQ(Run({"plot", canopy, "--kind", kind, "--png", png, "--zoom", "2", "--first", "150"}), kExitOk)
        << kind << ": " << err_.str();
    const std::string bytes = ReadFile(png);
    ASSERT_GT(bytes.size(), 8u) << kind;
    // A PNG file starts with an eight-byte signature whose second to fourth bytes are the letters
    // PNG. The size check above keeps substr within the string.
    EXPECT_EQ(bytes.substr(1, 3), "PNG") << kind;
  }
  EXPECT_EQ(Run({"plot", canopy, "--kind", "f", "--png", File("x.png"), "--zoom", "3"}), kExitUsage);
  EXPECT_EQ(Run({"plot", canopy, "--kind", "bars", "--png", File("x.png")}), kExitUsage);
  EXPECT_EQ(Run({"plot", canopy, "--kind", "f"}), kExitUsage);
  EXPECT_EQ(Run({"plot", canopy, "--png", File("x.png")}), kExitUsage);
  EXPECT_EQ(Run({"plot", canopy, "--kind", "ppfd", "--png", File("no/such/folder/x.png")}), kExitFailed);
}

// The width and height of a PNG file, from its header.
std::pair<int, int> PngSize(const std::string& bytes) {
  // Width and height are big-endian words at offsets 16 and 20, after the signature and the length
  // and type of the header chunk, so 24 bytes are needed. A shorter file gives 0 x 0, which
  // matches no expected size.
  if (bytes.size() < 24) return {0, 0};
  auto word = [&](size_t at) {
    // The casts matter where char is signed: 693 is stored as 00 00 02 B5, and B5 taken as a
    // negative char would set all the high bits of the result.
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  return {static_cast<int>(word(16)), static_cast<int>(word(20))};
}

TEST_F(ToolCommandsTest, PlotWritesTheChartAtAnySizeAndAsSvg) {
  const std::string site = File("site.omb");
  // The default is the plot frame of the dialog laid out without a toolkit.
  ASSERT_EQ(Run({"plot", site, "--kind", "ppfd", "--png", File("a.png")}), kExitOk) << err_.str();
  EXPECT_EQ(PngSize(ReadFile(File("a.png"))), std::make_pair(693, 348));
  // One run may write both formats, and --size applies to each of them.
  ASSERT_EQ(Run({"plot", site, "--kind", "histogram", "--png", File("b.png"), "--svg", File("b.svg"), "--size",
                 "1200x500"}),
            kExitOk)
      << err_.str();
  EXPECT_EQ(PngSize(ReadFile(File("b.png"))), std::make_pair(1200, 500));
  const std::string svg = ReadFile(File("b.svg"));
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"500\""), std::string::npos);
  // Without --segments the title names the whole range; a single chosen segment is titled in the
  // singular, as checked below.
  EXPECT_NE(svg.find(">Histogram - site.omb, segments 1-3</text>"), std::string::npos);
  EXPECT_NE(svg.find("font-family=\"DejaVu Sans\""), std::string::npos);
  ASSERT_EQ(Run({"plot", site, "--kind", "ppfd", "--svg", File("only.svg"), "--segments", "2"}), kExitOk) << err_.str();
  EXPECT_NE(ReadFile(File("only.svg")).find(">PPFD plot - site.omb, segment 2</text>"), std::string::npos);
  EXPECT_FALSE(platform::FileExists(File("only.png")));

  // The first two sizes are well formed but out of range, one too narrow and one too high; the
  // others do not parse as WIDTHxHEIGHT. Each must be refused as a usage error that names the
  // option, before c.png is created.
  for (const char* size : {"20x500", "800x9000", "800", "x500", "800x500x2", "-800x500", "800 x 500"}) {
    EXPECT_EQ(Run({"plot", site, "--kind", "ppfd", "--png", File("c.png"), "--size", size}), kExitUsage) << size;
    EXPECT_NE(err_.str().find("--size"), std::string::npos) << size;
  }
  EXPECT_FALSE(platform::FileExists(File("c.png")));
  EXPECT_EQ(Run({"plot", site, "--kind", "ppfd", "--size", "800x500"}), kExitUsage);
  EXPECT_NE(err_.str().find("--png or --svg is required"), std::string::npos) << err_.str();
  EXPECT_EQ(Run({"plot", site, "--kind", "ppfd", "--svg", File("no/such/folder/x.svg")}), kExitFailed);
  EXPECT_NE(err_.str().find("x.svg"), std::string::npos) << err_.str();
  // A picture over the transect it draws is refused, the transect kept.
  const std::string before = ReadFile(site);
  // The PNG target is fine by itself. That d.png is missing afterwards shows that both targets are
  // checked before either is written.
  EXPECT_EQ(Run({"plot", site, "--kind", "ppfd", "--png", File("d.png"), "--svg", site}), kExitFailed);
  EXPECT_NE(err_.str().find("it is the input file"), std::string::npos) << err_.str();
  EXPECT_EQ(ReadFile(site), before);
  EXPECT_FALSE(platform::FileExists(File("d.png"))) << "nothing written";
}

TEST_F(ToolCommandsTest, AppendOnInfoAndProcess) {
  // The name differs from site.omb only in case, so the test needs a file system that tells the
  // two apart; otherwise this write would replace the three segments.
  WriteFile(File("site.OMB"), TransectText().Marker("11:00:00").Readings(40).Marker("11:05:00").Text());
  ASSERT_EQ(Run({"info", File("site.omb"), "--append", File("site.OMB"), "--append", File("site.OMB")}), kExitOk)
      << err_.str();
  // 5 + 40 + 40 readings in 3 + 1 + 1 segments: naming the same file twice appends it twice.
  EXPECT_EQ(out_.str().substr(0, out_.str().find('\n')), "85 datapoints in 5 Segments");
  EXPECT_NE(out_.str().find("Segment   5:    40"), std::string::npos);
  EXPECT_EQ(Run({"info", File("site.omb"), "--append", File("missing.omb")}), kExitFailed);
  EXPECT_EQ(Run({"info", File("site.omb"), "--append"}), kExitUsage);

  // The reports take the name of the file appended last, as Append proposes it.
  WriteFile(File("walk.omb"), TransectText().Marker("10:00:00").Readings(40).Marker("10:05:00").Text());
  ASSERT_EQ(Run({"process", File("walk.omb"), "--append", File("site.OMB")}), kExitOk) << err_.str();
  // The extension follows the case of the appended name, so .OMB gives .LAI.
  EXPECT_TRUE(platform::FileExists(File("site.LAI")));
  EXPECT_FALSE(platform::FileExists(File("walk.lai")));
}

}  // namespace
}  // namespace ombral::testing
