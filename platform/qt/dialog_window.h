// The widgets the renderer needs beyond Qt's own: the dialog window, which hands Cancel, painting
// and its context menu to the QtUi, the framed paint area, and a radio button that, as on
// Windows, only ever checks itself when clicked.
#pragma once
#include <QDialog>
#include <QRadioButton>
#include <functional>

#include "platform/ui/ui.h"

class QContextMenuEvent;
class QMouseEvent;
class QWheelEvent;
class QPaintEvent;

namespace platform::qt {

class DialogWindow : public QDialog {
 public:
  explicit DialogWindow(QWidget* parent) : QDialog(parent) {}

  // Escape, the close box and reject(): the owner runs the dialog's Cancel and ends it.
  std::function<void()> onCancel;
  // Paints a Frame control (id > 0) or the dialog itself (id 0) after Qt drew the background.
  std::function<void(QWidget* widget, int id, QPaintEvent* event)> onPaint;
  std::function<void(QContextMenuEvent* event)> onContextMenu;
  // The mouse over a Frame control.
  std::function<void(int id, const platform::PointerEvent& event)> onPointer;

  void ClearHooks() {
    onCancel = nullptr;
    onPaint = nullptr;
    onContextMenu = nullptr;
    onPointer = nullptr;
  }
  void PaintArea(QWidget* widget, int id, QPaintEvent* event) {
    if (onPaint) onPaint(widget, id, event);
  }
  void PointerOver(int id, const platform::PointerEvent& event) {
    if (onPointer) onPointer(id, event);
  }

  void reject() override;

 protected:
  void paintEvent(QPaintEvent* event) override { PaintArea(this, 0, event); }
  void contextMenuEvent(QContextMenuEvent* event) override;
};

// A framed static area painted by the dialog object, which also gets the mouse over it (moves
// are tracked without a button held, for what lies under the pointer).
class FrameWidget : public QWidget {
 public:
  FrameWidget(int id, DialogWindow* window);

 protected:
  void paintEvent(QPaintEvent* event) override { window_->PaintArea(this, id_, event); }
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int id_;
  DialogWindow* window_;
  int wheelRemainder_ = 0;  // eighths of a degree not yet making a notch (fine-grained wheels)
};

class RadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void nextCheckState() override { setChecked(true); }
};

}  // namespace platform::qt
