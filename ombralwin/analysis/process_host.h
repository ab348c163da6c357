// What a processing run needs from whoever owns the state it works on (the session): where it
// reports its progress and warnings, the clock, and the owner's own steps that a run takes at
// fixed points.
#pragma once
#include "ombralwin/transect/run_observer.h"
#include "platform/core/clock.h"

namespace ombral {

class ProcessHost {
 public:
  virtual ~ProcessHost() = default;
  virtual RunObserver& observer() = 0;
  virtual const platform::Clock& clock() const = 0;
  // The fields as the user sees them: a value that an earlier run of the same operation showed
  // in its field (in that field's rounding) is taken back before the run reads its settings.
  virtual void TakeShownFields() = 0;
  virtual void StoreSettings() = 0;         // write the settings file
  virtual int CollectChosenSegments() = 0;  // merge the typed list; 1 when it named a segment
};

}  // namespace ombral
