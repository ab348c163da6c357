// What both renderers of a dialog (the toolkit's and the scripted one) keep of it once it runs:
// whether it has ended and with which result. EndDialog records the end here; the toolkit's
// renderer closes its window in CloseWindow.
#pragma once
#include "platform/ui/ui.h"

namespace platform {

class CRendererUi : public Ui {
 public:
  bool Ended() const { return ended_; }
  int Result() const { return result_; }

  void EndDialog(int result) final {
    MarkEnded(result);
    CloseWindow(result);
  }

 protected:
  // Called once the end is recorded.
  virtual void CloseWindow(int result) { (void)result; }
  // Records an end without closing anything (the window closed itself).
  void MarkEnded(int result) {
    ended_ = true;
    result_ = result;
  }

 private:
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace platform
