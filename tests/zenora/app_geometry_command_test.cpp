// Where the command line places the hemisphere: geometry options before the pick's pass (so its
// threshold search runs on them), the disc found by --find-circle, the word said when the
// default disc is assumed, and a batch that refuses to run without its settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/text_file.h"
#include "tests/zenora/app_test_support.h"
#include "generators/hemiphoto_draw.h"
#include "generators/hemiphoto_write.h"
#include "zenora/batch/batch_file.h"
#include "zenora/image/camera.h"

namespace zenora {
namespace {

namespace fs = std::filesystem;
using app_test::CommandOutput;
using app_test::TempFolder;
using app_test::Zenora;
using nlohmann::json;

// The size of a test picture and the place of its disc, in pixels. Tests fill it with bare braces,
// so the order of the members matters: {900, 700, 450, 350, 900} is a 900 by 700 picture with its
// disc centred at (450, 350) and 900 across.
struct Drawn {
  int width, height, centreX, centreY, pixels180;
};

// Everything not taken from the arguments is fixed here, so two pictures with the same placing and
// edge differ by their seed alone. The ASSERT needs a void function and, when it fails, leaves
// only this helper: the calling test runs on.
void DrawPhoto(const std::string& path, const Drawn& d, hemiphoto::Options::Edge edge = hemiphoto::Options::Edge::kModel,
               std::uint64_t seed = 1) {
  hemiphoto::Options o;
  o.width = d.width;
  o.height = d.height;
  o.centreX = d.centreX;
  o.centreY = d.centreY;
  o.pixels180 = d.pixels180;
  o.plantAreaIndex = 1.5;
  o.clumping = 0.7;
  o.elementRadius = 8;
  o.edge = edge;
  o.seed = seed;
  const hemiphoto::Photo photo = hemiphoto::Draw(o);
  ASSERT_TRUE(hemiphoto::WriteJpeg(path, photo.rgb.data(), photo.width, photo.height, {}));
}

// A file that cannot be read gives an empty string, so a missing file shows up as a failed text
// comparison in the caller.
std::string Read(const std::string& path) { return platform::ReadWholeFile(path).value_or(""); }

// The thresholds, gap fractions and estimates of a --json run, and its results file.
struct Analysis {
  json rings;
  json paie;
  std::string resultsFile;
};

// Call this before the next run on the same photo, because the results file is read from disk now
// and a later run writes to the same path. The parsed object is const, so indexing cannot add a
// missing key: the output has to hold both "rings" and "paie". Output that is not JSON makes the
// parse throw, which fails the test.
Analysis Analysed(const CommandOutput& r, const std::string& resultsPath) {
  const json o = json::parse(r.out);
  return {o["rings"], o["paie"], Read(resultsPath)};
}

// Every camera's size, and one of no preset: the geometry given by --centre/--pixels180 gives
// what the same geometry gives through the last camera record, thresholds included (the pick's
// pass searches them on it), and --save-settings keeps that geometry.
TEST(GeometryCommand, CentreAndPixelsGiveTheThresholdsAndResultsOfTheSameLastCamera) {
  std::vector<Drawn> sizes;
  for (const KnownImageSize& known : KnownImageSizes()) {
    const CameraGeometry& g = known.geometry;
    // Drawn off the preset's place, so that the pick's own geometry would search elsewhere.
    sizes.push_back({g.imageWidth, g.imageHeight, g.centreX - 9, g.centreY + 7, g.pixels180 - 24});
  }
  // A size without a preset, its disc centred 20 pixels left of and 10 below the middle (500,
  // 400), so the assumed disc would not fit it either.
  sizes.push_back({1000, 800, 480, 410, 700});
  for (const Drawn& d : sizes) {
    SCOPED_TRACE(std::to_string(d.width) + "x" + std::to_string(d.height));
    // A new folder for each size keeps the settings and results of one size from reaching the
    // next.
    TempFolder folder;
    DrawPhoto(folder.Path("p.jpg"), d);
    const std::string centre = std::to_string(d.centreX) + "," + std::to_string(d.centreY);
    const CommandOutput given = Zenora({"process", "p.jpg", "--json", "--centre", centre, "--pixels180",
                                        std::to_string(d.pixels180), "--save-settings"});
    ASSERT_EQ(given.code, 0) << given.err;
    const Analysis first = Analysed(given, folder.Path("p.txt"));
    // The record puts the disc's width before its centre, unlike Drawn, and ends with the gamma, 1
    // here. For the last size the file reads 1000, 800, 700, 480, 410, 1, one value to a line.
    EXPECT_EQ(Read(folder.SettingsFile()), std::to_string(d.width) + "\n" + std::to_string(d.height) + "\n" +
                                               std::to_string(d.pixels180) + "\n" + std::to_string(d.centreX) + "\n" +
                                               std::to_string(d.centreY) + "\n1\n");
    EXPECT_EQ(given.err.find("no camera preset"), std::string::npos) << "the options placed the hemisphere";
    // Without this the results of the first run could be read back as those of the second, and the
    // comparison would prove nothing.
    fs::remove(folder.Path("p.txt"));
    // This run gets its geometry from the settings file the first run saved, so the two must stay
    // in this order and in the same folder.
    const CommandOutput last = Zenora({"process", "p.jpg", "--json", "--last-camera"});
    ASSERT_EQ(last.code, 0) << last.err;
    const Analysis second = Analysed(last, folder.Path("p.txt"));
    EXPECT_EQ(first.rings, second.rings);
    EXPECT_EQ(first.paie, second.paie);
    EXPECT_EQ(first.resultsFile, second.resultsFile);
    // The searched thresholds are those of the given geometry, not of the pick's default one.
    const CommandOutput pickOnly = Zenora({"process", "p.jpg", "--json"});
    EXPECT_NE(json::parse(pickOnly.out)["rings"], first.rings);
  }
}

TEST(GeometryCommand, TheAssumedDiscIsSaidOnceUnlessSomethingPlacesTheHemisphere) {
  TempFolder folder;
  DrawPhoto(folder.Path("odd.jpg"), {900, 700, 450, 350, 900});
  DrawPhoto(folder.Path("known.jpg"), {1600, 1200, 800, 600, 1200});
  // The whole line, line end included. Its numbers follow from the picture: the width 900 becomes
  // pixels180, and half of 900 by 700 gives the centre (450, 350).
  const std::string said = std::string("zenora: odd.jpg") +  // named as typed
                           ": no camera preset for 900\u00d7700: assuming a disc as wide as the image (pixels180 900) "
                           "centred at (450, 350); give --centre and --pixels180, or --find-circle\n";
  struct Case {
    std::vector<std::string> args;
    bool assumed;
  };
  // Either geometry option is enough to silence the line, as the case with --pixels180 alone
  // shows; so is a size that has a preset. The transects command says it just as process does.
  const std::vector<Case> cases = {
      {{"process", "odd.jpg"}, true},
      {{"process", "odd.jpg", "--pixels180", "880"}, false},
      {{"process", "odd.jpg", "--centre", "450,350", "--pixels180", "900"}, false},
      {{"process", "odd.jpg", "--find-circle"}, false},
      {{"process", "known.jpg"}, false},
      {{"transects", "odd.jpg", "--from", "20", "--to", "30", "--step", "10", "--quiet"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CommandOutput r = Zenora(c.args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find(said) != std::string::npos, c.assumed) << r.err;
    // The first and the last match are at the same place when the words occur once. When they do
    // not occur both searches give npos, so the check holds for the silent cases too.
    EXPECT_EQ(r.err.find("no camera preset"), r.err.rfind("no camera preset")) << "once";
  }
  // The outputs are those of the assumed disc: the same results file as with that geometry given.
  const CommandOutput plain = Zenora({"process", "odd.jpg", "--json"});
  const json o = json::parse(plain.out);
  EXPECT_EQ(o["geometry_assumed"], true);
  EXPECT_FALSE(o.contains("error")) << "a notice, not the run's error";
  // The JSON message is the same sentence without the "zenora: odd.jpg: " in front; the final - 1
  // drops the line end.
  EXPECT_EQ(o["geometry_message"], said.substr(said.find("no camera"), said.size() - said.find("no camera") - 1));
  EXPECT_EQ(o["pixels180"], 900);
  // With a preset the key is left out altogether, not set to false.
  EXPECT_FALSE(json::parse(Zenora({"process", "known.jpg", "--json"}).out).contains("geometry_assumed"));
}

TEST(GeometryCommand, FindCirclePlacesTheHemisphereOnTheDiscOrRefuses) {
  TempFolder folder;
  // The radius is 620, so the disc would run from row -123 to row 1117 and is cut at top and
  // bottom, while columns 285 to 1525 are all inside. The search has to place it from its left and
  // right arcs.
  const Drawn cut{1800, 1000, 905, 497, 1240};  // wider than the image is high
  DrawPhoto(folder.Path("cut.jpg"), cut, hemiphoto::Options::Edge::kFlare);
  const CommandOutput r = Zenora({"process", "cut.jpg", "--find-circle", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const json o = json::parse(r.out);
  EXPECT_NEAR(o["circle"]["x"].get<double>(), cut.centreX, 2.0);
  EXPECT_NEAR(o["circle"]["y"].get<double>(), cut.centreY, 2.0);
  // Half a percent of 1240 allows 6.2 pixels either way.
  EXPECT_NEAR(o["pixels180"].get<int>(), cut.pixels180, 0.005 * cut.pixels180);
  // The circle carries a fractional x and y beside its whole-pixel centre_x and pixels180; the
  // pass must report the whole-pixel ones.
  EXPECT_EQ(o["centre_x"], o["circle"]["centre_x"]);
  EXPECT_EQ(o["pixels180"], o["circle"]["pixels180"]);
  EXPECT_NE(r.err.find("Fisheye disc found: centre ("), std::string::npos) << r.err;
  // The pass ran once, on the disc found: the same results as that geometry typed in.
  const std::string found = Read(folder.Path("cut.txt"));
  // The whole numbers reported are typed back in. This run writes cut.txt again, which is why the
  // earlier text was read first.
  const CommandOutput typed =
      Zenora({"process", "cut.jpg", "--centre", std::to_string(o["centre_x"].get<int>()) + "," +
                                                    std::to_string(o["centre_y"].get<int>()),
              "--pixels180", std::to_string(o["pixels180"].get<int>())});
  ASSERT_EQ(typed.code, 0);
  EXPECT_EQ(Read(folder.Path("cut.txt")), found);

  const std::vector<std::uint8_t> grey(300 * 200 * 3, 120);  // an even grey picture: no frame, no disc
  ASSERT_TRUE(hemiphoto::WriteJpeg(folder.Path("grey.jpg"), grey.data(), 300, 200, {}));
  const CommandOutput refused = Zenora({"process", "grey.jpg", "--find-circle"});
  // A photo without a disc ends with code 1, options that contradict each other with code 2.
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("zenora: no fisheye disc found in grey.jpg\n"), std::string::npos)
      << refused.err;
  EXPECT_FALSE(platform::FileExists(folder.Path("grey.txt"))) << "no pass ran on a guessed geometry";
  const CommandOutput clash = Zenora({"process", "cut.jpg", "--find-circle", "--pixels180", "900"});
  EXPECT_EQ(clash.code, 2);
  EXPECT_NE(clash.err.find("--find-circle excludes"), std::string::npos);
}

// Two photos with the same geometry but different seeds, in a subfolder of their own. Google Test
// builds a new fixture for each test, so no test sees results written by another.
class BatchSettingsCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(folder.Path("d"));
    DrawPhoto(folder.Path("d/a.jpg"), photo, hemiphoto::Options::Edge::kDark, 1);
    DrawPhoto(folder.Path("d/b.jpg"), photo, hemiphoto::Options::Edge::kDark, 2);
  }
  const Drawn photo{700, 500, 340, 262, 460};
  TempFolder folder;
};

TEST_F(BatchSettingsCommand, ABatchWithoutGeometryOrUsableThresholdsRunsNothing) {
  // The two zeros after the centre are the thresholds; the rest of the record is usable, so the
  // refusal must come from them.
  ASSERT_TRUE(WriteBatchFile(folder.Path("zero.txt"), {"jpg", 460, 340, 262, 0, 0, 10, 80, 10, 45, 1.0f}));
  const std::string d = folder.Path("d");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
  };
  // Geometry is asked for before thresholds, as the first case lacks both and hears only of
  // geometry. A centre without --pixels180 does not count as geometry, while --find-circle does.
  // Bad options end with code 2, a bad batch file with code 1. The shorter texts are just a part
  // of the line expected.
  const std::vector<Case> cases = {
      {{"batch", d, "--type", "jpg"}, 2,
       "zenora: a batch needs its geometry: give --centre and --pixels180, --find-circle, or --batch-file\n"},
      {{"batch", d, "--type", "jpg", "--centre", "340,262", "--thresholds", "80,180"}, 2, "needs its geometry"},
      {{"batch", d, "--type", "jpg", "--centre", "340,262", "--pixels180", "460"}, 2,
       "zenora: a batch needs its thresholds: give --thresholds MIN,MAX, or --batch-file\n"},
      {{"batch", d, "--type", "jpg", "--find-circle"}, 2, "needs its thresholds"},
      {{"batch", d, "--type", "jpg", "--centre", "340,262", "--pixels180", "460", "--thresholds", "0,0"}, 2,
       "zenora: --thresholds: Please enter a minimum threshold below the maximum threshold, and a maximum above 0 "
       "(thresholds 0 and 0).\n"},
      {{"batch", d, "--type", "jpg", "--centre", "340,262", "--pixels180", "460", "--thresholds", "180,80"}, 2,
       "(thresholds 180 and 80)"},
      {{"batch", d, "--type", "jpg", "--find-circle", "--pixels180", "460", "--thresholds", "80,180"}, 2,
       "--find-circle excludes"},
      {{"batch", d, "--type", "jpg", "--centre", "340,262", "--pixels180", "460", "--thresholds", "80,180", "--step",
        "0.5"},
       2, "zenora: --step: Please enter a number between 1 and 30.\n"},
      {{"batch", d, "--type", "jpg", "--centre", "340,262", "--pixels180", "460", "--thresholds", "80,180", "--to",
        "95"},
       2, "zenora: --to: Please enter a number between 0 and 90.\n"},
      {{"batch", d, "--batch-file", folder.Path("zero.txt")}, 1, "line 5 holds thresholds 0 and 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CommandOutput r = Zenora(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    if (c.code == 2) {
      // Cutting the text after its first line end must change nothing, so the refusal is a single
      // line with no usage text after it.
      EXPECT_EQ(r.err, r.err.substr(0, r.err.find('\n') + 1)) << "one line";
      EXPECT_EQ(r.out, "");
    }
    // Neither results nor a batch file may appear. The cases share one folder, so a file left by
    // one case would fail the later ones as well.
    EXPECT_FALSE(platform::FileExists(folder.Path("d/a.txt")));
    EXPECT_FALSE(platform::FileExists(folder.Path("d/BatchDefault.txt")));
  }
}

// The disc is searched for in a.jpg alone, and the geometry found there must then turn up in the
// results of b.jpg.
TEST_F(BatchSettingsCommand, FindCircleFindsTheDiscOnceOnTheFirstPhotoAndSaysSo) {
  const CommandOutput r = Zenora({"batch", folder.Path("d"), "--type", "jpg", "--find-circle", "--thresholds", "60,180",
                                  "--from", "10", "--to", "30", "--step", "10", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("Fisheye disc found: centre (340, 262), radius "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("in a.jpg, used for every image\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Fisheye disc found"), r.err.rfind("Fisheye disc found")) << "found once";
  const json o = json::parse(r.out);
  const int pixels180 = o["settings"]["pixels180"].get<int>();
  // Half a percent of 460 allows 2.3 pixels, whereas the centre below must match to the pixel.
  EXPECT_NEAR(pixels180, photo.pixels180, 0.005 * photo.pixels180);
  EXPECT_EQ(o["settings"]["centre_x"], 340);
  EXPECT_EQ(o["settings"]["centre_y"], 262);
  // b.txt must carry the width reported in the JSON settings, which shows that the second photo
  // was analysed with the first one's disc.
  EXPECT_NE(Read(folder.Path("d/b.txt")).find("NPixel180: " + std::to_string(pixels180)), std::string::npos);
}

}  // namespace
}  // namespace zenora
