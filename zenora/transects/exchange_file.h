// The exchange file that tells the transect analyser the angles of a series.
#pragma once
#include <string>

namespace zenora {

inline constexpr const char* kExchangeFileName = "OmbralWin.zen";

// Two lines, the second without a line end: " 10\t 80\t  1" and "Gamma:  1.00". The angles and
// the step print as whole numbers, rounded (10.7 gives 11, a step of 2.6 gives 3).
std::string ExchangeFileText(float fromAngle, float toAngle, double stepDeg, double gamma);

// Creates or replaces the exchange file in the working directory, written whole. A file that
// cannot be created is not reported (false, *error left empty): the series stands all the same.
// A write that fails once it was created is: false with *error "Cannot write OmbralWin.zen: why".
bool WriteExchangeFile(float fromAngle, float toAngle, double stepDeg, double gamma, std::string* error = nullptr);

}  // namespace zenora
