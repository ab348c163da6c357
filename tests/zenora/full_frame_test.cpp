// Full-frame fisheye photos: a disc larger than the image. Rings the frame cuts away hold no
// pixels and are named as such (results file, results list, --json, --csv, canopy summary); the
// estimates come from the rings that hold pixels, and without --full-frame every output stays as
// it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "generators/hemiphoto_draw.h"
#include "generators/hemiphoto_write.h"
#include "platform/core/text_file.h"
#include "tests/zenora/app_test_support.h"
#include "zenora/analysis/canopy_report.h"
#include "zenora/analysis/results_file.h"
#include "zenora/analysis/ring_results.h"

namespace zenora {
namespace {

using app_test::CommandOutput;
using app_test::TempFolder;
using app_test::Zenora;
using nlohmann::json;

std::string Read(const std::string& path) { return platform::ReadWholeFile(path).value_or("<missing>"); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Three rings of 30 degrees; the third lies wholly outside the image.
struct CutTables {
  std::unique_ptr<RingAnalysisTables> t = std::make_unique<RingAnalysisTables>();
  CutTables() {
    t->ringPixelCount[0] = 100;
    t->ringGapSum[0] = 50;  // P = 0.5 at 15 degrees
    t->ringPixelCount[1] = 100;
    t->ringGapSum[1] = 25;  // P = 0.25 at 45 degrees
    t->sectorPixelCount[0][0] = t->sectorPixelCount[1][0] = 100;
    t->sectorGapSum[0][0] = 50;
    t->sectorGapSum[1][0] = 25;
  }
};

TEST(FullFrameResults, RingsWithoutPixelsAreLeftOutAndTheMillerRangeSaysSo) {
  // By hand: PAIe_1 = 2 cos 15 ln 2 = 1.339058, PAIe_2 = 2 cos 45 ln 4 = 1.960516, and the
  // sine-weighted mean (1.339058 sin 15 + 1.960516 sin 45) / (sin 15 + sin 45) = 1.793997.
  struct Case {
    const char* list;
    bool fullFrame;
    const char* summary;
  };
  const Case cases[] = {
      {"1-3", true, "PAIe (Miller 0.0 to 60.0 deg.):   1.794"},
      {"1-3", false, "PAIe (Miller 0.0 to 90.0 deg.):   1.794"},  // as always: the list's first and last
      {"3,1-2", true, "PAIe (Miller 0.0 to 60.0 deg.):   1.794"},
      {"2-3", true, "PAIe (Miller 30.0 to 60.0 deg.):   1.961"},
      {"3", true, "PAIe:  1.794 "},  // the list names only the ring cut away: the overall estimate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    CutTables tables;
    const PassResults r = ComputeRingResults(*tables.t, 3, ParseRingList(c.list), kAzimuthSectorWidth, c.fullFrame);
    EXPECT_EQ(r.summary, c.summary);
    EXPECT_NEAR(r.paie, 1.793997, 1e-5);
    EXPECT_NEAR(r.rings[0].paie, 1.339058, 1e-6);
    EXPECT_NEAR(r.rings[1].paie, 1.960516, 1e-6);
    const RingResult& cut = r.rings[2];
    EXPECT_FALSE(cut.hasPixels);
    for (const double value : {cut.gapFraction, cut.paie, cut.lx, cut.g, cut.gPartial}) EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(std::isfinite(r.paiePartial) && std::isfinite(r.rings[0].g) && std::isfinite(r.rings[1].gPartial));
    EXPECT_EQ(RingsWithoutPixels(r), std::vector<int>{3});
  }
  CutTables tables;
  const PassResults r = ComputeRingResults(*tables.t, 3, ParseRingList("1-3"), kAzimuthSectorWidth, true);
  EXPECT_EQ(FullFrameHeader(r), "Full frame: rings without pixels: 3\n");
  EXPECT_EQ(NoPixelsListLine(2, r.rings[2]), "3) Gap(75.0)= no pixels in the image");
  EXPECT_EQ(RingNumbersText({1, 3, 4, 5, 7, 9, 10}), "1,3-5,7,9-10");
}

TEST(FullFrameResults, ASeventhRingWithoutPixelsAddsNoLxToTheBatchMean) {
  auto t = std::make_unique<RingAnalysisTables>();
  PassResults r;
  r.ringCount = 10;
  r.rings[6].hasPixels = true;
  r.rings[6].lx = 2.5;
  r.rings[6].lxCorrected = 3.0;
  r.fullFrame = true;
  AddRunningSums(r, *t);
  r.rings[6] = RingResult{};  // cut away: no pixels, its LX 0 and LXc 9999 as computed
  AddRunningSums(r, *t);
  EXPECT_DOUBLE_EQ(t->batchLxSum, 2.5);
  EXPECT_EQ(t->batchLxCount, 1);
  EXPECT_EQ(t->batchImageCount, 2);
  EXPECT_EQ(t->batchLxCorrectedCount, 1);
  r.fullFrame = false;  // without the option the 0 counts, as it always has
  AddRunningSums(r, *t);
  EXPECT_EQ(t->batchLxCount, 2);
}

TEST(FullFrameResults, TheCanopyTextNamesTheRingsWithoutPixels) {
  CanopyReport report;
  report.summary.rings.resize(3);
  report.summary.rings[0].pixelCount = 40;
  report.summary.rings[1].pixelCount = 0;
  report.summary.rings[2].pixelCount = 0;
  EXPECT_EQ(CanopyRingsWithoutPixels(report.summary), (std::vector<int>{2, 3}));
  const auto has = [](const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_FALSE(has(CanopyTextLines(report), "Rings without pixels: 2-3 (left out)"));
  report.fullFrame = true;
  EXPECT_TRUE(has(CanopyTextLines(report), "Rings without pixels: 2-3 (left out)"));
  EXPECT_TRUE(has(CanopyTextLines(report), "Ring 3 (0.0-0.0): no pixels"));
}

// An 800 x 600 photo whose 180-degree disc is 1400 pixels wide: the image's corners lie at
// 500 pixels from the centre, so rings 1-7 lie whole or cut in the image, ring 8 (490-560) keeps
// only the corners and rings 9 and 10 (from 560) have no pixel. Drawn with an even sky so that
// the threshold halfway between leaves and sky splits the mixed pixels evenly.
constexpr int kWidth = 800, kHeight = 600, kPixels180 = 1400;
constexpr double kPlantArea = 2.0;

hemiphoto::Photo DrawFullFrame(const std::string& path, std::uint64_t seed = 3) {
  hemiphoto::Options o;
  o.width = kWidth;
  o.height = kHeight;
  o.centreX = kWidth / 2;
  o.centreY = kHeight / 2;
  o.pixels180 = kPixels180;
  o.plantAreaIndex = kPlantArea;
  o.elementRadius = 3;
  o.skyZenith = o.skyHorizon = 200;
  o.skyTilt = 0;
  o.seed = seed;
  hemiphoto::Photo photo = hemiphoto::Draw(o);
  EXPECT_TRUE(hemiphoto::WritePng(path, photo.rgb.data(), photo.width, photo.height));
  return photo;
}

const std::vector<std::string> kGeometry = {"--centre", "400,300", "--pixels180", "1400", "--thresholds", "111,112"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(FullFrameCommand, TheRingsInTheImageGiveTheDrawnGapFractionsAndTheRestAreNamed) {
  TempFolder folder;
  const hemiphoto::Photo photo = DrawFullFrame(folder.Path("full.png"));
  ASSERT_EQ(photo.rings[8].pixels, 0);  // the geometry this test is about
  ASSERT_GT(photo.rings[7].pixels, 0);

  const CommandOutput r = Zenora(With({"process", "full.png", "--full-frame", "--json"}, kGeometry));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("zenora: full.png: full frame: rings 9-10 hold no pixels of the image: PAIe and the Miller "
                       "estimate leave them out"),
            std::string::npos)
      << r.err;
  const json o = json::parse(r.out);
  EXPECT_EQ(o["full_frame"], true);
  EXPECT_EQ(o["rings_without_pixels"], json::array({9, 10}));
  EXPECT_EQ(o["summary"].get<std::string>().rfind("PAIe (Miller 0.0 to 72.0 deg.)", 0), 0u) << o["summary"];
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k + 1);
    const json& ring = o["rings"][k];
    // The cells count exactly the pixels inside the image, ring by ring, as the drawing did.
    EXPECT_EQ(ring["pixel_count"].get<double>(), static_cast<double>(photo.rings[k].pixels));
    if (k >= 8) {
      EXPECT_EQ(ring["has_pixels"], false);
      for (const char* key : {"gap_fraction", "paie", "lx", "lx_corrected", "g", "g_partial"})
        EXPECT_TRUE(ring[key].is_null()) << key;
    } else if (photo.rings[k].pixels >= 10000) {
      EXPECT_NEAR(ring["gap_fraction"].get<double>(), photo.rings[k].drawn, 0.01);
    }
  }
  // Every ring of the model holds PAIe = L (G = 0.5): so does the estimate of the rings left.
  EXPECT_NEAR(o["paie_partial"].get<double>(), kPlantArea, 0.05 * kPlantArea);

  // The results file: its header names the rings; the rest is the file of a run without
  // --full-frame but for the Miller range, which that run claims up to ring 9.
  const std::vector<std::string> full = Lines(Read(folder.Path("full.txt")));
  const CommandOutput plain = Zenora(With({"process", "full.png"}, kGeometry));
  ASSERT_EQ(plain.code, 0) << plain.err;
  EXPECT_EQ(plain.err.find("full frame"), std::string::npos) << plain.err;
  const std::vector<std::string> usual = Lines(Read(folder.Path("full.txt")));
  ASSERT_EQ(full.size(), usual.size() + 1);
  EXPECT_EQ(full[0], "Full frame: rings without pixels: 9-10");
  for (std::size_t i = 0; i < usual.size(); ++i) {
    if (usual[i].rfind("PAIe (Miller", 0) == 0) {
      EXPECT_EQ(usual[i].rfind("PAIe (Miller 0.0 to 81.0 deg.)", 0), 0u);
      EXPECT_EQ(full[i + 1].substr(full[i + 1].find(')')), usual[i].substr(usual[i].find(')')));
    } else {
      EXPECT_EQ(full[i + 1], usual[i]) << i;
    }
  }
  // The results list: the rings cut away say so, where the usual list leaves their lines empty.
  const CommandOutput list = Zenora(With({"process", "full.png", "--full-frame"}, kGeometry));
  ASSERT_GE(list.lines.size(), 11u);
  EXPECT_EQ(list.lines[9], "9) Gap(76.5)= no pixels in the image");
  EXPECT_EQ(list.lines[10], "10) Gap(85.5)= no pixels in the image");
  ASSERT_GE(plain.lines.size(), 11u);
  EXPECT_EQ(plain.lines[9], "");
}

TEST(FullFrameCommand, TheCanopySummaryUsesTheRingsThatHavePixels) {
  TempFolder folder;
  DrawFullFrame(folder.Path("full.png"));
  // Six rings of 15 degrees: the sixth (75-90, radii 583-700) lies outside the image, the fifth
  // (60-75, from radius 467) keeps only the corners: some of its sectors hold no pixel.
  const std::vector<std::string> args = {"canopy", "full.png", "--full-frame", "--centre", "400,300",
                                         "--pixels180", "1400", "--threshold", "111", "--zenith-range",
                                         "0,90", "--rings", "6"};
  const CommandOutput r = Zenora(With(args, {"--json"}));
  ASSERT_EQ(r.code, 0) << r.err;
  const json o = json::parse(r.out);
  EXPECT_EQ(o["full_frame"], true);
  EXPECT_EQ(o["canopy_rings_without_pixels"], json::array({6}));
  const json& cut = o["canopy_rings"][5];
  EXPECT_EQ(cut["pixel_count"], 0);
  EXPECT_TRUE(cut["gap_fraction"].is_null());
  for (const json& p : cut["sector_gap_fractions"]) EXPECT_TRUE(p.is_null());
  const json& corners = o["canopy_rings"][4];
  EXPECT_GT(corners["pixel_count"].get<int>(), 0);
  EXPECT_TRUE(corners["sector_gap_fractions"][0].is_null());  // 0-45 degrees: past the top edge
  EXPECT_FALSE(corners["sector_gap_fractions"][1].is_null());  // 45-90: the top right corner
  for (const char* key : {"le", "l", "lx", "lxg1", "lxg2", "difn", "ellipsoidal_x"})
    EXPECT_TRUE(o[key].is_number() && std::isfinite(o[key].get<double>())) << key;
  // Four rings to 60 degrees, the fourth (radii 350-467) cut by the top and the bottom of the
  // frame: Le and L of the cut rings are the drawn plant area (no clumping) within 3 %.
  const CommandOutput cutRings = Zenora({"canopy", "full.png", "--full-frame", "--centre", "400,300", "--pixels180",
                                         "1400", "--threshold", "111", "--zenith-range", "0,60", "--rings", "4",
                                         "--json"});
  ASSERT_EQ(cutRings.code, 0) << cutRings.err;
  const json c = json::parse(cutRings.out);
  EXPECT_LT(c["canopy_rings"][3]["pixel_count"].get<double>(), 0.8 * 3.14159 * (467.0 * 467.0 - 350.0 * 350.0));
  EXPECT_EQ(c["canopy_rings_without_pixels"], json::array());
  EXPECT_NEAR(c["le"].get<double>(), kPlantArea, 0.03 * kPlantArea);
  EXPECT_NEAR(c["l"].get<double>(), kPlantArea, 0.03 * kPlantArea);

  const CommandOutput text = Zenora(args);
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_NE(text.out.find("\nRings without pixels: 6 (left out)\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\nRing 6 (75.0-90.0): no pixels\n"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("nan"), std::string::npos) << text.out;
}

TEST(FullFrameCommand, WithoutAGeometryTheDiagonalSpans180Degrees) {
  TempFolder folder;
  DrawFullFrame(folder.Path("full.png"));
  const CommandOutput r = Zenora({"process", "full.png", "--full-frame", "--thresholds", "111,112", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("zenora: full.png: full frame: 180 degrees across the image diagonal: pixels180 1000 centred "
                       "at (400, 300)"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("no camera preset"), std::string::npos) << r.err;  // nothing else was assumed
  const json o = json::parse(r.out);
  EXPECT_EQ(o["pixels180"], 1000);
  EXPECT_EQ(o["centre_x"], 400);
  EXPECT_EQ(o["centre_y"], 300);
  EXPECT_EQ(o["rings_without_pixels"], json::array());  // the corners reach the horizon
  EXPECT_EQ(Lines(Read(folder.Path("full.txt")))[0], "Full frame: rings without pixels: none");
  // Half the geometry given: the other half is the full-frame disc's, and the notice says which.
  struct Half {
    std::vector<std::string> given;
    const char* notice;
    int centreX, centreY, pixels180;
  };
  const Half halves[] = {
      {{"--pixels180", "1400"}, "full frame: the disc centred in the image at (400, 300); give", 400, 300, 1400},
      {{"--centre", "390,310"}, "full frame: 180 degrees across the image diagonal: pixels180 1000; give", 390, 310, 1000},
  };
  for (const Half& h : halves) {
    const CommandOutput given = Zenora(With({"process", "full.png", "--full-frame", "--json"}, h.given));
    ASSERT_EQ(given.code, 0) << given.err;
    EXPECT_NE(given.err.find(std::string("zenora: full.png: ") + h.notice), std::string::npos) << given.err;
    const json g = json::parse(given.out);
    EXPECT_EQ(g["centre_x"], h.centreX);
    EXPECT_EQ(g["centre_y"], h.centreY);
    EXPECT_EQ(g["pixels180"], h.pixels180);
  }
  const CommandOutput whole = Zenora({"process", "full.png", "--full-frame", "--centre", "400,300", "--pixels180", "1400"});
  EXPECT_EQ(whole.err.find("full frame: 180"), std::string::npos) << whole.err;
  EXPECT_EQ(whole.err.find("centred in the image"), std::string::npos) << whole.err;
}

TEST(FullFrameCommand, ABatchNamesTheRingsInEveryResultsFileAndTable) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path("d"));
  // The batch reads bmp, jpg or tga: the photos go in as BMP, exact as drawn.
  for (const auto& [name, seed] : {std::pair{"a", 4}, std::pair{"b", 5}}) {
    const hemiphoto::Photo photo = DrawFullFrame(folder.Path("drawn.png"), seed);
    ASSERT_TRUE(app_test::WriteBmp(folder.Path(std::string("d/") + name + ".bmp"), photo.rgb, kWidth, kHeight));
  }
  const CommandOutput r = Zenora({"batch", "d", "--type", "bmp", "--centre", "400,300", "--pixels180", "1400",
                                  "--thresholds", "111,112", "--full-frame", "--jobs", "2", "-q", "--csv", "rings.csv"});
  ASSERT_EQ(r.code, 0) << r.err;
  for (const char* name : {"d/a.txt", "d/b.txt"})
    EXPECT_EQ(Lines(Read(folder.Path(name)))[0], "Full frame: rings without pixels: 9-10") << name;
  const std::vector<std::string> table = Lines(Read(folder.Path("rings.csv")));
  ASSERT_EQ(table.size(), 21u);
  const auto split = [](const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
  };
  const std::vector<std::string> header = split(table[0]);
  const auto column = [&](const std::string& name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  int cut = 0;
  for (std::size_t i = 1; i < table.size(); ++i) {
    const std::vector<std::string> row = split(table[i]);
    ASSERT_EQ(row.size(), header.size()) << table[i];
    const int ring = std::stoi(row[column("ring")]);
    EXPECT_EQ(row[column("has_pixels")], ring >= 9 ? "false" : "true") << table[i];
    if (ring < 9) continue;
    ++cut;
    for (const char* name : {"gap_fraction", "paie", "lx", "lx_corrected", "g", "g_partial"})
      EXPECT_EQ(row[column(name)], "") << name << " of " << table[i];
  }
  EXPECT_EQ(cut, 4) << Read(folder.Path("rings.csv"));
}

TEST(FullFrameCommand, ABatchWhoseSeventhRingsAreCutAwayHasNoLxMean) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path("d"));
  const hemiphoto::Photo photo = DrawFullFrame(folder.Path("drawn.png"));
  ASSERT_TRUE(app_test::WriteBmp(folder.Path("d/a.bmp"), photo.rgb, kWidth, kHeight));
  // pixels180 2000: ring 6 holds the distances above 500, the corners' own (so none), ring 7 starts
  // at 600.
  const std::vector<std::string> args = {"batch", folder.Path("d"), "--type", "bmp", "--centre", "400,300", "--pixels180",
                                         "2000", "--thresholds", "111,112", "-q", "--json"};
  const CommandOutput full = Zenora(With(args, {"--full-frame"}));
  ASSERT_EQ(full.code, 0) << full.err;
  const json o = json::parse(full.out);
  EXPECT_TRUE(o["images"][0]["lx"].is_null());
  EXPECT_TRUE(o["images"][0]["lx_corrected"].is_null());
  EXPECT_TRUE(o["lx_mean"].is_null()) << o["summary"];
  EXPECT_EQ(o["image_count"], 1);
  EXPECT_EQ(Lines(Read(folder.Path("d/a.txt")))[0], "Full frame: rings without pixels: 6-10");
  // Without the option the batch mean takes the ring's 0, as it always has.
  const CommandOutput usual = Zenora(args);
  ASSERT_EQ(usual.code, 0) << usual.err;
  EXPECT_EQ(json::parse(usual.out)["lx_mean"], 0.0);
}

TEST(FullFrameCommand, RefusedBesideFindCircle) {
  TempFolder folder;
  DrawFullFrame(folder.Path("full.png"));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"process", "full.png", "--full-frame", "--find-circle"},
        std::vector<std::string>{"canopy", "full.png", "--full-frame", "--find-circle"},
        std::vector<std::string>{"batch", ".", "--type", "jpg", "--full-frame", "--find-circle", "--thresholds",
                                 "90,180"}}) {
    const CommandOutput r = Zenora(args);
    EXPECT_EQ(r.code, 2) << args[0];
    EXPECT_NE(r.err.find("--find-circle and --full-frame exclude each other"), std::string::npos) << r.err;
    EXPECT_FALSE(platform::FileExists(folder.Path("full.txt"))) << args[0];
  }
}

}  // namespace
}  // namespace zenora
