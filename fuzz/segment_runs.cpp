#include "fuzz/segment_runs.h"

#include "ombralwin/transect/transect_data.h"

namespace fuzz {
namespace {

// About the number of markers: enough to judge the cost (the reader itself counts records of three
// tokens, not lines).
int MarkerLines(std::string_view text) {
  int markers = 0;
  size_t line = 0;
  while (line < text.size()) {
    size_t p = line;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    if (text.substr(p, 4) == "9999") ++markers;
    const size_t end = text.find('\n', line);
    line = end == std::string_view::npos ? text.size() : end + 1;
  }
  return markers;
}

}  // namespace

std::optional<std::string> SegmentsToRun(std::string_view walk) {
  if (MarkerLines(walk) <= kAllChosenUpTo) return std::nullopt;
  constexpr int kLast = ombral::kMaxSegments;
  return "1-" + std::to_string(kChosenAtEachEnd) + "," + std::to_string(kLast - kChosenAtEachEnd + 1) + "-" +
         std::to_string(kLast);
}

}  // namespace fuzz
