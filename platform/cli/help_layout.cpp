#include "platform/cli/help_layout.h"

#include <sstream>

#include "platform/cli/exit_codes.h"

namespace platform::cli {

std::string WrapText(const std::string& text, int width, int indent) {
  std::istringstream words(text);
  std::string out, line, word;
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  bool firstLine = true;
  while (words >> word) {
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      out += (firstLine ? "" : pad) + line + "\n";
      firstLine = false;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out += (firstLine ? "" : pad) + line;
  return out;
}

// An empty line, then the text wrapped to the page. Appended piece by piece rather than through
// "\n" + text, whose inlined insert GCC 12 misreads as an overlapping copy (-Wrestrict).
void AppendParagraph(std::string& out, const std::string& text) {
  out += '\n';
  out += WrapText(text, kHelpWidth, 0);
  out += '\n';
}

std::string RenderHelp(const HelpPage& page) {
  std::string out;
  for (std::size_t i = 0; i < page.usage.size(); ++i) out += (i == 0 ? "Usage: " : "       ") + page.usage[i] + "\n";
  if (!page.summary.empty()) AppendParagraph(out, page.summary);
  for (const HelpSection& section : page.sections) {
    if (section.rows.empty()) continue;
    out += "\n" + section.title + ":\n";
    for (const auto& [left, right] : section.rows) {
      std::string row = "  " + left;
      // A long left column puts its text on the next line, at the second column.
      if (static_cast<int>(row.size()) + 1 > kHelpLeftColumn) {
        row += "\n";
        row += std::string(kHelpLeftColumn, ' ');
      } else {
        row += std::string(static_cast<std::size_t>(kHelpLeftColumn) - row.size(), ' ');
      }
      out += row + WrapText(right, kHelpWidth - kHelpLeftColumn, kHelpLeftColumn) + "\n";
    }
  }
  for (const std::string& paragraph : page.paragraphs) AppendParagraph(out, paragraph);
  AppendParagraph(out, kExitStatusHelp);
  return out;
}

}  // namespace platform::cli
