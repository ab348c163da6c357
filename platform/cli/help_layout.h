// The layout of --help shared by both programs: a usage line, a summary, titled sections of
// two-column rows, free paragraphs and the exit status, wrapped to kHelpWidth columns.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace platform::cli {

inline constexpr int kHelpWidth = 100;
inline constexpr int kHelpLeftColumn = 28;  // where the second column of a row starts

struct HelpSection {
  std::string title;                                       // "Options", "Commands"
  std::vector<std::pair<std::string, std::string>> rows;  // left column, right column
};

struct HelpPage {
  std::vector<std::string> usage;  // "zenora process IMAGE [options]"; the first gets "Usage: "
  std::string summary;
  std::vector<HelpSection> sections;
  std::vector<std::string> paragraphs;  // after the sections, before the exit status
};

// Words of `text` filled into lines of at most `width` characters, every line after the first
// preceded by `indent` blanks (a single word longer than a line stays whole).
std::string WrapText(const std::string& text, int width, int indent);

// The page as text, ending with the exit status of every command.
std::string RenderHelp(const HelpPage& page);

}  // namespace platform::cli
