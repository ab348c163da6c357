// Dialog units: a template's x units are a quarter of the dialog font's average character width,
// its y units an eighth of the font's character height.
#pragma once
#include <QFont>
#include <QRect>
#include <QSize>

namespace platform::qt {

// The templates are laid out for their point size on a desktop whose own font is this size.
inline constexpr int kTemplatePointSize = 8;
inline constexpr double kUsualDesktopPointSize = 9.0;

// The dialog's point size: the template's, grown in proportion when the user's desktop font
// (the application font) is larger than usual, so that a large system font makes the whole
// dialog larger; the layout in dialog units grows with it.
double DialogPointSize(int templatePointSize, double desktopPointSize);

// The dialog font: "MS Sans Serif" where it is installed, else the default sans serif face, at
// DialogPointSize of the template's point size and the application font.
QFont DialogFont(int pointSize);

class DialogUnits {
 public:
  DialogUnits(int averageCharWidth, int charHeight) : baseX_(averageCharWidth), baseY_(charHeight) {}
  explicit DialogUnits(const QFont& font);  // measured on the font

  int X(int du) const;
  int Y(int du) const;
  // Each edge is converted on its own, so neighbouring controls stay neighbours.
  QRect Rect(int x, int y, int width, int height) const;
  QSize Size(int width, int height) const { return {X(width), Y(height)}; }
  int baseX() const { return baseX_; }
  int baseY() const { return baseY_; }

 private:
  int baseX_, baseY_;
};

}  // namespace platform::qt
