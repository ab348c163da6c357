// --csv of the transect commands: the exact table of a small hand-written walk for each command,
// standard output or a file written whole, never over an input, the same numbers as --json, the
// point as decimal mark under a comma locale, and a file name that needs quoting.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "command_test_support.h"
#include "multiangle_test_support.h"
#include "platform/cli/exit_codes.h"

namespace ombral {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Two segments of twelve readings, opened and closed by markers.
constexpr const char* kWalk =
    "9999 2005-07-15 10:30:00\n0400 0000 0000\n0120 0000 0000\n0080 0000 0000\n0390 0000 0000\n"
    "0060 0000 0000\n0410 0000 0000\n0150 0000 0000\n0095 0000 0000\n0405 0000 0000\n0070 0000 0000\n"
    "0300 0000 0000\n0050 0000 0000\n9999 2005-07-15 10:35:00\n0380 0000 0000\n0090 0000 0000\n"
    "0060 0000 0000\n0200 0000 0000\n0410 0000 0000\n0040 0000 0000\n0395 0000 0000\n0110 0000 0000\n"
    "0085 0000 0000\n0400 0000 0000\n0075 0000 0000\n0160 0000 0000\n9999 2005-07-15 10:40:00\n";

// The fifteen columns that the process and process-segments tables share. It ends with a comma
// because each command's own columns are appended directly.
constexpr const char* kSettingsHeader =
    "file,element_width_mm,gamma_e,alpha,marker_spacing_m,ppfd_above,ppfd_above_forced,ppfd_minimum,"
    "ppfd_minimum_forced,w_loop,latitude_deg,longitude_deg,reference_longitude_deg,summer_time,zenith_forced,";

// What one command run left behind. The two streams stay separate, so a table can be compared
// exactly while messages are searched on their own.
struct Ran {
  int code = 0;
  std::string out, err;
};

// Runs the commands in-process on small files in a temporary folder. Each test gets fresh files
// and a configuration folder of its own, so no settings carry over from another test or from the
// user's account.
class CommandCsvTest : public ::testing::Test {
 protected:
  // Writes the walk for the transect commands, and for the series command one photo transect per
  // angle, in T30 and T60, next to the site.zen file that it is given.
  CommandCsvTest() {
    testing::WriteFile(work_.File("walk.omb"), kWalk);
    for (int angle : {30, 60})
      testing::WriteSeriesFile(work_, "T" + std::to_string(angle), "photo.omb", testing::PhotoTransect(2, 40, angle));
    testing::WriteFile(work_.File("site.zen"), "30 60 30\n");
  }

  Ran Run(std::vector<std::string> args) {
    // Lives for this one run, since loading an input can leave the process in that file's folder,
    // which would change how later relative paths resolve.
    testing::WorkingDirectoryGuard cwd;
    std::ostringstream out, err;
    Ran r;
    r.code = testing::RunOmbralwin(std::move(args), out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  // `text` with every "{dir}" replaced by the work folder.
  std::string InWork(std::string text) const {
    // Searches from the start after each replacement and ends when no mark is left; this relies on
    // the folder's path not containing the mark itself. The 5 is the length of "{dir}".
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, work_.Path());
    return text;
  }

  // The order matters: home_ is initialised from config_'s path, and as members are destroyed in
  // reverse, it ends before that folder goes away.
  testing::TempDir config_;
  testing::ConfigHomeGuard home_{config_.Path()};
  testing::TempDir work_;
};

// Whole tables are compared as text, so a changed column, order, number format or line end fails.
// The folder differs from run to run and is filled in through InWork.
TEST_F(CommandCsvTest, EachCommandGivesItsTableExactly) {
  struct Case {
    std::vector<std::string> args;
    std::string table;
  };
  // Some values can be checked by hand. In the first row paie / omega_e = 1.28021 / 0.957662 =
  // 1.33681, and with gamma_e 1 and alpha 0 pai and lai are equal. In the combined row mean_paie
  // is (1.256676 + 1.303455) / 2 = 1.280065, and omega_m is the mean of the two segments' omega_e,
  // (0.968203 + 0.986272) / 2 = 0.977238. The ppfd_above of 410 is the walk's highest reading, and
  // west longitudes are negative.
  const std::vector<Case> cases = {
      {{"process", "{dir}/walk.omb", "--latitude", "45", "--longitude", "75", "--element-width", "40"},
       std::string(kSettingsHeader) +
           "report,segments,gap_fraction,kmean,w_from_data_mm,zenith_angle_deg,omega_e,omega_e_used,"
           "mean_width_used_mm,paie,pai,lai\n"
           "{dir}/walk.omb,40,1,0,10,410,false,0,false,false,45,-75,-75,true,false,{dir}/walk.lai,1 2,"
           "0.4400684931506849,0.8208248979330073,37.07211233483121,38.75485354501985,0.9576620362411672,"
           "0.9576620362411672,40,1.2802101658635896,1.3368078898568716,1.3368078898568716\n"},
      // Without a site position the window shows no PAIe and no LAI: empty fields.
      {{"process", "{dir}/walk.omb", "--latitude", "0", "--longitude", "0", "--segments", "2"},
       std::string(kSettingsHeader) +
           "report,segments,gap_fraction,kmean,w_from_data_mm,zenith_angle_deg,omega_e,omega_e_used,"
           "mean_width_used_mm,paie,pai,lai\n"
           "{dir}/walk.omb,30,1,0,10,410,false,0,false,false,0,0,-75,true,false,{dir}/walk.lai,2,"
           "0.4335585585585585,0.8357284087043859,-46.53988409816033,42.78205760291566,0.986272210801091,"
           "0.986272210801091,30,,,\n"},
      {{"process-segments", "{dir}/walk.omb", "--latitude", "45", "--longitude", "75"},
       std::string(kSettingsHeader) +
           "row,segment,segments,report,gap_fraction,paie,omega_e,lai,mean_paie,mean_pai,omega_cc,omega_lx,"
           "omega_clx,omega_m\n"
           "{dir}/walk.omb,30,1,0,10,410,false,0,false,false,45,-75,-75,true,false,segment,1,1,{dir}/walk_1.lai,"
           "0.4467592592592593,1.256675634264718,0.9682028882595488,1.297946586922221,,,,,,\n"
           "{dir}/walk.omb,30,1,0,10,410,false,0,false,false,45,-75,-75,true,false,segment,2,2,{dir}/walk_2.lai,"
           "0.4335585585585585,1.3034546191503047,0.986272210801091,1.321597227292438,,,,,,\n"
           "{dir}/walk.omb,30,1,0,10,410,false,0,false,false,45,-75,-75,true,false,combined,,1 2,,"
           "0.4400684931506849,1.2802101658635896,,1.3097719071073295,1.2800651267075114,1.3097719071073295,"
           "0.9550042285843895,1.0001133060756457,0.9774298554707683,0.9772375495303198\n"},
      // (400 + 120 + ... + 50 + 380 + ... + 160) / 24 = 4935 / 24
      {{"mean", "{dir}/walk.omb", "--segments", "1-2"}, "file,segments,mean,readings\n{dir}/walk.omb,1-2,205.625,24\n"},
      // The clumping index CCW is 0 at both angles: its LAI has no value.
      {{"series", "{dir}/site.zen", "-q"},
       "file,angle,alpha,gamma_e,gap_fraction,ci_cc,ci_lx,ci_clx,ci_ccw,paie,lai_cc,lai_lx,lai_clx,lai_ccw,g_clx,w\n"
       "{dir}/site.zen,30,0,1,0.0495,0.838915111850534,1,1,0,5.206168222847279,6.205834355949521,5.206168222847279,"
       "5.206168222847279,,1.0280749693869637,86.86091079606682\n"
       "{dir}/site.zen,60,0,1,0.0795,0.8279924972968284,1,1,0,2.531998335662083,3.0579967136518422,"
       "2.531998335662083,2.531998335662083,,0.5,119.40143324156303\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(InWork(a));
    // Added here for all cases, so the table goes to standard output and r.out must hold nothing
    // else.
    args.insert(args.end(), {"--csv", "-"});
    const Ran r = Run(args);
    EXPECT_EQ(r.code, platform::cli::kExitOk) << c.args[0] << ": " << r.err;
    EXPECT_EQ(r.out, InWork(c.table)) << c.args[0];
  }
}

// What --csv FILE writes is what --csv - prints, and the file is listed with --json; the numbers
// are those of --json.
TEST_F(CommandCsvTest, AFileHoldsTheTableAndTheNumbersOfJson) {
  const std::string walk = work_.File("walk.omb");
  const Ran shown = Run({"process", walk, "--csv", "-"});
  ASSERT_EQ(shown.code, platform::cli::kExitOk) << shown.err;
  const Ran labels = Run({"process", walk, "--csv", work_.File("t.csv")});
  ASSERT_EQ(labels.code, platform::cli::kExitOk) << labels.err;
  // With a file as target, standard output is free for the usual labels; with "-" it would hold
  // the table instead.
  EXPECT_EQ(labels.out.rfind("Gap fraction:", 0), 0u) << "the labels stay on standard output: " << labels.out;
  EXPECT_EQ(testing::ReadFile(work_.File("t.csv")), shown.out);
  const Ran j = Run({"process", walk, "--csv", work_.File("j.csv"), "--json"});
  ASSERT_EQ(j.code, platform::cli::kExitOk) << j.err;
  const json o = json::parse(j.out);
  // The table must be the last entry of the list.
  EXPECT_EQ(o["files_written"].back(), work_.File("j.csv"));
  // The header's names and the row's fields, side by side.
  std::istringstream table(shown.out);
  std::string header, row;
  std::getline(table, header);
  std::getline(table, row);
  std::istringstream names(header), fields(row);
  int compared = 0;
  // Steps through header and row together and stops at the shorter one. Splitting at each comma is
  // enough because the paths here hold neither commas nor quotes.
  for (std::string name, field; std::getline(names, name, ',') && std::getline(fields, field, ',');) {
    // Leaves out names that the JSON lacks or does not hold as numbers, such as the file and the
    // true/false columns.
    if (!o.contains(name) || !o[name].is_number()) continue;
    // Exact equality is intended: both outputs must carry enough digits to give back the same
    // double.
    EXPECT_EQ(std::stod(field), o[name].get<double>()) << name;
    ++compared;
  }
  // Without a minimum the test would also pass if the names no longer matched and nothing was
  // compared.
  EXPECT_GE(compared, 10);
}

TEST_F(CommandCsvTest, RefusalsWriteNothing) {
  const std::string walk = work_.File("walk.omb");
  // Taken before any run, to show afterwards that the refused commands left the input as it was.
  const std::string before = testing::ReadFile(walk);
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* error;
  };
  // The first four name the command's own input as the target and fail when it is about to be
  // written. The fifth is a usage error, as table and JSON cannot share standard output. The last
  // target lies in a folder that does not exist, and the message must name the file.
  const std::vector<Case> cases = {
      {{"process", walk, "--csv", walk}, platform::cli::kExitFailed, "it is the input file"},
      {{"process-segments", walk, "--csv", walk}, platform::cli::kExitFailed, "it is the input file"},
      {{"mean", walk, "--segments", "1", "--csv", walk}, platform::cli::kExitFailed, "it is the input file"},
      {{"series", work_.File("site.zen"), "-q", "--csv", work_.File("site.zen")}, platform::cli::kExitFailed,
       "it is the input file"},
      {{"process", walk, "--csv", "-", "--json"}, platform::cli::kExitUsage, "--csv - and --json"},
      {{"process", walk, "--csv", work_.File("no/such/t.csv")}, platform::cli::kExitFailed, "t.csv"},
  };
  for (const Case& c : cases) {
    const Ran r = Run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args[0] << " " << c.args.back();
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
  // Checked once after all cases, so damage by any one of them would show here.
  EXPECT_EQ(testing::ReadFile(walk), before);
  EXPECT_EQ(testing::ReadFile(work_.File("site.zen")), "30 60 30\n");
}

// The fields of one CSV line (none of these tables quotes a field here).
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  // getline yields no empty field after a final comma: "a,b," gives only a and b in the loop, and
  // this adds the third. Segment rows end in empty columns, so their count would otherwise be
  // short.
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// A final line end adds no empty line, so the size is the header plus the rows.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// --bootstrap with --csv: every line of the plain table, then the resampling's columns at the end;
// their numbers are those of the "bootstrap" object of --json. On Process Segments the combined
// row (the whole selection) holds them and the segment rows leave them empty.
TEST_F(CommandCsvTest, BootstrapAddsItsIntervalsAsTheLastColumns) {
  // In table order, because the header line is compared with this list position by position.
  const std::vector<std::string> added = {"bootstrap_resamples", "bootstrap_undefined", "bootstrap_level",
                                          "bootstrap_seed",      "gap_fraction_lo",     "gap_fraction_hi",
                                          "omega_e_lo",          "omega_e_hi",          "paie_lo",
                                          "paie_hi",             "lai_lo",              "lai_hi"};
  const std::vector<std::string> site = {"--latitude", "45", "--longitude", "75", "--element-width", "40"};
  // The fixed seed makes the table run and the JSON run draw the same resamples; otherwise their
  // intervals could not be compared for equality.
  const std::vector<std::string> resampling = {"--bootstrap", "300", "--seed", "7", "--level", "0.9"};
  for (const char* command : {"process", "process-segments"}) {
    std::vector<std::string> plainArgs = {command, work_.File("walk.omb")};
    plainArgs.insert(plainArgs.end(), site.begin(), site.end());
    // Copied before "--csv -" is added to the plain arguments, as the options would otherwise
    // appear twice.
    std::vector<std::string> args = plainArgs;
    args.insert(args.end(), resampling.begin(), resampling.end());
    plainArgs.insert(plainArgs.end(), {"--csv", "-"});
    // Also copied before "--csv -" is added, since that is refused together with --json.
    std::vector<std::string> jsonArgs = args;
    jsonArgs.push_back("--json");
    args.insert(args.end(), {"--csv", "-"});
    const Ran plain = Run(plainArgs), with = Run(args), j = Run(jsonArgs);
    ASSERT_EQ(with.code, platform::cli::kExitOk) << command << ": " << with.err;
    ASSERT_EQ(j.code, platform::cli::kExitOk) << command << ": " << j.err;
    const std::vector<std::string> plainLines = Lines(plain.out), lines = Lines(with.out);
    ASSERT_EQ(lines.size(), plainLines.size()) << command;
    // The header and one row for process; the header, two segments and the combined row for
    // process-segments.
    ASSERT_EQ(lines.size(), std::string(command) == "process" ? 2u : 4u) << with.out;
    const json b = json::parse(j.out).at("bootstrap");
    // Columns whose text is known beforehand. Three repeat the options given, and the count of
    // undefined resamples comes from the JSON run; the remaining columns are interval ends.
    const std::map<std::string, std::string> expected = {
        {"bootstrap_resamples", "300"},
        {"bootstrap_undefined", std::to_string(b.at("undefined").get<int>())},
        {"bootstrap_level", "0.9"},
        {"bootstrap_seed", "7"}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::vector<std::string> before = Fields(plainLines[i]), fields = Fields(lines[i]);
      // Must stop the test on a mismatch, as the lines below index and slice the fields by these
      // sizes.
      ASSERT_EQ(fields.size(), before.size() + added.size()) << command << " line " << i;
      EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + static_cast<long>(before.size())), before)
          << "the plain columns unchanged";
      const bool filled = i + 1 == lines.size();  // process's one row; process-segments' combined row
      for (std::size_t c = 0; c < added.size(); ++c) {
        const std::string& field = fields[before.size() + c];
        if (i == 0) {
          EXPECT_EQ(field, added[c]);
          continue;
        }
        if (!filled) {
          EXPECT_EQ(field, "") << command << " segment row, " << added[c];
          continue;
        }
        if (auto known = expected.find(added[c]); known != expected.end()) {
          EXPECT_EQ(field, known->second) << added[c];
          continue;
        }
        const std::string& name = added[c];
        // Turns a column name into its place in the JSON: "gap_fraction_lo" loses three characters
        // to give "gap_fraction", and its last two, "lo", select "low".
        const std::string index = name.substr(0, name.size() - 3);
        const char* end = name.substr(name.size() - 2) == "lo" ? "low" : "high";
        // Comes before the conversion because std::stod throws on an empty text.
        ASSERT_FALSE(field.empty()) << command << " " << name;
        EXPECT_EQ(std::stod(field), b.at(index).at(end).get<double>()) << command << " " << name;
      }
    }
  }
}

// A name holding a comma and a quote is one quoted field; under a comma locale the numbers keep
// their point.
TEST_F(CommandCsvTest, QuotedNamesAndThePointUnderACommaLocale) {
  // The comma forces the field into quotes, and each quote inside it is doubled, so a,"b".omb is
  // written as "a,""b"".omb" after the folder.
  const std::string odd = work_.File("a,\"b\".omb");
  testing::WriteFile(odd, kWalk);
  const Ran plain = Run({"mean", odd, "--segments", "1-2", "--csv", "-"});
  EXPECT_EQ(plain.out, InWork("file,segments,mean,readings\n\"{dir}/a,\"\"b\"\".omb\",1-2,205.625,24\n"));
  // Copied into a string because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // Systems spell the name differently, so both forms are tried. A failed call leaves the locale
  // unchanged, so skipping here needs no restore.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/install-deps generates it)";
  const Ran german = Run({"process-segments", work_.File("walk.omb"), "--csv", "-"});
  const Ran germanMean = Run({"mean", odd, "--segments", "1-2", "--csv", "-"});
  // Restored before the first check, so a failing expectation cannot leave later tests in the
  // German locale. The run below then gives the reference under the saved locale.
  std::setlocale(LC_ALL, saved.c_str());
  const Ran c = Run({"process-segments", work_.File("walk.omb"), "--csv", "-"});
  EXPECT_EQ(german.out, c.out);
  EXPECT_EQ(germanMean.out, plain.out);
  // Equal tables alone would also pass if both used a decimal comma, so one number is looked up
  // with its point.
  EXPECT_NE(c.out.find("0.4400684931506849"), std::string::npos) << c.out;
}

}  // namespace
}  // namespace ombral
