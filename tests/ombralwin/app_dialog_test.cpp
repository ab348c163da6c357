// The main dialog: start-up, field exchange, the setting handlers, Input/Output Files, About, Exit
// and the template's layout.
#include <gtest/gtest.h>

#include "ombralwin/app/main_dialog_template.h"
#include "ombralwin/session/report_name.h"
#include "transect_test_support.h"

namespace ombral {
namespace {

using testing::TransectText;
using testing::WriteFile;

// Drives the main dialog through a headless Ui: a test types into controls and clicks buttons,
// then compares what the controls show with what the session stores. Fixtures that call Start() in
// SetUp begin each test with an open dialog, so the start values are the baseline. File dialogs
// are answered from a script, so the answer has to be queued in fileAnswers before the click that
// opens one, with nullopt for cancel. Message boxes collect in messages(), which the tests count
// to show that something was, or was not, reported. The template test needs no dialog at all and
// works on the layout data alone.
class MainDialogTest : public testing::DialogTest {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(MainDialogTest, FreshStartShowsTheStartValues) {
  struct Shown {
    int id;
    const char* text;
  };
  // Compared as text, so the display format is fixed as well: a whole number shows no decimals
  // ("10", not "10.000"), and the empty segment list and date label hold blanks instead of an
  // empty string.
  const Shown edits[] = {
      {ids::kMarkerSpacing, "10"}, {ids::kElementWidth, "30"},    {ids::kGammaE, "1"},
      {ids::kAlpha, "0"},          {ids::kPpfdAbove, "0"},        {ids::kPpfdMinimum, "0"},
      {ids::kLatitudeDeg, "45"},   {ids::kLatitudeMin, "0"},      {ids::kLatitudeSec, "0"},
      {ids::kLongitudeDeg, "75"},  {ids::kLongitudeMin, "0"},     {ids::kLongitudeSec, "0"},
      {ids::kRefLongitudeDeg, "75"}, {ids::kRefLongitudeMin, "0"}, {ids::kForcedZenithAngle, "57"},
      {ids::kSegmentList, " "},    {ids::kInputPath, kNoFilename}, {ids::kOutputPath, kNoFilename},
      {ids::kDateLabel, "               "},
  };
  for (const Shown& e : edits) EXPECT_EQ(ui().GetText(e.id), e.text) << "control " << e.id;

  // One side of each radio pair is on at the start; its partner is in the unchecked list, so a
  // pair with both sides on or both off fails.
  const int checked[] = {ids::kSummerTime, ids::kNorth, ids::kLonWest, ids::kRefWest};
  const int unchecked[] = {ids::kReferenceTime, ids::kSouth, ids::kLonEast, ids::kRefEast, ids::kForceAbove,
                           ids::kForceMinimum, ids::kForceZenith, ids::kWLoop, ids::kZenoraMode};
  for (int id : checked) EXPECT_TRUE(ui().GetCheck(id)) << id;
  for (int id : unchecked) EXPECT_FALSE(ui().GetCheck(id)) << id;

  EXPECT_EQ(dlg().session().settings().versionText, "Windows Version 3.9.1");
  EXPECT_EQ(dlg().session().site().latHemisphere, "North");
  EXPECT_EQ(dlg().session().site().refHemisphere, "West");
  // Has to stop the test on failure, because the next two lines index the first entry.
  ASSERT_EQ(ui().systemMenu().size(), 1u);
  EXPECT_EQ(ui().systemMenu()[0].first, "&About ombral...");
  // The same command number that the About test passes to OnSysCommand.
  EXPECT_EQ(ui().systemMenu()[0].second, 16);
  // With no data loaded the segment boxes have a blank caption and cannot be clicked.
  EXPECT_EQ(ui().GetText(ids::kSegmentBoxes[0]), "   ");
  EXPECT_FALSE(ui().IsEnabled(ids::kSegmentBoxes[0]));
}

// One refused entry: the control typed into, which must also get the focus back, the text, and the
// message expected for it.
struct ExchangeFailure {
  int id;
  // Owns its characters because one case builds a 201-character text on the spot; a plain pointer
  // into that temporary would dangle by the time the test runs.
  std::string text;
  const char* message;
};

class ExchangeFailureTest : public testing::DialogTest, public ::testing::WithParamInterface<ExchangeFailure> {
 protected:
  void SetUp() override { Start(); }
};

// Exit reads the fields before it closes, so a single bad field is enough to hold the dialog open.
TEST_P(ExchangeFailureTest, ExitShowsTheMessageAndKeepsTheDialogOpen) {
  const ExchangeFailure& f = GetParam();
  ui().TypeText(f.id, f.text);
  ui().Click(ids::kExit);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], f.message);
  EXPECT_FALSE(ui().Ended());
  EXPECT_EQ(ui().FocusedControl(), f.id);
  ui().Click(platform::kIdCancel);  // Escape still closes
  EXPECT_TRUE(ui().Ended());
  // The refused text is still in the control, so a second message here would mean that Cancel also
  // validates the fields.
  EXPECT_EQ(messages().size(), 1u);
}

// The numbers and the long path lie just outside their limits: 0.5 and 2000.5 around 1 to 2000,
// and 201 characters against 200. Text that is no number, including an empty field, gets the plain
// number message instead of the range message.
INSTANTIATE_TEST_SUITE_P(
    Fields, ExchangeFailureTest,
    ::testing::Values(ExchangeFailure{ids::kElementWidth, "0.5", "Please enter a number between 1 and 2000."},
                      ExchangeFailure{ids::kElementWidth, "2000.5", "Please enter a number between 1 and 2000."},
                      ExchangeFailure{ids::kAlpha, "1.5", "Please enter a number between 0 and 1."},
                      ExchangeFailure{ids::kMarkerSpacing, "ten", "Please enter a number."},
                      ExchangeFailure{ids::kForcedZenithAngle, "", "Please enter a number."},
                      ExchangeFailure{ids::kInputPath, std::string(201, 'p'),
                                      "Please enter no more than 200 characters."}));

// A handler reads the fields once at its start: a refused field stops it (the toolkit's message
// once, the focus on the field) and no value of the read is taken, before or after the field.
TEST_F(MainDialogTest, ARefusedFieldStopsTheHandlerAndTakesNoValue) {
  ui().TypeText(ids::kMarkerSpacing, "12.5");  // before alpha in the exchange
  ui().TypeText(ids::kAlpha, "1.5");
  ui().TypeText(ids::kElementWidth, "40");     // after alpha
  ui().Click(ids::kProcess);
  // Comparing the whole list proves that there was exactly one message, and that Process added
  // none of its own after the refusal.
  EXPECT_EQ(messages(), std::vector<std::string>{"Please enter a number between 0 and 1."});
  EXPECT_EQ(ui().FocusedControl(), ids::kAlpha);
  // The three settings still hold their start values 10, 0 and 30. Spacing is the telling one: its
  // 12.5 was valid and was read before alpha failed, so the values must be taken together after
  // the whole read succeeds.
  EXPECT_DOUBLE_EQ(dlg().session().settings().markerSpacing, 10.0);
  EXPECT_DOUBLE_EQ(dlg().session().settings().alpha, 0.0);
  EXPECT_DOUBLE_EQ(dlg().session().settings().elementWidth, 30.0);
  EXPECT_EQ(ui().GetText(ids::kLaiLabel), MainDialogTemplate().Find(ids::kLaiLabel)->caption) << "no run started";

  // Only alpha is corrected. The 12.5 and 40 typed earlier are still in their controls, and the
  // next successful read takes them.
  ui().TypeText(ids::kAlpha, "0.5");
  ui().TypeText(ids::kInputPath, std::string(200, 'p'));  // 200 characters are fine
  // Any handler that reads the fields would do here; this one does so without starting a run.
  ui().Click(ids::kAll);
  EXPECT_DOUBLE_EQ(dlg().session().settings().markerSpacing, 12.5);
  EXPECT_EQ(dlg().session().settings().inputPath, std::string(200, 'p'));
  EXPECT_DOUBLE_EQ(dlg().session().settings().alpha, 0.5);
  EXPECT_DOUBLE_EQ(dlg().session().settings().elementWidth, 40.0);
}

// The counterpart of the refusals: the upper limit 2000 itself is accepted, the values reach the
// session, and the dialog ends with OK, not Cancel.
TEST_F(MainDialogTest, ExitReadsBackAndCloses) {
  ui().TypeText(ids::kElementWidth, "2000");
  ui().TypeText(ids::kGammaE, "1.4");
  ui().Click(ids::kExit);
  EXPECT_TRUE(ui().Ended());
  EXPECT_EQ(ui().Result(), platform::kIdOk);
  EXPECT_TRUE(messages().empty());
  EXPECT_DOUBLE_EQ(dlg().session().settings().elementWidth, 2000.0);
  EXPECT_DOUBLE_EQ(dlg().session().settings().gammaE, 1.4);
}

// An input file name and what the report name must become, which is either a file name or the
// prompt asking for one.
struct InputName {
  const char* fileName;
  const char* report;
};

class InputFileNameTest : public testing::DialogTest, public ::testing::WithParamInterface<InputName> {
 protected:
  void SetUp() override { Start(); }
};

// Loading a file sets path and name for both input and output, in the session and in the controls.
// For site.omb the output path is the input's folder plus site.lai.
TEST_P(InputFileNameTest, ProposesTheReportName) {
  const InputName& n = GetParam();
  LoadText(TransectText().Marker("10:30:00").Readings(12).Text(), n.fileName);
  const std::string folder = work_.Path() + "/";
  // When no name can be derived, the prompt text itself stands in the output path, without the
  // folder in front of it.
  const bool named = std::string(n.report) != kEnterOutputName;
  const std::string expectedPath = named ? folder + n.report : n.report;
  EXPECT_EQ(dlg().session().settings().inputPath, folder + n.fileName);
  EXPECT_EQ(dlg().session().settings().inputFileName, n.fileName);
  EXPECT_EQ(dlg().session().settings().outputPath, expectedPath);
  EXPECT_EQ(dlg().session().settings().outputFileName, n.report);
  EXPECT_EQ(ui().GetText(ids::kInputPath), folder + n.fileName);
  EXPECT_EQ(ui().GetText(ids::kOutputPath), expectedPath);
  // The caption has a fixed plural, so a single segment also reads "1 Segments".
  EXPECT_EQ(ui().GetText(ids::kCountsLabel), "12 datapoints in 1 Segments");
}

// The extension's case decides: all lower gives .lai, all upper gives .LAI, while mixed case and
// other extensions lead to the prompt.
INSTANTIATE_TEST_SUITE_P(Names, InputFileNameTest,
                         ::testing::Values(InputName{"site.omb", "site.lai"}, InputName{"site.OMB", "site.LAI"},
                                           InputName{"site.Omb", "Please enter an output filename"},
                                           InputName{"site.txt", "Please enter an output filename"}));

// Calls the function directly for names at the edge of the extension's length: ".omb" is nothing
// but the extension and still converts, while "omb" and the empty name are shorter than it and
// must not be cut.
TEST(ReportName, ShortNamesAskForAName) {
  EXPECT_EQ(ReportNameForInput(".omb"), ".lai");
  EXPECT_EQ(ReportNameForInput("omb"), kEnterOutputName);
  EXPECT_EQ(ReportNameForInput(""), kEnterOutputName);
}

// A segment choice belongs to the data it was made on, so a newly loaded file drops it, while a
// cancelled file dialog has to leave choice, data and file name alone.
TEST_F(MainDialogTest, InputFileClearsTheChoiceAndCancelChangesNothing) {
  LoadText(TransectText().Segments(3, 12).Text());
  ui().Click(ids::kAll);
  // Shows that All really set the choice; without this the zero expected after the second load
  // would prove nothing.
  ASSERT_EQ(dlg().session().data().segmentsPreset, 1);
  LoadText(TransectText().Segments(4, 12).Text(), "second.omb");
  EXPECT_EQ(dlg().session().data().segmentsPreset, 0);
  EXPECT_EQ(dlg().session().data().chosenFlags[1], 0);
  EXPECT_EQ(dlg().session().data().segmentCount, 4);

  // Chooses again, so that the cancelled dialog below has a choice it could wrongly clear.
  ui().Click(ids::kAll);
  ui().script().fileAnswers.push_back(std::nullopt);
  ui().Click(ids::kInputFile);
  EXPECT_EQ(dlg().session().data().segmentsPreset, 1);
  EXPECT_EQ(dlg().session().data().segmentCount, 4);
  EXPECT_EQ(dlg().session().settings().inputFileName, "second.omb");
}

TEST_F(MainDialogTest, InputFileLeavesTheWorkingDirectoryAtTheFilesFolder) {
  LoadText(TransectText().Segments(1, 12).Text());
  // Both sides are made canonical because a temporary folder may be reached through a symbolic
  // link, and the two spellings would then differ for the same folder.
  EXPECT_EQ(std::filesystem::canonical(platform::CurrentDirectory()), std::filesystem::canonical(work_.Path()));
}

TEST_F(MainDialogTest, OutputFilesTakesTheChosenPath) {
  ui().script().fileAnswers.push_back(work_.File("report.lai"));
  ui().Click(ids::kOutputFiles);
  EXPECT_EQ(dlg().session().settings().outputPath, work_.File("report.lai"));
  EXPECT_EQ(dlg().session().settings().outputFileName, "report.lai");
  EXPECT_EQ(ui().GetText(ids::kOutputPath), work_.File("report.lai"));

  // The second round is cancelled and must keep the path taken in the first.
  ui().script().fileAnswers.push_back(std::nullopt);
  ui().Click(ids::kOutputFiles);
  EXPECT_EQ(dlg().session().settings().outputPath, work_.File("report.lai"));
}

// A scripted Ui that also notes what each file dialog was opened with.
class FileDialogRecordingUi : public platform::HeadlessUi {
 public:
  // One opened dialog; save tells the two kinds apart, as both are recorded in the same list.
  struct Opened {
    bool save;
    std::string filter;
    std::string proposedName;
  };
  std::optional<platform::FileChoice> OpenFileDialog(const std::string& filter, const std::string& proposedName) override {
    opened.push_back({false, filter, proposedName});
    // Passes the call on after noting it, so the queued answer is still used and the dialog under
    // test behaves as with the plain headless Ui.
    return HeadlessUi::OpenFileDialog(filter, proposedName);
  }
  std::optional<platform::FileChoice> SaveFileDialog(const std::string& filter, const std::string& proposedName) override {
    opened.push_back({true, filter, proposedName});
    return HeadlessUi::SaveFileDialog(filter, proposedName);
  }
  // In the order of opening, which lets the test index the input dialog as 0 and the output dialog
  // as 1.
  std::vector<Opened> opened;
};

// Has no SetUp that calls Start(), because the test connects its own dialog to the recording Ui.
class FileDialogTest : public testing::DialogTest {};

TEST_F(FileDialogTest, InputAndOutputFilesOfferTheirFiltersAndTheReportName) {
  FileDialogRecordingUi recording;
  COmbralWinDlg dialog(clock_);
  // Must come before the first click, as the clicks reach the dialog through this Ui.
  recording.Attach(dialog);
  WriteFile(work_.File("site.omb"), TransectText().Segments(2, 12).Text());
  recording.script().fileAnswers.push_back(work_.File("site.omb"));
  recording.Click(ids::kInputFile);
  recording.script().fileAnswers.push_back(std::nullopt);
  recording.Click(ids::kOutputFiles);

  ASSERT_EQ(recording.opened.size(), 2u);
  EXPECT_FALSE(recording.opened[0].save);
  // Label and pattern alternate between bars and a double bar ends the list. The text is compared
  // exactly, including the blank before "Text File".
  EXPECT_EQ(recording.opened[0].filter, "Ombral Files (*.omb)|*.omb| Text File (*.txt)|*.txt|All Files (*.*)|*.*||");
  EXPECT_TRUE(recording.opened[1].save);
  EXPECT_EQ(recording.opened[1].filter, "Ombral Output (*.lai)|*.lai| Text File (*.txt)|*.txt|All Files (*.*)|*.*||");
  // The save dialog proposes the report path that Input File derived.
  EXPECT_EQ(recording.opened[1].proposedName, work_.File("site.lai"));
  EXPECT_EQ(dialog.session().settings().outputPath, work_.File("site.lai"));  // cancelled: unchanged
}

TEST_F(MainDialogTest, RadioPairsSetTheirFlagsAndPartners) {
  // The first control of each pair is clicked, the second must go off. The side that is off at the
  // start comes first, so each click is a real change, and the loop ends with the start values
  // again.
  const int pairs[][2] = {{ids::kSouth, ids::kNorth},         {ids::kNorth, ids::kSouth},
                          {ids::kLonEast, ids::kLonWest},     {ids::kLonWest, ids::kLonEast},
                          {ids::kRefEast, ids::kRefWest},     {ids::kRefWest, ids::kRefEast},
                          {ids::kReferenceTime, ids::kSummerTime}, {ids::kSummerTime, ids::kReferenceTime}};
  for (const auto& p : pairs) {
    ui().Click(p[0]);
    EXPECT_TRUE(ui().GetCheck(p[0])) << p[0];
    EXPECT_FALSE(ui().GetCheck(p[1])) << p[0];
  }
  // Moves three pairs away from the start values once more, so the session flags below cannot pass
  // on untouched defaults. Each side has its own flag, and both must follow.
  ui().Click(ids::kSouth);
  ui().Click(ids::kLonEast);
  ui().Click(ids::kReferenceTime);
  const SiteSettings& s = dlg().session().site();
  EXPECT_EQ(s.isSouth, 1);
  EXPECT_EQ(s.isNorth, 0);
  EXPECT_EQ(s.lonEast, 1);
  EXPECT_EQ(s.lonWest, 0);
  EXPECT_EQ(s.referenceTime, 1);
  EXPECT_EQ(s.summerTime, 0);
}

TEST_F(MainDialogTest, WLoopTogglesItsFlag) {
  ui().Click(ids::kWLoop);
  EXPECT_EQ(dlg().session().settings().wLoop, 1);
  ui().Click(ids::kWLoop);
  EXPECT_EQ(dlg().session().settings().wLoop, 0);
}

// The controls that only matter while the zenith angle is computed from the site. The forced angle
// itself and the clock choice are not among them and stay usable.
constexpr int kSiteControls[] = {ids::kLatitudeDeg, ids::kLatitudeMin,  ids::kLatitudeSec,     ids::kLongitudeDeg,
                                 ids::kLongitudeMin, ids::kLongitudeSec, ids::kRefLongitudeDeg, ids::kRefLongitudeMin,
                                 ids::kNorth,        ids::kSouth,        ids::kLonEast,         ids::kLonWest,
                                 ids::kRefEast,      ids::kRefWest};

// Checks both directions, since disabling alone would leave the site locked after the box is
// cleared.
TEST_F(MainDialogTest, ForcedZenithAngleDisablesTheSiteControls) {
  ui().Click(ids::kForceZenith);
  EXPECT_EQ(dlg().session().site().forceZenith, 1);
  for (int id : kSiteControls) EXPECT_FALSE(ui().IsEnabled(id)) << id;
  EXPECT_TRUE(ui().IsEnabled(ids::kForcedZenithAngle));
  EXPECT_TRUE(ui().IsEnabled(ids::kSummerTime));
  ui().Click(ids::kForceZenith);
  EXPECT_EQ(dlg().session().site().forceZenith, 0);
  for (int id : kSiteControls) EXPECT_TRUE(ui().IsEnabled(id)) << id;
}

TEST_F(MainDialogTest, InZenoraModeTheZenithAngleStaysForced) {
  ui().Click(ids::kZenoraMode);
  // Two clicks, because a plain toggle would pass the first and release the angle on the second.
  for (int click = 0; click < 2; ++click) {
    ui().Click(ids::kForceZenith);
    EXPECT_EQ(dlg().session().site().forceZenith, 1);
    EXPECT_TRUE(ui().GetCheck(ids::kForceZenith));
    for (int id : kSiteControls) EXPECT_FALSE(ui().IsEnabled(id)) << id;
  }
  ui().Click(ids::kAll);  // reads the fields: the box still says forced
  EXPECT_EQ(dlg().session().site().forceZenith, 1);
}

TEST_F(MainDialogTest, AboutShowsTheAboutBoxFromTheButtonAndTheSystemMenu) {
  ui().Click(ids::kAbout);
  // Windows uses the low four bits of a system command itself, so they do not count: 31 masked
  // with 0xFFF0 is 16 and opens the box, while 15 becomes 0 and 32 stays 32.
  dlg().OnSysCommand(16);
  dlg().OnSysCommand(31);
  dlg().OnSysCommand(15);  // not ours: nothing shown
  dlg().OnSysCommand(32);
  // One from the button and one each from commands 16 and 31.
  ASSERT_EQ(messages().size(), 3u);
  for (const std::string& shown : messages()) {
    EXPECT_EQ(shown.rfind("About OmbralWin\n", 0), 0u) << shown;
    EXPECT_NE(shown.find("Windows Version 3.9.1"), std::string::npos) << shown;
  }
}

TEST(MainDialogTemplate, HoldsEveryControlInsideTheDialogWithoutOverlaps) {
  const platform::DialogTemplate t = MainDialogTemplate();
  EXPECT_EQ(t.id, 102);
  EXPECT_EQ(t.caption, "OmbralWin 3.9.1 (11 January 2006)");
  EXPECT_EQ(t.width, 427);
  EXPECT_EQ(t.height, 379);
  EXPECT_TRUE(t.minimizeBox);

  // Written as numbers, so a control that is renumbered or dropped from the template shows up here
  // by its id.
  std::vector<int> required = {1001, 1000, 1003, 1002, 1166, 1119, 1121, 1163, 1162, 1123, 1131, 1192, 1176, 1135,
                               1193, 1178, 1177, 1183, 1167, 1080, 1081, 1037, 1039, 1082, 1083, 1084, 1040, 1041,
                               1085, 1086, 1057, 1073, 1035, 1036, 1,    2000, 1179, 1005, 1191, 1075, 1087, 1076,
                               2001, 2002, 2003, 1038, 1074, 1136, 1140, 1141, 1134, 1133, 1132, 1138, 1139, 1137,
                               1159, 1161, 1077, 1160, 1079, 1078, 1171, 1016};
  for (int box : ids::kSegmentBoxes) required.push_back(box);
  for (int id : required) EXPECT_NE(t.Find(id), nullptr) << "control " << id;

  // Points into t.controls, which stays unchanged until the end of the test; the loop must
  // therefore take its elements by reference, not by copy.
  std::vector<const platform::ControlTemplate*> placed;
  for (const auto& c : t.controls) {
    EXPECT_GE(c.x, 0);
    EXPECT_GE(c.y, 0);
    EXPECT_LE(c.x + c.width, t.width) << c.id << " " << c.caption;
    EXPECT_LE(c.y + c.height, t.height) << c.id << " " << c.caption;
    // Frames and lines surround or border other controls, so they are left out of the overlap
    // check. Their captions must be empty, apart from the clock frame.
    if (c.kind == platform::ControlKind::GroupBox || c.kind == platform::ControlKind::VerticalLine) {
      EXPECT_TRUE(c.caption.empty() || c.caption == "Computer Clock") << c.caption;
      continue;
    }
    // The file, parameter, site and command controls are left of the line, the segment choice right.
    if (c.id == ids::kSegmentList || c.id == ids::kAll || c.id == ids::kNone || c.id == ids::kTime) {
      EXPECT_GT(c.x, 238) << c.id;
    }
    if (c.id == ids::kInputPath || c.id == ids::kProcess || c.id == ids::kLatitudeDeg || c.id == ids::kElementWidth) {
      EXPECT_LE(c.x + c.width, 235) << c.id;
    }
    placed.push_back(&c);
  }
  // Starts j after i, so each pair is compared once and no control with itself.
  for (size_t i = 0; i < placed.size(); ++i)
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const auto& a = *placed[i];
      const auto& b = *placed[j];
      // Apart when one ends before the other begins on either axis. Touching edges are allowed: a
      // control at x 10 with width 20 ends at 30, and a neighbour may start at 30.
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << a.id << " '" << a.caption << "' overlaps " << b.id << " '" << b.caption << "'";
    }
}

}  // namespace
}  // namespace ombral
