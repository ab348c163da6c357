// What a photo session tells the one who drives it while an operation runs: progress, warnings,
// the one question a pass may ask, and that the thresholds or the views have new contents. The
// window maps them to its progress bar, message boxes and repaints; the command line to
// standard error.
#pragma once
#include "zenora/session/session_inputs.h"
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
  // A batch image was decoded (its size known) and is about to be analysed: `index` of `count`,
  // from 0. A parallel run reports it, with the image's warnings, in listing order.
  virtual void BatchImageLoaded(int index, int count, const BatchImageOutcome& image) {
    (void)index, (void)count, (void)image;
  }
  // A batch image is done (analysed or skipped).
  virtual void BatchImageDone(int index, int count, const BatchImageOutcome& image) {
    (void)index, (void)count, (void)image;
  }
};

}  // namespace zenora
