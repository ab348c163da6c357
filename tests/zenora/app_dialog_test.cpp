// The main dialog: start-up, validation, toggles, the About box, ring selection and the
// settings file.
#include <gtest/gtest.h>

#include "platform/core/text_file.h"
#include "tests/zenora/app_test_support.h"
#include "zenora/app/about_dlg.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/light_dlg.h"
#include "zenora/session/settings_file.h"

namespace zenora {
namespace {

using app_test::Session;
using app_test::TempFolder;

TEST(ZenoraDialog, StartsWithItsStartValuesShownInTheControls) {
  TempFolder folder;
  Session s;
  struct Edit {
    int id;
    const char* text;
  };
  for (const Edit e : {Edit{ids::kRingCount, "10"}, {ids::kImageWidth, "1000"}, {ids::kImageHeight, "1000"},
                       {ids::kRingList, "1-9"}, {ids::kCentreX, "0"}, {ids::kPixels180, "500"},
                       {ids::kFromAngle, "10"}, {ids::kToAngle, "80"}, {ids::kStep, "1"}, {ids::kMarkerInterval, "45"},
                       {ids::kGamma, "1"}, {ids::kMinEdit, "0"}, {ids::kResultsPath, ""}, {ids::kInputPath, ""},
                       {ids::kRingLabel, "ALL RINGS"}})
    EXPECT_EQ(s.ui.GetText(e.id), e.text) << e.id;
  for (int on : {ids::kGapsColourCoded, ids::kGammaGap, ids::kHistogramLog, ids::kUseBlue, ids::kChartHistogram})
    EXPECT_TRUE(s.ui.GetCheck(on)) << on;
  for (int off : {ids::kForceThresholds, ids::kUseRed, ids::kUseGreen, ids::kUseLastCamera, ids::kSpecialMode,
                  ids::kFullResolution, ids::kThresholdsInterpolated})
    EXPECT_FALSE(s.ui.GetCheck(off)) << off;
  EXPECT_FALSE(s.ui.State(ids::kThresholdsInterpolated).visible);
  EXPECT_EQ(s.ui.State(ids::kMinSlider).rangeHigh, 255);
  EXPECT_EQ(s.ui.State(ids::kMaxSlider).rangeHigh, 255);
  // Nothing to scroll before a photograph: the image view's scroll bars end where they start.
  EXPECT_EQ(s.ui.State(ids::kViewOffsetX).rangeHigh, 0);
  EXPECT_EQ(s.ui.State(ids::kViewOffsetY).rangeHigh, 0);
  EXPECT_EQ(s.ui.GetText(ids::kViewStatus), "");
  EXPECT_EQ(s.ui.GetText(ids::kZoomLabel), "");
  ASSERT_EQ(s.ui.ListCount(ids::kResultsList), 1);
  EXPECT_EQ(s.ui.ListItem(ids::kResultsList, 0), "");
  EXPECT_EQ(s.ui.State(ids::kCamera).items.size(), 6u);
  ASSERT_EQ(s.ui.systemMenu().size(), 1u);
  EXPECT_EQ(s.ui.systemMenu()[0], (std::pair<std::string, int>{"&About Zenora...", 16}));

  const CZenoraDlg& d = s.d();
  EXPECT_EQ(d.session().VersionText(), "Zenora Version 4.5");
  EXPECT_EQ(d.selectedRing(), 10);
  EXPECT_EQ(d.session().MinThresholds(), (Thresholds{130, 130, 130, 130, 130, 130, 130, 130, 130, 130}));
  EXPECT_EQ(d.session().MaxThresholds(), (Thresholds{205, 205, 205, 205, 205, 205, 205, 205, 205, 205}));
  EXPECT_EQ(d.session().BatchFilePath(), DefaultBatchFilePath());  // "c:\\BatchDefault.txt" on Windows
  EXPECT_EQ(d.session().BatchFileType(), "bmp");
  EXPECT_EQ(d.session().AzimuthSectorWidth(), 5);
  EXPECT_FALSE(d.session().ImageProcessed() || d.session().Classified());
  EXPECT_EQ(d.chartMode(), ChartKind::Histogram);
  EXPECT_EQ(d.session().LastCameraRecord(), LastCamera{});  // no settings file yet
  EXPECT_EQ(d.Template().caption, "Zenora 4.5  (18 April 2007)");
  EXPECT_EQ(d.Template().width, 554);
  EXPECT_EQ(d.Template().height, 418);
}

TEST(ZenoraDialog, ExitValidatesEveryFieldWithTheToolkitsMessages) {
  struct Case {
    int id;
    std::string typed;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {ids::kRingCount, "11", "Please enter an integer between 1 and 10."},
      {ids::kRingCount, "0", "Please enter an integer between 1 and 10."},
      {ids::kRingList, std::string(61, '1'), "Please enter no more than 60 characters."},
      {ids::kFromAngle, "90.5", "Please enter a number between 0 and 90."},
      {ids::kToAngle, "-1", "Please enter a number between 0 and 90."},
      {ids::kStep, "30.5", "Please enter a number between 0 and 30."},
      {ids::kMarkerInterval, "13", "Please enter an integer between 14 and 360."},
      {ids::kMarkerInterval, "361", "Please enter an integer between 14 and 360."},
      {ids::kGamma, "0.998", "Please enter a number between 0.999 and 3."},
      {ids::kGamma, "x", "Please enter a number."},
      {ids::kImageWidth, "12a", "Please enter an integer."},
      {ids::kGamma, "3.0000001", nullptr},  // 3 in single precision
      {ids::kGamma, "0.99899999", nullptr},  // below 0.999, but 0.999 in single precision
      {ids::kRingList, std::string(60, '1'), nullptr},
      {ids::kStep, "0", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TempFolder folder;
    Session s;
    s.ui.UserSetText(c.id, c.typed);  // typed without a change notification
    s.ui.Click(ids::kExit);
    if (c.message) {
      EXPECT_FALSE(s.ui.Ended());  // the program stays open
      ASSERT_FALSE(s.messages().empty());
      EXPECT_EQ(s.messages().back(), c.message);
      EXPECT_EQ(s.ui.FocusedControl(), c.id);
    } else {
      EXPECT_TRUE(s.ui.Ended());
      EXPECT_TRUE(s.messages().empty());
    }
  }
  TempFolder folder;
  Session s;
  s.ui.UserSetText(ids::kRingCount, "11");
  s.ui.UserSetText(ids::kToAngle, "45");
  s.ui.Click(ids::kExit);
  EXPECT_EQ(s.d().fields().ringCount, 10);  // the failing field keeps its value ...
  EXPECT_EQ(s.d().fields().toAngle, 80.0f);  // ... and so do the fields after it
  Session g;
  g.ui.TypeText(ids::kGamma, "3.0000001");  // the gamma edit re-reads the fields as it is typed
  EXPECT_EQ(g.d().fields().gamma, 3.0000001);        // the double is kept, only its test is single
}

TEST(ZenoraDialog, TogglesAndChartModes) {
  TempFolder folder;
  Session s;
  s.ui.Click(ids::kForceThresholds);
  EXPECT_TRUE(s.d().fields().forceThresholds);
  s.ui.Click(ids::kUseRed);
  s.ui.Click(ids::kUseBlue);
  EXPECT_TRUE(s.d().fields().useRed);
  EXPECT_FALSE(s.d().fields().useBlue);
  const int repaints = s.ui.repaintCount();
  s.ui.Click(ids::kSpecialMode);
  EXPECT_TRUE(s.d().fields().specialMode);
  EXPECT_TRUE(s.ui.GetCheck(ids::kSpecialMode));
  s.ui.Click(ids::kHistogramLog);
  EXPECT_FALSE(s.d().fields().histogramLog);
  EXPECT_EQ(s.ui.repaintCount(), repaints + 2);
  // Before any analysis a chart radio changes nothing.
  s.ui.Click(ids::kChartGapFraction);
  EXPECT_EQ(s.d().chartMode(), ChartKind::Histogram);
  EXPECT_TRUE(s.ui.GetCheck(ids::kChartHistogram));
  EXPECT_FALSE(s.ui.GetCheck(ids::kChartGapFraction));
  // Typed camera text is refused.
  s.d().OnNotify(ids::kCamera, platform::Notify::ComboTextChanged);
  EXPECT_EQ(s.messages().back(), "Please select a camera from the list");
}

TEST(ZenoraDialog, AboutBoxShowsMemoryAndDiskOrUnavailable) {
  TempFolder folder;
  Session s;
  s.d().OnSysCommand(16);
  ASSERT_FALSE(s.messages().empty());
  EXPECT_EQ(s.messages().back().rfind("About Zenora\nZenora 4.5\n", 0), 0u) << s.messages().back();
  EXPECT_NE(s.messages().back().find(" KB"), std::string::npos);

  platform::HeadlessUi ui;
  CAboutDlg unavailable(std::nullopt, std::nullopt);
  ui.RunModal(unavailable);
  EXPECT_NE(ui.script().messages.back().find("Memory:\nUnavailable\nHard Drive Space:\nUnavailable"), std::string::npos);
  CAboutDlg known(2048, platform::DiskSpace{123456, 'C'});
  ui.RunModal(known);
  EXPECT_NE(ui.script().messages.back().find("2048 KB\nHard Drive Space:\n123456 KB Free on C:"), std::string::npos);
}

TEST(RingSelection, UpDownSlidersAndApply) {
  TempFolder folder;
  Session s;
  auto& ui = s.ui;
  // From the start state DOWN shows ring 10, UP all rings again.
  ui.Click(ids::kRingDown);
  EXPECT_EQ(ui.GetText(ids::kRingLabel), "RING # 10");
  EXPECT_EQ(ui.GetText(ids::kMinEdit), "130");
  EXPECT_EQ(ui.GetText(ids::kMaxEdit), "205");
  EXPECT_EQ(ui.SliderPos(ids::kMinSlider), 130);
  EXPECT_EQ(ui.SliderPos(ids::kMaxSlider), 205);
  ui.Click(ids::kRingUp);
  EXPECT_EQ(ui.GetText(ids::kRingLabel), "ALL RINGS");
  EXPECT_EQ(ui.GetText(ids::kMinEdit), "0");
  EXPECT_EQ(ui.GetText(ids::kMaxEdit), "0");
  ui.Click(ids::kRingUp);  // already at all rings: stays
  EXPECT_EQ(s.d().selectedRing(), 10);
  // With all rings selected a released slider blanks the edits and changes no threshold.
  ui.ReleaseSlider(ids::kMinSlider, 12);
  EXPECT_EQ(ui.GetText(ids::kMinEdit), "  ");
  EXPECT_EQ(ui.GetText(ids::kMaxEdit), "  ");
  EXPECT_EQ(s.d().session().MinThresholds()[9], 130);
  for (int i = 0; i < 8; ++i) ui.Click(ids::kRingDown);
  EXPECT_EQ(ui.GetText(ids::kRingLabel), "RING # 3");
  ui.ReleaseSlider(ids::kMinSlider, 90);
  EXPECT_EQ(s.d().session().MinThresholds()[2], 90);
  EXPECT_EQ(ui.GetText(ids::kMinEdit), "90");
  EXPECT_EQ(ui.GetText(ids::kMaxEdit), "205");
  ui.ReleaseSlider(ids::kMaxSlider, 240);
  EXPECT_EQ(s.d().session().MaxThresholds()[2], 240);
  // Apply stores what is typed within the grey levels 0..255; a value outside is refused with the
  // edit's range and stores nothing.
  struct Typed {
    const char* min;
    const char* max;
    int storedMin, storedMax;
    std::vector<std::string> messages;
  };
  const std::string range = "Please enter an integer between 0 and 255.";
  const Typed typed[] = {
      {"0", "255", 0, 255, {}},
      {"-5", "200", 0, 255, {range}},
      {"10", "300", 0, 255, {range}},
      {"-0", "+7", 0, 7, {}},
  };
  for (const Typed& t : typed) {
    s.messages().clear();
    ui.TypeText(ids::kMinEdit, t.min);
    ui.TypeText(ids::kMaxEdit, t.max);
    ui.Click(ids::kApply);
    EXPECT_EQ(s.messages(), t.messages) << t.min << "," << t.max;
    EXPECT_EQ(s.d().session().MinThresholds()[2], t.storedMin) << t.min;
    EXPECT_EQ(s.d().session().MaxThresholds()[2], t.storedMax) << t.max;
    EXPECT_EQ(ui.SliderPos(ids::kMinSlider), t.storedMin);
    EXPECT_EQ(ui.SliderPos(ids::kMaxSlider), t.storedMax);
  }
  ui.TypeText(ids::kMinEdit, "0");
  ui.TypeText(ids::kMaxEdit, "0");
  for (int i = 0; i < 5; ++i) ui.Click(ids::kRingDown);  // stops at ring 1
  EXPECT_EQ(s.d().selectedRing(), 0);
  EXPECT_EQ(ui.GetText(ids::kRingLabel), "RING # 1");
}

TEST(RingSelection, ASelectionLeftAboveALoweredRingCountActsAsAllRings) {
  TempFolder folder;
  Session s;
  s.ui.TypeText(ids::kRingCount, "5");
  s.ui.Click(ids::kApply);  // re-reads the fields: 5 rings, selection still 10
  EXPECT_EQ(s.d().fields().ringCount, 5);
  EXPECT_EQ(s.d().selectedRing(), 10);
  s.ui.ReleaseSlider(ids::kMaxSlider, 17);
  EXPECT_EQ(s.d().session().MaxThresholds(), (Thresholds{205, 205, 205, 205, 205, 205, 205, 205, 205, 205}));
  s.ui.Click(ids::kRingUp);  // UP stops at the new ring count
  EXPECT_EQ(s.d().selectedRing(), 5);
  EXPECT_EQ(s.ui.GetText(ids::kRingLabel), "ALL RINGS");
  s.ui.Click(ids::kRingDown);
  EXPECT_EQ(s.ui.GetText(ids::kRingLabel), "RING # 5");
}

TEST(SettingsFile, RoundTripShortFilesAndMissingFiles) {
  TempFolder folder;
  const LastCamera camera{2560, 1920, 1416, 1305, 1006, 1.0, ""};
  SaveLastCamera(camera);
  EXPECT_EQ(platform::ReadWholeFile(folder.SettingsFile()).value_or(""), "2560\n1920\n1416\n1305\n1006\n1\n");
  LastCamera read;
  LoadLastCamera(read);
  EXPECT_EQ(read, camera);
  SaveLastCamera({1, 2, 3, -4, 5, 1.2345678901234, ""});
  LoadLastCamera(read);
  EXPECT_EQ(read, (LastCamera{1, 2, 3, -4, 5, 1.2345678901234, ""}));

  // A short file loads as far as its values go; CR LF line ends read the same.
  ASSERT_TRUE(app_test::WriteBytes(folder.SettingsFile(), {'7', '\r', '\n', '8', '\r', '\n', 'x', '\n', '9'}));
  LastCamera partial;
  LoadLastCamera(partial);
  EXPECT_EQ(partial, (LastCamera{7, 8, 500, 0, 0, 1.0, ""}));

  // No file: the record keeps its values, and nothing is reported.
  LastCamera untouched{11, 12, 13, 14, 15, 2.0, ""};
  LoadLastCamera(untouched, {folder.Path("missing/Zenora.ini")});
  EXPECT_EQ(untouched, (LastCamera{11, 12, 13, 14, 15, 2.0, ""}));
  // A path that cannot be created is skipped silently for the next one.
  ASSERT_TRUE(app_test::WriteBytes(folder.Path("a-file"), {'x'}));
  SaveLastCamera(camera, {folder.Path("a-file/Zenora.ini"), folder.Path("second.ini")});
  EXPECT_TRUE(platform::FileExists(folder.Path("second.ini")));
}

// A stored geometry or gamma no pass can use reads as the start value, with one line saying so
// (in a message box at start-up).
TEST(SettingsFile, StoredValuesNoPassCanUseReadAsTheStartValues) {
  TempFolder folder;
  struct Case {
    LastCamera stored;
    LastCamera read;
    std::vector<std::string> notes;  // after "FILE: "
  };
  const Case cases[] = {
      {{640, 480, 400, 320, 240, 1.5, ""}, {640, 480, 400, 320, 240, 1.5, ""}, {}},
      {{640, 480, 1, 320, 240, 0.999, ""}, {640, 480, 1, 320, 240, 0.999, ""}, {}},
      {{640, 480, 0, 320, 240, 3.0, ""}, {640, 480, 500, 320, 240, 3.0, ""}, {"pixels180 0 is below 1: the start value 500 is used"}},
      {{640, 480, -7, 320, 240, 3.5, ""},
       {640, 480, 500, 320, 240, 1.0, ""},
       {"pixels180 -7 is below 1: the start value 500 is used", "gamma 3.5 is outside 0.999 to 3: the start value 1 is used"}},
      {{640, 480, 400, 320, 240, 0.5, ""}, {640, 480, 400, 320, 240, 1.0, ""}, {"gamma 0.5 is outside 0.999 to 3: the start value 1 is used"}},
  };
  for (const Case& c : cases) {
    SaveLastCamera(c.stored);
    LastCamera read;
    std::vector<std::string> expected;
    for (const std::string& n : c.notes) expected.push_back(folder.SettingsFile() + ": " + n);
    EXPECT_EQ(LoadLastCamera(read), expected);
    EXPECT_EQ(read, c.read);
    Session s;
    EXPECT_EQ(s.messages(), expected);
    EXPECT_EQ(s.d().session().LastCameraRecord(), c.read);
  }
}

TEST(SettingsFile, TheDialogReadsItAtStartUp) {
  TempFolder folder;
  SaveLastCamera({640, 480, 400, 320, 240, 1.5, ""});
  Session s;
  EXPECT_EQ(s.d().session().LastCameraRecord(), (LastCamera{640, 480, 400, 320, 240, 1.5, ""}));
}

// A combo box's height is that of its dropped list: closed it is one edit high.
int ShownHeight(const platform::ControlTemplate& c) {
  return c.kind == platform::ControlKind::ComboBox ? 12 : c.height;
}

bool Apart(const platform::ControlTemplate& a, const platform::ControlTemplate& b) {
  return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + ShownHeight(a) <= b.y || b.y + ShownHeight(b) <= a.y;
}

// The controls of the intervals and of the light sit inside the main dialog and overlap none of
// its controls; the Light dialog's controls sit inside it, apart from each other.
TEST(ZenoraDialogTemplate, TheBootstrapAndLightControlsHaveAPlaceOfTheirOwn) {
  Session s;
  const platform::DialogTemplate& main = s.d().Template();
  for (int id : {ids::kBootstrap, ids::kResamples, ids::kLight}) {
    const platform::ControlTemplate* c = main.Find(id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_LE(c->x + c->width, main.width) << id;
    EXPECT_LE(c->y + c->height, main.height) << id;
    for (const platform::ControlTemplate& other : main.controls)
      if (other.id != id && other.kind != platform::ControlKind::GroupBox) {
        EXPECT_TRUE(Apart(*c, other)) << id << " overlaps " << other.id << " '" << other.caption << "'";
      }
  }
  const CPhotoSession& session = s.d().session();
  LightOptions options;
  const CLightDlg light(session, options);
  const platform::DialogTemplate& t = light.Template();
  std::vector<const platform::ControlTemplate*> placed;
  for (const platform::ControlTemplate& c : t.controls) {
    EXPECT_LE(c.x + c.width, t.width) << c.id;
    EXPECT_LE(c.y + c.height, t.height) << c.id;
    if (c.kind != platform::ControlKind::GroupBox) placed.push_back(&c);
  }
  for (std::size_t i = 0; i < placed.size(); ++i)
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_TRUE(Apart(*placed[i], *placed[j])) << placed[i]->caption << " / " << placed[j]->caption;
}

}  // namespace
}  // namespace zenora
