// The charts of both windows (Qt, offscreen) against the pictures the command lines write: each
// plot window and zenora's chart view are grabbed and compared pixel for pixel with the PNG of
// `ombralwin plot --png` and `zenora process --chart --png` at the widget's size.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <QPushButton>

#include "gui_test_support.h"
#include "ombralwin/app/command_line.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/ombralwin_dlg.h"
#include "platform/core/clock.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_ui.h"
#include "zenora/app/command_line.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"

namespace {

namespace fs = std::filesystem;

// The first pixel where the two pictures differ, or "" when they are the same size and pixels.
std::string FirstDifference(const QImage& window, const QImage& file) {
  // Sizes go first, because the loops below use the window's coordinates on both pictures and
  // would read outside a smaller file.
  if (window.size() != file.size())
    return "window " + std::to_string(window.width()) + "x" + std::to_string(window.height()) + ", file " +
           std::to_string(file.width()) + "x" + std::to_string(file.height());
  // The mask keeps red, green and blue and drops the alpha byte. Rows are the outer loop, so the
  // pixel reported is the leftmost one of the topmost row that differs.
  for (int y = 0; y < window.height(); ++y)
    for (int x = 0; x < window.width(); ++x)
      if ((window.pixel(x, y) & 0xFFFFFF) != (file.pixel(x, y) & 0xFFFFFF))
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
  return "";
}

std::string SizeText(const QSize& s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

// Runs the command line inside the test process. `args` is taken by value because argv needs
// writable characters; what the program prints to its normal output is dropped.
int RunOmbralwin(std::vector<std::string> args, std::string& err) {
  // The program's name must go in before the pointers are collected, since an insertion can move
  // the strings and leave argv pointing at old storage.
  args.insert(args.begin(), "ombralwin");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::ostringstream out, errors;
  const int code = ombral::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, errors);
  err = errors.str();
  return code;
}

TEST(ChartPictureGui, EveryPlotWindowShowsThePixelsOfPlotPng) {
  gui_test::ScopedTestFolder scope("ombral_chart_pictures");
  const fs::path folder = scope.path();
  fs::copy_file(fs::path(CANOPY_SOURCE_DIR) / "examples" / "canopy.omb", folder / "canopy.omb");
  const std::string transect = (folder / "canopy.omb").string();
  platform::SystemClock clock;
  ombral::COmbralWinDlg dialog(clock);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  // The answer is set up before the click, because it is the click that opens the dialog and
  // nothing else would close it.
  auto picked = gui_test::AnswerNextFileDialog(transect);
  gui_test::Click(ui.Widget(ombral::ids::kInputFile));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *picked; }));
  // Chooses all the segments, which the expected titles show as "segments 1-6" and which `plot` is
  // expected to match without a segment option.
  gui_test::Click(ui.Widget(ombral::ids::kAll));

  // The readings and the histogram before Process (which raises the above PPFD of the example,
  // the reference line of the readings, as `plot --kind ppfd` does not), the curves after it.
  struct Case {
    int button;
    const char* kind;
    const char* title;
  };
  // The order matters: the first two plots are taken before Process, and the F plots entry is
  // where Process is clicked, so it has to stay ahead of W-Omega.
  const Case cases[] = {
      {ombral::ids::kPpfdPlot, "ppfd", "PPFD plot - canopy.omb, segments 1-6"},
      {ombral::ids::kHistogram, "histogram", "Histogram - canopy.omb, segments 1-6"},
      {ombral::ids::kFPlots, "f", "F plots - canopy.omb, segments 1-6"},
      {ombral::ids::kWOmega, "w-omega", "W-Omega - canopy.omb, segments 1-6"},
  };
  for (const Case& c : cases) {
    // Process is clicked once, just before the first of the curves, and W-Omega then uses the same
    // results. It brings up a message box, which must be answered before the plot button is
    // clicked.
    if (c.button == ombral::ids::kFPlots) {
      auto warned = gui_test::AcceptNextMessageBox();
      gui_test::Click(ui.Widget(ombral::ids::kProcess));
      ASSERT_TRUE(gui_test::WaitFor([&] { return *warned; }));
    }
    QImage grabbed;
    std::string title;
    // The title and the picture are copied out while the window is open, as the OK click at the
    // end closes it.
    auto answered = gui_test::AnswerNextModal<QDialog>([&](QDialog* window) {
      title = gui_test::ToLatin1(window->windowTitle());
      // The plot frame is the dialog's one painted area (a plain widget to Qt's own casts).
      std::vector<QWidget*> frames;
      for (QWidget* child : window->findChildren<QWidget*>())
        if (dynamic_cast<platform::qt::FrameWidget*>(child)) frames.push_back(child);
      // With no frame or more than one, `grabbed` stays null and the check after the click fails,
      // rather than a wrong widget being compared.
      if (frames.size() == 1) grabbed = gui_test::Grab(frames[0]);
      for (auto* button : window->findChildren<QPushButton*>())
        if (button->text() == "OK") gui_test::Click(button);
    });
    gui_test::Click(ui.Widget(c.button));
    // If the button opened no window, the waiting answer is withdrawn here, so it cannot catch a
    // later dialog; the next line then reports the failure.
    gui_test::DisarmAnswers();
    ASSERT_TRUE(*answered) << c.kind;
    EXPECT_EQ(title, c.title);
    ASSERT_FALSE(grabbed.isNull()) << c.title;

    const std::string png = (folder / (std::string(c.kind) + ".png")).string();
    std::string err;
    // The size comes from the grabbed frame, so both pictures are drawn at the same width and
    // height. The command reads the transect itself and gets nothing from the dialog.
    ASSERT_EQ(RunOmbralwin({"plot", transect, "--kind", c.kind, "--png", png, "--size", SizeText(grabbed.size()),
                            "--output", (folder / "cli.lai").string()},
                           err),
              0)
        << err;
    QImage file(QString::fromStdString(png));
    ASSERT_FALSE(file.isNull()) << png;
    EXPECT_EQ(FirstDifference(grabbed, file.convertToFormat(QImage::Format_RGB32)), "") << c.kind;
  }
}

TEST(ChartPictureGui, ZenoraChartViewShowsThePixelsOfChartPng) {
  gui_test::ScopedTestFolder scope("zenora_chart_pictures");
  const fs::path folder = scope.path();
  const std::string photo = (folder / "hemiphoto.jpg").string();
  fs::copy_file(fs::path(CANOPY_SOURCE_DIR) / "examples" / "hemiphoto.jpg", photo);
  // The dialog and the command line further down share this clock, so a result that depends on the
  // time cannot differ between them.
  platform::FixedClock clock = platform::FixedClock::At(2007, 4, 18, 10, 0, 0);
  zenora::CZenoraDlg dialog(clock);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  auto picked = gui_test::AnswerNextFileDialog(photo);
  // One click leads to both the file dialog and a message box, so both answers are set up before
  // it and awaited together.
  auto recognised = gui_test::AcceptNextMessageBox();
  gui_test::Click(ui.Widget(zenora::ids::kBrowseInput));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *picked && *recognised; }));

  struct Case {
    int radio;
    const char* kind;
  };
  const Case cases[] = {{zenora::ids::kChartGapFraction, "gap-fraction"},
                        {zenora::ids::kChartThresholds, "thresholds"},
                        {zenora::ids::kChartHistogram, "histogram"}};
  for (const Case& c : cases) {
    // The three charts share one view, and the radio button selects which is drawn, so each is
    // grabbed before the next is chosen.
    gui_test::Click(ui.Widget(c.radio));
    QWidget* chart = ui.Widget(zenora::ids::kChartView);
    const QImage grabbed = gui_test::Grab(chart);
    const std::string png = (folder / (std::string(c.kind) + ".png")).string();
    // Each argument gets a string of its own, because argv takes pointers to writable characters
    // and the strings must outlive the call.
    std::string program = "zenora", command = "process", image = photo, option = "--chart", kind = c.kind,
                pngOption = "--png", path = png, sizeOption = "--size", size = SizeText(grabbed.size());
    char* argv[] = {program.data(), command.data(), image.data(), option.data(), kind.data(),
                    pngOption.data(), path.data(), sizeOption.data(), size.data()};
    std::ostringstream out, err;
    zenora::CommandContext context{out, err, clock};
    // The 9 is the number of entries in argv, the program's name included; an argument added above
    // has to be counted here too.
    ASSERT_EQ(zenora::RunCommandLine(9, argv, context), 0) << err.str();
    QImage file(QString::fromStdString(png));
    ASSERT_FALSE(file.isNull()) << png;
    EXPECT_EQ(FirstDifference(grabbed, file.convertToFormat(QImage::Format_RGB32)), "") << c.kind;
  }
}

}  // namespace
