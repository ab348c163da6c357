// `zenora batch --light`: every analysed photo gets the light `zenora light` gives it on the same
// settings (text, JSON and the --light-csv row), the same for any --jobs, the sun's tracks on the
// classified pictures, and the options it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "generators/hemiphoto_write.h"
#include "platform/core/text_file.h"
#include "tests/zenora/app_test_support.h"

namespace zenora {
namespace {

using app_test::CommandOutput;
using app_test::TempFolder;
using app_test::Zenora;

// The disc fills the 400 by 400 photos: centre 200,200 and 400 pixels for 180 degrees. The blues
// written below, 250 and 5, lie on either side of the thresholds 100 and 200. Both commands take
// this same list, so a difference in their light cannot come from the geometry.
const std::vector<std::string> kGeometry = {"--pixels180", "400", "--centre", "200,200", "--thresholds", "100,200"};
// Holds no period, because the two commands name it differently: `batch` takes --light-from and
// --light-to, `light` takes --from and --to.
const std::vector<std::string> kLightModel = {"--latitude", "45.5", "--longitude", "-73.6", "--sky", "soc",
                                              "--time-step", "10"};

// Takes `args` by value, so a base list can be extended several times and stays as it was.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// All sky, all canopy, and stripes of sky and canopy across the disc; b.jpg no photo at all.
void WritePhotos(const TempFolder& folder, const std::string& dir) {
  std::filesystem::create_directory(folder.Path(dir));
  const auto write = [&](const char* name, const std::function<int(int, int)>& blue) {
    const std::vector<std::uint8_t> rgb = app_test::MakeRgb(400, 400, blue);
    ASSERT_TRUE(hemiphoto::WriteJpeg(folder.Path(dir + "/" + name), rgb.data(), 400, 400, hemiphoto::JpegOptions{}));
  };
  write("a.jpg", [](int, int) { return 250; });
  // Carries the .jpg name, so the batch lists it, but its bytes are plain text and cannot be
  // decoded. This is what makes the runs over the folder end with code 1.
  platform::WriteWholeFile(folder.Path(dir + "/b.jpg"), "not a photo", nullptr);
  // Along a row the stripes are 16 pixels wide, down a column 8: at y = 0, x 0..15 is sky (250)
  // and x 16..31 canopy (5).
  write("c.jpg", [](int x, int y) { return ((x + 2 * y) / 16) % 2 ? 5 : 250; });
  write("d.jpg", [](int, int) { return 5; });
}

// The settings and the three days here must stay equal to those of LightArgs, since the tests
// compare the two commands' output exactly.
std::vector<std::string> BatchArgs(const TempFolder& folder, const std::string& dir) {
  std::vector<std::string> args = With({"batch", folder.Path(dir), "--type", "jpg", "-q", "--light"}, kGeometry);
  args = With(args, kLightModel);
  return With(args, {"--light-from", "2026-06-20", "--light-to", "2026-06-22"});
}

std::vector<std::string> LightArgs(const std::string& photo) {
  return With(With(With({"light", photo}, kGeometry), kLightModel), {"--from", "2026-06-20", "--to", "2026-06-22"});
}

// The expected text, JSON and table are built photo by photo from runs of `light`, then compared
// whole with what the batch gave, so a missing, extra or reordered entry fails too. The run with
// three jobs has a folder of its own, and its rows can differ from the others in the path only.
TEST(BatchLight, EachPhotoGetsTheLightOfTheLightCommand) {
  TempFolder folder;
  WritePhotos(folder, "one");
  WritePhotos(folder, "three");
  const CommandOutput text = Zenora(BatchArgs(folder, "one"));
  EXPECT_EQ(text.code, 1) << "b.jpg was not analysed: " << text.err;
  const CommandOutput json = Zenora(With(BatchArgs(folder, "one"), {"--json"}));
  const CommandOutput table = Zenora(With(BatchArgs(folder, "one"), {"--light-csv", "-"}));
  const CommandOutput jobs =
      Zenora(With(BatchArgs(folder, "three"), {"--jobs", "3", "--light-csv", folder.Path("three.csv")}));

  // Text: the summary line, then each analysed photo's lines as `light` prints them.
  std::vector<std::string> expected = {text.lines.at(0)};
  nlohmann::json lights = nlohmann::json::array();
  std::string rows = "image,latitude_deg,longitude_deg,reference_longitude_deg,from,to,sky,transmissivity,"
                     "diffuse_fraction,time_step_min,north_deg,openness,indirect_site_factor,direct_site_factor,"
                     "global_site_factor,sunfleck_minutes_mean\n";
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) {
    const std::string photo = folder.Path(std::string("one/") + name);
    // An image that was not analysed still has a row in the table, its name and 15 empty fields
    // for the other 15 of the 16 columns, but no lines in the text and no item in the JSON.
    if (std::string(name) == "b.jpg") {
      rows += photo + std::string(15, ',') + "\n";
      continue;
    }
    // The light command on a copy outside the folder, so that its results file joins nothing.
    const std::string copy = folder.Path(std::string("copy_") + name);
    std::filesystem::copy_file(photo, copy);
    const CommandOutput alone = Zenora(LightArgs(copy));
    ASSERT_EQ(alone.code, 0) << alone.err;
    expected.push_back(std::string("light under image ") + name + ":");
    expected.insert(expected.end(), alone.lines.begin(), alone.lines.end());
    nlohmann::json light = nlohmann::json::parse(Zenora(With(LightArgs(copy), {"--json"})).out).at("light");
    nlohmann::json item = {{"image", name}};
    // Just the values that belong to one photo are copied; the model's settings, such as the sky
    // and the period, stand once beside the `images` array and are checked there.
    for (const char* key : {"openness", "indirect_site_factor", "direct_site_factor", "global_site_factor",
                            "cells_without_pixels", "sunfleck_minutes_mean", "days"})
      item[key] = light.at(key);
    lights.push_back(item);
    const CommandOutput row = Zenora(With(LightArgs(copy), {"--csv", folder.Path("row.csv")}));
    ASSERT_EQ(row.code, 0) << row.err;
    const std::string own = platform::ReadWholeFile(folder.Path("row.csv")).value_or("");
    // Skips the header line and the copy's path at the start of the row, then puts the batch
    // photo's path in front: "copy_a.jpg,45.5,..." becomes "one/a.jpg,45.5,...". This needs
    // row.csv to hold one header and one row after each run.
    rows += photo + own.substr(own.find('\n') + 1 + copy.size());
  }
  EXPECT_EQ(text.lines, expected);
  EXPECT_EQ(text.lines.at(2), "Canopy openness: 100.00 %");  // a.jpg, all sky
  const nlohmann::json j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j.at("light").at("images"), lights);
  EXPECT_EQ(j.at("light").at("sky"), "soc");
  EXPECT_EQ(j.at("light").at("from"), "2026-06-20");
  // With `-` as the table's path, standard output holds the table and nothing else, not even the
  // summary line.
  EXPECT_EQ(table.out, rows);
  // Three jobs write the rows of one, in listing order.
  ASSERT_EQ(jobs.code, 1) << jobs.err;
  std::string three = rows;
  // Each search starts from the beginning again; the loop ends because the path put in does not
  // contain the one searched for.
  for (std::size_t at; (at = three.find(folder.Path("one/"))) != std::string::npos;)
    three.replace(at, folder.Path("one/").size(), folder.Path("three/"));
  EXPECT_EQ(platform::ReadWholeFile(folder.Path("three.csv")).value_or(""), three);
}

// With --classified, each picture carries the sun's tracks as `light --classified` draws them;
// without --light the pictures stay as they were.
TEST(BatchLight, TheClassifiedPicturesCarryTheSunsTracks) {
  TempFolder folder;
  WritePhotos(folder, "p");
  // Without the undecodable file each run can be required to end with code 0.
  std::filesystem::remove(folder.Path("p/b.jpg"));
  ASSERT_EQ(Zenora(With(BatchArgs(folder, "p"), {"--classified", folder.Path("lit")})).code, 0);
  std::vector<std::string> plain = With({"batch", folder.Path("p"), "--type", "jpg", "-q"}, kGeometry);
  ASSERT_EQ(Zenora(With(plain, {"--classified", folder.Path("bare")})).code, 0);
  std::filesystem::copy_file(folder.Path("p/c.jpg"), folder.Path("c.jpg"));
  ASSERT_EQ(Zenora(With(LightArgs(folder.Path("c.jpg")), {"--classified", folder.Path("own.png")})).code, 0);
  const std::string lit = platform::ReadWholeFile(folder.Path("lit/c.png")).value_or("");
  // A file that cannot be read gives an empty string here, and two of those would compare equal
  // below.
  EXPECT_FALSE(lit.empty());
  EXPECT_EQ(lit, platform::ReadWholeFile(folder.Path("own.png")).value_or(""));
  EXPECT_NE(lit, platform::ReadWholeFile(folder.Path("bare/c.png")).value_or(""));
}

TEST(BatchLight, Refusals) {
  TempFolder folder;
  WritePhotos(folder, "p");
  // The two bases leave out one thing each: `bare` has no light option at all, `model` has --light
  // and the site but no period. Each case then adds the options that bring about its one refusal.
  const std::vector<std::string> bare = With({"batch", folder.Path("p"), "--type", "jpg", "-q"}, kGeometry);
  const std::vector<std::string> model = With(With(bare, {"--light"}), kLightModel);
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const std::vector<Case> cases = {
      {With(bare, {"--latitude", "45"}), "--latitude takes effect with --light only"},
      {With(bare, {"--light-csv", "t.csv"}), "--light-csv takes effect with --light only"},
      {With(bare, {"--light", "--latitude", "45"}),
       "--light needs the site and the period: --latitude, --longitude, --light-from and --light-to"},
      {With(model, {"--light-from", "2026-06-20", "--light-to", "2026-06-01"}),
       "the period ends (--light-to 2026-06-01) before it starts (--light-from 2026-06-20)"},
      {With(BatchArgs(folder, "p"), {"--light-csv", "-", "--json"}), "--csv - and --json"},
      {With(BatchArgs(folder, "p"), {"--light-csv", "-", "--csv", "-"}), "both want standard output"},
      {With(model, {"--light-from", "2026-13-01", "--light-to", "2026-06-01"}), "--light-from"},
  };
  // Code 2 is the refusal of the options, as against 1 for a run that left an image out. The cases
  // share one folder, so a single look at it after the loop covers them all.
  for (const Case& c : cases) {
    const CommandOutput r = Zenora(c.args);
    EXPECT_EQ(r.code, 2) << c.error << ": " << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
  // Nothing ran: no results file in the folder.
  EXPECT_FALSE(std::filesystem::exists(folder.Path("p/a.txt")));
}

}  // namespace
}  // namespace zenora
