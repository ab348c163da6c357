// What a processing run needs from the main dialog besides its state: the user interface, the
// clock, and the dialog-wide steps that belong to the dialog (read back, store the settings,
// collect the typed segment list).
#pragma once
#include "platform/core/clock.h"
#include "platform/core/ui.h"

namespace ombral {

class ProcessHost {
 public:
  virtual ~ProcessHost() = default;
  virtual platform::Ui& ui() = 0;
  virtual const platform::Clock& clock() const = 0;
  virtual void ReadBack() = 0;               // every field from its control, with validation
  virtual void WriteOut() = 0;               // every field into its control
  virtual void StoreSettings() = 0;          // write the settings file
  virtual int CollectChosenSegments() = 0;   // merge the typed list; 1 when it named a segment
};

}  // namespace ombral
