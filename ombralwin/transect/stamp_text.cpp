/*
 * Turns stored marker dates and times into the texts of the summary labels without changing the
 * data set; the date text takes the month as the name already held in the data set, not from its
 * number.
 */
#include "ombralwin/transect/stamp_text.h"

#include <algorithm>

#include "platform/core/cformat.h"

namespace ombral {

const char* MonthName(int month) {
  static constexpr const char* kNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
  if (month < 1 || month > 12) return nullptr;
  return kNames[month - 1];
}

std::string ClockFieldText(int value) {
  return value < 10 ? platform::Format("0%1d", value) : platform::Format("%2d", value);
}

std::string DateLabelText(const TransectDataSet& data) {
  const SegmentTime& t = data.segmentTime[0];
  return platform::Format("%2d %s %4d", t.day, data.monthName.c_str(), t.year);
}

std::string TimeSpanLabelText(const TransectDataSet& data, int lastMarker) {
  const SegmentTime& first = data.segmentTime[0];
  // The clamp keeps the index inside segmentTime, which has kMaxSegments + 2 slots: 2005 would
  // read slot 2001, and -1 slot 0.
  const SegmentTime& last = data.segmentTime[static_cast<size_t>(std::clamp(lastMarker, 0, kMaxSegments + 1))];
  return platform::Format(" %2d:%s - %2d:%s", first.hour, ClockFieldText(first.minute).c_str(), last.hour,
                          ClockFieldText(last.minute).c_str());
}

}  // namespace ombral
