/*
 * Formats a series' angles and gamma as text, then replaces the exchange file with it through a
 * temporary whole-file writer whose commit decides success.
 */
#include "zenora/transects/exchange_file.h"

#include "platform/core/cformat.h"
#include "platform/core/whole_file.h"

namespace zenora {

std::string ExchangeFileText(float fromAngle, float toAngle, double stepDeg, double gamma) {
  return platform::Format("%3.0f\t%3.0f\t%3.0f", static_cast<double>(fromAngle), static_cast<double>(toAngle),
                          stepDeg) +
         platform::Format("\nGamma: %5.2f", gamma);
}

bool WriteExchangeFile(float fromAngle, float toAngle, double stepDeg, double gamma, std::string* error) {
  platform::CWholeFile file;
  if (!file.Open(kExchangeFileName)) return false;
  // The outcome is not checked here: a failed write surfaces at Commit, which then supplies the
  // error text.
  file.Write(ExchangeFileText(fromAngle, toAngle, stepDeg, gamma));
  if (file.Commit()) return true;
  if (error) *error = file.Error();
  return false;
}

}  // namespace zenora
