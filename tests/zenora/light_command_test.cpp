// `zenora light`: the pick and pass of process, then the light under the canopy; its text lines,
// its JSON object, and the options it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/zenora/app_test_support.h"
#include "tests/zenora/whole_image_decode.h"
#include "zenora/image/image_decode.h"

namespace zenora {
namespace {

using app_test::TempFolder;
using app_test::Zenora;

const std::vector<std::string> kSite = {"--latitude", "45.5", "--longitude", "-73.6", "--from", "2026-06-01",
                                        "--to", "2026-06-03", "--thresholds", "100,200"};

// `light PHOTO` with the site options, those named in `more` taking its value instead, the others
// of `more` added.
std::vector<std::string> LightArgs(const std::string& photo, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"light", photo};
  args.insert(args.end(), kSite.begin(), kSite.end());
  for (std::size_t i = 0; i < more.size(); ++i) {
    const auto given = std::find(args.begin(), args.end(), more[i]);
    if (given != args.end() && i + 1 < more.size() && more[i + 1].rfind("--", 0) != 0) {
      *(given + 1) = more[++i];
      continue;
    }
    args.push_back(more[i]);
  }
  return args;
}

// A uniform photograph: every pixel of the disc sky (blue above the maximum threshold) or canopy.
std::string UniformPhoto(const TempFolder& folder, int blue) {
  const std::string path = folder.Path(blue > 200 ? "sky.png" : "canopy.png");
  EXPECT_TRUE(app_test::WritePng(path, app_test::MakeRgb(400, 400, [blue](int, int) { return blue; }), 400, 400));
  return path;
}

TEST(LightCommand, AllSkyAndAllCanopyPhotosUnderBothSkies) {
  struct Case {
    int blue;
    const char* openness;
    const char* factor;
  };
  for (const Case c : {Case{250, "100.00", "1.0000"}, Case{5, "  0.00", "0.0000"}}) {
    for (const std::string sky : {"uoc", "soc"}) {
      TempFolder folder;
      const std::string photo = UniformPhoto(folder, c.blue);
      const app_test::CommandOutput r = Zenora(LightArgs(photo, {"--sky", sky}));
      ASSERT_EQ(r.code, 0) << r.err;
      ASSERT_EQ(r.lines.size(), 5u) << r.out;
      EXPECT_EQ(r.lines[0], std::string("Canopy openness: ") + c.openness + " %");
      EXPECT_EQ(r.lines[1], "Indirect site factor (" + sky + "): " + c.factor);
      EXPECT_EQ(r.lines[2], std::string("Direct site factor: ") + c.factor);
      EXPECT_EQ(r.lines[3], std::string("Global site factor: ") + c.factor);
      EXPECT_EQ(r.lines[4].rfind("Sunfleck minutes per day: ", 0), 0u) << r.lines[4];
      EXPECT_NE(r.lines[4].find("(2026-06-01 to 2026-06-03, 3 days)"), std::string::npos) << r.lines[4];
    }
  }
}

TEST(LightCommand, JsonCarriesTheFactorsAndTheDailyTable) {
  TempFolder folder;
  const std::string photo = UniformPhoto(folder, 250);
  const app_test::CommandOutput r = Zenora(LightArgs(photo, {"--json", "--north", "90", "--time-step", "10"}));
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  const nlohmann::json& light = j["light"];
  EXPECT_EQ(j["command"], "light");
  EXPECT_DOUBLE_EQ(light["openness"].get<double>(), 1.0);
  EXPECT_DOUBLE_EQ(light["direct_site_factor"].get<double>(), 1.0);
  EXPECT_DOUBLE_EQ(light["global_site_factor"].get<double>(), 1.0);
  EXPECT_EQ(light["north_deg"].get<double>(), 90);
  EXPECT_EQ(light["time_step_min"], 10);
  ASSERT_EQ(light["days"].size(), 3u);
  EXPECT_EQ(light["days"][2]["date"], "2026-06-03");
  // All sky: every sun-up step is a sunfleck; 45.5 N early in June, about 15 h 15 min of day.
  const double up = light["days"][0]["sun_up_min"].get<double>();
  EXPECT_NEAR(up, 915, 15);
  EXPECT_DOUBLE_EQ(light["days"][0]["sunfleck_min"].get<double>(), up);
}

TEST(LightCommand, DailyTableInText) {
  TempFolder folder;
  const std::string photo = UniformPhoto(folder, 5);
  const app_test::CommandOutput r = Zenora(LightArgs(photo, {"--daily"}));
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 9u) << r.out;
  EXPECT_EQ(r.lines[5], "Date\tSun up (min)\tSunfleck (min)");
  EXPECT_EQ(r.lines[6].rfind("2026-06-01\t9", 0), 0u) << r.lines[6];
  EXPECT_EQ(r.lines[8].substr(r.lines[8].size() - 4), "\t0.0");
}

// The CSV tables: the photo's row (all sky: every factor 1) and one row per day; the files are
// listed among the files written.
TEST(LightCommand, CsvTablesOfThePhotoAndOfEachDay) {
  TempFolder folder;
  const std::string photo = UniformPhoto(folder, 250);
  const std::string csv = folder.Path("light.csv"), daily = folder.Path("days.csv");
  const app_test::CommandOutput r = Zenora(LightArgs(photo, {"--csv", csv, "--daily-csv", daily, "--json"}));
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = [](const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
  };
  const std::vector<std::string> table = lines(csv);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].rfind("image,latitude_deg,longitude_deg,", 0), 0u);
  // All sky: the mean sunfleck minutes are the mean sun-up minutes, (914 + 916 + 918) / 3.
  EXPECT_EQ(table[1], photo + ",45.5,-73.6,-73.6,2026-06-01,2026-06-03,uoc,0.6,0.5,2,0,1,1,1,1,916");
  const std::vector<std::string> days = lines(daily);
  ASSERT_EQ(days.size(), 4u);
  EXPECT_EQ(days[0], "date,sun_up_min,sunfleck_min");
  EXPECT_EQ(days[3].rfind("2026-06-03,", 0), 0u);
  const nlohmann::json j = nlohmann::json::parse(r.out);
  const std::vector<std::string> written = j["files_written"].get<std::vector<std::string>>();
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[1], csv);
  EXPECT_EQ(written[2], daily);
}

// "-" puts either table on standard output in place of the light lines, as on every other table;
// one table at a time, and not beside --json.
TEST(LightCommand, EitherTableOnStandardOutput) {
  TempFolder folder;
  const std::string photo = UniformPhoto(folder, 250);
  const app_test::CommandOutput row = Zenora(LightArgs(photo, {"--csv", "-"}));
  ASSERT_EQ(row.code, 0) << row.err;
  ASSERT_EQ(row.lines.size(), 2u) << row.out;
  EXPECT_EQ(row.lines[1], photo + ",45.5,-73.6,-73.6,2026-06-01,2026-06-03,uoc,0.6,0.5,2,0,1,1,1,1,916");
  const app_test::CommandOutput days = Zenora(LightArgs(photo, {"--daily-csv", "-", "--csv", folder.Path("l.csv")}));
  ASSERT_EQ(days.code, 0) << days.err;
  ASSERT_EQ(days.lines.size(), 4u) << days.out;
  EXPECT_EQ(days.lines[0], "date,sun_up_min,sunfleck_min");
  EXPECT_TRUE(std::filesystem::exists(folder.Path("l.csv")));
  EXPECT_FALSE(std::filesystem::exists(folder.Path("-")));
  for (const std::vector<std::string>& more : {std::vector<std::string>{"--csv", "-", "--json"},
                                               std::vector<std::string>{"--daily-csv", "-", "--json"},
                                               std::vector<std::string>{"--csv", "-", "--daily-csv", "-"}}) {
    const app_test::CommandOutput r = Zenora(LightArgs(photo, more));
    EXPECT_EQ(r.code, 2) << more[0] << " " << more[2];
    EXPECT_NE(r.err.find("both write standard output"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

TEST(LightCommand, RefusedOptionsAndMissingPhoto) {
  TempFolder folder;
  const std::string photo = UniformPhoto(folder, 250);
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* error;
  };
  const Case cases[] = {
      {{"light", photo, "--latitude", "45", "--from", "2026-06-01", "--to", "2026-06-02"}, 2, "--longitude"},
      {LightArgs(photo, {"--to", "2026-05-01"}), 2, "before it starts"},
      {LightArgs(photo, {"--from", "2026-02-30"}), 2, "YYYY-MM-DD"},
      {LightArgs(photo, {"--from", "+026-06-01"}), 2, "YYYY-MM-DD"},
      {LightArgs(photo, {"--to", "2026-6-1"}), 2, "YYYY-MM-DD"},
      {LightArgs(photo, {"--sky", "clear"}), 2, "sky"},
      {LightArgs(photo, {"--latitude", "91"}), 2, "--latitude: "},
      {LightArgs(photo, {"--transmissivity", "0"}), 2, "--transmissivity"},
      {LightArgs(photo, {"--to", "2040-01-01"}), 2, "longer than"},
      {LightArgs(folder.Path("none.png")), 1, "none.png"},
  };
  for (const Case& c : cases) {
    const app_test::CommandOutput r = Zenora(c.args);
    EXPECT_EQ(r.code, c.code) << c.error << ": " << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // A table over the photo itself is refused; the factors are still printed.
  const app_test::CommandOutput over = Zenora(LightArgs(photo, {"--csv", photo}));
  EXPECT_EQ(over.code, 1);
  EXPECT_NE(over.err.find("nothing was written"), std::string::npos) << over.err;
  EXPECT_EQ(over.lines.size(), 5u);
}

// The sun's track of 21 June at 45 N, 75 W (clock on its own meridian) over a 1000 x 1000 sky,
// marked every hour. By hand, with the equation of time -0.0253 h and the declination 0.40938:
//   09:00  zenith 42.52, azimuth 104.94 (image azimuth 255.06)  ->  pixel (272, 561)
//   12:00  zenith 21.55, azimuth 179.05 (image azimuth 180.95)  ->  pixel (498, 620)
//   15:00  zenith 42.00, azimuth 254.37 (image azimuth 105.63)  ->  pixel (725, 563)
// (the disc spans the image: 1000 pixels for 180 degrees, centre (500, 500); north up, so the
// morning sun, in the east, is on the left). Away from the track the sky stays white.
TEST(LightCommand, SunTrackOnTheClassifiedPhotoPassesThroughTheHandPositions) {
  TempFolder folder;
  const std::string photo = folder.Path("sky.png");
  ASSERT_TRUE(app_test::WritePng(photo, app_test::MakeRgb(1000, 1000, [](int, int) { return 250; }), 1000, 1000));
  const std::string png = folder.Path("tracks.png");
  const app_test::CommandOutput r =
      Zenora({"light", photo, "--latitude", "45", "--longitude", "-75", "--from", "2026-06-21", "--to", "2026-06-21",
              "--thresholds", "100,200", "--time-step", "60", "--classified", png});
  ASSERT_EQ(r.code, 0) << r.err;
  RgbImage image;
  ASSERT_EQ(reference::DecodeImageFile(png, image), DecodeStatus::kOk);
  ASSERT_EQ(image.width, 1000);
  const auto colour = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 1000 + static_cast<std::size_t>(x)) * 3;
    return std::array<int, 3>{image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
  };
  const std::array<int, 3> yellow{255, 255, 0};
  const std::array<int, 3> white{255, 255, 255};
  for (const auto& [x, y] : {std::pair{272, 561}, std::pair{498, 620}, std::pair{725, 563}}) {
    EXPECT_EQ(colour(x, y), yellow) << x << "," << y;
  }
  EXPECT_EQ(colour(500, 380), white);  // the north sky, where the sun never stands
  EXPECT_EQ(colour(272, 440), white);
}

}  // namespace
}  // namespace zenora
