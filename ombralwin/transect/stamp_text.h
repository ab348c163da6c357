// Texts made from marker dates and times: month names, clock fields and the summary labels.
#pragma once
#include <string>

#include "ombralwin/transect/transect_data.h"

namespace ombral {

// "January" .. "December" for 1..12; nullptr for any other month.
const char* MonthName(int month);

// A minute or second as the labels show it: "0%1d" below 10, else "%2d".
std::string ClockFieldText(int value);

// The date text: day, month name and year of the first marker, "%2d %s %4d".
std::string DateLabelText(const TransectDataSet& data);

// The time span text: " %2d:%s - %2d:%s", from the first marker to marker `lastMarker`.
std::string TimeSpanLabelText(const TransectDataSet& data, int lastMarker);

}  // namespace ombral
