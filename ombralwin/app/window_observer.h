// The reports of the transect session shown on the main dialog's controls: progress on the
// progress bar, warnings in message boxes, what a run still needs in the "Cannot Process..."
// dialog, result texts in their labels, and the values a run settles in their fields (in the
// fields' formats, repainted at once so that a long run shows them).
#pragma once
#include "ombralwin/transect/run_observer.h"
#include "platform/ui/ui.h"

namespace ombral {

class CWindowObserver : public RunObserver {
 public:
  explicit CWindowObserver(platform::Ui& ui) : ui_(ui) {}

  void ProgressRange(int low, int high) override;
  void ProgressStep(int step) override;
  void ProgressPosition(int position) override;
  void ProgressAdvance() override;
  void Warning(const std::string& text) override;
  void CannotProcess(const std::string& missing) override;
  bool Question(const std::string& text, const std::string& caption) override;
  void Result(ResultText which, const std::string& text) override;
  void TransectRead(const TransectDataSet& data, const TransectReadTexts& texts) override;
  void MarkerSpacingSet(double spacing) override;
  void PpfdAboveShown(double ppfdAbove) override;
  void ElementWidthEstimated(double width) override;
  void WLoopSet(bool on) override;
  void ReportPathSet(const std::string& path) override;
  void InputPathSet(const std::string& path) override;
  void ViewAngleSet(int angle) override;

 protected:
  // A file read that is not a sound transect: a message box naming it (once per read). The
  // command line names the file as it was typed in its own error line instead.
  virtual void ShowReadFlaw(const std::string& path, const std::string& flaw);

 private:
  void ShowField(int id, const std::string& text);
  platform::Ui& ui_;
};

}  // namespace ombral
