// The exchange file that tells the transect analyser the angles of a series.
#pragma once
#include <string>

namespace zenora {

inline constexpr const char* kExchangeFileName = "OmbralWin.zen";

// Two lines, the second without a line end: " 10\t 80\t  1" and "Gamma:  1.00". The angles and
// the step print as whole numbers, rounded (10.7 gives 11, a step of 2.6 gives 3).
std::string ExchangeFileText(float fromAngle, float toAngle, double stepDeg, double gamma);

// Creates or replaces the exchange file in the working directory. A failure is not reported:
// the series is written all the same.
bool WriteExchangeFile(float fromAngle, float toAngle, double stepDeg, double gamma);

}  // namespace zenora
