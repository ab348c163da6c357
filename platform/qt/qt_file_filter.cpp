/*
 * Builds one Qt name filter, such as "Name (*.a *.b)", for each entry that ParseFileFilter finds,
 * in the same order. Patterns are split, adjusted for Qt and joined again with blanks.
 */
#include "platform/qt/qt_file_filter.h"

#include "platform/core/file_filter.h"

namespace platform::qt {
namespace {

std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// "*.omb;*.OMB" -> {"*.omb", "*.OMB"}, blanks around each pattern dropped.
std::vector<std::string> Patterns(const std::string& patterns) {
  std::vector<std::string> out;
  std::string current;
  // The added semicolon flushes the last pattern. Empty pieces are skipped, so doubled separators
  // do no harm.
  for (char c : patterns + ";") {
    if (c == ';' || c == ' ') {
      if (!current.empty()) out.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  return out;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) {
    if (!out.empty()) out += ' ';
    out += p;
  }
  return out;
}

}  // namespace

std::vector<std::string> QtNameFilters(const std::string& filter) {
  std::vector<std::string> out;
  for (const FileFilter& f : ParseFileFilter(filter)) {
    std::vector<std::string> given = Patterns(f.pattern);
    if (given.empty()) given.push_back("*");
    // The given spelling is kept beside the Qt one because the name may repeat it: "All files
    // (*.*)" loses its own group and becomes "All files (*)". In Qt "*.*" would match only names
    // with a dot.
    std::vector<std::string> qtPatterns = given;
    for (auto& p : qtPatterns)
      if (p == "*.*") p.assign(1, '*');
    std::string name = Trim(f.name);
    std::string ownGroup = "(";
    ownGroup += Join(given);
    ownGroup += ')';
    if (name.size() >= ownGroup.size() && name.compare(name.size() - ownGroup.size(), ownGroup.size(), ownGroup) == 0)
      name = Trim(name.substr(0, name.size() - ownGroup.size()));
    std::string entry = name;
    // An entry without a name is just its patterns in brackets, with no leading blank.
    if (!entry.empty()) entry += ' ';
    entry += '(';
    entry += Join(qtPatterns);
    entry += ')';
    out.push_back(entry);
  }
  return out;
}

}  // namespace platform::qt
