// The typed segment list, e.g. "1-5,8,10-12".
#pragma once
#include <array>
#include <string>

#include "ombralwin/transect/transect_data.h"

namespace ombral {

// Sets the chosen flag of every segment number the list names (it never clears one) and appends
// one "," to the list text, as the list has always done. Numbers are one or two characters; a
// range a-b names a..b when a < b, and a and b otherwise. Returns 1 when the list named at least
// one number, 0 when it names none (empty, or not starting with a digit 1..9).
int MarkTypedSegments(std::string& listText, std::array<int, kMaxSegments + 1>& chosenFlags);

}  // namespace ombral
