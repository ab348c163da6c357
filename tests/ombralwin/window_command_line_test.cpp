// The window and the command line on the same inputs: the main dialog driven on a scripted Ui and
// the command that calls the session directly give the same labels, the same messages and the
// same reports, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "multiangle_test_support.h"
#include "ombralwin/app/command_line.h"
#include "platform/core/latin1.h"
#include "generators/canopy_simulation.h"
#include "command_test_support.h"

namespace ombral {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Runs the same case twice on the same inputs, first as a command and then through the dialog, and
// compares labels, messages and report files. Both runs write their reports below work_, where the
// inputs are, so the first set is read into memory and deleted before the second run starts.
// Inputs are told from reports by their extension alone. Both runs get a settings folder of their
// own and give the working folder back, so settings saved by one cannot reach the other.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every file of a folder tree but the inputs, by its path below the folder.
std::map<std::string, std::string> Reports(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    // RemoveReports deletes what is listed here, so without this line the window would find no
    // input. An input with a new extension has to be added.
    if (ext == ".omb" || ext == ".zen") continue;
    files[fs::relative(entry.path(), folder).string()] = testing::ReadFile(entry.path().string());
  }
  return files;
}

void RemoveReports(const std::string& folder) {
  // Reports has finished its walk before the first file goes, so nothing is deleted under a
  // running directory iterator.
  for (const auto& [name, content] : Reports(folder)) fs::remove(fs::path(folder) / name);
}

// RunWindow passes over an option it has no branch for, which suits --quiet; a new option that
// changes results needs a branch there.
struct Case {
  const char* name;
  const char* command;               // process, process-segments or series
  std::vector<std::string> options;  // of the command; the window types and ticks the same
  std::vector<int> labels;           // what the command prints
};

// The order is that of the command's output lines, since the two lists are compared position by
// position.
constexpr int kProcessLabels[] = {ids::kGapFractionLabel, ids::kKmeanLabel, ids::kWpLabel,  ids::kZenithLabel,
                                  ids::kOmegaLabel,       ids::kPaieLabel,  ids::kLaiLabel};

class WindowAndCommandLine : public ::testing::TestWithParam<Case> {
 protected:
  WindowAndCommandLine() {
    canopy_sim::CanopyParams p;
    // The typed lists in the cases go up to segment 6.
    p.segments = 6;
    p.readingsPerSegment = 600;
    p.crowns = true;
    p.elementWidth = 200;
    testing::WriteFile(work_.File("walk.omb"), canopy_sim::TransectFileText(canopy_sim::Simulate(p)));
    for (int angle : {30, 60})
      testing::WriteSeriesFile(work_, platform::Format("T%d", angle), "photo.omb", testing::PhotoTransect(4, 300, angle));
    testing::WriteFile(work_.File("site.zen"), "30 60 30\n");
  }

  // command is a plain char pointer, so it is wrapped in a string to compare the text and not the
  // address.
  std::string Input(const Case& c) const { return work_.File(std::string(c.command) == "series" ? "site.zen" : "walk.omb"); }

  // The command line, with its own settings folder; its standard output and error as lines.
  int RunCommand(const Case& c, std::vector<std::string>& out, std::vector<std::string>& err) {
    // Declared before its guard, so the variable is restored before the folder is removed.
    TempDir config;
    testing::ConfigHomeGuard home(config.Path());
    testing::WorkingDirectoryGuard cwd;
    std::vector<std::string> args = {c.command, Input(c)};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::ostringstream o, e;
    const int code = testing::RunOmbralwin(args, o, e);
    out = Lines(o.str());
    err = Lines(e.str());
    return code;
  }

  // The window: the same options typed and ticked, ALL unless a list is typed, then the button.
  void RunWindow(const Case& c, std::vector<std::string>& labels, std::vector<std::string>& messages) {
    TempDir config;
    testing::ConfigHomeGuard home(config.Path());
    testing::WorkingDirectoryGuard cwd;
    platform::SystemClock clock;
    COmbralWinDlg dialog(clock);
    platform::HeadlessUi ui;
    ui.Attach(dialog);
    const bool series = std::string(c.command) == "series";
    if (series) ui.Click(ids::kZenoraMode);
    if (!series) {
      ui.script().fileAnswers.push_back(Input(c));
      ui.Click(ids::kInputFile);
    }
    bool typedList = false;
    for (size_t i = 0; i < c.options.size(); ++i) {
      const std::string& o = c.options[i];
      // ++i steps over the value, while o still refers to the option name: in the forced case
      // "--zenith" at index 3 takes "40" at index 4.
      if (o == "--element-width") ui.TypeText(ids::kElementWidth, c.options[++i]);
      if (o == "--ppfd-above") ui.TypeText(ids::kPpfdAbove, c.options[++i]);
      if (o == "--zenith") {
        ui.TypeText(ids::kForcedZenithAngle, c.options[++i]);
        ui.Click(ids::kForceZenith);
      }
      if (o == "--segments") {
        ui.TypeText(ids::kSegmentList, c.options[++i]);
        typedList = true;
      }
      // A click toggles, so a box that starts ticked must be left alone.
      if (o == "--w-loop" && !ui.GetCheck(ids::kWLoop)) ui.Click(ids::kWLoop);
      if (o == "--force-above" && !ui.GetCheck(ids::kForceAbove)) ui.Click(ids::kForceAbove);
    }
    // In this mode choosing the file starts the run, with no button after it, so the options must
    // already be typed.
    if (series) {
      ui.script().fileAnswers.push_back(Input(c));
      ui.Click(ids::kInputFile);
    } else {
      // The command takes the whole file when no list is given, but the dialog starts with no
      // segment chosen.
      if (!typedList) ui.Click(ids::kAll);
      ui.Click(std::string(c.command) == "process" ? ids::kProcess : ids::kProcessSegments);
    }
    // Controls hold Latin-1, while the command prints UTF-8.
    for (int id : c.labels) labels.push_back(platform::Latin1ToUtf8(ui.GetText(id)));
    // The series command prints the report's path as its last line; the label holds one extra
    // character before the file name.
    if (series) labels.push_back(work_.File(ui.GetText(ids::kPaieLabel).substr(1)));
    for (const std::string& m : ui.script().messages) messages.push_back(platform::Latin1ToUtf8(m));
  }

  TempDir work_;
};

TEST_P(WindowAndCommandLine, GiveTheSameLabelsMessagesAndReports) {
  const Case& c = GetParam();
  std::vector<std::string> out, err;
  ASSERT_EQ(RunCommand(c, out, err), kExitOk) << ::testing::PrintToString(err);
  const std::map<std::string, std::string> commandReports = Reports(work_.Path());
  // Two empty sets would compare equal and prove nothing.
  ASSERT_FALSE(commandReports.empty());
  RemoveReports(work_.Path());

  std::vector<std::string> labels, messages;
  RunWindow(c, labels, messages);
  EXPECT_EQ(labels, out);
  EXPECT_EQ(messages, err);
  const std::map<std::string, std::string> windowReports = Reports(work_.Path());
  // Equal sizes, with every command report found in the window's set, mean that the two sets of
  // names are the same.
  ASSERT_EQ(windowReports.size(), commandReports.size());
  for (const auto& [name, content] : commandReports) {
    ASSERT_TRUE(windowReports.count(name)) << name;
    EXPECT_EQ(windowReports.at(name), content) << name;
  }
}

const std::vector<int> kProcess(std::begin(kProcessLabels), std::end(kProcessLabels));

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowAndCommandLine,
    ::testing::Values(
        Case{"Process", "process", {"--element-width", "200"}, kProcess},
        Case{"WLoopOnTypedSegments", "process", {"--w-loop", "--segments", "2-4,6"}, kProcess},
        Case{"ForcedAboveAndZenith", "process", {"--ppfd-above", "1500.4", "--force-above", "--zenith", "40"}, kProcess},
        Case{"Segments",
             "process-segments",
             {"--w-loop", "--ppfd-above", "900.6", "--force-above", "--segments", "1,3-5"},
             {ids::kGapFractionLabel, ids::kPaieLabel, ids::kOmegaLabel, ids::kLaiLabel}},
        Case{"Series", "series", {"--element-width", "55", "--quiet"}, {ids::kGapFractionLabel, ids::kOmegaLabel, ids::kKmeanLabel}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ombral
