// Helpers for tests that drive real dialogs (platform::qt::QtUi) under QT_QPA_PLATFORM=offscreen.
//
// Typical use:
//   platform::qt::QtUi ui(dialog, {.nativeFileDialogs = false});
//   gui_test::ShowAndWait(ui);
//   gui_test::AnswerNextFileDialog(dir + "/site.omb");   // armed before the click that opens it
//   std::string message;
//   auto answered = gui_test::AcceptNextMessageBox(&message);
//   gui_test::Click(ui.Widget(1001));                     // returns once the handler is done
//   EXPECT_TRUE(*answered);
//   EXPECT_EQ(gui_test::Text(ui.Widget(1077)), "...");
//
// A handler that opens a modal box runs a nested event loop; the armed answers poll for the box
// from a timer in that loop, so a click returns only after every box it opened was answered.
// Armed answers that found nothing give up after their timeout; DisarmAnswers() drops them.
#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/filesystem.h"
#include "platform/qt/qt_ui.h"

namespace gui_test {

inline QString FromLatin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToLatin1(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// How long a wait for a window, a box or a condition lasts before the test gives up. It only
// bounds a failing wait: on a loaded machine (the sanitizer build beside every other test) a
// window can take seconds to appear, and a shorter patience failed good runs.
inline constexpr int kPatienceMs = 60000;

// Runs the event loop until pred() holds or timeoutMs passed; true when it holds.
inline bool WaitFor(const std::function<bool()>& pred, int timeoutMs = kPatienceMs) {
  return QTest::qWaitFor(pred, timeoutMs);
}

// Shows a dialog without a modal loop and waits until it is on screen (painted once).
inline bool ShowAndWait(platform::qt::QtUi& ui) {
  ui.Show();
  return QTest::qWaitForWindowExposed(ui.dialog(), kPatienceMs);
}

// Arms an answer for the next modal window of type T that appears (each window is answered by
// one armed answer only). The flag turns true once it answered.
template <typename T>
std::shared_ptr<bool> AnswerNextModal(std::function<void(T*)> answer, int timeoutMs = kPatienceMs) {
  auto answered = std::make_shared<bool>(false);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  auto* timer = new QTimer(qApp);
  timer->setObjectName(QStringLiteral("gui_test_answer"));
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, answered, answer, clock, timeoutMs] {
    T* window = qobject_cast<T*>(QApplication::activeModalWidget());
    if (window && window->isVisible() && !window->property("gui_test_answered").toBool()) {
      window->setProperty("gui_test_answered", true);
      timer->stop();
      timer->deleteLater();
      *answered = true;
      answer(window);
    } else if (clock->elapsed() > timeoutMs) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
  return answered;
}

// Drops every armed answer that has not found its window.
inline void DisarmAnswers() {
  for (QTimer* timer : qApp->findChildren<QTimer*>(QStringLiteral("gui_test_answer"), Qt::FindDirectChildrenOnly)) {
    timer->stop();
    delete timer;
  }
}

// A fresh temporary folder for one test, with XDG_CONFIG_HOME pointed at its empty config/
// subfolder (no settings file: the start values). The end of the test drops armed answers,
// returns to the working directory the test started in (file dialogs move it), restores
// XDG_CONFIG_HOME and removes the folder.
class ScopedTestFolder {
 public:
  explicit ScopedTestFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))),
        savedDirectory_(platform::CurrentDirectory()) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "config");
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfigHome_ = old;
    ::setenv("XDG_CONFIG_HOME", (path_ / "config").c_str(), 1);
  }
  ~ScopedTestFolder() {
    DisarmAnswers();
    platform::ChangeDirectory(savedDirectory_);
    if (oldConfigHome_)
      ::setenv("XDG_CONFIG_HOME", oldConfigHome_->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScopedTestFolder(const ScopedTestFolder&) = delete;
  ScopedTestFolder& operator=(const ScopedTestFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::string savedDirectory_;
  std::optional<std::string> oldConfigHome_;
};

// The next message box: its text (Latin-1) is kept in *text, then its default button is pressed
// (OK, or Yes for a question).
inline std::shared_ptr<bool> AcceptNextMessageBox(std::string* text = nullptr, int timeoutMs = kPatienceMs) {
  return AnswerNextModal<QMessageBox>(
      [text](QMessageBox* box) {
        if (text) *text = ToLatin1(box->text());
        QAbstractButton* button = box->defaultButton();
        if (!button && !box->buttons().isEmpty()) button = box->buttons().constFirst();
        if (button) button->click();
      },
      timeoutMs);
}

// The next message box answered Yes/OK (yes) or No/Cancel; its text is kept in *text.
inline std::shared_ptr<bool> AnswerNextMessageBox(bool yes, std::string* text = nullptr, int timeoutMs = kPatienceMs) {
  return AnswerNextModal<QMessageBox>(
      [yes, text](QMessageBox* box) {
        if (text) *text = ToLatin1(box->text());
        const auto first = yes ? QMessageBox::Yes : QMessageBox::No;
        const auto second = yes ? QMessageBox::Ok : QMessageBox::Cancel;
        QAbstractButton* button = box->button(first) ? box->button(first) : box->button(second);
        if (button) button->click();
        else box->reject();
      },
      timeoutMs);
}

// The next file dialog (widget-based: QtUi with nativeFileDialogs = false) picks `path` and
// presses its OK button; *filters receives its name filters. An open dialog given a file that
// does not exist fails the test and is cancelled instead of waiting for a user; a dialog that
// still refuses the name (a replace question answered No) is cancelled too.
inline std::shared_ptr<bool> AnswerNextFileDialog(const std::string& path, std::vector<std::string>* filters = nullptr,
                                                  int timeoutMs = kPatienceMs) {
  return AnswerNextModal<QFileDialog>(
      [path, filters](QFileDialog* box) {
        if (filters) {
          filters->clear();
          for (const QString& f : box->nameFilters()) filters->push_back(ToLatin1(f));
        }
        const QString name = QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
        if (box->acceptMode() == QFileDialog::AcceptOpen && !QFileInfo::exists(name)) {
          ADD_FAILURE() << "the test answers an open-file dialog with a missing file: " << path;
          box->reject();
          return;
        }
        box->selectFile(name);
        // selectFile leaves the name field alone while that field has the focus (so whether it
        // took depended on the window's activation): type the name in as the user would.
        if (auto* edit = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(name);
        static_cast<QDialog*>(box)->accept();  // QFileDialog::accept checks the name as OK does
        if (box->isVisible()) box->reject();  // refused (e.g. "No" to replacing a file): Cancel
      },
      timeoutMs);
}

inline std::shared_ptr<bool> CancelNextFileDialog(int timeoutMs = kPatienceMs) {
  return AnswerNextModal<QFileDialog>([](QFileDialog* box) { box->reject(); }, timeoutMs);
}

// The next colour dialog chooses `colour` (nullopt: Cancel).
inline std::shared_ptr<bool> AnswerNextColourDialog(std::optional<QColor> colour, int timeoutMs = kPatienceMs) {
  return AnswerNextModal<QColorDialog>(
      [colour](QColorDialog* box) {
        if (!colour) {
          box->reject();
          return;
        }
        box->setCurrentColor(*colour);
        static_cast<QDialog*>(box)->accept();  // QFileDialog::accept checks the name as OK does
      },
      timeoutMs);
}

// A left click where the control reacts: the middle of a push button, the indicator of a check
// box or radio button. Returns once the handler (and any box it opened) is done.
inline void Click(QWidget* widget) {
  QPoint at = widget->rect().center();
  if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
    at = QPoint(std::min(6, widget->width() / 2), widget->height() / 2);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// Replaces the text of an edit or of a combo box's edit field key by key, as the user types it.
inline void TypeInto(QWidget* widget, const std::string& latin1) {
  QLineEdit* edit = qobject_cast<QLineEdit*>(widget);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) edit = combo->lineEdit();
  if (!edit) return;
  edit->setFocus();
  edit->selectAll();
  if (latin1.empty()) QTest::keyClick(edit, Qt::Key_Delete);
  else QTest::keyClicks(edit, FromLatin1(latin1));
}

// What a control shows, as Latin-1 (labels, buttons, edits, combo boxes, group boxes, multi-line
// texts).
inline std::string Text(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return ToLatin1(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return ToLatin1(button->text());
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return ToLatin1(edit->text());
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return ToLatin1(combo->currentText());
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return ToLatin1(group->title());
  if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) return ToLatin1(text->toPlainText());
  return std::string();
}

// The lines of a list box or the items of a combo box.
inline std::vector<std::string> Items(QWidget* widget) {
  std::vector<std::string> items;
  if (auto* list = qobject_cast<QListWidget*>(widget))
    for (int i = 0; i < list->count(); ++i) items.push_back(ToLatin1(list->item(i)->text()));
  if (auto* combo = qobject_cast<QComboBox*>(widget))
    for (int i = 0; i < combo->count(); ++i) items.push_back(ToLatin1(combo->itemText(i)));
  return items;
}

inline bool IsChecked(QWidget* widget) {
  auto* button = qobject_cast<QAbstractButton*>(widget);
  return button && button->isChecked();
}

// Run as "<test binary> --main-dialog-probe": starts a program through
// platform::qt::RunMainDialog and reports what its dialog saw (defined in qt_renderer_test.cpp).
inline constexpr const char* kMainDialogProbe = "--main-dialog-probe";
int MainDialogProbe(int argc, char** argv);

// The widget as it is drawn now.
inline QImage Grab(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace gui_test
