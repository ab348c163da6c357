// window_screenshots EXAMPLES WORK OUT: the pictures of the README, taken from both programs' real
// windows (the generic Qt renderer on whatever platform Qt runs on; scripts/screenshots runs it on
// Xvfb). Each program is driven through its own buttons as a user would: ombralwin picks
// WORK/canopy.omb, chooses ALL, runs Process and opens the F plots; zenora picks
// WORK/hemiphoto.jpg and shows the gap-fraction chart. Writes OUT/ombralwin.png (the main window
// and the F plot window beside it) and OUT/zenora.png.
//
// Each window draws itself (QWidget::grab) rather than being read back from the screen: without a
// window manager the modal plot window lies over the main window, and a capture of the screen
// would show whatever is on top at that moment.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/ombralwin_app.h"
#include "ombralwin/app/ombralwin_dlg.h"
#include "platform/core/clock.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_ui.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_app.h"
#include "zenora/app/zenora_dlg.h"

namespace {

namespace fs = std::filesystem;

// Space between the two windows of one picture, and the desktop colour behind them.
constexpr int kWindowGap = 16;
const QColor kDesktop(0x5a, 0x6e, 0x7e);

// The windows are laid out and painted before they are drawn.
void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Presses a control as a click does (its handler runs before this returns).
bool Press(platform::qt::QtUi& ui, int id) {
  auto* button = qobject_cast<QAbstractButton*>(ui.Widget(id));
  if (!button) {
    std::fprintf(stderr, "window_screenshots: control %d is not a button\n", id);
    return false;
  }
  button->click();
  Settle();
  return true;
}

QImage Picture(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

bool Save(const QImage& image, const fs::path& path) {
  if (image.save(QString::fromStdString(path.string()), "PNG")) return true;
  std::fprintf(stderr, "window_screenshots: %s: cannot write\n", path.string().c_str());
  return false;
}

// Two windows side by side on the desktop colour, tops aligned.
QImage SideBySide(const QImage& left, const QImage& right) {
  QImage both(left.width() + kWindowGap + right.width(), std::max(left.height(), right.height()), QImage::Format_RGB32);
  both.fill(kDesktop);
  QPainter painter(&both);
  painter.drawImage(0, 0, left);
  painter.drawImage(left.width() + kWindowGap, 0, right);
  return both;
}

// Every open-file dialog picks `path`; message boxes (the warnings of a run) are not shown.
platform::qt::Options PickAlways(const fs::path& path) {
  platform::qt::Options options;
  options.fileDialogOverride = [path](const std::string&) -> std::optional<std::string> { return path.string(); };
  options.messageBoxOverride = [](const std::string&) {};
  options.yesNoOverride = [](const std::string&) { return true; };
  return options;
}

bool TransectAnalyser(const fs::path& work, const fs::path& out) {
  namespace ids = ombral::ids;
  const platform::FixedClock clock = platform::FixedClock::At(2026, 12, 31, 12, 0, 0);
  platform::qt::ApplyLook({ombral::COmbralWinApp::kDialogBackground, ombral::COmbralWinApp::kDialogText});
  ombral::COmbralWinDlg dialog(clock);
  platform::qt::QtUi ui(dialog, PickAlways(work / "canopy.omb"));
  ui.Show();
  Settle();
  if (!Press(ui, ids::kInputFile) || !Press(ui, ids::kAll) || !Press(ui, ids::kProcess)) return false;

  // The plots dialog is modal: it is drawn from inside its own loop, then closed. It is known as
  // the modal window that the button opened, whatever its title says.
  std::optional<QImage> plot;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!window || window == ui.dialog() || !window->isVisible()) return;
    poll.stop();
    Settle();
    plot = Picture(window);
    window->reject();
  });
  poll.start();
  QTimer::singleShot(60000, &poll, &QTimer::stop);  // a plot that never opens ends the wait
  Press(ui, ids::kFPlots);
  poll.stop();
  if (!plot) {
    std::fprintf(stderr, "window_screenshots: the F plots did not open\n");
    return false;
  }
  return Save(SideBySide(Picture(ui.dialog()), *plot), out / "ombralwin.png");
}

// A view drawn in one colour was not painted: such a picture must not reach the README.
bool Painted(platform::qt::QtUi& ui, int id, const char* what) {
  QWidget* view = ui.Widget(id);
  const QImage picture = view ? Picture(view) : QImage();
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) != picture.pixel(0, 0)) return true;
  std::fprintf(stderr, "window_screenshots: the %s shows nothing\n", what);
  return false;
}

bool PhotoAnalyser(const fs::path& work, const fs::path& out) {
  namespace ids = zenora::ids;
  const platform::FixedClock clock = platform::FixedClock::At(2026, 12, 31, 12, 0, 0);
  platform::qt::ApplyLook({zenora::CZenoraApp::kBackground, zenora::CZenoraApp::kText});
  zenora::CZenoraDlg dialog(clock);
  platform::qt::QtUi ui(dialog, PickAlways(work / "hemiphoto.jpg"));
  ui.Show();
  Settle();
  if (!Press(ui, ids::kBrowseInput) || !Press(ui, ids::kChartGapFraction)) return false;
  if (!Painted(ui, ids::kImageView, "image view") || !Painted(ui, ids::kChartView, "chart")) return false;
  return Save(Picture(ui.dialog()), out / "zenora.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: window_screenshots EXAMPLES WORK OUT\n");
    return 2;
  }
  // The file dialogs move the working directory: every path is made absolute first.
  std::error_code ec;
  const fs::path examples = fs::absolute(argv[1], ec), work = fs::absolute(argv[2], ec), out = fs::absolute(argv[3], ec);
  fs::create_directories(work, ec);
  for (const char* name : {"canopy.omb", "hemiphoto.jpg"}) {
    fs::copy_file(examples / name, work / name, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      std::fprintf(stderr, "window_screenshots: %s: %s\n", (examples / name).string().c_str(), ec.message().c_str());
      return 1;
    }
  }
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // as the programs run: numbers by the C rules
  const bool done = TransectAnalyser(work, out) && PhotoAnalyser(work, out);
  return done ? 0 : 1;
}
