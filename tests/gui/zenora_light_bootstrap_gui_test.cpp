// The photo analyser's real main dialog on Qt (offscreen): Bootstrap ticked, Process adds the
// line of the intervals `process --bootstrap N` prints; "Light under the Canopy ..." opens its
// dialog, which shows the lines of `zenora light` and refuses a date that is not one.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/core/cformat.h"
#include "platform/core/clock.h"
#include "platform/qt/qt_ui.h"
#include "tests/zenora/app_test_support.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"

namespace {

namespace fs = std::filesystem;
namespace ids = zenora::ids;

class ZenoraLightBootstrapGui : public ::testing::Test {
 protected:
  void SetUp() override {
    photo_ = (folder_ / "hemiphoto.jpg").string();
    fs::copy_file(fs::path(CANOPY_SOURCE_DIR) / "examples" / "hemiphoto.jpg", photo_);
    copy_ = (folder_ / "copy.jpg").string();  // for the command line, whose results file is its own
    fs::copy_file(photo_, copy_);
  }
  void Pick(platform::qt::QtUi& ui) {
    auto picked = gui_test::AnswerNextFileDialog(photo_);
    auto recognised = gui_test::AcceptNextMessageBox();
    gui_test::Click(ui.Widget(ids::kBrowseInput));
    ASSERT_TRUE(gui_test::WaitFor([&] { return *picked && *recognised; }));
  }

  gui_test::ScopedTestFolder scope_{"zenora_light_bootstrap_gui"};
  const fs::path& folder_ = scope_.path();
  std::string photo_, copy_;
  platform::FixedClock clock_ = platform::FixedClock::At(2007, 4, 18, 10, 0, 0);
};

TEST_F(ZenoraLightBootstrapGui, BootstrapAddsTheLineOfTheCommandLinesIntervals) {
  zenora::CZenoraDlg dialog(clock_);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  EXPECT_FALSE(gui_test::IsChecked(ui.Widget(ids::kBootstrap)));
  EXPECT_EQ(gui_test::Text(ui.Widget(ids::kResamples)), "1000");
  Pick(ui);
  gui_test::Click(ui.Widget(ids::kProcess));
  const std::vector<std::string> plain = gui_test::Items(ui.Widget(ids::kResultsList));
  ASSERT_EQ(plain.size(), 11u) << "unticked: the list as it was";

  // Resamples the field refuses: the toolkit's message, no pass.
  gui_test::Click(ui.Widget(ids::kBootstrap));
  gui_test::TypeInto(ui.Widget(ids::kResamples), "0");
  std::string refusal;
  auto refused = gui_test::AcceptNextMessageBox(&refusal);
  gui_test::Click(ui.Widget(ids::kProcess));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *refused; }));
  EXPECT_EQ(refusal, "Please enter an integer between 1 and 1000000.");

  gui_test::TypeInto(ui.Widget(ids::kResamples), "200");
  gui_test::Click(ui.Widget(ids::kProcess));
  std::vector<std::string> lines = gui_test::Items(ui.Widget(ids::kResultsList));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 11), plain) << "the results do not change";
  const zenora::app_test::CommandOutput cli = zenora::app_test::Zenora({"process", copy_, "--bootstrap", "200", "--json"});
  ASSERT_EQ(cli.code, 0) << cli.err;
  const nlohmann::json b = nlohmann::json::parse(cli.out).at("bootstrap");
  const auto interval = [&](const char* key) {
    return platform::Format("%.3f - %.3f", b.at(key).at("low").get<double>(), b.at(key).at("high").get<double>());
  };
  EXPECT_EQ(lines[11], "Bootstrap (200 resamples, 95%): PAIe " + interval("paie") + "  Miller " +
                           interval("paie_partial"));

  // The next pass replaces the line; unticked, it goes.
  gui_test::Click(ui.Widget(ids::kProcess));
  EXPECT_EQ(gui_test::Items(ui.Widget(ids::kResultsList)).size(), 12u);
  gui_test::Click(ui.Widget(ids::kBootstrap));
  gui_test::Click(ui.Widget(ids::kProcess));
  EXPECT_EQ(gui_test::Items(ui.Widget(ids::kResultsList)), plain);
}

// The Light dialog on the picked photo: a date that is none refused with its message, then the
// lines of `zenora light` on the same photo and settings; the values stay for the next opening.
TEST_F(ZenoraLightBootstrapGui, TheLightDialogShowsTheLinesOfTheLightCommand) {
  zenora::CZenoraDlg dialog(clock_);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  Pick(ui);

  std::vector<std::string> shown;
  std::string refusal;
  const auto fill = [&](QDialog* light, const std::vector<std::string>& typed) {
    const QList<QLineEdit*> edits = light->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < edits.size() && i < static_cast<int>(typed.size()); ++i)
      if (!typed[static_cast<std::size_t>(i)].empty()) gui_test::TypeInto(edits[i], typed[static_cast<std::size_t>(i)]);
  };
  const auto button = [](QDialog* light, const char* text) {
    for (QPushButton* b : light->findChildren<QPushButton*>())
      if (b->text() == text) return b;
    return static_cast<QPushButton*>(nullptr);
  };
  auto answered = gui_test::AnswerNextModal<QDialog>([&](QDialog* light) {
    EXPECT_EQ(light->windowTitle().toStdString(), "Light under the Canopy");
    // Latitude, longitude, from, to, transmissivity, diffuse fraction, time step, north.
    fill(light, {"45.5", "-73.6", "2026-02-30", "2026-06-22", "", "", "10", ""});
    auto told = gui_test::AcceptNextMessageBox(&refusal);
    gui_test::Click(button(light, "Compute"));
    EXPECT_TRUE(gui_test::WaitFor([&] { return *told; }));
    fill(light, {"", "", "2026-06-20"});
    gui_test::Click(button(light, "Compute"));
    for (QLabel* label : light->findChildren<QLabel*>()) {
      const std::string text = label->text().toStdString();
      if (text.rfind("Canopy openness", 0) == 0 || text.find("site factor") != std::string::npos ||
          text.rfind("Sunfleck", 0) == 0)
        shown.push_back(text);
    }
    gui_test::Click(button(light, "Close"));
  });
  gui_test::Click(ui.Widget(ids::kLight));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *answered; }));
  EXPECT_EQ(refusal, "From takes a date of the calendar: YYYY-MM-DD");
  const zenora::app_test::CommandOutput cli =
      zenora::app_test::Zenora({"light", copy_, "--latitude", "45.5", "--longitude", "-73.6", "--from", "2026-06-20", "--to",
                        "2026-06-22", "--time-step", "10"});
  ASSERT_EQ(cli.code, 0) << cli.err;
  EXPECT_EQ(shown, cli.lines);

  // Opened again: the values typed before.
  std::vector<std::string> kept;
  answered = gui_test::AnswerNextModal<QDialog>([&](QDialog* light) {
    for (QLineEdit* edit : light->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
      kept.push_back(edit->text().toStdString());
    gui_test::Click(button(light, "Close"));
  });
  gui_test::Click(ui.Widget(ids::kLight));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *answered; }));
  EXPECT_EQ(kept, (std::vector<std::string>{"45.5", "-73.6", "2026-06-20", "2026-06-22", "0.6", "0.5", "10", "0"}));
}

}  // namespace
