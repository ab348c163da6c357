// "Ombral ..." in the main dialog and `zenora transects` on the command line, on a generated raw
// photograph of 1000 × 1000 bytes (a square image: centre (500, 500), 1000 pixels for 180°).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/core/clock.h"
#include "platform/headless/headless_ui.h"
#include "tests/zenora/app_test_support.h"
#include "tests/zenora/transects_test_support.h"
#include "zenora/app/command_line.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"

namespace zenora {
namespace {

namespace fs = std::filesystem;
using transects_test::FileText;
using transects_test::ScopedWorkingDirectory;

// Points the settings file at the test's folder and restores the variable afterwards.
class ScopedConfigHome {
 public:
  // The old value is copied into a string before setenv runs, because the pointer getenv returns
  // may no longer hold it once the variable changes.
  explicit ScopedConfigHome(const fs::path& folder) {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) previous_ = old;
    fs::create_directories(folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  // A variable that was unset at the start is removed again, not left as an empty string, so later
  // tests in the same process see the environment they would have had.
  ~ScopedConfigHome() {
    if (previous_)
      setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
  }

 private:
  // Empty when the variable was unset, which differs from a variable set to an empty string.
  std::optional<std::string> previous_;
};

// Grey level (x + y) mod 256: straight above the centre on circle 45 (r = 250) lies pixel
// (500, 250), grey level 238.
void WriteRawPhoto(const fs::path& path) {
  std::string bytes(1000 * 1000, '\0');
  // Row by row, so pixel (500, 250) is byte 250 * 1000 + 500 and holds 750 - 2 * 256 = 238.
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 1000; ++x) bytes[static_cast<std::size_t>(y) * 1000 + x] = static_cast<char>((x + y) % 256);
  platform::TextWriter(path.string()).Write(bytes);
}

// Each test starts with the photo already picked through the dialog's own browse button. The
// members are built in the order declared, and that order matters: config needs folder, dialog
// needs clock and ui needs script, and the settings variable is redirected before the dialog
// exists.
class TransectsDialog : public ::testing::Test {
 protected:
  TransectsDialog() : config(folder.folder() / "config"), ui(script) {
    fs::create_directories(folder.folder() / "photos");
    photo = folder.folder() / "photos" / "PLOT1.raw";
    WriteRawPhoto(photo);
    ui.Attach(dialog);
    // The answer to the file dialog has to be queued before the click that opens it.
    script->fileAnswers.push_back(photo.string());
    ui.Click(ids::kBrowseInput);
    // Messages from the pick are dropped, so a test sees only those its own clicks cause.
    script->messages.clear();
  }
  fs::path Series(const std::string& name) const { return folder.folder() / "photos" / name; }

  ScopedWorkingDirectory folder;
  ScopedConfigHome config;
  fs::path photo;
  platform::FixedClock clock = platform::FixedClock::At(2005, 7, 15, 10, 30, 0);
  std::shared_ptr<platform::Script> script = std::make_shared<platform::Script>();
  CZenoraDlg dialog{clock};
  platform::HeadlessUi ui;
};

TEST_F(TransectsDialog, OmbralWritesTheSeriesBesideThePickedImage) {
  ui.Click(ids::kGammaGap);  // grey levels
  ui.Click(ids::kOmbral);
  EXPECT_TRUE(script->messages.empty());
  // Circles 10 to 80 in steps of 1, both ends included: 80 - 10 + 1 = 71.
  EXPECT_EQ(dialog.session().LastSeries().transectFiles, 71);
  EXPECT_EQ(dialog.session().LastSeries().histogramFiles, 71);
  EXPECT_EQ(FileText(Series("OmbralWin.zen").string()), " 10\t 80\t  1\nGamma:  1.00");
  const std::string circle45 = FileText(Series("T45/PLOT1_45.omb").string());
  // The header with its line end takes 25 characters and the first reading 15, hence 40. The date
  // is the fixed clock's.
  EXPECT_EQ(circle45.substr(0, 40), "9999 2005-07-15 10:30:00\n0238 0045 0000\n");
  EXPECT_EQ(circle45.substr(circle45.size() - 2), "\n\n");
  EXPECT_TRUE(fs::exists(Series("T10/PLOT1_10.omb")));
  // The histogram's name joins "PLOT1" and "80" without the underscore that the .omb name has.
  EXPECT_TRUE(fs::exists(Series("T80/PLOT180.his")));
  // The image histogram now holds the last circle's counts.
  float counted = 0;
  // The photo has 1,000,000 pixels, so a sum below 20000 cannot be the whole image's histogram. A
  // ring from 80 to 81 degrees, radius 444.4 to 450, covers about 15,600.
  for (float n : dialog.session().Tables().imageHistogram) counted += n;
  EXPECT_GT(counted, 0.0f);
  EXPECT_LT(counted, 20000.0f);
}

TEST_F(TransectsDialog, OmbralReadsTheEditsBack) {
  ui.TypeText(ids::kFromAngle, "20");
  ui.TypeText(ids::kToAngle, "80");
  ui.TypeText(ids::kStep, "30");
  ui.Click(ids::kOmbral);
  // The end of the range is itself a circle when the steps land on it: 20, 50, 80.
  EXPECT_EQ(dialog.session().LastSeries().circles, (std::vector<int>{20, 50, 80}));
  EXPECT_EQ(dialog.fields().fromAngle, 20.0f);
}

TEST_F(TransectsDialog, AStepBelowOneDegreeIsRefusedAndNothingIsWritten) {
  ui.TypeText(ids::kStep, "0.5");  // within the field's range 0..30
  ui.Click(ids::kOmbral);
  EXPECT_EQ(script->messages, std::vector<std::string>{"Step must be at least 1 degree"});
  EXPECT_TRUE(dialog.session().LastSeries().refused);
  // Neither the series file nor the first circle's folder exists, so the refusal comes before any
  // output.
  EXPECT_FALSE(fs::exists(Series("OmbralWin.zen")));
  EXPECT_FALSE(fs::exists(Series("T10")));
}

TEST_F(TransectsDialog, AFieldThatFailsValidationShowsItsMessageAndTheOutputGoesOn) {
  ui.TypeText(ids::kMarkerInterval, "5");  // below 14: the old 45 stays
  ui.Click(ids::kOmbral);
  // Stops the test here if no message came, since the next line indexes the first one.
  ASSERT_EQ(script->messages.size(), 1u);
  EXPECT_NE(script->messages[0].find("14"), std::string::npos) << script->messages[0];
  EXPECT_EQ(dialog.fields().markerInterval, 45u);
  EXPECT_EQ(dialog.session().LastSeries().transectFiles, 71);
}

// Runs the command at the same fixed time as the dialog tests, so both expect the same header
// line. Both strings are overwritten by each call and can be reused between runs.
int RunZenora(std::vector<std::string> args, std::string& out, std::string& err) {
  const app_test::CommandOutput r =
      app_test::ZenoraAt(platform::FixedClock::At(2005, 7, 15, 10, 30, 0), std::move(args));
  out = r.out;
  err = r.err;
  return r.code;
}

TEST(TransectsCommand, WritesTheSeriesNextToTheImageAndReportsIt) {
  ScopedWorkingDirectory folder;
  ScopedConfigHome config(folder.folder() / "config");
  fs::create_directories("photos");
  WriteRawPhoto("photos/PLOT1.raw");
  std::string out, err;
  EXPECT_EQ(RunZenora({"transects", "photos/PLOT1.raw", "--step", "10", "--markers", "90", "--no-gamma-gap"}, out, err), 0)
      << err;
  EXPECT_NE(out.find("PAIe"), std::string::npos) << out;  // the results list comes first
  // The image is given by a relative path, yet the report names the folder in full. Searching for
  // both lines as one string also checks that they are adjacent.
  const std::string folderLine = "Series folder: " + (folder.folder() / "photos").string() + "\n";
  EXPECT_NE(out.find(folderLine + "Transect files written: 8 (T10 .. T80)\n"), std::string::npos) << out;
  EXPECT_EQ(FileText((folder.folder() / "photos/OmbralWin.zen").string()), " 10\t 80\t 10\nGamma:  1.00");
  const std::string circle40 = FileText((folder.folder() / "photos/T40/PLOT1_40.omb").string());
  // Circle 40 has radius 40 * 1000 / 180 = 222.2, so the pixel above the centre is in row 500 -
  // 222.2, rounded to 278. Its level is 778 - 3 * 256 = 10.
  EXPECT_EQ(circle40.substr(0, 40), "9999 2005-07-15 10:30:00\n0010 0040 0000\n");  // pixel (500, 278)
  EXPECT_NE(err.find("Assuming a square image"), std::string::npos) << err;
}

TEST(TransectsCommand, UsageErrorsAndHelp) {
  ScopedWorkingDirectory folder;
  ScopedConfigHome config(folder.folder() / "config");
  std::string out, err;
  // Exit code 2 stands for a faulty command line, here an option at the end with no value after
  // it; a.raw is never created.
  EXPECT_EQ(RunZenora({"transects", "a.raw", "--step"}, out, err), 2);
  EXPECT_NE(err.find("--step needs a value"), std::string::npos) << err;
  EXPECT_EQ(RunZenora({"transects", "--from", "10"}, out, err), 2);
  EXPECT_NE(err.find("IMAGE is required"), std::string::npos) << err;
  // Help needs no image, counts as success and goes to the output, not to the errors.
  EXPECT_EQ(RunZenora({"transects", "--help"}, out, err), 0);
  EXPECT_NE(out.find("zenora transects IMAGE"), std::string::npos) << out;
  EXPECT_NE(out.find("--no-gamma-gap"), std::string::npos) << out;
}

TEST(TransectsCommand, AnImageThatCannotBeReadWritesNoSeries) {
  ScopedWorkingDirectory folder;
  ScopedConfigHome config(folder.folder() / "config");
  // The file exists but its content is no JPEG, so the failure comes from reading the image: code
  // 1, not the 2 of a usage error.
  platform::TextWriter("broken.jpg").Write("not an image");
  std::string out, err;
  EXPECT_EQ(RunZenora({"transects", "broken.jpg"}, out, err), 1);
  EXPECT_NE(err.find("Problem with image"), std::string::npos) << err;
  // The image lies in the working directory, so these relative paths are where its series would
  // appear.
  EXPECT_FALSE(fs::exists("T10"));
  EXPECT_FALSE(fs::exists("OmbralWin.zen"));
}

}  // namespace
}  // namespace zenora
