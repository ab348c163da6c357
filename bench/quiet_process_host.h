// A process host for benchmarks: it reports nothing, stores nothing and reads the clock at one
// fixed moment, so a case times the analysis alone.
#pragma once
#include "ombralwin/analysis/process_run.h"
#include "platform/core/clock.h"

namespace bench_support {

class QuietProcessHost : public ombral::ProcessHost {
 public:
  ombral::RunObserver& observer() override { return observer_; }
  const platform::Clock& clock() const override { return clock_; }
  void TakeShownFields() override {}
  void StoreSettings() override {}
  int CollectChosenSegments() override { return 0; }

 private:
  ombral::RunObserver observer_;  // reports nothing
  platform::FixedClock clock_ = platform::FixedClock::At(2024, 1, 1, 12, 0, 0);
};

}  // namespace bench_support
