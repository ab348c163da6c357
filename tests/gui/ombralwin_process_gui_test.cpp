// Process on the transect analyser's real main dialog (Qt, offscreen): the example canopy loaded
// through Input File, ALL, Process; the labels and reports must be those of the command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gui_test_support.h"
#include "ombralwin/app/command_line.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/ombralwin_dlg.h"
#include "platform/core/cformat.h"
#include "platform/core/clock.h"
#include "platform/core/filesystem.h"
#include "platform/core/latin1.h"
#include "platform/core/text_file.h"
#include "platform/qt/qt_ui.h"

namespace {

namespace fs = std::filesystem;
namespace ids = ombral::ids;

constexpr int kResultLabels[] = {ids::kGapFractionLabel, ids::kKmeanLabel, ids::kWpLabel,  ids::kZenithLabel,
                                 ids::kOmegaLabel,       ids::kPaieLabel,  ids::kLaiLabel};

class OmbralWinProcessGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reports go beside the transect: work on a copy, never in the source tree.
    fs::copy_file(fs::path(CANOPY_SOURCE_DIR) / "examples" / "canopy.omb", folder_ / "canopy.omb");
  }
  std::string Report(const char* name) const {
    return platform::ReadWholeFile((folder_ / name).string()).value_or("<missing>");
  }
  // A report without its creation line, which carries the day it was written.
  static std::string AfterCreationLine(const std::string& report, const char* from) {
    const size_t at = report.find(from);
    return at == std::string::npos ? report : report.substr(at);
  }

  gui_test::ScopedTestFolder scope_{"ombral_process_gui"};
  const fs::path& folder_ = scope_.path();
  platform::SystemClock clock_;  // the command line writes today's date too
};

TEST_F(OmbralWinProcessGuiTest, ProcessShowsWhatTheCommandLinePrints) {
  ombral::COmbralWinDlg dialog(clock_);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));

  const std::string transect = (folder_ / "canopy.omb").string();
  auto picked = gui_test::AnswerNextFileDialog(transect);
  gui_test::Click(ui.Widget(ids::kInputFile));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *picked; }));
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kCountsLabel)), "6000 datapoints in 6 Segments");
  gui_test::Click(ui.Widget(ids::kAll));

  // The example starts from an above PPFD of 0: the first reading raises it, with one warning.
  std::string warning;
  auto warned = gui_test::AcceptNextMessageBox(&warning);
  gui_test::Click(ui.Widget(ids::kProcess));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *warned; }));
  EXPECT_EQ(warning, "Warning: Found PPFD larger than above/outside Reference, replacing reference by value found");
  EXPECT_EQ(dialog.session().results().outcome, ombral::ProcessOutcome::Done);
  EXPECT_EQ(ui.ProgressPos(ids::kProgress), 0);

  std::string shown;
  for (int label : kResultLabels) shown += platform::Latin1ToUtf8(gui_test::Text(ui.Widget(label))) + "\n";
  EXPECT_EQ(shown.substr(0, 22), "Gap fraction:   0.409\n");
  EXPECT_LT(dialog.session().results().clumping.omegaE, 0.9);  // the example canopy grows in crowns
  const std::string guiLai = Report("canopy.lai"), guiFmr = Report("canopy.fmr"), guiPfl = Report("canopy.pfl");

  // The same file through the command line (which overwrites the reports).
  std::string program = "ombralwin", command = "process";
  std::string file = transect;
  char* argv[] = {program.data(), command.data(), file.data()};
  std::ostringstream out, err;
  ASSERT_EQ(ombral::RunCommandLine(3, argv, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), shown);
  EXPECT_EQ(AfterCreationLine(Report("canopy.lai"), "\nwith Ombral"), AfterCreationLine(guiLai, "\nwith Ombral"));
  EXPECT_EQ(AfterCreationLine(Report("canopy.fmr"), "\nOmbral"), AfterCreationLine(guiFmr, "\nOmbral"));
  EXPECT_EQ(AfterCreationLine(Report("canopy.pfl"), "\nOmbral"), AfterCreationLine(guiPfl, "\nOmbral"));
}

// Bootstrap ticked with 200 resamples: Process shows the intervals of `process --bootstrap 200`
// below the commands and leaves the labels and reports as an unticked run has them; resamples
// the field refuses stop the run; one segment gets the note instead of intervals.
TEST_F(OmbralWinProcessGuiTest, BootstrapShowsTheIntervalsOfTheCommandLine) {
  ombral::COmbralWinDlg dialog(clock_);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  constexpr int kIntervals[] = {ids::kGapFractionInterval, ids::kOmegaInterval, ids::kPaieInterval,
                                ids::kLaiInterval};
  const auto intervals = [&] {
    std::vector<std::string> shown;
    for (int id : kIntervals) shown.push_back(gui_test::Text(ui.Widget(id)));
    return shown;
  };
  EXPECT_FALSE(gui_test::IsChecked(ui.Widget(ids::kBootstrap)));
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kResamples)), "1000");

  const std::string transect = (folder_ / "canopy.omb").string();
  auto picked = gui_test::AnswerNextFileDialog(transect);
  gui_test::Click(ui.Widget(ids::kInputFile));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *picked; }));
  gui_test::Click(ui.Widget(ids::kAll));
  gui_test::TypeInto(ui.Widget(ids::kLatitudeDeg), "45");  // a site: PAIe and LAI too
  // The warning of a raised above PPFD comes only while the settings hold none: answered if shown.
  const auto process = [&] {
    gui_test::AcceptNextMessageBox();
    gui_test::Click(ui.Widget(ids::kProcess));
    gui_test::DisarmAnswers();
  };
  process();
  EXPECT_EQ(intervals(), std::vector<std::string>(4, "")) << "unticked: no interval";
  std::string plain;
  for (int label : kResultLabels) plain += gui_test::Text(ui.Widget(label)) + "\n";
  const std::string plainLai = Report("canopy.lai");

  // Resamples the field refuses: the toolkit's message, nothing run.
  gui_test::Click(ui.Widget(ids::kBootstrap));
  gui_test::TypeInto(ui.Widget(ids::kResamples), "0");
  std::string refusal;
  auto refused = gui_test::AcceptNextMessageBox(&refusal);
  gui_test::Click(ui.Widget(ids::kProcess));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *refused; }));
  EXPECT_EQ(refusal, "Please enter an integer between 1 and 1000000.");
  EXPECT_EQ(intervals(), std::vector<std::string>(4, ""));

  gui_test::TypeInto(ui.Widget(ids::kResamples), "200");
  process();
  std::string ticked;
  for (int label : kResultLabels) ticked += gui_test::Text(ui.Widget(label)) + "\n";
  EXPECT_EQ(ticked, plain) << "the labels do not change with Bootstrap";
  const auto afterCreation = [](const std::string& r) { return AfterCreationLine(r, "\nwith Ombral"); };
  EXPECT_EQ(afterCreation(Report("canopy.lai")), afterCreation(plainLai)) << "nor the report";

  // The same intervals from the command line (the window takes its default seed and level).
  std::string program = "ombralwin", command = "process", file = transect, lat = "--latitude", deg = "45",
              boot = "--bootstrap", n = "200", json = "--json";
  char* argv[] = {program.data(), command.data(), file.data(), lat.data(), deg.data(), boot.data(), n.data(),
                  json.data()};
  std::ostringstream out, err;
  ASSERT_EQ(ombral::RunCommandLine(8, argv, out, err), 0) << err.str();
  const nlohmann::json b = nlohmann::json::parse(out.str()).at("bootstrap");
  const auto label = [&](const char* name, const char* key) {
    return platform::Format("%s 95%%: %.3f - %.3f", name, b.at(key).at("low").get<double>(),
                            b.at(key).at("high").get<double>());
  };
  EXPECT_EQ(intervals(), (std::vector<std::string>{label("Gap fraction", "gap_fraction"), label("OMEGAe", "omega_e"),
                                                   label("PAIe", "paie"), label("LAI", "lai")}));

  // One segment: the note, no interval.
  gui_test::Click(ui.Widget(ids::kNone));
  gui_test::Click(ui.Widget(ids::kSegmentBoxes[1]));
  process();
  EXPECT_EQ(intervals(),
            (std::vector<std::string>{"Bootstrap needs two or more segments", "", "", ""}));
}

}  // namespace
