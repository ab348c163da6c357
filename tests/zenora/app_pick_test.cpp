// Picking images through "&Browse Input": decoding, raw files, size recognition, the last camera
// record, the pass that follows, thresholds from earlier results and "Import Thresholds ".
#include <gtest/gtest.h>

#include "platform/core/text_file.h"
#include "tests/zenora/app_test_support.h"
#include "tests/zenora/saturation_reference.h"
#include "zenora/app/control_ids.h"
#include "zenora/session/settings_file.h"

namespace zenora {
namespace {

using app_test::Session;
using app_test::TempFolder;

// Drives the main dialog through a scripted Ui and checks what a pick leaves behind in the
// widgets, the session, the messages and the files on disk. A pick queues a file answer and a
// yes/no answer, then clicks the browse button; the dialog derives the geometry and results path
// and runs a pass at once, so one call covers the whole chain. The TempFolder has to exist before
// the Session, because the dialog's settings live in the folder it sets up. Tests that build
// several Sessions in one folder therefore pass settings from one to the next. Files are read back
// through a helper that yields a marker text on failure, so a missing file shows up as a failed
// comparison.
std::string Read(const std::string& path) { return platform::ReadWholeFile(path).value_or("<missing>"); }

TEST(ImagePick, AKnownSizeIsRecognisedAndAnalysed) {
  TempFolder folder;
  const std::string image = folder.Path("camera.png");
  ASSERT_TRUE(app_test::WritePng(image, app_test::StripedSky(2560, 1920, 1305, 1006, 708), 2560, 1920));
  Session s;
  s.Pick(image);
  // The whole list is compared, so this also shows that no question about earlier results was
  // asked: the folder is fresh and holds no camera.txt yet.
  EXPECT_EQ(s.messages(), std::vector<std::string>{"Assuming digital camera image 2560x1920 pixels (CoolPix 5000)"});
  EXPECT_EQ(s.ui.GetText(ids::kInputPath), image);
  EXPECT_EQ(s.ui.GetText(ids::kResultsPath), folder.Path("camera.txt"));
  EXPECT_EQ(s.ui.GetText(ids::kCentreX), "1305");
  EXPECT_EQ(s.ui.GetText(ids::kCentreY), "1006");
  // Twice the radius of the disc drawn above: 2 x 708 = 1416.
  EXPECT_EQ(s.ui.GetText(ids::kPixels180), "1416");
  EXPECT_EQ(s.d().session().InputFileName(), "camera.png");
  // The pass ran: results file, list, thresholds searched and kept, all rings selected.
  const std::string results = Read(folder.Path("camera.txt"));
  // Searching backwards from position 0 can match only at the start, so a result of 0 means
  // "begins with". The list check below uses the same idiom.
  EXPECT_EQ(results.rfind("gap(4.5) = ", 0), 0u);
  EXPECT_NE(results.find("\n\nX: 2560\nY: 1920\nCenter X: 1305\nCenter Y: 1006 \nNPixel180: 1416\n"), std::string::npos);
  EXPECT_EQ(s.ui.ListCount(ids::kResultsList), 11);
  EXPECT_EQ(s.ui.ListItem(ids::kResultsList, 0).rfind("PAIe (Miller 0.0 to 81.0 deg.): ", 0), 0u);
  // The flag is on after a pass that searched, which is why a later "&Process" keeps the found
  // thresholds instead of searching again.
  EXPECT_TRUE(s.d().fields().forceThresholds);
  EXPECT_TRUE(s.ui.GetCheck(ids::kForceThresholds));
  EXPECT_EQ(s.ui.GetText(ids::kRingLabel), "ALL RINGS");
  EXPECT_TRUE(s.d().session().Classified() && s.d().session().ImageProcessed());
  // The pick saved the geometry in the settings file.
  EXPECT_EQ(Read(folder.SettingsFile()), "2560\n1920\n1416\n1305\n1006\n1\n");
  // Half of every ring is sky (stripes), so the gap fractions are near one half.
  EXPECT_NEAR(s.d().session().Tables().ringGapSum[3] / s.d().session().Tables().ringPixelCount[3], 0.5, 0.02);
}

TEST(ImagePick, TheCameraComboNamesThePresetOfThePick) {
  TempFolder folder;
  ASSERT_TRUE(app_test::WritePng(folder.Path("camera.png"), app_test::StripedSky(2560, 1920, 1305, 1006, 708), 2560, 1920));
  ASSERT_TRUE(app_test::WritePng(folder.Path("wide.png"), app_test::StripedSky(100, 80, 50, 40, 50), 100, 80));
  // One Session serves both picks, so a camera name left over from the first would still be
  // visible after the second.
  Session s;
  s.Pick(folder.Path("camera.png"));
  EXPECT_EQ(s.messages().front(), "Assuming digital camera image 2560x1920 pixels (CoolPix 5000)");
  EXPECT_EQ(s.ui.GetText(ids::kCamera), "CoolPix 5000");
  EXPECT_EQ(s.ui.ComboSelection(ids::kCamera), 2);
  EXPECT_EQ(s.d().fields().cameraText, "CoolPix 5000") << "the pass read the combo back as it shows";
  // A photograph of no preset's size clears the name of the last one.
  s.Pick(folder.Path("wide.png"));
  EXPECT_EQ(s.ui.GetText(ids::kCamera), "");
  EXPECT_EQ(s.ui.ComboSelection(ids::kCamera), -1);
}

TEST(ImagePick, UnknownSizesRawFilesAndTheExtensionRules) {
  TempFolder folder;
  ASSERT_TRUE(app_test::WritePng(folder.Path("wide.png"), app_test::StripedSky(100, 80, 50, 40, 50), 100, 80));
  // A raw file carries no size, so the side comes from the byte count: 10000 bytes give 100 x 100.
  // The 10001 bytes of the next file still give 100, the root rounded down.
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("square.raw"), std::vector<std::uint8_t>(10000, 200)));
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("upper.RAW"), std::vector<std::uint8_t>(10001, 200)));
  // Same length as square.raw, so only the spelling of the extension can make the outcome differ:
  // ".raw" and ".RAW" are taken as raw, ".Raw" is not.
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("mixed.Raw"), std::vector<std::uint8_t>(10000, 200)));
  ASSERT_TRUE(app_test::WritePng(folder.Path("img.jpeg"), app_test::StripedSky(20, 20, 10, 10, 10), 20, 20));
  // A null results name marks a pick that is abandoned; for such a case the centre and pixels180
  // columns are not compared.
  struct Case {
    const char* file;
    std::vector<std::string> messages;
    int width, height, centreX, centreY, pixels180;
    const char* results;
  };
  // The literals are split after \xD7 because a hex escape takes every hex digit that follows;
  // joined to "80" it would read as one oversized character.
  const Case cases[] = {
      {"wide.png",
       {"No camera preset for 100\xD7" "80: assuming a disc as wide as the image (pixels180 100) centred at (50, 40); "
        "set Centre (x), Centre (y) and #Pixels for 180\xB0, or click Find Circle"},
       100, 80, 50, 40, 100, "wide.txt"},
      {"square.raw", {"Assuming a square image"}, 100, 100, 50, 50, 100, "square.txt"},
      {"upper.RAW", {"Assuming a square image"}, 100, 100, 50, 50, 100, "upper.txt"},  // the extra byte is not read
      {"mixed.Raw", {"Problem with image"}, 0, 0, 0, 0, 0, nullptr},  // goes to the decoders
      {"img.jpeg",
       {"No camera preset for 20\xD7" "20: assuming a disc as wide as the image (pixels180 20) centred at (10, 10); "
        "set Centre (x), Centre (y) and #Pixels for 180\xB0, or click Find Circle"},
       20, 20, 10, 10, 20, "img..txt"},  // four characters removed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new dialog for each case, but the settings folder is shared. As the messages are compared
    // whole, a complaint about settings left by the case before would fail the next one.
    Session s;
    s.Pick(folder.Path(c.file));
    EXPECT_EQ(s.messages(), c.messages);
    EXPECT_EQ(s.d().fields().imageWidth, c.width);
    EXPECT_EQ(s.d().fields().imageHeight, c.height);
    if (c.results) {
      EXPECT_EQ(s.d().fields().centreX, c.centreX);
      EXPECT_EQ(s.d().fields().centreY, c.centreY);
      EXPECT_EQ(s.d().fields().pixels180, c.pixels180);
      EXPECT_TRUE(platform::FileExists(folder.Path(c.results)));
      EXPECT_EQ(s.d().fields().resultsPath, folder.Path(c.results));
    } else {
      // An abandoned pick: no pass, no image; a later "&Process" reports the zero size.
      EXPECT_EQ(s.ui.ListItem(ids::kResultsList, 0), "");
      EXPECT_FALSE(s.d().session().Classified());
      EXPECT_EQ(s.ui.GetText(ids::kImageWidth), "0");
      s.ui.Click(ids::kProcess);
      EXPECT_EQ(s.messages().back(), "Sorry X size is zero... ");
      EXPECT_FALSE(s.d().session().LastPassWroteResults());
    }
  }
}

// A raw name is enough to choose the square-image route, so the size message comes before the
// failed open. The pass still runs afterwards and stops at the zero width.
TEST(ImagePick, MissingRawFileAndNoChannel) {
  TempFolder folder;
  {
    Session s;
    s.Pick(folder.Path("missing.raw"));
    EXPECT_EQ(s.messages(), (std::vector<std::string>{"Assuming a square image", "Error during opening Image File",
                                                      "Sorry X size is zero... "}));
    EXPECT_EQ(s.ui.GetText(ids::kRingLabel), "ALL RINGS");  // the pass's last step still ran
  }
  {
    ASSERT_TRUE(app_test::WritePng(folder.Path("c.png"), app_test::MakeRgb(4, 4, [](int, int) { return 255; }, 251, 50), 4, 4));
    Session s;
    // The failed pick kept its pixels180 of 0 in the settings file: no pass can use it.
    ASSERT_FALSE(s.messages().empty());
    EXPECT_NE(s.messages().front().find("Zenora.ini: pixels180 0 is below 1: the start value 500 is used"),
              std::string::npos);
    // Drops the settings complaint from the start, so that the front message below is the first
    // one of the pick.
    s.messages().clear();
    // Blue was the only channel ticked, so this click leaves none.
    s.ui.Click(ids::kUseBlue);
    s.Pick(folder.Path("c.png"));
    EXPECT_EQ(s.messages().front(), "Could not read the file ... please select at least one channel");
    EXPECT_EQ(std::count(s.messages().begin(), s.messages().end(), s.messages().front()), 1);
    // With no channel chosen the work image still has its full size, 4 x 4 = 16 pixels, all zero.
    EXPECT_EQ(s.d().session().WorkImage(), PlaneBytes(16, 0));
    EXPECT_EQ(reference::MaskBytes(s.d().session().SaturatedPixels(), 16), std::vector<std::uint8_t>(16, 1))
        << "the saturated red is kept whatever is ticked";
    // Red and green: (251 + 50) / 2 truncated; the new choice applies to the next pick only.
    s.ui.Click(ids::kUseRed);
    s.ui.Click(ids::kUseGreen);
    EXPECT_EQ(s.d().session().WorkImage()[0], 0);
    s.Pick(folder.Path("c.png"));
    EXPECT_EQ(s.d().session().WorkImage(), PlaneBytes(16, 150));
  }
}

TEST(ImagePick, LastCameraRecordOverridesTheSizeAndKeepsTheBuffersCovered) {
  TempFolder folder;
  // Width 60, height 50, pixels180 40, then the centre (30, 25) and gamma 1.5: pixels180 comes
  // before the centre here. The record asks for 60 x 50 = 3000 pixels, while the files below
  // supply 200 pixels and 1000 bytes.
  SaveLastCamera({60, 50, 40, 30, 25, 1.5, ""});
  ASSERT_TRUE(app_test::WritePng(folder.Path("small.png"), app_test::StripedSky(20, 10, 10, 5, 5), 20, 10));
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("short.raw"), std::vector<std::uint8_t>(1000, 240)));
  // One file goes through the decoder and one through the raw reader, as both have to leave
  // buffers large enough for the record's size.
  for (const char* file : {"small.png", "short.raw"}) {
    SCOPED_TRACE(file);
    Session s;
    s.ui.Click(ids::kUseLastCamera);
    s.Pick(folder.Path(file));
    EXPECT_TRUE(s.messages().empty());  // no size message: the record applies whatever the size
    EXPECT_EQ(s.d().fields().imageWidth, 60);
    EXPECT_EQ(s.d().fields().imageHeight, 50);
    EXPECT_EQ(s.d().fields().centreX, 30);
    EXPECT_EQ(s.d().fields().pixels180, 40);
    EXPECT_EQ(s.d().fields().gamma, 1.5);  // the record's gamma survives the pass's re-read of the edits
    EXPECT_EQ(s.ui.GetText(ids::kGamma), "1.5");
    // Stops the test if the buffer is short, since pixel 2999 is read below. The mask is measured
    // in words, not pixels, hence the conversion on the next line.
    ASSERT_GE(s.d().session().WorkImage().size(), 3000u);
    ASSERT_GE(s.d().session().SaturatedPixels().size(), MaskWordsFor(3000));
    EXPECT_EQ(s.d().session().WorkImage()[2999], 0);  // beyond the file or the decoded image: zero bytes
    EXPECT_TRUE(s.d().session().LastPassWroteResults());
    EXPECT_NE(Read(folder.Path(std::string(file).substr(0, std::string(file).size() - 4) + ".txt")).find("Gamma:  1.50"),
              std::string::npos);
  }
}

TEST(ImagePick, TypedSizesBeyondTheImageHeldReadAsZeroOrAreRefused) {
  TempFolder folder;
  ASSERT_TRUE(app_test::WritePng(folder.Path("s.png"), app_test::StripedSky(30, 20, 15, 10, 10), 30, 20));
  Session s;
  s.Pick(folder.Path("s.png"));
  // Typed sizes reach the session only when "&Process" reads the edits. 300 x 200 asks for 60000
  // pixels from an image of 600, so the buffer has to grow and its last index is 59999.
  s.ui.TypeText(ids::kImageWidth, "300");
  s.ui.TypeText(ids::kImageHeight, "200");
  s.ui.Click(ids::kProcess);
  EXPECT_TRUE(s.d().session().LastPassWroteResults());
  EXPECT_GE(s.d().session().WorkImage().size(), 60000u);
  EXPECT_EQ(s.d().session().WorkImage()[59999], 0);
  s.ui.TypeText(ids::kImageWidth, "20000");
  s.ui.TypeText(ids::kImageHeight, "20000");
  s.ui.Click(ids::kProcess);
  EXPECT_EQ(s.messages().back(), "Sorry image size 20000 x 20000 is too large... ");
  // The pass before this one did write results, so the refusal must also reset the flag.
  EXPECT_FALSE(s.d().session().LastPassWroteResults());
}

// A results file written by a previous pick, with a thresholds block of its own.
class EarlierResults : public ::testing::Test {
 protected:
  // The results name is the one a pick of sky.png derives, so a file written there beforehand is
  // found as an earlier result. Without WriteResults there is none, and no question is asked.
  void SetUp() override {
    image = folder.Path("sky.png");
    results = folder.Path("sky.txt");
    ASSERT_TRUE(app_test::WritePng(image, app_test::StripedSky(200, 200, 100, 100, 100), 200, 200));
  }
  // A failed ASSERT here leaves only this helper; the calling test goes on and is reported as
  // failed.
  void WriteResults(const std::string& text) { ASSERT_TRUE(app_test::WriteBytes(results, {text.begin(), text.end()})); }
  // Built with the fixture, so the working folder and settings variable are in place before a test
  // body makes its Session and outlast it.
  TempFolder folder;
  std::string image, results;
};

TEST_F(EarlierResults, YesTakesTheFilesThresholdsAndSkipsTheSearch) {
  // Each pair is a ring's minimum and maximum: 11 and 201 go to ring 1, 20 and 210 to ring 10. The
  // lines around the block must not disturb the reading.
  WriteResults("old\nThresholds:\t11 \t201\t12 \t202\t13 \t203\t14 \t204\t15 \t205\t16 \t206\t17 \t207\t18 \t208\t19 \t209\t20 \t210\n0 ");
  Session s;
  s.Pick(image, true);
  EXPECT_EQ(s.messages().back(), "An output file already exist, use thresholds from previous run? [Yes]");
  EXPECT_EQ(s.d().session().MinThresholds(), (Thresholds{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
  EXPECT_EQ(s.d().session().MaxThresholds(), (Thresholds{201, 202, 203, 204, 205, 206, 207, 208, 209, 210}));
  EXPECT_NE(Read(results).find("\nThresholds:\t11 \t201\t12 \t202"), std::string::npos);
}

TEST_F(EarlierResults, NoSearchesTheThresholds) {
  WriteResults("Thresholds:\t11 \t201");
  Session s;
  s.Pick(image, false);
  EXPECT_EQ(s.messages().back(), "An output file already exist, use thresholds from previous run? [No]");
  // Neither the file's 11 nor the start value 130 remains, so the value can only come from the
  // search.
  EXPECT_NE(s.d().session().MinThresholds()[0], 11);
  EXPECT_NE(s.d().session().MinThresholds()[0], 130);
}

TEST_F(EarlierResults, YesWithoutABlockKeepsTheDialogsThresholds) {
  WriteResults("nothing to read here");
  Session s;
  s.Pick(image, true);
  // 130 and 205 are the start values. Answering yes skips the search even when the file yields no
  // numbers, so they stay for all ten rings.
  EXPECT_EQ(s.d().session().MinThresholds(), (Thresholds{130, 130, 130, 130, 130, 130, 130, 130, 130, 130}));
  EXPECT_EQ(s.d().session().MaxThresholds(), (Thresholds{205, 205, 205, 205, 205, 205, 205, 205, 205, 205}));
}

TEST_F(EarlierResults, ImportThresholdsReadsTenPairsAndLeavesForceAlone) {
  // Line ends do not close a block: 1 2, 3 4, 0 9 and 1 8 fill rings 1 to 4 until the next
  // heading, which starts again at ring 1 with 5 6. Rings 5 to 10 get nothing and keep 130 and
  // 205.
  WriteResults("Thresholds:\t1 \t2\t3 \t4\n0 \t9\n1 \t8\nThresholds: 5 6");
  Session s;
  s.script->fileAnswers.push_back(results);
  s.ui.Click(ids::kImportThresholds);
  // The later block wins for ring 1; rings 2 and 3 took the numbers after the first block.
  EXPECT_EQ(s.d().session().MinThresholds(), (Thresholds{5, 3, 0, 1, 130, 130, 130, 130, 130, 130}));
  EXPECT_EQ(s.d().session().MaxThresholds(), (Thresholds{6, 4, 9, 8, 205, 205, 205, 205, 205, 205}));
  EXPECT_FALSE(s.d().fields().forceThresholds);
  s.script->fileAnswers.push_back(folder.Path("none.txt"));
  s.ui.Click(ids::kImportThresholds);
  EXPECT_EQ(s.messages().back(), "Cannot Open File");
  s.ui.Click(ids::kImportThresholds);  // cancelled: nothing
  // The script had no answer left, which counts as cancelling. The single message is the failed
  // open, so the successful import was silent too.
  EXPECT_EQ(s.messages().size(), 1u);
}

TEST_F(EarlierResults, ProcessAgainKeepsTheThresholdsAndResetsTheChart) {
  Session s;
  s.Pick(image);
  // Copies taken before the second pass, so the comparison below is with the first pass's values.
  const Thresholds lo = s.d().session().MinThresholds(), hi = s.d().session().MaxThresholds();
  s.ui.Click(ids::kChartThresholds);
  EXPECT_EQ(s.d().chartMode(), ChartKind::Thresholds);
  // Moves away from "ALL RINGS", so that the label check below has something to reset.
  for (int i = 0; i < 2; ++i) s.ui.Click(ids::kRingDown);
  s.ui.Click(ids::kProcess);
  EXPECT_EQ(s.d().session().MinThresholds(), lo);
  EXPECT_EQ(s.d().session().MaxThresholds(), hi);
  EXPECT_EQ(s.d().chartMode(), ChartKind::Histogram);
  EXPECT_TRUE(s.ui.GetCheck(ids::kChartHistogram));
  EXPECT_FALSE(s.ui.GetCheck(ids::kChartThresholds));
  EXPECT_EQ(s.ui.GetText(ids::kRingLabel), "ALL RINGS");
  EXPECT_EQ(s.ui.GetText(ids::kMinEdit), "0");
}

TEST_F(EarlierResults, ASearchWithOneRingSelectedMovesTheSliders) {
  Session s;
  // From "ALL RINGS" the first step down selects ring 10 and the second ring 9, whose thresholds
  // are at index 8.
  s.ui.Click(ids::kRingDown);
  s.ui.Click(ids::kRingDown);  // ring 9
  s.Pick(image);
  EXPECT_EQ(s.ui.SliderPos(ids::kMinSlider), s.d().session().MinThresholds()[8]);
  EXPECT_EQ(s.ui.SliderPos(ids::kMaxSlider), s.d().session().MaxThresholds()[8]);
  EXPECT_NE(s.d().session().MinThresholds()[8], 130);
}

TEST_F(EarlierResults, AResultsFileThatCannotBeWrittenLeavesForceAndTheListAlone) {
  Session s;
  s.script->fileAnswers.push_back(folder.Path("no/such/folder/out.txt"));
  s.ui.Click(ids::kBrowseOutput);
  EXPECT_EQ(s.ui.GetText(ids::kResultsPath), folder.Path("no/such/folder/out.txt"));
  // A pick sets the results path again: choose the output after it, then process.
  s.Pick(image);
  // The pick's pass left the box ticked. Once cleared, it would be ticked again by a pass that
  // completes, so finding it clear below shows that the failed one stopped short.
  s.ui.Click(ids::kForceThresholds);  // clear it
  s.script->fileAnswers.push_back(folder.Path("no/such/folder/out.txt"));
  s.ui.Click(ids::kBrowseOutput);
  const std::string summary = s.ui.ListItem(ids::kResultsList, 0);
  s.ui.Click(ids::kProcess);
  EXPECT_EQ(s.messages().back(), "Error during opening Image Out File " + folder.Path("no/such/folder/out.txt"));
  EXPECT_FALSE(s.d().fields().forceThresholds);
  EXPECT_EQ(s.ui.ListItem(ids::kResultsList, 0), summary);
}

TEST_F(EarlierResults, ACameraPresetBecomesTheGeometryAtTheNextPass) {
  Session s;
  s.Pick(image);
  // A value unlike the preset's, to tell a camera that leaves the angles alone from one that
  // overwrites them, as the selection of item 5 does below.
  s.ui.TypeText(ids::kFromAngle, "12");
  s.ui.SelectItem(ids::kCamera, 3);  // CoolPix 5700 leaves the zenith range alone
  EXPECT_EQ(s.ui.GetText(ids::kFromAngle), "12");
  EXPECT_EQ(s.ui.GetText(ids::kImageWidth), "2560");
  EXPECT_EQ(s.ui.GetText(ids::kCentreX), "1290");
  // The geometry step after the selection wrote the fields, not the edits.
  EXPECT_EQ(s.d().fields().pixels180, 2560);
  s.ui.SelectItem(ids::kCamera, 5);
  EXPECT_EQ(s.ui.GetText(ids::kFromAngle), "  5");
  EXPECT_EQ(s.ui.GetText(ids::kToAngle), " 54");
  s.ui.Click(ids::kProcess);  // re-reads the edits: the preset is the geometry now
  EXPECT_EQ(s.d().fields().pixels180, 3333);
  EXPECT_EQ(s.d().fields().imageWidth, 3008);
  EXPECT_TRUE(s.d().session().LastPassWroteResults());  // the 200 x 200 image is read as 3008 x 2000 with zeros
}

}  // namespace
}  // namespace zenora
