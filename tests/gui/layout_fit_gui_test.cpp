// Every window of both programs, laid out by the generic renderer in dialog units, at the usual
// desktop font and at a large one (16 pt): no control's text is cut by its own rectangle, no two
// controls overlap, and every control lies inside its window. The same tests run again under
// QT_SCALE_FACTOR=2 (ctest "gui.LayoutFitAtTwiceTheScale"), where they also check that the
// windows were drawn at twice the pixels. With CANOPY_LAYOUT_SHOTS=DIR each window is saved as
// DIR/NAME-FONT.png for a look by eye.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "ombralwin/app/about_dlg.h"
#include "ombralwin/app/cannot_process_dlg.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/copy_segments_dlg.h"
#include "ombralwin/app/mean_ppfd_dlg.h"
#include "ombralwin/app/ombralwin_dlg.h"
#include "platform/core/clock.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/qt_ui.h"
#include "zenora/app/about_dlg.h"
#include "zenora/app/batch_settings_dlg.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"

namespace {

namespace fs = std::filesystem;

// ---- what a window shows wrongly ---------------------------------------------------------------

std::string Describe(const QWidget* w) {
  std::string text = gui_test::Text(const_cast<QWidget*>(w));
  if (text.size() > 40) text = text.substr(0, 40) + "...";
  const QRect g = w->geometry();
  return std::string(w->metaObject()->className()) + " \"" + text + "\" at " + std::to_string(g.x()) + "," +
         std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" + std::to_string(g.height());
}

// Trailing blanks of a caption take no ink: they may run past the control.
QString Inked(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  return text.left(end);
}

// An edit keeps one pixel between its contents' edge and its text, above and below.
constexpr int kEditTextMargin = 1;

// Where a button's caption is drawn, as the style lays the button out.
QRect ButtonTextArea(QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  QStyle::SubElement element = QStyle::SE_PushButtonContents;
  if (qobject_cast<QCheckBox*>(button)) element = QStyle::SE_CheckBoxContents;
  if (qobject_cast<QRadioButton*>(button)) element = QStyle::SE_RadioButtonContents;
  return button->style()->subElementRect(element, &option, button);
}

// The caption of a control does not fit the area its control draws it in.
std::optional<std::string> TextCut(QWidget* w) {
  const QFontMetrics metrics = w->fontMetrics();
  auto cut = [&](const QSize& needed, const QRect& area) -> std::optional<std::string> {
    if (needed.width() <= area.width() && needed.height() <= area.height()) return std::nullopt;
    return Describe(w) + " needs " + std::to_string(needed.width()) + "x" + std::to_string(needed.height()) +
           " for its text, has " + std::to_string(area.width()) + "x" + std::to_string(area.height());
  };
  if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    const QString text = Inked(button->text());
    if (text.trimmed().isEmpty()) return std::nullopt;
    return cut(metrics.size(Qt::TextShowMnemonic, text), ButtonTextArea(button));
  }
  if (auto* label = qobject_cast<QLabel*>(w)) {
    const QString text = Inked(label->text());
    if (text.trimmed().isEmpty()) return std::nullopt;
    const QRect area = label->contentsRect();
    // Wrapping may break a line only between words: every word fits the width whole.
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      if (metrics.horizontalAdvance(word) > area.width())
        return Describe(w) + " cuts the word \"" + gui_test::ToLatin1(word) + "\"";
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    const QRect box = metrics.boundingRect(QRect(0, 0, area.width(), 100000), flags, text);
    // The box is rounded up line by line; the ink of n lines is n - 1 line spacings and one height.
    const int lines = std::max(1, qRound(static_cast<double>(box.height()) / metrics.lineSpacing()));
    return cut(QSize(box.width(), (lines - 1) * metrics.lineSpacing() + metrics.height()), area);
  }
  if (auto* group = qobject_cast<QGroupBox*>(w)) {
    const QString title = Inked(group->title());
    if (title.isEmpty()) return std::nullopt;
    return cut(metrics.size(Qt::TextShowMnemonic, title), group->rect().adjusted(8, 0, -8, 0));
  }
  // Edits scroll their text sideways; their line must be tall enough for the font.
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect area = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return cut(QSize(0, metrics.height()), area.adjusted(0, kEditTextMargin, 0, -kEditTextMargin));
  }
  if (qobject_cast<QComboBox*>(w)) return cut(QSize(0, w->minimumSizeHint().height()), w->rect());
  return std::nullopt;
}

// Group boxes and lines frame other controls; everything else has its rectangle to itself.
bool Frames(const QWidget* w) {
  if (qobject_cast<const QGroupBox*>(w)) return true;
  auto* frame = qobject_cast<const QFrame*>(w);
  return frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
}

std::vector<std::string> LayoutFaults(QWidget* window, bool checkOverlaps) {
  std::vector<std::string> faults;
  std::vector<QWidget*> controls;
  for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isVisibleTo(window) || w->isWindow()) continue;
    controls.push_back(w);
    if (!window->rect().contains(w->geometry())) faults.push_back(Describe(w) + " reaches out of the window");
    if (auto why = TextCut(w)) faults.push_back(*why);
  }
  if (!checkOverlaps) return faults;
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j)
      if (!Frames(controls[i]) && !Frames(controls[j]) && controls[i]->geometry().intersects(controls[j]->geometry()))
        faults.push_back(Describe(controls[i]) + " overlaps " + Describe(controls[j]));
  return faults;
}

// ---- the conditions ----------------------------------------------------------------------------

struct FontCase {
  const char* name;
  double pointSize;  // the application font; 0 keeps the platform's
};

// The application font for one test; the platform's comes back at its end.
class ScopedApplicationFont {
 public:
  explicit ScopedApplicationFont(double pointSize) : saved_(QApplication::font()) {
    if (pointSize <= 0) return;
    QFont font = saved_;
    font.setPointSizeF(pointSize);
    QApplication::setFont(font);
  }
  ~ScopedApplicationFont() { QApplication::setFont(saved_); }
  ScopedApplicationFont(const ScopedApplicationFont&) = delete;
  ScopedApplicationFont& operator=(const ScopedApplicationFont&) = delete;

 private:
  QFont saved_;
};

enum class Overlaps { Checked, Allowed };

// Checks one window as it is shown now: its faults, its pixels at the expected scale, and the
// picture for CANOPY_LAYOUT_SHOTS.
void ExpectFits(QWidget* window, const std::string& name, const FontCase& font, Overlaps overlaps = Overlaps::Checked) {
  SCOPED_TRACE(name + " at " + font.name);
  QApplication::processEvents();
  for (const std::string& fault : LayoutFaults(window, overlaps == Overlaps::Checked)) ADD_FAILURE() << fault;
  const QImage picture = window->grab().toImage();
  double expectedRatio = 1;
  if (const char* ratio = std::getenv("CANOPY_EXPECT_DEVICE_PIXEL_RATIO")) expectedRatio = std::atof(ratio);
  EXPECT_DOUBLE_EQ(window->devicePixelRatioF(), expectedRatio);
  EXPECT_EQ(picture.width(), qRound(window->width() * expectedRatio));
  if (const char* dir = std::getenv("CANOPY_LAYOUT_SHOTS")) {
    QDir().mkpath(QString::fromLocal8Bit(dir));
    picture.save(QString::fromLocal8Bit(dir) + "/" + QString::fromStdString(name) + "-" + font.name + ".png");
  }
}

// A dialog object shown on its own (the tool dialogs take their fields before they are shown).
void ExpectDialogFits(platform::DialogObject& dialog, const std::string& name, const FontCase& font) {
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  ExpectFits(ui.dialog(), name, font);
}

// The next modal dialog a click opens is checked, then closed.
std::shared_ptr<bool> CheckNextDialog(const std::string& name, const FontCase& font, Overlaps overlaps) {
  return gui_test::AnswerNextModal<QDialog>([name, font, overlaps](QDialog* window) {
    ExpectFits(window, name, font, overlaps);
    window->reject();
  });
}

// ---- the renderer's rules behind the layout ----------------------------------------------------

TEST(DialogPointSize, GrowsOnlyWithADesktopFontLargerThanUsual) {
  struct Case {
    int templateSize;
    double desktopSize;  // -1: a font given in pixels
    double expected;
  };
  const Case cases[] = {
      {8, 9, 8},     {8, 7, 8},     {8, -1, 8},  // the usual, a smaller and an unknown desktop font
      {8, 18, 16},   {8, 13.5, 12}, {10, 13.5, 15},
      {0, 9, 8},     {0, 18, 16},  // a template without a size has the usual 8 points
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(platform::qt::DialogPointSize(c.templateSize, c.desktopSize), c.expected)
        << c.templateSize << " pt at a " << c.desktopSize << " pt desktop";
}

// A push button whose caption is blanks takes clicks but is drawn flat; a caption raises it again.
class PageButtonsDialog : public platform::DialogObject {
 public:
  static constexpr int kBlank = 10, kCaptioned = 11;
  const platform::DialogTemplate& Template() const override { return template_; }
  void OnInitDialog(platform::Ui& ui) override { ui_ = &ui; }
  void OnNotify(int id, platform::Notify) override { clicked.push_back(id); }
  platform::Ui* ui_ = nullptr;
  std::vector<int> clicked;

 private:
  platform::DialogTemplate template_{
      900, "Pages", 100, 40,
      {{kBlank, platform::ControlKind::PushButton, "    ", 4, 4, 40, 14},
       {kCaptioned, platform::ControlKind::PushButton, "MORE", 50, 4, 40, 14}}};
};

TEST(QtBlankButtons, AreFlatWhileBlankAndStillTakeClicks) {
  PageButtonsDialog dialog;
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  auto* blank = qobject_cast<QPushButton*>(ui.Widget(PageButtonsDialog::kBlank));
  auto* captioned = qobject_cast<QPushButton*>(ui.Widget(PageButtonsDialog::kCaptioned));
  ASSERT_TRUE(blank && captioned);
  EXPECT_TRUE(blank->isFlat());
  EXPECT_FALSE(captioned->isFlat());
  gui_test::Click(blank);
  EXPECT_EQ(dialog.clicked, std::vector<int>{PageButtonsDialog::kBlank});

  dialog.ui_->SetText(PageButtonsDialog::kBlank, "BACK");
  dialog.ui_->SetText(PageButtonsDialog::kCaptioned, "    ");
  EXPECT_FALSE(blank->isFlat());
  EXPECT_TRUE(captioned->isFlat());
}

// ---- every window ------------------------------------------------------------------------------

class LayoutFit : public ::testing::TestWithParam<FontCase> {
 protected:
  ScopedApplicationFont font_{GetParam().pointSize};
  gui_test::ScopedTestFolder scope_{"layout_fit"};
  const fs::path& folder_ = scope_.path();
};

INSTANTIATE_TEST_SUITE_P(Fonts, LayoutFit, ::testing::Values(FontCase{"usual", 0}, FontCase{"large", 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// The large font makes the dialogs larger, in proportion: their layout in dialog units holds.
TEST_P(LayoutFit, TheDialogFontFollowsALargeDesktopFont) {
  const QFont font = platform::qt::DialogFont(8);
  if (GetParam().pointSize > platform::qt::kUsualDesktopPointSize)
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8 * GetParam().pointSize / platform::qt::kUsualDesktopPointSize);
  else
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8);
}

TEST_P(LayoutFit, TheTransectAnalyserWindowAndItsDialogs) {
  namespace ids = ombral::ids;
  fs::copy_file(fs::path(CANOPY_SOURCE_DIR) / "examples" / "canopy.omb", folder_ / "canopy.omb");
  platform::SystemClock clock;
  ombral::COmbralWinDlg dialog(clock);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  ExpectFits(ui.dialog(), "ombralwin-start", GetParam());

  // Loaded, processed, and the boxes showing their start times: the longest captions.
  auto picked = gui_test::AnswerNextFileDialog((folder_ / "canopy.omb").string());
  gui_test::Click(ui.Widget(ids::kInputFile));
  ASSERT_TRUE(*picked);
  gui_test::Click(ui.Widget(ids::kAll));
  auto warned = gui_test::AcceptNextMessageBox();
  gui_test::Click(ui.Widget(ids::kProcess));
  ASSERT_TRUE(*warned);
  ExpectFits(ui.dialog(), "ombralwin-processed", GetParam());
  gui_test::Click(ui.Widget(ids::kTime));
  ExpectFits(ui.dialog(), "ombralwin-times", GetParam());

  // The plots dialog writes its axis labels and legend inside the plot's own frame, so only
  // their texts are checked there.
  struct Opened {
    int button;
    const char* name;
    Overlaps overlaps;
  };
  const Opened opened[] = {{ids::kCopy, "ombralwin-copy", Overlaps::Checked},
                           {ids::kPpfdPlot, "ombralwin-ppfd-plot", Overlaps::Allowed},
                           {ids::kFPlots, "ombralwin-f-plot", Overlaps::Allowed},
                           {ids::kWOmega, "ombralwin-w-omega", Overlaps::Allowed},
                           {ids::kHistogram, "ombralwin-histogram", Overlaps::Allowed},
                           {ids::kAbout, "ombralwin-about", Overlaps::Checked}};
  for (const Opened& o : opened) {
    auto checked = CheckNextDialog(o.name, GetParam(), o.overlaps);
    gui_test::Click(ui.Widget(o.button));
    EXPECT_TRUE(*checked) << o.name;
    gui_test::DisarmAnswers();
  }
}

TEST_P(LayoutFit, TheTransectAnalyserToolDialogs) {
  ombral::CCopySegmentsDlg copy;
  copy.copyListText = "Blocks to be copied:\n1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, ";
  ExpectDialogFits(copy, "ombralwin-copy-long-list", GetParam());
  ombral::CMeanPpfdDlg mean;
  mean.meanValue = 1234.5;
  ExpectDialogFits(mean, "ombralwin-mean", GetParam());
  ombral::CCannotProcessDlg cannot("1. Please enter an output filename\n2. Please choose one or more segments\n");
  ExpectDialogFits(cannot, "ombralwin-cannot-process", GetParam());
}

TEST_P(LayoutFit, ThePhotoAnalyserWindowAndItsDialogs) {
  namespace ids = zenora::ids;
  const std::string photo = (folder_ / "hemiphoto.jpg").string();
  fs::copy_file(fs::path(CANOPY_SOURCE_DIR) / "examples" / "hemiphoto.jpg", photo);
  platform::FixedClock clock = platform::FixedClock::At(2007, 4, 18, 10, 0, 0);
  zenora::CZenoraDlg dialog(clock);
  platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
  ASSERT_TRUE(gui_test::ShowAndWait(ui));
  ExpectFits(ui.dialog(), "zenora-start", GetParam());

  auto picked = gui_test::AnswerNextFileDialog(photo);
  auto recognised = gui_test::AcceptNextMessageBox();
  gui_test::Click(ui.Widget(ids::kBrowseInput));
  ASSERT_TRUE(gui_test::WaitFor([&] { return *picked && *recognised; }));
  gui_test::Click(ui.Widget(ids::kChartGapFraction));
  ExpectFits(ui.dialog(), "zenora-analysed", GetParam());

  zenora::CBatchSettingsDlg batch;
  batch.filePath = (folder_ / "BatchDefault.txt").string();
  batch.pixels180 = 1416;
  batch.gamma = 1;
  batch.stepDeg = 10;  // the dialog reads its fields back at once: the values a run fills in
  batch.fileType = "jpg";
  ExpectDialogFits(batch, "zenora-batch-settings", GetParam());
  zenora::CAboutDlg about(8u * 1024 * 1024, platform::DiskSpace{50u << 20, '/'});
  ExpectDialogFits(about, "zenora-about", GetParam());
}

}  // namespace
