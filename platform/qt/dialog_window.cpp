#include "platform/qt/dialog_window.h"

#include <QContextMenuEvent>

namespace platform::qt {

void DialogWindow::reject() {
  if (onCancel) onCancel();
  else QDialog::reject();
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (onContextMenu) onContextMenu(event);
  else QDialog::contextMenuEvent(event);
}

}  // namespace platform::qt
