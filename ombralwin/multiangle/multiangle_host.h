// What Process Segments and the multi-angle analysis need from the session that runs them: its
// state, where to report, the clock, and the session's own steps that they call one after another
// (the Process run, the transect reader and the collection of the typed segment list). The runs
// are steered through the flags of that state and their results are read back from it.
#pragma once
#include "ombralwin/analysis/analysis_results.h"
#include "ombralwin/analysis/analysis_settings.h"
#include "ombralwin/analysis/report_store.h"
#include "ombralwin/solar/site_settings.h"
#include "ombralwin/transect/transect_data.h"
#include "ombralwin/transect/run_observer.h"
#include "platform/core/clock.h"

namespace ombral {

class MultiAngleHost {
 public:
  virtual ~MultiAngleHost() = default;
  virtual RunObserver& observer() = 0;
  virtual const platform::Clock& clock() const = 0;
  virtual TransectDataSet& data() = 0;
  virtual SiteSettings& site() = 0;
  virtual AnalysisSettings& settings() = 0;
  virtual AnalysisResults& results() = 0;
  virtual int& currentAngle() = 0;  // the zenith angle a series run is at

  // A Process run on the session's state; how it ended.
  virtual ProcessOutcome Process() = 0;
  // Reads settings().inputPath as a new data set (0, 0) or appended after the entries held.
  virtual void ReadTransectFile(int existingReadings, int existingSegments) = 0;
  // Takes the fields as shown, then merges the typed segment list; 1 when it named a segment.
  virtual int CollectChosenSegments() = 0;
  // The store the operation's reports are kept in until a file boundary writes them (each Process
  // run's .pfl, .lai and .fmr, the .sts and .sta files); flushed before the working folder changes.
  virtual CReportStore& reports() = 0;
};

}  // namespace ombral
