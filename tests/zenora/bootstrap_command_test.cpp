// `zenora process|batch --bootstrap`: the interval of a drawn photograph covers the PAIe drawn,
// a rerun prints the same lines after the unchanged results, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "generators/hemiphoto_draw.h"
#include "generators/hemiphoto_write.h"
#include "tests/zenora/app_test_support.h"
#include "zenora/image/geometry.h"

namespace zenora {
namespace {

namespace fs = std::filesystem;
using app_test::CommandOutput;
using app_test::TempFolder;
using app_test::Zenora;

// A random (unclumped) canopy of known plant area drawn in a 700 x 700 photograph; `truth` is
// the partial estimate over rings 1-9 of the gap fractions as drawn.
hemiphoto::Photo DrawCanopy(const std::string& path, std::uint64_t seed) {
  hemiphoto::Options o;
  o.width = o.height = 700;
  hemiphoto::SetDefaultGeometry(o);
  o.plantAreaIndex = 2.0;
  o.clumping = 1.0;
  // Elements this large leave few anti-aliased rim pixels, whose linear ramp between the
  // thresholds under-weighs their sky: with a radius of 6 that bias alone (PAIe about 0.06 high)
  // puts the drawn PAIe at the interval's low end.
  o.elementRadius = 10;
  o.seed = seed;
  hemiphoto::Photo photo = hemiphoto::Draw(o);
  EXPECT_TRUE(hemiphoto::WritePng(path, photo.rgb.data(), o.width, o.height));
  return photo;
}

double DrawnMiller(const hemiphoto::Photo& photo) {
  double m1 = 0, m2 = 0;
  for (int k = 0; k < 9; ++k) {
    const double theta = photo.rings[k].zenith * kDegToRad;
    m1 += 2 * std::cos(theta) * std::log(1 / photo.rings[k].drawn) * std::sin(theta);
    m2 += std::sin(theta);
  }
  return m1 / m2;
}

TEST(BootstrapCommand, TheIntervalOfADrawnCanopyCoversItsDrawnPaie) {
  TempFolder folder;
  for (std::uint64_t seed : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const std::string path = folder.Path("drawn" + std::to_string(seed) + ".png");
    const hemiphoto::Photo photo = DrawCanopy(path, seed);
    const CommandOutput r = Zenora({"process", path, "--bootstrap", "1000", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    const nlohmann::json& b = j.at("bootstrap");
    EXPECT_EQ(b.at("resamples"), 1000);
    EXPECT_EQ(b.at("seed"), 20250101);
    const double low = b.at("paie_partial").at("low"), high = b.at("paie_partial").at("high");
    const double truth = DrawnMiller(photo);
    EXPECT_LE(low, truth);
    EXPECT_GE(high, truth);
    EXPECT_LT(high - low, 0.5 * truth);  // an interval, not the whole line
    EXPECT_LE(b.at("paie").at("low").get<double>(), b.at("paie").at("high").get<double>());
    EXPECT_FALSE(b.contains("canopy"));
  }
  // With the canopy summary, its Le, L and LX get intervals too, each about its own value.
  const std::string path = folder.Path("drawn1.png");
  const CommandOutput c = Zenora({"process", path, "--canopy", "--bootstrap", "500", "--json"});
  ASSERT_EQ(c.code, 0) << c.err;
  const nlohmann::json j = nlohmann::json::parse(c.out);
  for (const char* key : {"le", "l"}) {
    SCOPED_TRACE(key);
    const nlohmann::json& i = j.at("bootstrap").at("canopy").at(key);
    const double value = j.at("canopy").at(key);
    EXPECT_LT(i.at("low").get<double>(), value);
    EXPECT_GT(i.at("high").get<double>(), value);
  }
  EXPECT_LE(j.at("bootstrap").at("canopy").at("lx").at("high").get<double>(), 1.0);
}

TEST(BootstrapCommand, TheLinesFollowTheUnchangedResultsAndARerunPrintsTheSame) {
  TempFolder folder;
  const std::string path = folder.Path("drawn.png");
  DrawCanopy(path, 5);
  const CommandOutput plain = Zenora({"process", path});
  const CommandOutput first = Zenora({"process", path, "--bootstrap", "300", "--seed", "9", "--level", "0.9"});
  const CommandOutput again = Zenora({"process", path, "--bootstrap", "300", "--seed", "9", "--level", "0.9"});
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.out, again.out);
  ASSERT_EQ(first.out.compare(0, plain.out.size(), plain.out), 0) << first.out;
  const std::string added = first.out.substr(plain.out.size());
  EXPECT_EQ(added.rfind("Bootstrap: 300 resamples of the azimuth sectors, 90% intervals\nPAIe interval: ", 0), 0u)
      << added;
  EXPECT_NE(added.find("\nPAIe (Miller) interval: "), std::string::npos) << added;
  const CommandOutput otherSeed = Zenora({"process", path, "--bootstrap", "300", "--seed", "10", "--level", "0.9"});
  EXPECT_NE(otherSeed.out, first.out);
}

TEST(BootstrapCommand, Refusals) {
  TempFolder folder;
  const std::string path = folder.Path("drawn.png");
  DrawCanopy(path, 1);
  for (const char* n : {"0", "-3"}) {
    const CommandOutput r = Zenora({"process", path, "--bootstrap", n});
    EXPECT_EQ(r.code, 2) << n;
    EXPECT_NE(r.err.find("--bootstrap"), std::string::npos) << r.err;
  }
  EXPECT_EQ(Zenora({"batch", folder.Path(""), "--bootstrap", "0"}).code, 2);

  // A disc one pixel wide puts no pixel in any ring: nothing to resample.
  const CommandOutput none = Zenora({"process", path, "--pixels180", "1", "--bootstrap", "10"});
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find(path + ": --bootstrap: no ring holds an azimuth sector with pixels"), std::string::npos)
      << none.err;
  EXPECT_EQ(none.out.find("Bootstrap:"), std::string::npos);
}

TEST(BootstrapCommand, ABatchGivesEachPhotoItsIntervalsAndTheBetweenPhotoMean) {
  TempFolder folder;
  fs::create_directory(folder.Path("c"));
  for (int i = 0; i < 4; ++i) {
    hemiphoto::Options o;
    o.width = o.height = 400;
    hemiphoto::SetDefaultGeometry(o);
    o.plantAreaIndex = 1.0 + 0.5 * i;  // photos far apart: the between-photo interval is wide
    o.elementRadius = 8;
    o.seed = 10 + static_cast<std::uint64_t>(i);
    const hemiphoto::Photo photo = hemiphoto::Draw(o);
    ASSERT_TRUE(hemiphoto::WriteJpeg(folder.Path("c/p" + std::to_string(i) + ".jpg"), photo.rgb.data(), o.width,
                                     o.height, hemiphoto::JpegOptions{}));
  }
  const std::vector<std::string> settings = {"batch",        folder.Path("c"), "--type",    "jpg",
                                             "--pixels180",  "400",            "--centre",  "200,200",
                                             "--thresholds", "90,180",         "--bootstrap", "400"};
  std::vector<std::string> json = settings;
  json.push_back("--json");
  const CommandOutput r = Zenora(json);
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  const nlohmann::json& b = j.at("bootstrap");
  ASSERT_EQ(b.at("photos").size(), 4u);
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    const nlohmann::json& p = b.at("photos")[static_cast<std::size_t>(i)];
    EXPECT_EQ(p.at("name"), "p" + std::to_string(i) + ".jpg");
    EXPECT_LT(p.at("paie").at("low").get<double>(), p.at("paie").at("high").get<double>());
    sum += j.at("images")[static_cast<std::size_t>(i)].at("paie").get<double>();
  }
  const nlohmann::json& between = b.at("between_photos");
  EXPECT_EQ(between.at("photos"), 4);
  const double mean = between.at("paie_mean");
  EXPECT_NEAR(mean, sum / 4, 1e-9);  // the mean of the photos' own estimates
  // The partial estimates of photos of PAIe about 1 to 2.5 (the overall one takes in the
  // horizon ring, whose empty gap sum can make it large): their resampled means spread far wider
  // than the sampling within one photo.
  const double partialMean = between.at("paie_partial_mean");
  const double low = between.at("paie_partial").at("low"), high = between.at("paie_partial").at("high");
  EXPECT_LT(low, partialMean - 0.2);
  EXPECT_GT(high, partialMean + 0.2);
  EXPECT_GT(low, 0.9);
  EXPECT_LT(high, 2.8);

  // The text: the summary unchanged, then the lines; the same with jobs.
  const CommandOutput text = Zenora(settings);
  std::vector<std::string> jobs = settings;
  jobs.insert(jobs.end(), {"--jobs", "3"});
  EXPECT_EQ(Zenora(jobs).out, text.out);
  ASSERT_GE(text.lines.size(), 8u) << text.out;
  EXPECT_EQ(text.lines[0].rfind("LAI(LX): ", 0), 0u);
  EXPECT_EQ(text.lines[1], "Bootstrap: 400 resamples, 95% intervals");
  EXPECT_EQ(text.lines[2].rfind("p0.jpg: PAIe ", 0), 0u);
  EXPECT_EQ(text.lines[6].rfind("Between photos (4): PAIe mean ", 0), 0u);
  EXPECT_EQ(text.lines[7].rfind("Between photos (4): Miller mean ", 0), 0u);
}

}  // namespace
}  // namespace zenora
