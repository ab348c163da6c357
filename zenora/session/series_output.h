// The transect output's own state: the summary of the last series.
#pragma once
#include "zenora/analysis/ring_tables.h"
#include "zenora/transects/transect_series.h"

namespace zenora {

class CSeriesOutput {
 public:
  // Writes the series of `input` (the circles' histogram left in `histogram`) and keeps its summary.
  const SeriesSummary& Write(const SeriesInput& input, ImageHistogram& histogram, const SeriesHooks& hooks);
  const SeriesSummary& Last() const { return last_; }

 private:
  SeriesSummary last_;
};

}  // namespace zenora
