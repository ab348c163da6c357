/*
 * Runs one transect series and returns a reference to the stored summary, which the next series
 * overwrites.
 */
#include "zenora/session/series_output.h"

namespace zenora {

const SeriesSummary& CSeriesOutput::Write(const SeriesInput& input, ImageHistogram& histogram, const SeriesHooks& hooks) {
  last_ = WriteTransectSeries(input, histogram, hooks);
  return last_;
}

}  // namespace zenora
