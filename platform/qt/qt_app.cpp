#include "platform/qt/qt_app.h"

#include <QApplication>
#include <QPalette>
#include <clocale>

#include "platform/qt/qt_ui.h"

namespace platform::qt {

void ApplyLook(const AppLook& look) {
  QPalette palette = QApplication::palette();
  const QColor background(look.background.r, look.background.g, look.background.b);
  const QColor text(look.text.r, look.text.g, look.text.b);
  palette.setColor(QPalette::Window, background);
  // Disabled texts keep the style's grey.
  palette.setColor(QPalette::Active, QPalette::WindowText, text);
  palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
  QApplication::setPalette(palette);
}

int RunMainDialog(int argc, char** argv, platform::DialogObject& dialog, const AppLook& look) {
  QApplication application(argc, argv);
  // QApplication has just set the user's locale; the programs format and parse numbers by the
  // C rules ('.' as the decimal point).
  std::setlocale(LC_NUMERIC, "C");
  ApplyLook(look);
  QtUi ui(dialog);
  ui.Exec();
  return 0;
}

}  // namespace platform::qt
