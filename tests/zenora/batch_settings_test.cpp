// The batch file and the Batch Settings dialog on the scripted Ui: the exact layout, a round trip
// through "Open Batch File", the line-6 example, the refusal of short or damaged files, the
// range check of the pixels for 180 degrees, and the image type's combo box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "image_test_support.h"
#include "platform/core/text_file.h"
#include "platform/headless/headless_ui.h"
#include "zenora/batch/batch_file.h"
#include "zenora/app/batch_settings_dlg.h"

namespace zenora {
namespace {

namespace b = batch_ids;
using image_test::TempFolder;

// Checks the batch file functions on plain strings and the dialog through simulated clicks and
// typing. The dialog tests build a DialogFixture, queue an answer for the file dialog, click, and
// then compare three places: the text in the controls, the fields of the dialog object and the
// messages the script collected. Text and fields are compared separately because an exchange that
// fails half way leaves them different. The text helper writes in binary mode, so the line ends in
// a test string reach the disk unchanged.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A dialog filled as a batch run fills it, attached to a scripted Ui (which answers file
// dialogs from its queue).
struct DialogFixture {
  // Members are built in the order they are declared, and the Ui takes the script in its
  // initialiser, so the script must stand before it. The tests keep using this shared script to
  // queue answers and read messages.
  std::shared_ptr<platform::Script> script = std::make_shared<platform::Script>();
  platform::HeadlessUi ui{script};
  CBatchSettingsDlg dlg;
  explicit DialogFixture(const std::string& type = "bmp") {
    dlg.filePath = "/tmp/BatchDefault.txt";
    dlg.pixels180 = 1416;
    dlg.centreX = 1305;
    dlg.centreY = 1006;
    dlg.fromAngle = 10;
    dlg.toAngle = 80;
    dlg.stepDeg = 1;
    dlg.minThreshold = 82;  // the run fills in 0 and 0, which "Save Batch and Run" refuses
    dlg.maxThreshold = 193;
    dlg.markerInterval = 45;
    dlg.gamma = 1;
    dlg.fileType = type;
    // Attaching comes after the assignments: the controls show these values as soon as the fixture
    // exists, without a further call.
    ui.Attach(dlg);
  }
  // The answer has to be queued before the click, because the click itself opens the file dialog
  // and takes it. A nullopt stands for Cancel.
  void OpenAnswering(std::optional<std::string> path) {
    script->fileAnswers.push_back(std::move(path));
    ui.Click(b::kOpenBatchFile);
  }
};

TEST(BatchFile, WritesItsEightLinesExactly) {
  BatchFileValues v{"", 1416, 1305, 1006, 82, 193, 10.4f, 79.6f, 1.0f, 45, 1.256f};
  EXPECT_EQ(FormatBatchFile(v),
            "bmp\nm180\t1416\nX\t1305\nY\t1006\nThresholds   82   193\nOmbral     10\t  80\t   1\t45\nGAMMA\t1.26\n"
            "===========================");
  v.fileType = "tga";
  EXPECT_EQ(FormatBatchFile(v).substr(0, 4), "tga\n");
}

TEST(BatchFile, ReadsWhatItWroteWithTheAnglesAndStepAsWholeNumbers) {
  // Angles and step are whole already, so the rounding on writing loses nothing and the
  // comparisons can be exact. The negative centre shows that a minus sign survives the trip.
  const BatchFileValues v{"jpg", 1520, -12, 975, 70, 180, 5.0f, 54.0f, 2.0f, 30, 1.5f};
  const BatchFileParse parse = ParseBatchFile(FormatBatchFile(v));
  ASSERT_TRUE(parse.contents.has_value());
  const BatchFileContents& c = *parse.contents;
  EXPECT_EQ(c.fileType, "jpg");
  EXPECT_EQ(c.pixels180, 1520);
  EXPECT_EQ(c.centreX, -12);
  EXPECT_EQ(c.centreY, 975);
  EXPECT_EQ(c.minThreshold, 70);
  EXPECT_EQ(c.maxThreshold, 180);
  EXPECT_EQ(c.fromAngle, 5);
  EXPECT_EQ(c.toAngle, 54);
  EXPECT_EQ(c.stepDeg, 2);
  EXPECT_EQ(c.markerInterval, 30);
  EXPECT_FLOAT_EQ(c.gamma, 1.5f);
}

TEST(BatchFile, AShortOrDamagedFileGivesNoValuesAndNamesTheLine) {
  const std::string good = "jpg\nm180\t1416\nX\t1305\nY\t1006\nThresholds   82   193\nOmbral 10 80 1 45\nGAMMA\t1.00\n";
  struct Case {
    const char* what;
    std::string text;
    // Counted from 1, the first line that is missing or cannot be used: an empty text fails at 1,
    // a text with just the type at 2.
    int line;
  };
  const std::vector<Case> cases = {
      {"empty", "", 1},
      {"type only", "jpg\n", 2},
      {"four lines", "jpg\nm180 1416\nX 1305\nY 1006\n", 5},
      {"centre not a number", "jpg\nm180 1416\nX abc\nY 1006\n", 3},
      {"one threshold", "jpg\nm180 1416\nX 1\nY 2\nThresholds 82\nOmbral 10 80 1 45\nGAMMA 1.0\n", 5},
      {"angle with decimals", "jpg\nm180 1416\nX 1\nY 2\nThresholds 82 193\nOmbral 10.5 80 1 45\nGAMMA 1.0\n", 6},
      {"no gamma", good.substr(0, good.find("GAMMA")), 7},
      {"centre beyond 32 bits", "jpg\nm180 1416\nX 99999999999\nY 2\n", 3},
      {"gamma beyond a float", "jpg\nm180 1416\nX 1\nY 2\nThresholds 8 9\nOmbral 1 2 3 4\nGAMMA 1e300\n", 7},
      // Thresholds no run can use refuse the whole file, though every value is a number.
      {"thresholds 0 0", "jpg\nm180 1416\nX 1\nY 2\nThresholds 0 0\nOmbral 10 80 1 45\nGAMMA 1.0\n", 5},
      {"minimum equal to maximum", "jpg\nm180 1416\nX 1\nY 2\nThresholds 90 90\nOmbral 10 80 1 45\nGAMMA 1.0\n", 5},
      {"minimum above maximum", "jpg\nm180 1416\nX 1\nY 2\nThresholds 190 90\nOmbral 10 80 1 45\nGAMMA 1.0\n", 5},
      {"maximum 0", "jpg\nm180 1416\nX 1\nY 2\nThresholds -5 0\nOmbral 10 80 1 45\nGAMMA 1.0\n", 5},
  };
  // The undamaged text must parse first; otherwise the refusals below could come from something
  // the cases share instead of from their damage.
  ASSERT_TRUE(ParseBatchFile(good).contents.has_value());
  // The smallest usable pair is read.
  ASSERT_TRUE(ParseBatchFile("jpg\nm180 1416\nX 1\nY 2\nThresholds -1 1\nOmbral 10 80 1 45\nGAMMA 1.0\n").contents);
  for (const Case& c : cases) {
    const BatchFileParse parse = ParseBatchFile(c.text);
    EXPECT_FALSE(parse.contents.has_value()) << c.what;
    EXPECT_EQ(parse.failedLine, c.line) << c.what;
  }
}

TEST(BatchFile, DefaultPathLiesInTheHomeFolder) {
  const char* saved = std::getenv("HOME");
  // A copy is needed because the pointer from getenv may no longer be valid once setenv changes
  // the variable.
  const std::string old = saved ? saved : "";
  ::setenv("HOME", "/home/field/", 1);
  // A slash at the end of HOME is not doubled, so this form and the next give the same path.
  EXPECT_EQ(DefaultBatchFilePath(), "/home/field/BatchDefault.txt");
  ::setenv("HOME", "/home/field", 1);
  EXPECT_EQ(DefaultBatchFilePath(), "/home/field/BatchDefault.txt");
  ::unsetenv("HOME");
  // Without HOME the result is a bare file name, relative to the working folder.
  EXPECT_EQ(DefaultBatchFilePath(), "BatchDefault.txt");
  // Puts the variable back for tests that run later in the same process. If HOME was not set at
  // the start, the unsetenv above has already restored that state.
  if (saved) ::setenv("HOME", old.c_str(), 1);
}

TEST(BatchFile, AFolderIsANinthLineThatFilesWithoutOneNeverHave) {
  BatchFileValues v{"jpg", 1416, 1305, 1006, 82, 193, 10.0f, 80.0f, 1.0f, 45, 1.0f};
  const std::string eight = FormatBatchFile(v);
  // The ruler is 27 characters long and ends the text without a line break. That is why the text
  // expected with a folder adds a break before the word Folder.
  ASSERT_EQ(eight.substr(eight.size() - 27), "===========================") << "no folder: the eight lines as always";
  ASSERT_FALSE(ParseBatchFile(eight).contents->folder.size());
  const std::string nine = FormatBatchFile(v, "/home/me/photos 2007/plot A");
  EXPECT_EQ(nine, eight + "\nFolder\t/home/me/photos 2007/plot A\n") << "the eight lines unchanged before it";
  // Read back, and with Windows line ends; a file without the line reads with no folder.
  struct Case {
    std::string text, folder;
  };
  // The path runs to the end of its line, so blanks inside it are kept, while the carriage return
  // of a Windows line end must not become part of it. In the last case Folder is the second word
  // of the line, which does not count as a folder line.
  const std::vector<Case> cases = {
      {nine, "/home/me/photos 2007/plot A"},
      {"jpg\r\nm180\t1416\r\nX\t1\r\nY\t2\r\nThresholds 3 4\r\nOmbral 10 80 1 45\r\nGAMMA\t1.00\r\n"
       "===========================\r\nFolder\tC:\\Photos\r\n",
       "C:\\Photos"},
      {eight + "\n", ""},
      {eight + "\nnotes\tFolder\tnot a folder line\n", ""},
  };
  for (const Case& c : cases) {
    const BatchFileParse parse = ParseBatchFile(c.text);
    ASSERT_TRUE(parse.contents.has_value()) << c.text;
    EXPECT_EQ(parse.contents->folder, c.folder) << c.text;
    EXPECT_EQ(parse.contents->pixels180, 1416);
  }
  EXPECT_TRUE(BatchFolderRecordable("/a b/c"));
  // The file is read line by line, so a path holding a line break could not be read back as one
  // path.
  EXPECT_FALSE(BatchFolderRecordable("/a\nb"));
}

TEST(BatchSettingsDialog, TheFolderIsBrowsedShownFromABatchFileAndChecked) {
  TempFolder folder;
  const std::string photos = folder.File("photos");
  // This folder is really created, while "elsewhere" below is merely a name. The check for an
  // existing folder at the end of the test depends on that difference.
  std::filesystem::create_directory(photos);
  DialogFixture f;
  EXPECT_EQ(f.ui.GetText(b::kFolder), "") << "no folder named: the working folder";
  // "Browse..." puts the chosen folder into the edit; Cancel leaves it.
  f.script->fileAnswers.push_back(photos);
  f.ui.Click(b::kBrowseFolder);
  EXPECT_EQ(f.ui.GetText(b::kFolder), photos);
  f.script->fileAnswers.push_back(std::nullopt);
  f.ui.Click(b::kBrowseFolder);
  EXPECT_EQ(f.ui.GetText(b::kFolder), photos);
  // A batch file with a folder line shows it; one without keeps the folder shown.
  BatchFileValues v{"jpg", 1500, 1, 2, 82, 193, 10.0f, 80.0f, 1.0f, 45, 1.0f};
  ASSERT_TRUE(WriteBatchFile(folder.File("with.txt"), v, nullptr, folder.File("elsewhere")));
  f.OpenAnswering(folder.File("with.txt"));
  // Opening a batch file shows its folder even though it does not exist; existence is checked when
  // OK is clicked.
  EXPECT_EQ(f.ui.GetText(b::kFolder), folder.File("elsewhere"));
  ASSERT_TRUE(WriteBatchFile(folder.File("without.txt"), v));
  // The edit still holds "elsewhere" from the first file. Putting another folder there proves that
  // the second file leaves the current text alone.
  f.ui.SetText(b::kFolder, photos);
  f.OpenAnswering(folder.File("without.txt"));
  EXPECT_EQ(f.ui.GetText(b::kFolder), photos);
  // No OK was clicked since the text was set, so opening the file also carried the edit's text
  // into the field.
  EXPECT_EQ(f.dlg.folder, photos);
  // "Save Batch and Run" refuses a folder that is not there, takes one that is.
  f.ui.SetText(b::kFolder, folder.File("elsewhere"));
  f.ui.Click(platform::kIdOk);
  EXPECT_FALSE(f.ui.Ended());
  EXPECT_EQ(f.script->messages.back(), "The folder " + folder.File("elsewhere") + " does not exist: choose the folder of the images");
  // The refusal left the dialog usable: correcting the edit and clicking OK again is enough to end
  // it.
  f.ui.SetText(b::kFolder, photos);
  f.ui.Click(platform::kIdOk);
  EXPECT_EQ(f.ui.Result(), platform::kIdOk);
  EXPECT_EQ(f.dlg.folder, photos);
}

TEST(BatchFile, TypeAndListingPattern) {
  EXPECT_EQ(FileTypeOfPattern("*.jpg"), "jpg");
  EXPECT_EQ(FileTypeOfPattern("bmp"), "bmp") << "the start value is a type already";
  // An ending outside the known types comes back whole, with its star and dot, instead of being
  // cut to "jpeg".
  EXPECT_EQ(FileTypeOfPattern("*.jpeg"), "*.jpeg");
  EXPECT_EQ(PatternOfFileType("tga"), "*.tga");
}

TEST(BatchSettingsDialog, StartShowsTheFieldsAndSelectsTheItemOfTheType) {
  struct Case {
    const char* type;
    // Position in the list bmp, jpg, tga counted from 0, or -1 when the type is not in the list,
    // as with png.
    int selection;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{"bmp", 0, "bmp"}, {"jpg", 1, "jpg"}, {"tga", 2, "tga"}, {"png", -1, "png"}}) {
    DialogFixture f(c.type);
    EXPECT_EQ(f.ui.State(b::kFileType).items, (std::vector<std::string>{"bmp", "jpg", "tga"}));
    EXPECT_EQ(f.ui.ComboSelection(b::kFileType), c.selection) << c.type;
    EXPECT_EQ(f.ui.GetText(b::kFileType), c.text) << "a type no item names stays the combo's text";
    EXPECT_EQ(f.dlg.fileTypeIndex, c.selection) << c.type;
  }
  DialogFixture f;
  EXPECT_EQ(f.ui.GetText(b::kPixels180), "1416");
  EXPECT_EQ(f.ui.GetText(b::kFilePath), "/tmp/BatchDefault.txt");
  EXPECT_EQ(f.ui.GetText(b::kFromAngle), "10");
  EXPECT_TRUE(f.script->messages.empty());
}

TEST(BatchSettingsDialog, ChoosingAnItemSetsTheTypeOfTheRun) {
  DialogFixture f;
  f.ui.SelectItem(b::kFileType, 2);
  // The field changes with the selection itself, before OK is clicked.
  EXPECT_EQ(f.dlg.fileType, "tga");
  EXPECT_EQ(f.dlg.fileTypeIndex, 2);
  f.ui.Click(platform::kIdOk);
  EXPECT_EQ(f.ui.Result(), platform::kIdOk);
  EXPECT_EQ(f.dlg.Values().fileType, "tga");
}

TEST(BatchSettingsDialog, CancellingTheFileDialogStillSetsJpg) {
  // Starts from tga so that the change to jpg can be seen; nothing is read from a file here.
  DialogFixture f("tga");
  f.OpenAnswering(std::nullopt);
  EXPECT_EQ(f.dlg.fileType, "jpg");
  EXPECT_EQ(f.ui.GetText(b::kFileType), "jpg") << "the combo box shows the type the run will use";
  EXPECT_EQ(f.dlg.pixels180, 1416);
  // OK reads the controls again, so this checks that the type is still jpg afterwards and that the
  // index agrees with it, 1 being the place of jpg.
  f.ui.Click(platform::kIdOk);
  EXPECT_EQ(f.dlg.fileType, "jpg");
  EXPECT_EQ(f.dlg.fileTypeIndex, 1);
}

TEST(BatchSettingsDialog, AFileWrittenForARunOpensWithTheSameValues) {
  TempFolder folder;
  const std::string path = folder.File("campaign.txt");
  // The first angle is deliberately not whole: 10.4 goes into the file as 10, and 10 is what the
  // dialog must show and use.
  ASSERT_TRUE(WriteBatchFile(path, {"tga", 1520, 1290, 975, 82, 193, 10.4f, 80.0f, 2.0f, 30, 1.23f}));
  DialogFixture f;
  f.OpenAnswering(path);
  EXPECT_TRUE(f.script->messages.empty());
  EXPECT_EQ(f.ui.GetText(b::kPixels180), "1520");
  EXPECT_EQ(f.ui.GetText(b::kCentreX), "1290");
  EXPECT_EQ(f.ui.GetText(b::kCentreY), "975");
  EXPECT_EQ(f.ui.GetText(b::kMinThreshold), "82");
  EXPECT_EQ(f.ui.GetText(b::kMaxThreshold), "193");
  // Angles and step taken from a file appear with two leading blanks, unlike the plain "10" shown
  // at the start. The blanks do no harm when the edit is read back, as the field below is exactly
  // 10.
  EXPECT_EQ(f.ui.GetText(b::kFromAngle), "  10");
  EXPECT_EQ(f.ui.GetText(b::kToAngle), "  80");
  EXPECT_EQ(f.ui.GetText(b::kStep), "  2");
  EXPECT_EQ(f.ui.GetText(b::kMarkerInterval), "30");
  EXPECT_EQ(f.ui.GetText(b::kGamma), "1.23");
  EXPECT_EQ(f.ui.GetText(b::kFileType), "tga");
  EXPECT_EQ(f.ui.GetText(b::kFilePath), path);
  // The values entered the fields through the edits.
  EXPECT_EQ(f.dlg.pixels180, 1520);
  // Exact comparison works for whole numbers, which a float holds exactly; gamma 1.23 has no exact
  // float value and needs the tolerant one.
  EXPECT_EQ(f.dlg.fromAngle, 10.0f);
  EXPECT_EQ(f.dlg.stepDeg, 2.0f);
  EXPECT_FLOAT_EQ(f.dlg.gamma, 1.23f);
  EXPECT_EQ(f.dlg.fileType, "tga");
  EXPECT_EQ(f.dlg.fileTypeIndex, 2);
  EXPECT_EQ(f.dlg.filePath, path);
  EXPECT_EQ(f.dlg.fileName, "campaign.txt");
  // Saved again as the run saves it, the file is the same.
  const auto saved = folder.File("again.txt");
  ASSERT_TRUE(WriteBatchFile(saved, f.dlg.Values()));
  // The files match byte for byte although the first was written from 10.4, because rounding had
  // already made it 10 and writing 10 again changes nothing.
  EXPECT_EQ(platform::ReadWholeFile(saved), platform::ReadWholeFile(path));
}

TEST(BatchSettingsDialog, LineSixGivesFirstAndLastAngleStepAndMarkerInterval) {
  TempFolder folder;
  const std::string path = folder.File("six.txt");
  // Single blanks instead of tabs and padding, together with Windows line ends, show that the
  // reader does not depend on the exact layout the writer produces.
  WriteText(path, "bmp\r\nm180 1416\r\nX 1305\r\nY 1006\r\nThresholds 82 193\r\nOmbral 10 80 1 45\r\nGAMMA 1.00\r\n");
  DialogFixture f;
  f.OpenAnswering(path);
  EXPECT_EQ(f.dlg.fromAngle, 10.0f);
  EXPECT_EQ(f.dlg.toAngle, 80.0f);
  EXPECT_EQ(f.dlg.stepDeg, 1.0f);
  EXPECT_EQ(f.dlg.markerInterval, 45);
  EXPECT_EQ(f.ui.GetText(b::kStep), "  1");
}

TEST(BatchSettingsDialog, AFileThatCannotBeReadKeepsEveryValue) {
  TempFolder folder;
  const std::string shortFile = folder.File("short.txt");
  WriteText(shortFile, "jpg\nm180 1520\nX 9\n");
  struct Case {
    const char* what;
    std::string path;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"missing", folder.File("missing.txt"), "Problem Opening Batch File"},
      {"short", shortFile,
       "Problem Reading Batch File " + shortFile + ": line 4 is missing or not a number; the settings were not changed"},
  };
  for (const Case& c : cases) {
    DialogFixture f;
    f.OpenAnswering(c.path);
    EXPECT_EQ(f.script->messages, std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(f.ui.GetText(b::kPixels180), "1416") << c.what;
    EXPECT_EQ(f.ui.GetText(b::kCentreX), "1305") << c.what;
    // OK moves the edits into the fields, which would reveal a value from the failed file left
    // behind in an edit.
    f.ui.Click(platform::kIdOk);
    EXPECT_EQ(f.dlg.pixels180, 1416) << c.what;
    EXPECT_EQ(f.dlg.centreX, 1305) << c.what;
    EXPECT_EQ(f.dlg.filePath, "/tmp/BatchDefault.txt") << c.what << ": the edit still names the old file";
  }
}

TEST(BatchSettingsDialog, PixelsFor180OutsideTheirRangeKeepTheDialogOpen) {
  TempFolder folder;
  const std::string path = folder.File("narrow.txt");
  // The file itself is well formed and is read; 50 is refused later, when the edits are moved into
  // the fields. By then the edits already show the file's values.
  ASSERT_TRUE(WriteBatchFile(path, {"jpg", 50, 100, 100, 82, 193, 10, 80, 1, 45, 1}));
  DialogFixture f;
  f.OpenAnswering(path);
  EXPECT_EQ(f.script->messages, std::vector<std::string>{"Please enter an integer between 100 and 5000."});
  EXPECT_EQ(f.dlg.pixels180, 1416) << "the failing field and those after it keep their values";
  EXPECT_EQ(f.dlg.centreX, 1305);
  f.ui.Click(platform::kIdOk);
  EXPECT_FALSE(f.ui.Ended());
  // 5000 is the upper limit itself and is accepted, so the range includes its end.
  f.ui.TypeText(b::kPixels180, "5000");
  f.ui.Click(platform::kIdOk);
  EXPECT_TRUE(f.ui.Ended());
  EXPECT_EQ(f.dlg.pixels180, 5000);
  // This 100 comes from the file. It stayed in its edit while the pixels were refused and entered
  // the field once the exchange could run to its end.
  EXPECT_EQ(f.dlg.centreX, 100);
}

TEST(BatchSettingsDialog, ThresholdsNoRunCanUseKeepTheDialogOpenWithTheirMessage) {
  struct Case {
    const char* minimum;
    const char* maximum;
    bool accepted;
  };
  // Both conditions are tried separately: 90 and 90 breaks the order alone, while -5 and 0 are in
  // order but the maximum is not above 0. The pair 0 and 1 just passes.
  const std::vector<Case> cases = {
      {"0", "0", false}, {"90", "90", false}, {"190", "90", false}, {"-5", "0", false}, {"0", "1", true}, {"82", "193", true},
  };
  for (const Case& c : cases) {
    DialogFixture f;
    f.ui.TypeText(b::kMinThreshold, c.minimum);
    f.ui.TypeText(b::kMaxThreshold, c.maximum);
    f.ui.Click(platform::kIdOk);
    EXPECT_EQ(f.ui.Ended(), c.accepted) << c.minimum << "," << c.maximum;
    if (c.accepted) {
      EXPECT_TRUE(f.script->messages.empty());
    } else {
      // Exactly one message is expected, so typing the two numbers raises none and the pair is
      // judged at the click on OK.
      EXPECT_EQ(f.script->messages,
                std::vector<std::string>{std::string("Please enter a minimum threshold below the maximum threshold, and "
                                                     "a maximum above 0 (thresholds ") +
                                         c.minimum + " and " + c.maximum + ")."});
    }
  }
}

TEST(BatchSettingsDialog, AFileWithUnusableThresholdsIsRefusedWhole) {
  TempFolder folder;
  const std::string path = folder.File("zero.txt");
  // Writing does not check the thresholds, so the file can be made this way; the refusal comes
  // from reading it. The 1520 is within the range for the pixels and would show if part of the
  // file were taken.
  ASSERT_TRUE(WriteBatchFile(path, {"jpg", 1520, 100, 200, 0, 0, 20, 60, 5, 30, 1.5f}));
  DialogFixture f;
  f.OpenAnswering(path);
  EXPECT_EQ(f.script->messages,
            std::vector<std::string>{"Problem Reading Batch File " + path +
                                     ": line 5 holds thresholds 0 and 0 that no run can use (the minimum must lie "
                                     "below the maximum, the maximum above 0); the settings were not changed"});
  EXPECT_EQ(f.ui.GetText(b::kPixels180), "1416") << "nothing of the file was taken";
  EXPECT_EQ(f.ui.GetText(b::kCentreX), "1305");
}

TEST(BatchSettingsDialog, StepAndAnglesOutsideWhatTheRunUsesAreRefusedByTheirEdits) {
  struct Case {
    int id;
    const char* text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {b::kStep, "0.5", "Please enter a number between 1 and 30."},
      {b::kStep, "31", "Please enter a number between 1 and 30."},
      {b::kFromAngle, "-1", "Please enter a number between 0 and 90."},
      {b::kToAngle, "95", "Please enter a number between 0 and 90."},
  };
  for (const Case& c : cases) {
    DialogFixture f;
    // One edit is changed in a fresh dialog per case, so the message can come from no other value.
    f.ui.TypeText(c.id, c.text);
    f.ui.Click(platform::kIdOk);
    EXPECT_FALSE(f.ui.Ended()) << c.text;
    EXPECT_EQ(f.script->messages, std::vector<std::string>{c.message}) << c.text;
  }
  // The limits themselves are allowed: a step of 30 and angles of 0 and 90 pass together.
  DialogFixture edges;
  edges.ui.TypeText(b::kStep, "30");
  edges.ui.TypeText(b::kFromAngle, "0");
  edges.ui.TypeText(b::kToAngle, "90");
  edges.ui.Click(platform::kIdOk);
  EXPECT_TRUE(edges.ui.Ended());
}

}  // namespace
}  // namespace zenora
