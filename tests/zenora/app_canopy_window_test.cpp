// The window's "Threshold:" choice and "Canopy Summary" line, through the scripted main dialog.
#include <gtest/gtest.h>

#include "platform/core/cformat.h"
#include "platform/core/text_file.h"
#include "tests/zenora/app_test_support.h"
#include "zenora/app/control_ids.h"
#include "zenora/session/session_canopy.h"

namespace zenora {
namespace {

using app_test::Session;
using app_test::TempFolder;

TEST(CanopyWindow, OtsuChoiceSetsEveryRingAndTheCanopyLineFollowsTheRingLines) {
  TempFolder folder;
  const std::string image = folder.Path("sky.png");
  ASSERT_TRUE(app_test::WritePng(image, app_test::StripedSky(120, 90, 60, 45, 60), 120, 90));
  Session s;
  s.Pick(image);
  ASSERT_EQ(s.ui.ListCount(ids::kResultsList), 11);  // no canopy line unless asked for
  EXPECT_EQ(s.ui.ComboSelection(ids::kThresholdMethod), 0);

  s.ui.ComboSetSelection(ids::kThresholdMethod, 1);  // Otsu
  s.ui.Click(ids::kCanopySummary);
  s.ui.Click(ids::kProcess);
  // The stripes are 20 and 230 inside a surround of 5 that the disc leaves out: Otsu splits at 20.
  for (int ring = 0; ring < 10; ++ring) {
    EXPECT_EQ(s.d().session().MinThresholds()[ring], 20);
    EXPECT_EQ(s.d().session().MaxThresholds()[ring], 21);
  }
  EXPECT_TRUE(s.ui.GetCheck(ids::kForceThresholds));
  ASSERT_EQ(s.ui.ListCount(ids::kResultsList), 12);
  const std::string line = s.ui.ListItem(ids::kResultsList, 11);
  EXPECT_EQ(line.rfind("Canopy 0-75: Le ", 0), 0u) << line;
  EXPECT_NE(line.find("T 20 (otsu)"), std::string::npos) << line;
  const CanopySummary summary = SessionCanopySummary(s.d().session(), CanopyLayout{});
  EXPECT_NE(line.find(platform::Format("Le %.3f", *summary.le)), std::string::npos) << line;

  // A second pass replaces the line rather than adding one; unticked, the list is as before.
  s.ui.Click(ids::kProcess);
  EXPECT_EQ(s.ui.ListCount(ids::kResultsList), 12);
  s.ui.Click(ids::kCanopySummary);
  s.ui.ComboSetSelection(ids::kThresholdMethod, 0);
  s.ui.Click(ids::kProcess);
  EXPECT_EQ(s.ui.ListCount(ids::kResultsList), 11);
}

TEST(CanopyWindow, AOneLevelDiscKeepsTheRingsThresholds) {
  TempFolder folder;
  const std::string image = folder.Path("flat.png");
  ASSERT_TRUE(app_test::WritePng(image, app_test::MakeRgb(120, 90, [](int, int) { return 90; }), 120, 90));
  Session s;
  s.Pick(image);
  const Thresholds before = s.d().session().MinThresholds();
  s.ui.ComboSetSelection(ids::kThresholdMethod, 2);  // Ridler
  s.messages().clear();
  s.ui.Click(ids::kProcess);
  EXPECT_TRUE(s.Saw("The disc holds fewer than two grey levels: no Ridler threshold separates sky from canopy; the "
                    "rings keep their thresholds"));
  EXPECT_EQ(s.d().session().MinThresholds(), before);
}

}  // namespace
}  // namespace zenora

namespace zenora {
namespace {

TEST(LensWindow, TheChosenLensAnalysesAndIsKeptInTheSettingsFile) {
  TempFolder folder;
  const std::string image = folder.Path("sky.png");
  ASSERT_TRUE(app_test::WritePng(image, app_test::StripedSky(120, 90, 60, 45, 60), 120, 90));
  {
    Session s;
    EXPECT_EQ(s.ui.ComboSelection(ids::kLens), 0);
    s.Pick(image);
    EXPECT_EQ(platform::ReadWholeFile(folder.Path("sky.txt"))->rfind("gap(", 0), 0u);
    EXPECT_EQ(*platform::ReadWholeFile(folder.SettingsFile()), "120\n90\n120\n60\n45\n1\n");
    s.ui.SelectItem(ids::kLens, 1);  // equisolid
    EXPECT_EQ(*platform::ReadWholeFile(folder.SettingsFile()), "120\n90\n120\n60\n45\n1\nLens=equisolid\n");
    s.ui.Click(ids::kProcess);
    EXPECT_EQ(platform::ReadWholeFile(folder.Path("sky.txt"))->rfind("Lens: equisolid\ngap(", 0), 0u);
  }
  // The next start takes the lens back from the settings file.
  Session again;
  EXPECT_EQ(again.ui.ComboSelection(ids::kLens), 1);
  EXPECT_NE(again.d().session().Lens(), nullptr);
}

}  // namespace
}  // namespace zenora
