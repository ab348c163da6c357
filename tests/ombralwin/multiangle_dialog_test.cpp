// Zenora mode on the real main dialog: the mode switch, a photo series through Input File with
// the real Process runs, the `series` and `process-segments` commands, and a photograph taken
// through both programs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "multiangle_test_support.h"
#include "ombralwin/app/command_line.h"
#include "platform/cli/exit_codes.h"
#include "platform/core/interruption.h"

namespace ombral {
namespace {

using testing::ReadFile;

// Tab-separated fields of one line.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
  return fields;
}

// The angle rows of a series table.
std::vector<std::vector<std::string>> TableRows(const std::string& table) {
  std::vector<std::vector<std::string>> rows;
  std::stringstream in(table);
  bool inRows = false;
  for (std::string line; std::getline(in, line);) {
    if (inRows && line.empty()) break;
    if (inRows) rows.push_back(Fields(line));
    if (line.rfind("Angle\t", 0) == 0) inRows = true;
  }
  return rows;
}

class ZenoraModeTest : public testing::DialogTest {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(ZenoraModeTest, SwitchingOnForcesThePhotoSettingsAndOffRestoresTheLabels) {
  struct Caption {
    int id;
    const char *on, *off;
  };
  const Caption captions[] = {
      {ids::kMarkerSpacingLabel, "Angular Spacing (N/100)", "Spacing Between Markers (m)"},
      {ids::kPpfdMinimumLabel, "Minimum DN", "PPFD Minimum"},
      {ids::kPpfdAboveLabel, "Maximum DN", "PPFD Above"},
      {ids::kElementWidthLabel, "Mean Element Width (% Pixel x10)", "Mean Element Width (mm)"},
      {ids::kZenithLabel, "VZA:", "SZA:"},
  };
  const int forcedBoxes[] = {ids::kWLoop, ids::kForceAbove, ids::kForceMinimum, ids::kForceZenith};
  const int offInZenora[] = {ids::kTime, ids::kSummerTime, ids::kReferenceTime, ids::kLatitudeDeg, ids::kNorth,
                             ids::kRefLongitudeMin, ids::kRefWest};
  ui().TypeText(ids::kPpfdMinimum, "12");
  ui().Click(ids::kAll);  // a handler that reads the fields

  ui().Click(ids::kZenoraMode);
  EXPECT_EQ(dlg().session().settings().zenoraMode, 1);
  for (const Caption& c : captions) EXPECT_EQ(ui().GetText(c.id), c.on) << c.id;
  for (int id : forcedBoxes) EXPECT_TRUE(ui().GetCheck(id)) << id;
  for (int id : offInZenora) EXPECT_FALSE(ui().IsEnabled(id)) << id;
  EXPECT_EQ(ui().GetText(ids::kPpfdAbove), "  1000 ");
  EXPECT_EQ(ui().GetText(ids::kPpfdMinimum), "    12 ");
  const AnalysisSettings& s = dlg().session().settings();
  EXPECT_EQ(s.ppfdAbove, 1000);
  EXPECT_TRUE(s.wLoop && s.forceAbove && s.forceMinimum && dlg().session().site().forceZenith);
  // The written edits read back as the values they show.
  ui().Click(ids::kAll);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(s.ppfdAbove, 1000);
  EXPECT_EQ(s.ppfdMinimum, 12);
  // In Zenora mode the forced angle cannot be switched off.
  ui().Click(ids::kForceZenith);
  EXPECT_TRUE(ui().GetCheck(ids::kForceZenith));
  EXPECT_EQ(dlg().session().site().forceZenith, 1);

  ui().Click(ids::kZenoraMode);
  EXPECT_EQ(dlg().session().settings().zenoraMode, 0);
  for (const Caption& c : captions) EXPECT_EQ(ui().GetText(c.id), c.off) << c.id;
  for (int id : forcedBoxes) EXPECT_FALSE(ui().GetCheck(id)) << id;
  for (int id : offInZenora) EXPECT_TRUE(ui().IsEnabled(id)) << id;
  EXPECT_EQ(dlg().session().site().forceZenith, 0);
  ui().Click(ids::kAll);  // the flags follow the boxes at the next read
  EXPECT_FALSE(s.wLoop || s.forceAbove || s.forceMinimum);
}

// A circle of `segments` segments: runs of canopy (0) and gaps (1000) of random lengths, or open
// sky throughout.
std::string CircleFile(int segments, int readings, unsigned seed, bool openSky) {
  std::string text;
  unsigned state = seed * 2654435761u + 1;
  auto next = [&] { return state = state * 1664525u + 1013904223u; };
  int value = 0, left = 0;
  for (int s = 0; s < segments; ++s) {
    if (s) text += '\n';  // appended: GCC 12 misreads "\n" + a temporary as an overlapping copy
    text += "9999 2026-05-01 12:00:00";
    for (int i = 0; i < readings; ++i) {
      if (left-- <= 0) {
        value = openSky ? 1000 : (next() >> 16) % 100 < 30 ? 1000 : 0;
        left = 1 + static_cast<int>((next() >> 16) % 12);
      }
      text += platform::Format("\n%04d %04d %04d", value, 45, i);
    }
  }
  return text + "\n\n";
}

class SeriesDialogTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    Start();
    testing::WriteSeriesFile(work_, "T30", "photo_30.omb", CircleFile(8, 300, 30, false));
    testing::WriteSeriesFile(work_, "T45", "photo_45.omb", CircleFile(8, 300, 45, true));
    testing::WriteSeriesFile(work_, "T60", "photo_60.omb", CircleFile(8, 300, 60, false));
    testing::WriteFile(work_.File("OmbralWin.zen"), "  30\t 60\t 15\nGamma:  1.00");
  }
};

TEST_F(SeriesDialogTest, InputFileInZenoraModeAnalysesEveryAngle) {
  ui().Click(ids::kZenoraMode);
  Load(work_.File("OmbralWin.zen"));
  EXPECT_TRUE(messages().empty()) << messages().front();

  const std::string table = ReadFile(work_.File("OmbralWin.tab"));
  EXPECT_EQ(table.find("nan"), std::string::npos);
  EXPECT_EQ(table.find("inf"), std::string::npos);
  const auto rows = TableRows(table);
  ASSERT_EQ(rows.size(), 3u) << table;
  // The open circle: no canopy, so PAIe 0, every clumping index 1 and the smallest width.
  const std::vector<std::string> open = {"   45", " 1.000", " 1.000", " 1.000", " 1.000", " 1.000", " 0.000",
                                         "  0.00", "  0.00", "  0.00", "  0.00", "  0.00", "   5.0"};
  EXPECT_EQ(rows[1], open);
  // With alpha 0 and gammaE 1 each LAI column is PAIe over its clumping index.
  for (const auto& row : {rows[0], rows[2]}) {
    ASSERT_EQ(row.size(), 13u);
    const double paie = std::atof(row[6].c_str());
    EXPECT_GT(paie, 0.1) << row[0];
    for (int ci = 2; ci <= 5; ++ci)
      EXPECT_NEAR(std::atof(row[static_cast<size_t>(ci + 5)].c_str()), paie / std::atof(row[static_cast<size_t>(ci)].c_str()), 0.02)
          << row[0] << " column " << ci;
  }
  for (const char* name : {"T30/T30.lai", "T30/T30.fmr", "T30/T30.pfl", "T30/T30.sts", "T30/T30.sta", "T60/T60.sts"})
    EXPECT_TRUE(std::filesystem::exists(work_.File(name))) << name;
  EXPECT_EQ(ui().GetText(ids::kZenithLabel), "See output file");
  EXPECT_EQ(ui().GetText(ids::kPaieLabel), " OmbralWin.tab");
  EXPECT_EQ(ui().GetText(ids::kInputPath), "T60.omb");
  EXPECT_EQ(platform::CurrentDirectory(), work_.Path());
}

class CommandTest : public SeriesDialogTest {
 protected:
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "ombralwin");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    out_.str("");
    err_.str("");
    return RunCommandLine(static_cast<int>(argv.size()), argv.data(), out_, err_);
  }
  std::vector<std::string> OutLines() const {
    std::vector<std::string> lines;
    std::stringstream in(out_.str());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  std::ostringstream out_, err_;
};

TEST_F(CommandTest, SeriesPrintsTheLabelsAndTheTablePath) {
  ASSERT_EQ(Run({"series", work_.File("OmbralWin.zen"), "--alpha", "0.2"}), kExitOk) << err_.str();
  const std::vector<std::string> lines = OutLines();
  ASSERT_EQ(lines.size(), 4u) << out_.str();
  EXPECT_EQ(lines[0].rfind("  LAI(57.3):", 0), 0u);
  EXPECT_EQ(lines[1].rfind("  LAI(Miller):", 0), 0u);
  EXPECT_EQ(lines[2].rfind("OmegaE(57.3):", 0), 0u);
  EXPECT_EQ(lines[3], work_.File("OmbralWin.tab"));
  EXPECT_NE(ReadFile(lines[3]).find("\nAlpha:  0.200\t"), std::string::npos);
}

TEST_F(CommandTest, SeriesRefusesWhatTheSeriesSetsItselfAndReportsMissingFiles) {
  EXPECT_EQ(Run({"series", work_.File("OmbralWin.zen"), "--segments", "1-3"}), kExitUsage);
  EXPECT_EQ(Run({"series", work_.File("OmbralWin.zen"), "--zenith", "40"}), kExitUsage);
  EXPECT_EQ(Run({"series", work_.File("none.zen")}), kExitFailed);
  EXPECT_NE(err_.str().find("none.zen"), std::string::npos);
  testing::WriteFile(work_.File("flat.zen"), "10 80 0");
  EXPECT_EQ(Run({"series", work_.File("flat.zen")}), kExitFailed);
  EXPECT_NE(err_.str().find("Series refused"), std::string::npos);
}

TEST_F(CommandTest, ProcessSegmentsPrintsTheCombinedLabels) {
  ASSERT_EQ(Run({"process-segments", work_.File("T30/photo_30.omb"), "--segments", "2-4", "--latitude", "45"}), kExitOk)
      << err_.str();
  const std::vector<std::string> lines = OutLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("Gap fraction:  ", 0), 0u);
  EXPECT_EQ(lines[1].rfind("PAIe: ", 0), 0u);
  EXPECT_EQ(lines[2].rfind("OmegaCLX:", 0), 0u);
  EXPECT_EQ(lines[3].rfind("LAI(CLX): ", 0), 0u);
  for (const char* name : {"T30/photo_30_1.lai", "T30/photo_30_3.lai", "T30/photo_30.sts", "T30/photo_30.sta"})
    EXPECT_TRUE(std::filesystem::exists(work_.File(name))) << name;
}

// Angles the exchange file names but the series does not analyse are work dropped: exit 1, one
// line naming them (the table still holds the others).
TEST_F(CommandTest, SeriesThatAnalysesFewerAnglesThanNamedExitsOneAndSaysWhich) {
  struct Case {
    const char* exchange;
    const char* line;
    size_t rows;  // of the table
  } cases[] = {
      {"20 10 1", "x.zen: names no angle (20 to 10 by 1): nothing was analysed\n", 0},
      {"-5 5 1", "x.zen: 0 of 11 angles analysed; not analysed: -5, -4, -3, -2, -1, 0, 1, 2, 3, 4 and 5\n", 0},
      {"30 75 15", "x.zen: 3 of 4 angles analysed; not analysed: 75\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exchange);
    testing::WriteFile(work_.File("x.zen"), c.exchange);
    EXPECT_EQ(Run({"series", work_.File("x.zen"), "--quiet"}), kExitFailed);
    EXPECT_NE(err_.str().find("ombralwin: " + work_.File(c.line)), std::string::npos) << err_.str();
    EXPECT_EQ(TableRows(ReadFile(work_.File("x.tab"))).size(), c.rows);
  }
  ASSERT_EQ(Run({"series", work_.File("OmbralWin.zen"), "--quiet"}), kExitOk) << err_.str();
}

// Every file of a series, by its path under the work folder.
std::map<std::string, std::string> SeriesFilesOf(const testing::TempDir& work) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(work.Path()))
    if (e.is_regular_file()) files[std::filesystem::relative(e.path(), work.Path()).string()] = ReadFile(e.path().string());
  return files;
}

// Asked to stop, a series ends after the angle whose files it has written: exit 130 with how far
// it came, no table (an earlier one is removed first, so none claims the angles not run), and a
// rerun gives the files of an uninterrupted run.
TEST_F(CommandTest, AnInterruptedSeriesStopsAtAnAngleAndARerunCompletesIt) {
  ASSERT_EQ(Run({"series", work_.File("OmbralWin.zen"), "--quiet"}), kExitOk) << err_.str();
  const std::map<std::string, std::string> whole = SeriesFilesOf(work_);
  for (const char* angle : {"T30", "T45", "T60"})
    for (const char* ending : {".lai", ".fmr", ".pfl", ".sts", ".sta"})
      std::filesystem::remove(work_.File(std::string(angle) + "/" + angle + ending));

  platform::RequestInterruption();  // as SIGINT does: seen at the first file boundary
  const int code = Run({"series", work_.File("OmbralWin.zen"), "--json", "--quiet"});
  platform::ClearInterruption();
  EXPECT_EQ(code, platform::cli::kExitInterrupted);
  EXPECT_NE(err_.str().find("ombralwin: interrupted: 1 of 3 angles written\n"), std::string::npos) << err_.str();
  const nlohmann::json j = nlohmann::json::parse(out_.str());
  EXPECT_EQ(j["files_written"].size(), 5u);  // the angle 30's five files, no table
  EXPECT_EQ(j["interrupted"], true);
  EXPECT_FALSE(std::filesystem::exists(work_.File("OmbralWin.tab")));
  EXPECT_FALSE(std::filesystem::exists(work_.File("T45/T45.lai")));
  for (const auto& [name, bytes] : SeriesFilesOf(work_)) EXPECT_EQ(bytes, whole.at(name)) << name;

  ASSERT_EQ(Run({"series", work_.File("OmbralWin.zen"), "--quiet"}), kExitOk) << err_.str();
  EXPECT_EQ(SeriesFilesOf(work_), whole);
}

TEST_F(CommandTest, AnInterruptedProcessSegmentsKeepsTheSegmentsWrittenAndNoSummary) {
  platform::RequestInterruption();
  const int code = Run({"process-segments", work_.File("T30/photo_30.omb"), "--segments", "2-4", "--latitude", "45"});
  platform::ClearInterruption();
  EXPECT_EQ(code, platform::cli::kExitInterrupted);
  EXPECT_NE(err_.str().find("ombralwin: interrupted: 1 of 3 segments written\n"), std::string::npos) << err_.str();
  EXPECT_EQ(out_.str(), "");
  for (const char* name : {"T30/photo_30.lai", "T30/photo_30.pfl", "T30/photo_30_1.lai", "T30/photo_30_1.fmr"})
    EXPECT_TRUE(std::filesystem::exists(work_.File(name))) << name;
  for (const char* name : {"T30/photo_30_2.lai", "T30/photo_30.sts", "T30/photo_30.sta"})
    EXPECT_FALSE(std::filesystem::exists(work_.File(name))) << name;
}

// A photograph drawn with a known canopy, written as a transect series by the photo analyser's
// command and analysed by `series`: a random canopy gives CI(CC) near 1 over the middle angles,
// a clumped one clearly below (and CI(CLX) far below).
class PhotoThroughBothProgramsTest : public ::testing::Test {
 protected:
  struct Indices {
    double cc = 0, clx = 0;
  };
  // Mean CI(CC) and CI(CLX) of the angles 30..60.
  Indices MiddleAngles(const std::string& folder, const char* clumping) {
    const std::string photo = (std::filesystem::path(folder) / "photo.jpg").string();
    const std::string cd = "cd '" + folder + "' && ";
    const std::string draw = cd + "'" + hemiphoto_ + "' --output photo.jpg --size 1000x1000 --seed 3 --crown 100 --clumping " +
                             clumping + " > model.txt";
    const std::string transects = cd + "'" + zenora_ + "' transects photo.jpg > zenora.txt 2>&1";
    if (std::system(draw.c_str()) != 0 || std::system(transects.c_str()) != 0) {
      ADD_FAILURE() << "the photo or its series could not be made in " << folder;
      return {};
    }
    std::vector<std::string> args = {"ombralwin", "series", folder + "/OmbralWin.zen"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), kExitOk) << err.str();
    Indices mean;
    int n = 0;
    for (const auto& row : TableRows(ReadFile(folder + "/OmbralWin.tab"))) {
      const int angle = std::atoi(row.at(0).c_str());
      if (angle < 30 || angle > 60) continue;
      mean.cc += std::atof(row.at(2).c_str());
      mean.clx += std::atof(row.at(4).c_str());
      ++n;
    }
    EXPECT_EQ(n, 31);
    if (n > 0) mean.cc /= n, mean.clx /= n;
    return mean;
  }

  testing::TempDir config_;
  testing::ConfigHomeGuard configGuard_{config_.Path()};
  testing::WorkingDirectoryGuard cwdGuard_;
  testing::TempDir random_, clumped_;
  const std::string zenora_ = std::string(CANOPY_BINARY_DIR) + "/zenora/zenora";
  const std::string hemiphoto_ = std::string(CANOPY_BINARY_DIR) + "/generators/make_hemiphoto";
};

TEST_F(PhotoThroughBothProgramsTest, ClumpingOfTheDrawnCanopyShowsInTheTable) {
  if (!std::filesystem::exists(zenora_) || !std::filesystem::exists(hemiphoto_))
    GTEST_SKIP() << "build the targets zenora and make_hemiphoto to run this test";
  const Indices random = MiddleAngles(random_.Path(), "1");
  const Indices clumped = MiddleAngles(clumped_.Path(), "0.5");
  // Gap removal reads a random canopy a few per cent below 1 on these short circles (0.95 for this
  // photo) and the canopy drawn with crowns of clumping 0.5 near 0.7; the bounds leave room for
  // the drawing's randomness while still telling the two canopies apart.
  EXPECT_GT(random.cc, 0.92);
  EXPECT_LT(clumped.cc, 0.80);
  EXPECT_LT(clumped.cc, random.cc - 0.15);
  EXPECT_GT(random.clx, 0.7);
  EXPECT_LT(clumped.clx, random.clx - 0.1);
}

}  // namespace
}  // namespace ombral
