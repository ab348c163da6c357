/*
 * Routes Qt events to the hooks set on the dialog window. Cancel and the context menu fall back to
 * QDialog when their hook is empty. A frame turns mouse events into PointerEvents in its own
 * pixels and sends them with its id through PointerOver, which drops them if no pointer hook is
 * set.
 */
#include "platform/qt/dialog_window.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace platform::qt {

void DialogWindow::reject() {
  // With a hook set, QDialog::reject() is not called here, so the dialog stays open until the hook
  // ends it.
  if (onCancel) onCancel();
  else QDialog::reject();
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (onContextMenu) onContextMenu(event);
  else QDialog::contextMenuEvent(event);
}

namespace {

// One wheel notch is 120 eighths of a degree.
constexpr int kWheelNotch = 120;

platform::PointerEvent PointerAt(platform::PointerAction action, const QPointF& at, bool left) {
  platform::PointerEvent e;
  e.action = action;
  e.x = static_cast<int>(at.x());
  e.y = static_cast<int>(at.y());
  e.leftButton = left;
  return e;
}

}  // namespace

FrameWidget::FrameWidget(int id, DialogWindow* window) : QWidget(window), id_(id), window_(window) {
  setMouseTracking(true);
}

void FrameWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  window_->PointerOver(id_, PointerAt(platform::PointerAction::Press, event->position(), true));
}

void FrameWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  window_->PointerOver(id_, PointerAt(platform::PointerAction::Release, event->position(), true));
}

void FrameWidget::mouseMoveEvent(QMouseEvent* event) {
  // A move event reports no button of its own, so the held state comes from buttons().
  const bool held = (event->buttons() & Qt::LeftButton) != 0;
  window_->PointerOver(id_, PointerAt(platform::PointerAction::Move, event->position(), held));
}

void FrameWidget::wheelEvent(QWheelEvent* event) {
  // Small deltas add up until they make a notch: 50, 50 and 50 give one step and leave 30.
  // Division truncates towards zero, so scrolling the other way mirrors this.
  wheelRemainder_ += event->angleDelta().y();
  const int steps = wheelRemainder_ / kWheelNotch;
  wheelRemainder_ -= steps * kWheelNotch;
  // Accepted even when no step results, so that a partial notch does not pass on to the parent
  // widget.
  event->accept();
  if (steps == 0) return;
  platform::PointerEvent e = PointerAt(platform::PointerAction::Wheel, event->position(), false);
  e.wheelSteps = steps;
  window_->PointerOver(id_, e);
}

void FrameWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // The position (-1, -1) lies outside the frame, so it matches nothing drawn there.
  window_->PointerOver(id_, PointerAt(platform::PointerAction::Leave, QPointF(-1, -1), false));
}

}  // namespace platform::qt
