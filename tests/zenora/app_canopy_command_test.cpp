// `zenora canopy`, `process --canopy`, `--threshold`, `--threshold-sensitivity` and `--gamma-back`
// on the command line: what they print, the table they append to, and the values they refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/core/cformat.h"
#include "platform/core/text_file.h"
#include "generators/hemiphoto_draw.h"
#include "tests/zenora/app_test_support.h"
#include "zenora/analysis/canopy_summary.h"
#include "zenora/app/command_line.h"

namespace zenora {
namespace {

using app_test::CommandOutput;
using app_test::TempFolder;
using app_test::Zenora;

// Runs the command line on small drawn photos in a temporary folder and checks the exit code,
// standard output, standard error and the files left behind. The pixel patterns are simple enough
// for gap fractions to be counted by hand or compared between two runs. Relative names on the
// command line resolve inside the fixture's folder, where Read fetches the results; it returns a
// marker text for an unreadable file, so that a comparison fails visibly. Exit code 1 goes with a
// photo or table that cannot be used, 2 with arguments refused before a pass writes its results.
std::string Read(const std::string& path) { return platform::ReadWholeFile(path).value_or("<missing>"); }

// 120 x 90, so the disc is centred at (60, 45) and 120 pixels wide: sky (230) right of the centre
// column, canopy (20) elsewhere in the disc, a dark surround.
std::vector<std::uint8_t> HalfSky() {
  return app_test::MakeRgb(120, 90, [](int x, int y) {
    const long dx = x - 60, dy = y - 45;
    // The rim belongs to the disc (60 x 60 = 3600). With 90 rows dy runs only from -45 to 44, so
    // the disc is cut off at the top and bottom.
    if (dx * dx + dy * dy > 3600) return 5;
    // The strict comparison leaves the centre column as canopy; the exact sector counts checked
    // below depend on it.
    return x > 60 ? 230 : 20;
  });
}

// Each test gets its own folder holding the same three photos, so a results file or table from one
// test cannot reach another.
class CanopyCommand : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without its photos.
  void SetUp() override {
    ASSERT_TRUE(app_test::WritePng(folder.Path("sky.png"), app_test::StripedSky(120, 90, 60, 45, 60), 120, 90));
    ASSERT_TRUE(app_test::WritePng(folder.Path("half.png"), HalfSky(), 120, 90));
    ASSERT_TRUE(app_test::WritePng(folder.Path("flat.png"), app_test::MakeRgb(120, 90, [](int, int) { return 90; }), 120, 90));
  }
  TempFolder folder;
};

// Ten fixed lines and one line per ring make 15. Five rings over 0 to 75 degrees are 15 degrees
// wide each, so the last spans 60 to 75.
TEST_F(CanopyCommand, OneLabelledLinePerValueAndTheSameNumbersAsJson) {
  const CommandOutput text = Zenora({"canopy", "sky.png", "--threshold", "128"});
  ASSERT_EQ(text.code, 0) << text.err;
  ASSERT_EQ(text.lines.size(), 15u) << text.out;
  const char* labels[] = {"Canopy rings: 5 from 0.0 to 75.0 deg., 8 sectors, equidistant lens",
                          "Threshold: 128", "Le:", "L:", "LX:", "LXG1:", "LXG2:", "DIFN:", "MTA:", "x:",
                          "Ring 1 (0.0-15.0): P = ", "Ring 2", "Ring 3", "Ring 4", "Ring 5 (60.0-75.0)"};
  // Searching backwards from position 0 can match only at the start of the line, so the values
  // after the labels stay free.
  for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(text.lines[i].rfind(labels[i], 0), 0u) << text.lines[i];
  EXPECT_TRUE(platform::FileExists(folder.Path("sky.txt")));  // the pass wrote its results, as process does

  const CommandOutput json = Zenora({"canopy", "sky.png", "--threshold", "128", "--json"});
  ASSERT_EQ(json.code, 0);
  const auto o = nlohmann::json::parse(json.out);
  for (const char* key : {"le", "l", "lx", "lxg1", "lxg2", "difn", "mta", "ellipsoidal_x", "threshold", "lens",
                          "canopy_rings"})
    EXPECT_TRUE(o.contains(key)) << key;
  EXPECT_EQ(o["threshold"], 128);
  EXPECT_EQ(o["lens"], "equidistant");
  // Building the expected line from the JSON value ties the two outputs together: the text is the
  // same number rounded to three decimals.
  EXPECT_EQ(text.lines[2], platform::Format("Le: %7.3f", o["le"].get<double>()));
  EXPECT_EQ(text.lines[8], platform::Format("MTA: %4d deg.", o["mta"].get<int>()));
  ASSERT_EQ(o["canopy_rings"].size(), 5u);
  const auto& ring = o["canopy_rings"][4];
  EXPECT_EQ(ring["zenith_from"], 60.0);
  EXPECT_EQ(ring["zenith_to"], 75.0);
  EXPECT_EQ(ring["sector_gap_fractions"].size(), 8u);
  EXPECT_GT(ring["pixel_count"].get<int>(), 0);
}

TEST_F(CanopyCommand, AHalfSkyDiscAndTheSaturatedCell) {
  // Two sectors: (0, 180] is the sky half (less its axis pixels), (180, 360] has no sky at all
  // and counts as the saturated 4.53e-5.
  const CommandOutput r =
      Zenora({"canopy", "half.png", "--threshold", "otsu", "--sectors", "2", "--rings", "1", "--zenith-range",
              "0,90", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto o = nlohmann::json::parse(r.out);
  EXPECT_EQ(o["threshold_method"], "otsu");
  // Levels above the threshold are sky, so anything from 20 to 229 would separate 20 from 230
  // equally well.
  EXPECT_EQ(o["threshold"], 20);  // the lowest split between the two levels of the disc
  const auto& sectors = o["canopy_rings"][0]["sector_gap_fractions"];
  // The disc within the image's 90 rows: dx^2 + dy^2 <= 3600 for dx -60..59, dy -45..44, 9663
  // pixels; 4786 of them right of the centre column, whose 90 pixels (centre included) join
  // sector 1 (azimuths 0 and 180).
  EXPECT_EQ(o["canopy_rings"][0]["pixel_count"], 9663);
  // This is 4786 / 4876, about 0.98. The remaining 9663 - 4876 = 4787 pixels form sector 2, one
  // more than the sky side, because dx reaches -60 on the left but only 59 on the right.
  EXPECT_DOUBLE_EQ(sectors[0].get<double>(), 4786.0 / (4786 + 90));
  EXPECT_DOUBLE_EQ(sectors[1].get<double>(), kSaturatedGapFraction);
}

TEST_F(CanopyCommand, ProcessAddsTheSummaryAfterTheResultsList) {
  const CommandOutput plain = Zenora({"process", "sky.png"});
  const CommandOutput with = Zenora({"process", "sky.png", "--canopy", "--canopy-rings", "3", "--sectors", "4"});
  ASSERT_EQ(with.code, 0) << with.err;
  // Must hold before the next two checks: std::equal reads as many lines from the second output as
  // the first one has, and the line after those is then indexed.
  ASSERT_GT(with.lines.size(), plain.lines.size());
  EXPECT_TRUE(std::equal(plain.lines.begin(), plain.lines.end(), with.lines.begin()));
  EXPECT_EQ(with.lines[plain.lines.size()], "Canopy rings: 3 from 0.0 to 75.0 deg., 4 sectors, equidistant lens");
  EXPECT_EQ(with.lines[plain.lines.size() + 1], "Threshold: per-ring thresholds");

  // With no single threshold in force the JSON field is null, not a number, and without
  // --canopy-rings five rings are used.
  const auto o = nlohmann::json::parse(Zenora({"process", "sky.png", "--canopy", "--json"}).out);
  EXPECT_TRUE(o["canopy"]["threshold"].is_null());
  EXPECT_EQ(o["canopy"]["canopy_rings"].size(), 5u);
}

// Both commands append to the same table. The first run creates it with a header, the second adds
// only its row, which makes three line ends in all.
TEST_F(CanopyCommand, ThePhotosOfACampaignEndAsOneTable) {
  ASSERT_EQ(Zenora({"canopy", "sky.png", "--csv", "table.csv"}).code, 0);
  ASSERT_EQ(Zenora({"process", "half.png", "--canopy", "--csv", "table.csv", "--threshold", "100"}).code, 0);
  const std::string table = Read(folder.Path("table.csv"));
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3) << table;
  // After the photo's path come the zenith range, ring and sector counts, the lens and the way the
  // threshold was chosen: per-ring when none is given, value for a typed grey level.
  EXPECT_EQ(table.rfind(CanopyCsvHeader() + "\n" + folder.Path("sky.png") + ",0,75,5,8,equidistant,per-ring,", 0), 0u)
      << table;
  EXPECT_NE(table.find("\n" + folder.Path("half.png") + ",0,75,5,8,equidistant,value,"), std::string::npos);
  // The last five characters are a comma, three digits and the line end, so the typed threshold
  // closes the row.
  EXPECT_EQ(table.substr(table.size() - 5), ",100\n");
  // A file that is not such a table is left alone.
  app_test::WriteBytes(folder.Path("notes.csv"), std::vector<std::uint8_t>{'a', ',', 'b', '\n'});
  const CommandOutput refused = Zenora({"canopy", "sky.png", "--csv", "notes.csv"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("notes.csv: is not a canopy table"), std::string::npos) << refused.err;
  EXPECT_EQ(Read(folder.Path("notes.csv")), "a,b\n");
}

TEST_F(CanopyCommand, ThresholdUsedAndItsSensitivity) {
  const CommandOutput r = Zenora({"process", "sky.png", "--threshold", "ridler", "--threshold-sensitivity"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::size_t n = r.lines.size();
  // Guards the indexing from the end: n is unsigned, so n - 5 on a shorter output would wrap round
  // to a huge index.
  ASSERT_GE(n, 5u);
  // The last five lines are the threshold in use and four shifted estimates, with -10 first and
  // +10 last.
  EXPECT_EQ(r.lines[n - 5].rfind("Threshold: ", 0), 0u);
  EXPECT_EQ(r.lines[n - 4].rfind("PAIe at threshold -10 (", 0), 0u);
  EXPECT_EQ(r.lines[n - 1].rfind("PAIe at threshold +10 (", 0), 0u);
  // The results file keeps the thresholds of the pass itself: (t, t + 1) in every ring.
  const auto o = nlohmann::json::parse(
      Zenora({"process", "sky.png", "--threshold", "ridler", "--threshold-sensitivity", "--json"}).out);
  // The pair t and t + 1 leaves no whole level strictly between, so every pixel is canopy (at most
  // t) or gap (at least t + 1) and none is mixed.
  const int t = o["threshold"];
  EXPECT_NE(Read(folder.Path("sky.txt")).find(platform::Format("Thresholds:\t%d \t%d", t, t + 1)), std::string::npos);
  ASSERT_EQ(o["threshold_sensitivity"].size(), 4u);
  EXPECT_EQ(o["threshold_sensitivity"][0]["threshold"], t - 10);
  // A stripe image: sky and canopy are far apart, so moving the threshold a little changes little.
  EXPECT_NEAR(o["threshold_sensitivity"][1]["paie"].get<double>(), o["paie_partial"].get<double>(), 0.05);
}

TEST_F(CanopyCommand, AOneLevelDiscHasNoAutomaticThreshold) {
  const CommandOutput r = Zenora({"canopy", "flat.png", "--threshold", "otsu"});
  EXPECT_EQ(r.code, 1);
  // The photo named as typed, as every error line names it.
  EXPECT_NE(r.err.find("zenora: flat.png: its disc holds fewer than two grey levels: no otsu threshold separates sky "
                       "from canopy\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.out, "");
  // A given threshold still works on it: no sky above 100.
  const auto o = nlohmann::json::parse(Zenora({"canopy", "flat.png", "--threshold", "100", "--json"}).out);
  // Level 90 is not above 100, so no pixel is sky, and the ring reports the saturated gap fraction
  // instead of 0.
  EXPECT_DOUBLE_EQ(o["canopy_rings"][0]["gap_fraction"].get<double>(), kSaturatedGapFraction);
}

TEST_F(CanopyCommand, GammaBackDarkensTheMidTones) {
  const auto plain = nlohmann::json::parse(Zenora({"canopy", "half.png", "--threshold", "128", "--json"}).out);
  const auto back =
      nlohmann::json::parse(Zenora({"canopy", "half.png", "--threshold", "128", "--gamma-back", "2.2", "--json"}).out);
  // Levels 5, 20 and 230 stretch to 0, 1 and 255: the split into sky and canopy stays.
  EXPECT_EQ(plain["canopy_rings"], back["canopy_rings"]);
  // On the stripes (levels 5, 20, 230) a threshold of 10 cuts differently after the correction:
  // 20 becomes 1.
  const auto low = nlohmann::json::parse(Zenora({"canopy", "half.png", "--threshold", "10", "--json"}).out);
  const auto lowBack =
      nlohmann::json::parse(Zenora({"canopy", "half.png", "--threshold", "10", "--gamma-back", "2.2", "--json"}).out);
  // Without the correction both 20 and 230 are above 10, so the whole disc counts as sky.
  EXPECT_DOUBLE_EQ(low["canopy_rings"][0]["gap_fraction"].get<double>(), 1.0);
  // With it, 20 has become 1 and is canopy again. Only the columns right of the centre remain sky,
  // a little under half of the ring.
  EXPECT_LT(lowBack["canopy_rings"][0]["gap_fraction"].get<double>(), 0.6);
}

// Several values sit just outside their range, such as 0 and 91 rings, 361 sectors or grey level
// 256, and the entry with Otsu shows that method names are case-sensitive. Each expected text is
// compared as a prefix, so an entry may stop short of the full message.
TEST_F(CanopyCommand, RefusedValuesNeverRun) {
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"canopy", "sky.png", "--zenith-range", "0,95"}, "zenora: --zenith-range: Please enter a number between 0 and 90.\n"},
      {{"canopy", "sky.png", "--zenith-range", "60,20"}, "zenora: --zenith-range: FROM must be below TO (60,20)\n"},
      {{"canopy", "sky.png", "--zenith-range", "20"}, "zenora: --zenith-range: takes two values: FROM,TO\n"},
      {{"canopy", "sky.png", "--rings", "0"}, "zenora: --rings: Please enter an integer between 1 and 90.\n"},
      {{"canopy", "sky.png", "--rings", "91"}, "zenora: --rings: Please enter an integer between 1 and 90.\n"},
      {{"canopy", "sky.png", "--sectors", "361"}, "zenora: --sectors: Please enter an integer between 1 and 360.\n"},
      {{"canopy", "sky.png", "--threshold", "256"}, "zenora: --threshold: takes otsu, ridler or a grey level from 0 to 255\n"},
      {{"process", "sky.png", "--threshold", "Otsu"}, "zenora: --threshold: takes otsu, ridler or a grey level"},
      {{"process", "sky.png", "--threshold", "otsu", "--thresholds", "1,2"},
       "zenora: --threshold excludes --thresholds and --import-thresholds\n"},
      {{"process", "sky.png", "--gamma-back", "0.05"}, "zenora: --gamma-back: Please enter a number between 0.1 and 5.\n"},
      {{"transects", "sky.png", "--gamma-back", "6"}, "zenora: --gamma-back: Please enter a number between 0.1 and 5.\n"},
      {{"process", "sky.png", "--sectors", "4"}, "zenora: --zenith-range, --canopy-rings and --sectors need --canopy\n"},
      {{"process", "sky.png", "--canopy", "--canopy-rings", "0"},
       "zenora: --canopy-rings: Please enter an integer between 1 and 90.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CommandOutput r = Zenora(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
    // All cases share one folder, so a results file written by one of them would fail the later
    // ones too. Its absence shows that no pass left results for the photo.
    EXPECT_FALSE(platform::FileExists(folder.Path("sky.txt")));
  }
  // The help as one line of words (its layout wraps the ranges).
  std::string help;
  // Each run of white space shrinks to one space, so a range broken over two lines of help is
  // still found. The casts are needed because isspace is undefined for negative char values.
  for (const char c : Zenora({"canopy", "--help"}).out)
    if (!(std::isspace(static_cast<unsigned char>(c)) && !help.empty() && help.back() == ' '))
      help.push_back(std::isspace(static_cast<unsigned char>(c)) ? ' ' : c);
  for (const char* range : {"two numbers from 0 to 90, FROM below TO", "1 to 90", "1 to 360",
                            "otsu, ridler or a grey level 0 to 255", "0.1 to 5"})
    EXPECT_NE(help.find(range), std::string::npos) << range;
}

}  // namespace
}  // namespace zenora

namespace zenora {
namespace {

// Starts with an empty folder; each test writes the photo it needs.
class LensCommand : public ::testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(LensCommand, ALensNamesItselfInTheResultsFileAndTheCanopySummary) {
  hemiphoto::Options o;
  o.width = o.height = 300;
  hemiphoto::SetDefaultGeometry(o);
  // The call both reports success and fills in the lens, so an unknown name ends the test before a
  // photo is drawn with another lens.
  ASSERT_TRUE(hemiphoto::LensOfName("equisolid", o.lens));
  const hemiphoto::Photo photo = hemiphoto::Draw(o);
  ASSERT_TRUE(app_test::WritePng(folder.Path("fish.png"), photo.rgb, 300, 300));

  // The photo is drawn with an equisolid lens but first processed without --lens, as a baseline.
  // Both runs write fish.txt, so the baseline has to be read before the second run replaces it.
  ASSERT_EQ(Zenora({"process", "fish.png"}).code, 0);
  const std::string plain = Read(folder.Path("fish.txt"));
  EXPECT_EQ(plain.rfind("gap(4.5) = ", 0), 0u);  // the equidistant lens adds no line
  const CommandOutput r = Zenora({"process", "fish.png", "--lens", "equisolid", "--canopy"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string lensed = Read(folder.Path("fish.txt"));
  // The lens line takes 16 characters with its line end, so position 16 of this file lines up with
  // the start of the baseline, and the first gap lines can be compared directly.
  EXPECT_EQ(lensed.rfind("Lens: equisolid\ngap(4.5) = ", 0), 0u) << lensed.substr(0, 80);
  EXPECT_NE(r.out.find("Canopy rings: 5 from 0.0 to 75.0 deg., 8 sectors, equisolid lens\n"), std::string::npos);
  // The equisolid lens puts 45 degrees at 0.765 R: the rings move outwards.
  EXPECT_NE(plain.substr(0, 40), lensed.substr(16, 40));
  // A polynomial lens is reported by its coefficients as typed, followed by the field of view
  // given with it.
  const auto o2 = nlohmann::json::parse(
      Zenora({"canopy", "fish.png", "--lens", "poly:1.1,0,-0.1", "--lens-fov", "185", "--json"}).out);
  EXPECT_EQ(o2["lens"], "poly:1.1,0,-0.1, field of view 185");
}

TEST_F(LensCommand, RefusedLenses) {
  // The photo has to exist, so that a refusal comes from the lens options and not from a missing
  // file.
  ASSERT_TRUE(app_test::WritePng(folder.Path("sky.png"), app_test::StripedSky(120, 90, 60, 45, 60), 120, 90));
  // The coefficients -1,0,0 make the radius fall as the angle grows, so they are refused although
  // there are three of them. An orthographic lens maps the zenith angle by its sine, which stops
  // rising at 90 degrees; a field of 190 would need 95 on each side.
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"process", "sky.png", "--lens", "fisheye"}, "zenora: --lens: takes one of equidistant, equisolid, stereographic, "
                                                    "orthographic, fc-e8, nikkor-10.5, sigma-4.5 or poly:A1,A2,A3\n"},
      {{"canopy", "sky.png", "--lens", "poly:1,2"}, "zenora: --lens: takes poly:A1,A2,A3, three numbers\n"},
      {{"transects", "sky.png", "--lens", "poly:-1,0,0"},
       "zenora: --lens: the polynomial must rise from the zenith to the rim\n"},
      {{"process", "sky.png", "--lens-fov", "300"}, "zenora: --lens-fov: Please enter a number between 60 and 280.\n"},
      {{"process", "sky.png", "--lens", "orthographic", "--lens-fov", "190"},
       "zenora: --lens orthographic sees no farther than 90 degrees: --lens-fov at most 180\n"},
      {{"batch", ".", "--centre", "60,45", "--pixels180", "100", "--thresholds", "80,180", "--lens", "orthographic",
        "--lens-fov", "190"},
       "zenora: --lens orthographic sees no farther than 90 degrees: --lens-fov at most 180\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CommandOutput r = Zenora(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    EXPECT_FALSE(platform::FileExists(folder.Path("sky.txt")));
  }
}

}  // namespace
}  // namespace zenora
