// The photo analyser's real main dialog on Qt (offscreen): pick the example photograph through
// "&Browse Input", read the results list, and see a refused ring count keep the dialog open.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <QComboBox>

#include "gui_test_support.h"
#include "platform/core/clock.h"
#include "platform/core/filesystem.h"
#include "platform/core/text_file.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_ui.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_app.h"
#include "zenora/app/zenora_dlg.h"
#include "generators/hemiphoto_draw.h"
#include "generators/hemiphoto_write.h"

namespace {

namespace fs = std::filesystem;
namespace ids = zenora::ids;

// gtest builds a new fixture for every test, so each one copies the photograph again. The copy
// throws if the file is already there, so the folder has to start without it.
class ZenoraGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pick writes its results beside the photograph: a copy in the temporary folder.
    photo_ = (folder_ / "hemiphoto.jpg").string();
    fs::copy_file(fs::path(CANOPY_SOURCE_DIR) / "examples" / "hemiphoto.jpg", photo_);
  }

  gui_test::ScopedTestFolder scope_{"zenora_gui"};
  // A reference into scope_, so scope_ has to be declared first: members are built in the order
  // they stand and destroyed in reverse.
  const fs::path& folder_ = scope_.path();
  std::string photo_;
  platform::FixedClock clock_ = platform::FixedClock::At(2007, 4, 18, 10, 0, 0);
};

TEST_F(ZenoraGuiTest, PicksThePhotographAndShowsTheResultsList) {
  // ZENORA_SCREENSHOT=file.png saves the analysed dialog in the program's own look.
  const char* shot = std::getenv("ZENORA_SCREENSHOT");
  // The palette belongs to the whole application, so it is kept here and put back after the
  // picture is saved; later tests in the same process would otherwise be drawn in the program's
  // look.
  const QPalette savedPalette = QApplication::palette();
  if (shot) platform::qt::ApplyLook({zenora::CZenoraApp::kBackground, zenora::CZenoraApp::kText});

  zenora::CZenoraDlg dialog(clock_);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  EXPECT_EQ(ui.dialog()->windowTitle().toStdString(), "Zenora 4.5  (18 April 2007)");
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kRingLabel)), "ALL RINGS");
  EXPECT_EQ(gui_test::Items(ui.Widget(ids::kCamera)).size(), 6u);

  std::vector<std::string> filters;
  // Both answers are set up before the click, because a modal dialog runs its own event loop and
  // the click may not return until it is closed. The returned flags tell afterwards that each
  // dialog really came up.
  auto picked = gui_test::AnswerNextFileDialog(photo_, &filters);
  std::string message;
  auto recognised = gui_test::AcceptNextMessageBox(&message);
  gui_test::Click(ui.Widget(ids::kBrowseInput));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *picked && *recognised; }));
  ASSERT_FALSE(filters.empty());
  EXPECT_NE(filters[0].find("*.jpg"), std::string::npos);
  EXPECT_EQ(message, "Assuming digital camera image 2560x1920 pixels (CoolPix 5000)");

  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kInputPath)), photo_);
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kCentreX)), "1305");
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kCentreY)), "1006");
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kPixels180)), "1416");
  const std::vector<std::string> lines = gui_test::Items(ui.Widget(ids::kResultsList));
  // One summary line and ten rings, so the index of a line equals its ring's number. The rings are
  // 9 degrees wide and named by their middle: ring 1 is 4.5, ring 10 is 9 x 10 - 4.5 = 85.5. rfind
  // with position 0 can match only at the start, which makes these checks a test of the prefix and
  // leaves the computed numbers open.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0].rfind("PAIe (Miller 0.0 to 81.0 deg.): ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("1) Gap(4.5)= ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[10].rfind("10) Gap(85.5)= ", 0), 0u) << lines[10];
  EXPECT_TRUE(gui_test::IsChecked(ui.Widget(ids::kForceThresholds)));
  EXPECT_TRUE(gui_test::IsChecked(ui.Widget(ids::kChartHistogram)));
  EXPECT_TRUE(fs::exists(folder_ / "hemiphoto.txt"));
  // The image view was painted before the pass, which took its size for the decimation.
  EXPECT_GT(dialog.viewWidth(), 100);
  EXPECT_GT(dialog.session().ViewScale(), 1.0);

  // Ring selection through the real buttons.
  gui_test::Click(ui.Widget(ids::kRingDown));
  // One step down from "ALL RINGS" goes to the last ring. Labels count from 1 and the thresholds
  // from 0, so ring 10 is read at index 9.
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kRingLabel)), "RING # 10");
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kMinEdit)), std::to_string(dialog.session().MinThresholds()[9]));

  if (shot) {
    gui_test::Grab(ui.dialog()).save(shot);
    QApplication::setPalette(savedPalette);
  }

  // 11 is one above the largest ring count. Exit checks the edits before it closes, so the message
  // appears, the dialog stays open and the stored count keeps its former 10.
  gui_test::TypeInto(ui.Widget(ids::kRingCount), "11");
  std::string refusal;
  auto refused = gui_test::AcceptNextMessageBox(&refusal);
  gui_test::Click(ui.Widget(ids::kExit));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *refused; }));
  EXPECT_EQ(refusal, "Please enter an integer between 1 and 10.");
  EXPECT_FALSE(ui.Ended());
  EXPECT_TRUE(ui.dialog()->isVisible());
  EXPECT_EQ(dialog.fields().ringCount, 10);
}

TEST_F(ZenoraGuiTest, OtsuThresholdAndTheCanopySummaryLine) {
  zenora::CZenoraDlg dialog(clock_);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  EXPECT_EQ(gui_test::Items(ui.Widget(ids::kThresholdMethod)),
            (std::vector<std::string>{"Ring peaks", "Otsu", "Ridler"}));
  auto picked = gui_test::AnswerNextFileDialog(photo_);
  auto recognised = gui_test::AcceptNextMessageBox();
  gui_test::Click(ui.Widget(ids::kBrowseInput));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *picked && *recognised; }));
  ASSERT_EQ(gui_test::Items(ui.Widget(ids::kResultsList)).size(), 11u);

  auto* method = qobject_cast<QComboBox*>(ui.Widget(ids::kThresholdMethod));
  ASSERT_NE(method, nullptr);
  method->setCurrentIndex(1);  // Otsu, as a choice of the user
  // setCurrentIndex changes the shown text but does not emit activated, which Qt keeps for a
  // choice made by the user; it is sent by hand so that a handler of that signal runs.
  emit method->activated(1);
  gui_test::Click(ui.Widget(ids::kCanopySummary));
  gui_test::Click(ui.Widget(ids::kProcess));
  const std::vector<std::string> lines = gui_test::Items(ui.Widget(ids::kResultsList));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[11].rfind("Canopy 0-75: Le ", 0), 0u) << lines[11];
  // Otsu gives one threshold for the picture: the lower one read from ring 1 must be the T in the
  // summary, and the upper one read from ring 10 lies just above it, so 130 would go with 131.
  const int threshold = dialog.session().MinThresholds()[0];
  EXPECT_NE(lines[11].find("T " + std::to_string(threshold) + " (otsu)"), std::string::npos) << lines[11];
  EXPECT_EQ(dialog.session().MaxThresholds()[9], threshold + 1);
  EXPECT_TRUE(gui_test::IsChecked(ui.Widget(ids::kForceThresholds)));
}

}  // namespace

namespace {

// A photograph of no camera's size, its disc off the image's centre: the pick says that it
// assumes the default disc, "Find Circle" puts the disc it finds into the geometry edits, and
// "&Process" analyses with it; a picture without a disc is refused with its message.
TEST_F(ZenoraGuiTest, FindCirclePutsTheDiscFoundIntoTheGeometryEdits) {
  // The disc reaches from 120 to 740 across and from 52 to 672 down (centre plus or minus 620 /
  // 2), so it lies wholly in the image, yet 20 pixels left of and 12 below the image's centre. The
  // assumed default cannot pass for the disc found.
  hemiphoto::Options o;
  o.width = 900;
  o.height = 700;
  o.centreX = 430;
  o.centreY = 362;
  o.pixels180 = 620;
  o.edge = hemiphoto::Options::Edge::kDark;
  const hemiphoto::Photo photo = hemiphoto::Draw(o);
  const std::string odd = (folder_ / "odd.jpg").string();
  ASSERT_TRUE(hemiphoto::WriteJpeg(odd, photo.rgb.data(), photo.width, photo.height, {}));
  const std::vector<std::uint8_t> grey(300 * 200 * 3, 120);
  const std::string plain = (folder_ / "plain.jpg").string();
  ASSERT_TRUE(hemiphoto::WriteJpeg(plain, grey.data(), 300, 200, {}));

  zenora::CZenoraDlg dialog(clock_);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kFindCircle)), "Find Circle");

  auto picked = gui_test::AnswerNextFileDialog(odd);
  std::string assumed;
  auto told = gui_test::AcceptNextMessageBox(&assumed);
  gui_test::Click(ui.Widget(ids::kBrowseInput));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *picked && *told; }));
  // The literal is split after \xD7 because a hex escape takes in every hex digit that follows,
  // and 700 would become part of it. \xD7 and \xB0 are the Latin-1 times and degree signs. The
  // default centre is half the size: 900 / 2 = 450 and 700 / 2 = 350.
  EXPECT_EQ(assumed, "No camera preset for 900\xD7" "700: assuming a disc as wide as the image (pixels180 900) "
                     "centred at (450, 350); set Centre (x), Centre (y) and #Pixels for 180\xB0, or click Find Circle");
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kPixels180)), "900");

  std::string found;
  auto shown = gui_test::AcceptNextMessageBox(&found);
  gui_test::Click(ui.Widget(ids::kFindCircle));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *shown; }));
  EXPECT_EQ(found.rfind("Fisheye disc found: centre (430, 362), radius ", 0), 0u) << found;
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kCentreX)), "430");
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kCentreY)), "362");
  // The measured width may be off by up to 3 pixels, so 617 to 623 pass; the number shown is kept,
  // because the results file must repeat exactly that one.
  const int pixels180 = std::stoi(gui_test::Text(ui.Widget(ids::kPixels180)));
  EXPECT_NEAR(pixels180, 620, 3);

  gui_test::Click(ui.Widget(ids::kProcess));
  // A missing results file gives an empty string, so the search below fails with a message instead
  // of the test breaking off.
  const std::string results = platform::ReadWholeFile((folder_ / "odd.txt").string()).value_or("");
  EXPECT_NE(results.find("Center X: 430\nCenter Y: 362 \nNPixel180: " + std::to_string(pixels180) + "\n"),
            std::string::npos)
      << results;

  auto pickedPlain = gui_test::AnswerNextFileDialog(plain);
  auto toldPlain = gui_test::AcceptNextMessageBox();
  gui_test::Click(ui.Widget(ids::kBrowseInput));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *pickedPlain && *toldPlain; }));
  std::string refused;
  auto refusal = gui_test::AcceptNextMessageBox(&refused);
  gui_test::Click(ui.Widget(ids::kFindCircle));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *refusal; }));
  EXPECT_EQ(refused, "no fisheye disc found in " + plain);
  // The second pick had already replaced the found disc with the default for 300x200, so the
  // centre is 300 / 2 = 150; a refused search leaves that value alone.
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kCentreX)), "150") << "the geometry stays as it was";
}

}  // namespace

namespace {

// A full-frame photograph: with "Full frame" ticked the rings the frame cuts away say so in the
// results list and the results file, and the Miller line names the rings that hold pixels;
// unticked, the list and the file are as they always were.
TEST_F(ZenoraGuiTest, FullFrameNamesTheRingsWithoutPixels) {
  hemiphoto::Options o;
  o.width = 800;
  o.height = 600;
  o.centreX = 400;
  o.centreY = 300;
  // 90 degrees span 1400 / 2 = 700 pixels, while a corner is only sqrt(400 x 400 + 300 x 300) =
  // 500 away. With the angle growing evenly with the radius that is about 64 degrees: ring 8 (63
  // to 72) still has pixels, ring 9 does not.
  o.pixels180 = 1400;  // rings 9 and 10 begin beyond the image's corners
  const hemiphoto::Photo photo = hemiphoto::Draw(o);
  const std::string full = (folder_ / "full.jpg").string();
  ASSERT_TRUE(hemiphoto::WriteJpeg(full, photo.rgb.data(), photo.width, photo.height, {}));

  zenora::CZenoraDlg dialog(clock_);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kFullFrame)), "Full frame");
  EXPECT_FALSE(gui_test::IsChecked(ui.Widget(ids::kFullFrame)));
  auto picked = gui_test::AnswerNextFileDialog(full);
  auto told = gui_test::AcceptNextMessageBox();  // no camera preset for 800x600
  gui_test::Click(ui.Widget(ids::kBrowseInput));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *picked && *told; }));

  gui_test::TypeInto(ui.Widget(ids::kPixels180), "1400");
  const auto process = [&] {
    gui_test::Click(ui.Widget(ids::kProcess));
    return gui_test::Items(ui.Widget(ids::kResultsList));
  };
  gui_test::Click(ui.Widget(ids::kFullFrame));
  EXPECT_TRUE(gui_test::IsChecked(ui.Widget(ids::kFullFrame)));
  std::vector<std::string> lines = process();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0].rfind("PAIe (Miller 0.0 to 72.0 deg.): ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[8].rfind("8) Gap(67.5)= ", 0), 0u) << lines[8];
  EXPECT_EQ(lines[9], "9) Gap(76.5)= no pixels in the image");
  EXPECT_EQ(lines[10], "10) Gap(85.5)= no pixels in the image");
  const std::string results = platform::ReadWholeFile((folder_ / "full.txt").string()).value_or("");
  EXPECT_EQ(results.rfind("Full frame: rings without pixels: 9-10\n", 0), 0u) << results.substr(0, 80);

  gui_test::Click(ui.Widget(ids::kFullFrame));
  lines = process();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0].rfind("PAIe (Miller 0.0 to 81.0 deg.): ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[9], "");
  // The results file is written anew by the second pass: it begins with the gaps and no longer
  // with the line on empty rings.
  EXPECT_EQ(platform::ReadWholeFile((folder_ / "full.txt").string()).value_or("").rfind("gap(4.5) = ", 0), 0u);
}

}  // namespace
