// The transect output's own state: the sampling table, made by the first series written and
// reused by every later one, and the summary of the last series.
#pragma once
#include <memory>

#include "zenora/analysis/ring_tables.h"
#include "zenora/transects/sampling_table.h"
#include "zenora/transects/transect_series.h"

namespace zenora {

class CSeriesOutput {
 public:
  // Writes the series of `input` (the circles' histogram left in `histogram`) and keeps its summary.
  const SeriesSummary& Write(const SeriesInput& input, ImageHistogram& histogram, const SeriesHooks& hooks);
  const SeriesSummary& Last() const { return last_; }
  bool HasSamplingTable() const { return samplingTable_ != nullptr; }

 private:
  std::unique_ptr<SamplingTable> samplingTable_;  // 92 circles of 18000 positions
  SeriesSummary last_;
};

}  // namespace zenora
