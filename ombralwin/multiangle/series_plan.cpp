#include "ombralwin/multiangle/series_plan.h"

#include <algorithm>

#include "platform/core/cformat.h"

namespace ombral {

SeriesPlan PlanSeries(const SeriesRange& range) {
  SeriesPlan plan;
  if (range.step <= 0) {
    plan.refused = true;
    return plan;
  }
  // 64-bit arithmetic: first + k * step may pass the range of int near its ends.
  const long long step = range.step, first = range.first, last = range.last;
  if (first > last) return plan;
  long long a = first;
  if (a < 0) a += (-a + step - 1) / step * step;  // the first visited angle that is not negative
  const long long end = std::min<long long>(last, kMaxSeriesAngle);
  for (; a <= end; a += step) plan.angles.push_back(static_cast<int>(a));
  // Outside angles: a negative first angle, or a visited angle beyond 90 (the next one after the
  // last angle kept, or the first one when none was kept, still within the range).
  const long long next = plan.angles.empty() ? a : plan.angles.back() + step;
  plan.skippedOutside = first < 0 || (next > kMaxSeriesAngle && next <= last);
  return plan;
}

std::string AngleFolderName(int angle) { return platform::Format(angle < 10 ? "T0%d" : "T%d", angle); }
std::string AngleInputName(int angle) { return platform::Format("T%d.omb", angle); }
std::string AngleReportName(int angle) { return platform::Format("T%d.lai", angle); }

}  // namespace ombral
