#include "zenora/session/series_output.h"

namespace zenora {

const SeriesSummary& CSeriesOutput::Write(const SeriesInput& input, ImageHistogram& histogram, const SeriesHooks& hooks) {
  if (!samplingTable_) samplingTable_ = std::make_unique<SamplingTable>();
  last_ = WriteTransectSeries(input, *samplingTable_, histogram, hooks);
  return last_;
}

}  // namespace zenora
