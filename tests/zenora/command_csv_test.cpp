// --csv of zenora's commands: the exact table of a small photo (one row per ring), the batch's rows
// in listing order for any --jobs, a name that needs quoting, the point under a comma locale, the
// same numbers as --json, and the refusals that write nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "generators/hemiphoto_write.h"
#include "platform/core/text_file.h"
#include "tests/zenora/app_test_support.h"

namespace zenora {
namespace {

using app_test::CommandOutput;
using app_test::TempFolder;
using app_test::Zenora;

// A 160 x 120 photo: a disc of stripes sky (225) and canopy (25), dark outside it.
void WritePhoto(const std::string& path, int stripe) {
  // Each pixel gets one grey value, computed from its own position, so the same stripe width gives
  // the same picture and the numbers expected below can be exact.
  const auto rgb = app_test::MakeRgb(160, 120, [=](int x, int y) {
    const int dx = x - 80, dy = y - 60;
    // The comparison is on squared distances: (135, 60) gives 3025, which is not above 55 * 55,
    // and still belongs to the disc; (136, 60) gives 3136 and is dark. The radius 55 and the
    // centre (80, 60) must agree with kGeometry.
    if (dx * dx + dy * dy > 55 * 55) return 5;
    // Integer division makes diagonal bands: with a stripe of 4, x + y from 0 to 3 gives 0 and
    // sky, 4 to 7 gives 1 and canopy, 8 to 11 sky again. A stripe of 0 would divide by zero.
    return ((x + y) / stripe) % 2 ? 25 : 225;
  });
  // A fatal assertion needs a function returning void and leaves only this one: after a failed
  // write the calling test still goes on.
  ASSERT_TRUE(hemiphoto::WriteJpeg(path, rgb.data(), 160, 120, hemiphoto::JpegOptions{}));
}

// The disc WritePhoto draws: 110 is twice its radius of 55. The thresholds 80 and 180 lie between
// canopy (25) and sky (225), so the two plain greys fall on opposite sides of the pair.
const std::vector<std::string> kGeometry = {"--pixels180", "110", "--centre", "80,60", "--thresholds", "80,180"};

// The first list is taken by value, so a caller can extend a shared constant or an earlier command
// line again and again without changing it. The additions go to the end, an order one test below
// relies on when it cuts them off again.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: an empty one is found at each position and the
// loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

// 26 columns, hence 25 commas in a row, and the newline is part of the constant: a line that was
// split off needs its newline back before it is compared with this. The column positions used in
// the tests below count from this list.
constexpr const char* kHeader =
    "image,results_file,image_width,image_height,centre_x,centre_y,pixels180,gamma,ring_count,ring_list,ring,"
    "zenith_deg,has_pixels,gap_fraction,paie,lx,lx_corrected,qualifying_sectors,g,g_partial,min_threshold,"
    "max_threshold,pixel_count,gap_sum,image_paie,image_paie_partial\n";

// The rows agree with each other: ring 1 has the gap fraction 1083.73 / 2288 = 0.473658, and the
// image's PAIe is the sine-weighted mean of the rings, (1.380774 sin 22.5 + 0.595142 sin 67.5) /
// (sin 22.5 + sin 67.5) = 0.825248. A deliberate change of the number format or of the analysis
// has to update this text.
TEST(CommandCsv, ProcessAndTransectsGiveOneRowPerRingExactly) {
  TempFolder folder;
  WritePhoto(folder.Path("p.jpg"), 4);
  // Ring 1: PAIe = 2 cos(22.5 deg) ln(1 / 0.47365821678321607) = 1.3808 (to the digits shown).
  const std::string expected =
      std::string(kHeader) +
      "{dir}/p.jpg,{dir}/p.txt,160,120,80,60,110,1,2,1-9,1,22.5,true,0.47365821678321607,1.3807735881456062,"
      "1.51655023295649,1.51655023295649,72,0.836580585550121,0.836580585550121,80,180,2288,1083.7299999999984,"
      "0.8252484052314178,0.8252484052314178\n"
      "{dir}/p.jpg,{dir}/p.txt,160,120,80,60,110,1,2,1-9,2,67.5,true,0.4595116861435697,0.595142342034449,"
      "0.6007734555502618,0.6007734555502618,72,0.3605837577278068,0.3605837577278068,80,180,7188,3302.969999999979,"
      "0.8252484052314178,0.8252484052314178\n";
  // Both commands are held to the same text, so they cannot drift apart in columns, digits or line
  // ends.
  for (const char* command : {"process", "transects"}) {
    const CommandOutput r =
        Zenora(With({command, folder.Path("p.jpg"), "--rings", "2", "--csv", "-"}, kGeometry));
    ASSERT_EQ(r.code, 0) << command << ": " << r.err;
    // The temporary folder's name is replaced by a fixed mark, because the expected text cannot
    // know it.
    EXPECT_EQ(Replace(r.out, folder.Path(""), "{dir}/"), expected) << command;
  }
}

// Three photos and a file the decoder refuses, in the middle of the listing: the batch's rows in
// listing order, the same with one job and with four, and in the file what standard output shows.
TEST(CommandCsv, BatchRowsInListingOrderForAnyJobs) {
  TempFolder folder;
  // Each run gets a folder of its own with the same content, so the second batch does not meet
  // files left by the first.
  for (const std::string run : {"one", "four"}) {
    std::filesystem::create_directory(folder.Path(run));
    // The stripe widths 3, 5 and 7 give the photos different pictures, so numbers printed under
    // the wrong name can show up in the comparison.
    WritePhoto(folder.Path(run + "/a.jpg"), 3);
    platform::WriteWholeFile(folder.Path(run + "/b.jpg"), "not a photo", nullptr);
    WritePhoto(folder.Path(run + "/c.jpg"), 5);
    WritePhoto(folder.Path(run + "/d.jpg"), 7);
  }
  const std::vector<std::string> settings = {"--type", "jpg", "--pixels180", "110", "--centre", "80,60",
                                             "--thresholds", "80,180", "--from", "10", "--to", "30", "--step", "20",
                                             "-q"};
  // One run writes to standard output and the other to a file, so a single comparison covers both
  // the number of jobs and the two destinations.
  const CommandOutput one = Zenora(With({"batch", folder.Path("one"), "--jobs", "1", "--csv", "-"}, settings));
  const CommandOutput four =
      Zenora(With({"batch", folder.Path("four"), "--jobs", "4", "--csv", folder.Path("four.csv")}, settings));
  // One refused photo makes the whole batch end with 1, although the rows of the others are
  // written. The check is not fatal, so the table is still examined.
  EXPECT_EQ(one.code, 1) << "b.jpg was not analysed: " << one.err;
  EXPECT_EQ(four.code, 1) << four.err;
  // rfind with position 0 can match only at the very start, so this asks whether the output begins
  // with the text.
  EXPECT_EQ(four.out.rfind("LAI(LX):", 0), 0u) << "the summary stays on standard output: " << four.out;
  // A table that was not written becomes an empty text and fails the comparison below instead of
  // throwing.
  const std::string table = platform::ReadWholeFile(folder.Path("four.csv")).value_or("");
  EXPECT_EQ(Replace(table, folder.Path("four"), "{dir}"), Replace(one.out, folder.Path("one"), "{dir}"));
  // A header, ten rings of a, the name of b alone, ten rings each of c and d.
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = one.out.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(one.out.substr(at, end - at));
  // 32 lines in all. The assertion is fatal because the fixed indices below, up to 31, would
  // otherwise reach past the end.
  ASSERT_EQ(lines.size(), 1u + 10 + 1 + 10 + 10) << one.out;
  EXPECT_EQ(lines[0] + "\n", kHeader);
  const std::string b = folder.Path("one/b.jpg");
  // The name and 25 commas make the full 26 columns: a refused photo keeps the table rectangular,
  // and even its results_file is empty.
  EXPECT_EQ(lines[11], b + std::string(25, ','));
  for (std::size_t i : {1u, 10u, 12u, 21u, 22u, 31u}) {
    const char name = i < 11 ? 'a' : i < 22 ? 'c' : 'd';
    EXPECT_EQ(lines[i].rfind(folder.Path(std::string("one/") + name + ".jpg,"), 0), 0u) << lines[i];
    // After the two thresholds come an empty pixel_count and an empty gap_sum, then image_paie:
    // three commas in a row.
    EXPECT_NE(lines[i].find(",80,180,,,"), std::string::npos) << "the batch's thresholds, no pixel tables: " << lines[i];
  }
}

TEST(CommandCsv, QuotedNamesThePointUnderACommaLocaleAndTheNumbersOfJson) {
  TempFolder folder;
  // The comma alone would force quoting, and the quotes inside the name must also be doubled, so
  // one name tests both rules.
  const std::string odd = folder.Path("a,\"b\".jpg");
  WritePhoto(odd, 4);
  const std::vector<std::string> args = With({"process", odd, "--rings", "3", "--csv", "-"}, kGeometry);
  const CommandOutput c = Zenora(args);
  ASSERT_EQ(c.code, 0) << c.err;
  const std::string quoted = "\"" + folder.Path("a,\"\"b\"\".jpg") + "\"";
  // The first row starts right behind the header, and its first field must be the quoted name,
  // closing quote included.
  EXPECT_EQ(c.out.substr(std::string(kHeader).size(), quoted.size()), quoted) << c.out;
  // The numbers of --json, field by field, for every ring.
  const CommandOutput j = Zenora(With({"process", odd, "--rings", "3", "--json"}, kGeometry));
  const nlohmann::json o = nlohmann::json::parse(j.out);
  // `at` stands at the start of a row; here it steps over the header, and in the loop over each
  // row and its newline. The rows are thus matched with the JSON rings by order, which the ring
  // number then confirms.
  std::size_t at = c.out.find('\n') + 1;
  for (const nlohmann::json& ring : o["rings"]) {
    const std::string line = c.out.substr(at, c.out.find('\n', at) - at);
    at += line.size() + 1;
    // Splitting at commas would break on the quoted names, so the row is cut behind the second
    // one; the 6 is the length of .txt and the closing quote and comma. Two columns are gone, so
    // an index here is the header's less two: gap_fraction, 13 counted from 0, becomes 11.
    const std::string tail = line.substr(line.find(".txt\",") + 6);  // past the names
    std::vector<std::string> fields;
    for (std::size_t from = 0, comma;; from = comma + 1) {
      comma = tail.find(',', from);
      fields.push_back(tail.substr(from, comma - from));
      // The exit must come before the step to comma + 1, which would wrap from npos to 0 and start
      // the row again. The last field is stored first, even an empty one.
      if (comma == std::string::npos) break;
    }
    ASSERT_EQ(fields.size(), 24u) << line;
    EXPECT_EQ(std::stoi(fields[8]), ring["ring"].get<int>());
    // The doubles are compared exactly: both outputs must carry enough digits to read back as the
    // same value. stod follows the C locale, so these checks come before the switch to German,
    // where it would stop at the point.
    EXPECT_EQ(std::stod(fields[9]), ring["zenith_deg"].get<double>());
    EXPECT_EQ(std::stod(fields[11]), ring["gap_fraction"].get<double>());
    EXPECT_EQ(std::stod(fields[12]), ring["paie"].get<double>());
    EXPECT_EQ(std::stod(fields[20]), ring["pixel_count"].get<double>());
    EXPECT_EQ(std::stod(fields[21]), ring["gap_sum"].get<double>());
    EXPECT_EQ(std::stod(fields[22]), o["paie"].get<double>());
  }
  // Copied into a string, because a later setlocale call may overwrite the text the returned
  // pointer refers to.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // Systems spell the locale's name differently, so the second is tried when the first fails. A
  // failed call leaves the locale as it was, so the skip has nothing to restore.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/install-deps generates it)";
  const CommandOutput german = Zenora(args);
  // The locale belongs to the whole process: it is put back before the comparison so that later
  // tests do not inherit it.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(german.out, c.out);
}

// Text behind the last newline is dropped, so a count of lines also notices a last row that was
// not ended. An empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

// The fields of a line without quoted fields.
std::vector<std::string> Fields(const std::string& line) {
  // A line with n commas gives n + 1 fields, empty ones included: "a,,b" gives three, a trailing
  // comma a last empty one, and an empty line a single empty field.
  std::vector<std::string> fields;
  for (std::size_t from = 0, comma;; from = comma + 1) {
    comma = line.find(',', from);
    fields.push_back(line.substr(from, comma - from));
    if (comma == std::string::npos) return fields;
  }
}

// `interval`'s end as the table writes it: empty for a null interval.
std::string End(const nlohmann::json& interval, const char* end) {
  // The intervals are compared as text, not as values, so the digits must agree too. The JSON
  // library writes a positive exponent as 1e+20 where the table has 1e20, hence the replacement.
  return interval.is_null() ? std::string() : Replace(nlohmann::json(interval.at(end)).dump(), "e+", "e");
}

// --bootstrap with --csv: each line of the plain ring table, then the intervals; a batch adds the
// between-photo means. Every number is that of --json, an image without results leaves them empty.
TEST(CommandCsv, BootstrapAddsThePhotosIntervalsAndTheBetweenPhotoMeans) {
  TempFolder folder;
  WritePhoto(folder.Path("p.jpg"), 4);
  // Six arguments, a number the batch below counts on when it removes them. The fixed seed lets
  // separate runs for the table and for --json give the same intervals.
  const std::vector<std::string> resampling = {"--bootstrap", "200", "--seed", "3", "--level", "0.9"};
  const std::vector<std::string> photoColumns = {"bootstrap_resamples",   "bootstrap_level",      "bootstrap_seed",
                                                 "image_paie_lo",         "image_paie_hi",        "image_paie_partial_lo",
                                                 "image_paie_partial_hi"};
  {
    const std::vector<std::string> args = With({"process", folder.Path("p.jpg"), "--rings", "3"}, kGeometry);
    const CommandOutput plain = Zenora(With(args, {"--csv", "-"}));
    const CommandOutput with = Zenora(With(With(args, resampling), {"--csv", "-"}));
    const CommandOutput j = Zenora(With(With(args, resampling), {"--json"}));
    ASSERT_EQ(with.code, 0) << with.err;
    const nlohmann::json b = nlohmann::json::parse(j.out).at("bootstrap");
    const std::vector<std::string> expected = {"200",
                                               "0.9",
                                               "3",
                                               End(b.at("paie"), "low"),
                                               End(b.at("paie"), "high"),
                                               End(b.at("paie_partial"), "low"),
                                               End(b.at("paie_partial"), "high")};
    const std::vector<std::string> before = Lines(plain.out), lines = Lines(with.out);
    ASSERT_EQ(lines.size(), 4u) << with.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The plain line must be an exact prefix of the new one. It is fatal because the next step
      // cuts the line at that length, plus one for the comma.
      ASSERT_EQ(lines[i].rfind(before[i] + ",", 0), 0u) << lines[i];
      const std::vector<std::string> added = Fields(lines[i].substr(before[i].size() + 1));
      EXPECT_EQ(added, i == 0 ? photoColumns : expected) << "line " << i;
      if (i > 0) {
        // Null intervals would be empty in both the table and the expectation and so would match;
        // this makes sure there are real numbers to compare.
        EXPECT_FALSE(added[3].empty());
      }
    }
  }

  // A batch of two photos and one the decoder refuses between them.
  std::filesystem::create_directory(folder.Path("b"));
  WritePhoto(folder.Path("b/a.jpg"), 3);
  platform::WriteWholeFile(folder.Path("b/b.jpg"), "not a photo", nullptr);
  WritePhoto(folder.Path("b/c.jpg"), 6);
  const std::vector<std::string> batch = With({"batch", folder.Path("b"), "--type", "jpg", "--pixels180", "110",
                                               "--centre", "80,60", "--thresholds", "80,180", "--from", "10", "--to",
                                               "30", "--step", "20", "-q"},
                                              resampling);
  // Drops the six resampling arguments, which With put last, so that the two runs differ in
  // nothing else.
  const CommandOutput plain = Zenora(With(std::vector<std::string>(batch.begin(), batch.end() - 6), {"--csv", "-"}));
  const CommandOutput with = Zenora(With(batch, {"--csv", "-"}));
  const CommandOutput j = Zenora(With(batch, {"--json"}));
  EXPECT_EQ(with.code, 1) << "b.jpg was not analysed: " << with.err;
  const nlohmann::json b = nlohmann::json::parse(j.out).at("bootstrap");
  const nlohmann::json& between = b.at("between_photos");
  // The refused photo does not count towards the means.
  ASSERT_EQ(between.at("photos"), 2);
  // The count stands twice, once before the PAIe mean and once before the partial one, since each
  // has its own column.
  const std::vector<std::string> betweenFields = {
      "2", Replace(between.at("paie_mean").dump(), "e+", "e"), End(between.at("paie"), "low"),
      End(between.at("paie"), "high"), "2", Replace(between.at("paie_partial_mean").dump(), "e+", "e"),
      End(between.at("paie_partial"), "low"), End(between.at("paie_partial"), "high")};
  const std::vector<std::string> before = Lines(plain.out), lines = Lines(with.out);
  ASSERT_EQ(lines.size(), 1u + 10 + 1 + 10) << with.out;
  std::vector<std::string> header = photoColumns;
  for (const char* name : {"between_photos", "between_paie_mean", "between_paie_lo", "between_paie_hi",
                           "between_photos_partial", "between_paie_partial_mean", "between_paie_partial_lo",
                           "between_paie_partial_hi"})
    header.push_back(name);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].rfind(before[i] + ",", 0), 0u) << lines[i];
    const std::vector<std::string> added = Fields(lines[i].substr(before[i].size() + 1));
    if (i == 0) {
      EXPECT_EQ(added, header);
      continue;
    }
    ASSERT_EQ(added.size(), header.size()) << lines[i];
    // The batch's means are repeated on each row behind the seven photo columns, even on the row
    // of the refused photo.
    EXPECT_EQ(std::vector<std::string>(added.begin() + 7, added.end()), betweenFields) << "line " << i;
    const std::vector<std::string> photo(added.begin(), added.begin() + 7);
    if (i == 11) {
      EXPECT_EQ(photo, std::vector<std::string>(7, "")) << "b.jpg has no results: " << lines[i];
      continue;
    }
    // The JSON list holds only the analysed photos, so c.jpg is entry 1 although it is third in
    // the folder; the name is checked before the numbers.
    const nlohmann::json& p = b.at("photos")[i < 11 ? 0 : 1];
    EXPECT_EQ(p.at("name"), i < 11 ? "a.jpg" : "c.jpg");
    EXPECT_EQ(photo, (std::vector<std::string>{"200", "0.9", "3", End(p.at("paie"), "low"), End(p.at("paie"), "high"),
                                               End(p.at("paie_partial"), "low"), End(p.at("paie_partial"), "high")}))
        << "line " << i;
  }
}

// The canopy table with --bootstrap ends with the intervals of Le, L and LX; a table with them and
// one without never take each other's rows.
TEST(CommandCsv, TheCanopyTableWithIntervalsIsATableOfItsOwn) {
  TempFolder folder;
  WritePhoto(folder.Path("p.jpg"), 4);
  const std::vector<std::string> args = With({"process", folder.Path("p.jpg"), "--rings", "3", "--canopy"}, kGeometry);
  const std::vector<std::string> resampling = {"--bootstrap", "200"};
  const CommandOutput j = Zenora(With(With(args, resampling), {"--json"}));
  ASSERT_EQ(j.code, 0) << j.err;
  const nlohmann::json c = nlohmann::json::parse(j.out).at("bootstrap").at("canopy");
  const CommandOutput first = Zenora(With(With(args, resampling), {"--csv", folder.Path("i.csv")}));
  ASSERT_EQ(first.code, 0) << first.err;
  const std::string table = platform::ReadWholeFile(folder.Path("i.csv")).value_or("");
  const std::vector<std::string> lines = Lines(table);
  ASSERT_EQ(lines.size(), 2u) << table;
  EXPECT_EQ(lines[0],
            "file,zenith_from,zenith_to,rings,sectors,lens,threshold_method,le,l,lx,lxg1,lxg2,difn,mta,ellipsoidal_x,"
            "threshold,le_lo,le_hi,l_lo,l_hi,lx_lo,lx_hi");
  const std::vector<std::string> fields = Fields(lines[1]);
  ASSERT_EQ(fields.size(), 22u) << lines[1];
  // The first 16 columns are those of the plain canopy table; le_lo is field 16, and the loops
  // take low and high of le, l and lx in the header's order.
  int at = 16;
  for (const char* value : {"le", "l", "lx"})
    for (const char* end : {"low", "high"}) {
      // stod throws on an empty text, so an empty field has to stop the test here, with its name
      // in the message.
      ASSERT_FALSE(fields[static_cast<std::size_t>(at)].empty()) << value << " " << end;
      // The tolerance is half a unit of the sixth decimal, so a value rounded to six places
      // passes. The index moves on here, once for each field.
      EXPECT_NEAR(std::stod(fields[static_cast<std::size_t>(at++)]), c.at(value).at(end).get<double>(), 5e-7)
          << value << " " << end;
    }

  // Into the table with intervals without --bootstrap, and the other way round: refused, the
  // tables as they were.
  const CommandOutput without = Zenora(With(args, {"--csv", folder.Path("i.csv")}));
  EXPECT_EQ(without.code, 1);
  EXPECT_NE(without.err.find("i.csv: is not a canopy table"), std::string::npos) << without.err;
  // The refusal must leave the existing file byte for byte, not merely keep its row count.
  EXPECT_EQ(platform::ReadWholeFile(folder.Path("i.csv")).value_or(""), table);
  ASSERT_EQ(Zenora(With(args, {"--csv", folder.Path("plain.csv")})).code, 0);
  const std::string plainTable = platform::ReadWholeFile(folder.Path("plain.csv")).value_or("");
  const CommandOutput into = Zenora(With(With(args, resampling), {"--csv", folder.Path("plain.csv")}));
  EXPECT_EQ(into.code, 1);
  EXPECT_NE(into.err.find("plain.csv: is not a canopy table with intervals"), std::string::npos) << into.err;
  EXPECT_EQ(platform::ReadWholeFile(folder.Path("plain.csv")).value_or(""), plainTable);
  // A second run with intervals takes its row after the first.
  ASSERT_EQ(Zenora(With(With(args, resampling), {"--csv", folder.Path("i.csv")})).code, 0);
  // The header and two rows: the second run appends without writing the header again.
  EXPECT_EQ(Lines(platform::ReadWholeFile(folder.Path("i.csv")).value_or("")).size(), 3u);
}

TEST(CommandCsv, RefusalsWriteNothing) {
  TempFolder folder;
  const std::string photo = folder.Path("p.jpg");
  WritePhoto(photo, 4);
  // Taken before the first run, to show at the end that the photo named as the table was not
  // overwritten.
  const std::string bytes = platform::ReadWholeFile(photo).value();
  // Code 1 stands for a table that may not be written, code 2 for options that contradict each
  // other; `error` is only a part of the message.
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* error;
  };
  const std::vector<Case> cases = {
      {With({"process", photo, "--csv", photo}, kGeometry), 1, "it is the input file"},
      {With({"transects", photo, "--csv", photo}, kGeometry), 1, "it is the input file"},
      {With({"process", photo, "--csv", "-", "--json"}, kGeometry), 2, "--csv - and --json"},
      {{"batch", folder.Path(""), "--type", "jpg", "--pixels180", "110", "--centre", "80,60", "--thresholds",
        "80,180", "-q", "--csv", photo},
       1, "it is the input file"},
      // The canopy table over a photo, named relative to the folder the command started in.
      {{"batch", folder.Path(""), "--type", "jpg", "--pixels180", "110", "--centre", "80,60", "--thresholds",
        "80,180", "-q", "--canopy", "--csv", photo},
       1, "it is the input file"},
  };
  for (const Case& c : cases) {
    const CommandOutput r = Zenora(c.args);
    EXPECT_EQ(r.code, c.code) << c.args[0];
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.args[0] << ": " << r.err;
    // Refused before the pick, and a batch before its run: no results file, no batch file.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("p.txt"))) << c.args[0];
    // Exactly one line of error, so a refusal adds no further notices or progress.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args[0] << ": " << r.err;
    if (c.code == 1) {
      EXPECT_NE(r.err.find("Cannot write " + photo), std::string::npos) << r.err;
    }
  }
  // Looking through the whole folder after the last case also finds files whose names the checks
  // above do not know.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path("")))
    if (entry.path().filename() != "config") {  // the settings' home, made by the fixture
      EXPECT_EQ(entry.path().filename(), "p.jpg") << "the refused runs wrote " << entry.path();
    }
  EXPECT_EQ(platform::ReadWholeFile(photo).value(), bytes);
}

}  // namespace
}  // namespace zenora
