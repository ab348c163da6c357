// Dialog units: a template's x units are a quarter of the dialog font's average character width,
// its y units an eighth of the font's character height.
#pragma once
#include <QFont>
#include <QRect>
#include <QSize>

namespace platform::qt {

// The dialog font: "MS Sans Serif" where it is installed, else the default sans serif face, at
// the template's point size.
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
