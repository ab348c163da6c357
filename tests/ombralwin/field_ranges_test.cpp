// The ranges of the fields a run uses: the window's edit and the command line's option refuse the
// same values with the same message (exit 2 on the command line), accept their bounds, and a value
// stored in the settings file outside its range is replaced by the start value with a message.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "command_test_support.h"
#include "platform/cli/exit_codes.h"
#include "transect_test_support.h"

namespace ombral {
namespace {

using testing::TransectText;
using testing::WriteFile;

struct Range {
  const char* option;
  int control;
  const char* below;
  const char* low;
  const char* high;
  const char* above;
  const char* message;
};

const Range kRanges[] = {
    {"--spacing", ids::kMarkerSpacing, "-1", "0", "9999.99", "1e300", "Please enter a number between 0 and 9999.99."},
    {"--element-width", ids::kElementWidth, "0.5", "1", "2000", "2000.5", "Please enter a number between 1 and 2000."},
    {"--gamma-e", ids::kGammaE, "-1", "0", "9999.99", "10000", "Please enter a number between 0 and 9999.99."},
    {"--alpha", ids::kAlpha, "-0.01", "0", "1", "1.5", "Please enter a number between 0 and 1."},
    {"--ppfd-above", ids::kPpfdAbove, "-5", "0", "2147483647", "2147483648",
     "Please enter a number between 0 and 2147483647."},
    {"--ppfd-minimum", ids::kPpfdMinimum, "-5", "0", "2147483647", "1e20",
     "Please enter a number between 0 and 2147483647."},
    {"--zenith", ids::kForcedZenithAngle, "-1", "0", "89.99", "90", "Please enter a number between 0 and 89.99."},
};

class FieldRangesTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    WriteFile(work_.File("walk.omb"), TransectText().Marker("10:30:00").Readings(40).Marker("10:35:00").Readings(40).Text());
  }
  int Run(std::vector<std::string> args, std::string& err) {
    testing::WorkingDirectoryGuard cwd;
    std::ostringstream out, errors;
    const int code = testing::RunOmbralwin(std::move(args), out, errors);
    err = errors.str();
    return code;
  }
};

TEST_F(FieldRangesTest, TheWindowRefusesWhatTheCommandLineRefuses) {
  Start();
  for (const Range& r : kRanges) {
    for (const char* refused : {r.below, r.above}) {
      messages().clear();
      ui().TypeText(r.control, refused);
      ui().Click(ids::kExit);
      EXPECT_EQ(messages(), std::vector<std::string>{r.message}) << r.option << " " << refused;
      EXPECT_EQ(ui().FocusedControl(), r.control) << r.option << " " << refused;
      EXPECT_FALSE(ui().Ended());

      std::string err;
      EXPECT_EQ(Run({"process", work_.File("walk.omb"), r.option, refused}, err), platform::cli::kExitUsage)
          << r.option << " " << refused;
      EXPECT_EQ(err, std::string("ombralwin: ") + r.option + ": " + r.message + "\n") << refused;
    }
    for (const char* bound : {r.low, r.high}) {
      messages().clear();
      ui().TypeText(r.control, bound);
      ui().Click(ids::kAll);  // reads the fields back
      EXPECT_TRUE(messages().empty()) << r.option << " " << bound;

      std::string err;
      EXPECT_NE(Run({"process", work_.File("walk.omb"), r.option, bound}, err), platform::cli::kExitUsage)
          << r.option << " " << bound << ": " << err;
    }
    ui().TypeText(r.control, r.low);  // the next field's refusals are its own
  }
}

TEST_F(FieldRangesTest, SignedZerosReadAsZero) {
  Start();
  for (const char* zero : {"-0", "+0", "-0.0"}) {
    messages().clear();
    ui().TypeText(ids::kAlpha, zero);
    ui().TypeText(ids::kForcedZenithAngle, zero);
    ui().Click(ids::kAll);
    EXPECT_TRUE(messages().empty()) << zero;
    EXPECT_EQ(dlg().session().settings().alpha, 0.0) << zero;
    EXPECT_FALSE(std::signbit(dlg().session().site().forcedZenithAngle)) << zero;
  }
}

// A settings file of an older run holding values no run can use: each is replaced by its start
// value, with one line saying so (a message box in the window, a line on standard error).
TEST_F(FieldRangesTest, StoredValuesOutOfRangeReadAsTheStartValue) {
  std::filesystem::create_directories(std::filesystem::path(SettingsPath()).parent_path());
  WriteFile(SettingsPath(),
            "\nSPACING\t1e300\nWIDTH\t0.5\nGAMMA\t-1\nNS \tNorth  \nWE \tWest  \nREF_WE \tWest  \nSUMMER TRUE"
            "\nLATLONG \t45\t0\t0\t75\t0\t0\t75\t0\nALPHA\t 0.250");
  Start();
  const std::string file = SettingsPath();
  const std::vector<std::string> expected = {
      file + ": SPACING 1e+300 is outside 0 to 9999.99: the start value 10 is used",
      file + ": WIDTH 0.5 is outside 1 to 2000: the start value 30 is used",
      file + ": GAMMA -1 is outside 0 to 9999.99: the start value 1 is used",
  };
  EXPECT_EQ(messages(), expected);
  EXPECT_EQ(ui().GetText(ids::kMarkerSpacing), "10");
  EXPECT_EQ(ui().GetText(ids::kElementWidth), "30");
  EXPECT_EQ(ui().GetText(ids::kGammaE), "1");
  EXPECT_EQ(ui().GetText(ids::kAlpha), "0.25");  // in range: kept

  std::string err;
  EXPECT_EQ(Run({"info", work_.File("walk.omb")}, err), 0);
  EXPECT_EQ(err, expected[0] + "\n" + expected[1] + "\n" + expected[2] + "\n");
}

}  // namespace
}  // namespace ombral
