/*
 * Joins the program name and the flattened texts into one-line diagnostics; the two print
 * functions only add the line end to what the two builders return.
 */
#include "platform/cli/error_line.h"

#include <ostream>

namespace platform::cli {
namespace {

// Runs of line breaks, carriage returns and tabs become one blank; blanks at the ends go.
std::string OneLine(std::string_view text) {
  std::string out;
  bool pendingBlank = false;
  for (const char c : text) {
    if (c == '\n' || c == '\r' || c == '\t') {
      // A break only marks a blank as due, and only once some text is out, so "\r\nA\r\nB" gives
      // "A B".
      pendingBlank = !out.empty();
      continue;
    }
    // A blank right after a break stands for it, so "A\n B" gives "A B" with one blank, not two.
    if (pendingBlank && c != ' ') out += ' ';
    pendingBlank = false;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string ErrorLine(std::string_view program, std::string_view text) {
  std::string line(program);
  line.append(": ").append(OneLine(text));
  return line;
}

std::string FileErrorLine(std::string_view program, std::string_view file, std::string_view why) {
  std::string line(program);
  line.append(": ").append(OneLine(file)).append(": ").append(OneLine(why));
  return line;
}

void PrintError(std::ostream& err, std::string_view program, std::string_view text) {
  err << ErrorLine(program, text) << '\n';
}

void PrintFileError(std::ostream& err, std::string_view program, std::string_view file, std::string_view why) {
  err << FileErrorLine(program, file, why) << '\n';
}

}  // namespace platform::cli
