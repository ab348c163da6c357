// What a photo session tells the one who drives it while an operation runs: progress, warnings,
// the one question a pass may ask, and that the thresholds or the views have new contents. The
// window maps them to its progress bar, message boxes and repaints; the command line to
// standard error.
#pragma once
#include "zenora/transects/series_input.h"

namespace zenora {

class PhotoObserver : public SeriesReport {
 public:
  // The picked image already has a results file: take the thresholds written into it for this
  // pass (Yes) or search new ones (No)?
  virtual bool ReusePreviousThresholds() = 0;
  // A block of thresholds was read from a results file into the ring thresholds.
  virtual void ThresholdsRead() {}
  // The classification has filled the view matrices and the ring tables of a pass.
  virtual void ViewsUpdated() {}
};

}  // namespace zenora
