#include "platform/qt/dialog_units.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <cmath>

namespace platform::qt {

double DialogPointSize(int templatePointSize, double desktopPointSize) {
  const double size = templatePointSize > 0 ? templatePointSize : kTemplatePointSize;
  // Never smaller than the template asks for: a small desktop font must not shrink the dialogs.
  if (!(desktopPointSize > kUsualDesktopPointSize)) return size;
  return size * desktopPointSize / kUsualDesktopPointSize;
}

QFont DialogFont(int pointSize) {
  QFont font = QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"))
                   ? QFont(QStringLiteral("MS Sans Serif"))
                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(DialogPointSize(pointSize, QApplication::font().pointSizeF()));
  return font;
}

DialogUnits::DialogUnits(const QFont& font) {
  // The average width is taken over the 52 Latin letters and rounded, as the dialog manager does.
  const QFontMetrics metrics(font);
  const int letters =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  baseX_ = std::max(1, (letters / 26 + 1) / 2);
  baseY_ = std::max(1, metrics.height());
}

int DialogUnits::X(int du) const { return static_cast<int>(std::lround(du * static_cast<double>(baseX_) / 4.0)); }
int DialogUnits::Y(int du) const { return static_cast<int>(std::lround(du * static_cast<double>(baseY_) / 8.0)); }

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
  const int left = X(x), top = Y(y);
  return QRect(left, top, X(x + width) - left, Y(y + height) - top);
}

}  // namespace platform::qt
