/*
 * Derives the report name by an exact, case-sensitive match on the input's last four characters; a
 * bare ".omb" passes too and gives ".lai".
 */
#include "ombralwin/session/report_name.h"

namespace ombral {

std::string ReportNameForInput(const std::string& inputName) {
  if (inputName.size() >= 4) {
    const std::string stem = inputName.substr(0, inputName.size() - 4);
    const std::string extension = inputName.substr(inputName.size() - 4);
    if (extension == ".omb") return stem + ".lai";
    if (extension == ".OMB") return stem + ".LAI";
  }
  return kEnterOutputName;
}

}  // namespace ombral
