#include "ombralwin/transect/segment_list.h"

#include <optional>

namespace ombral {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A number text of one or two characters read as "%d" reads it: leading blanks, an optional
// plus sign, digits. No digit, no number.
std::optional<int> NumberValue(const std::string& text) {
  size_t p = 0;
  while (p < text.size() && IsBlank(text[p])) ++p;
  if (p < text.size() && text[p] == '+') ++p;
  if (p >= text.size() || text[p] < '0' || text[p] > '9') return std::nullopt;
  int value = 0;
  for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) value = value * 10 + (text[p] - '0');
  return value;
}

}  // namespace

int MarkTypedSegments(std::string& listText, std::array<int, kMaxSegments + 1>& chosenFlags) {
  if (listText.empty() || listText[0] < '1' || listText[0] > '9') return 0;
  listText += ",";

  // The flags are set as the numbers are found, so a list may name any number of segments.
  bool named = false;
  auto mark = [&](int segment) {
    named = true;
    if (segment >= 0 && segment <= kMaxSegments) chosenFlags[static_cast<size_t>(segment)] = 1;
  };

  constexpr int kNoRange = -1;
  int lastNumber = 0;          // the last number named so far
  int rangeStart = kNoRange;   // set by "-" until the range is closed
  bool single = true;
  for (size_t j = 0; j < listText.size(); ++j) {
    const char c = listText[j];
    if (c == ',') {
      single = true;
      rangeStart = kNoRange;
      continue;
    }
    if (c == '-') {
      if (named) rangeStart = lastNumber;
      single = false;
      continue;
    }
    std::string text(1, c);
    if (j + 1 < listText.size() && listText[j + 1] != ',' && listText[j + 1] != '-') text += listText[++j];
    const std::optional<int> value = NumberValue(text);
    // A text without digits names nothing, but it still closes a pending range: "3-x 5" names
    // 3 and 5, not 3 to 5. Its value is taken as the last number read, so it fills no gap.
    if (rangeStart != kNoRange && rangeStart < 100) {
      if (value)
        for (int s = rangeStart + 1; s < *value; ++s) mark(s);
      single = true;
    }
    if (value) {
      mark(*value);
      lastNumber = *value;
    }
    rangeStart = single ? kNoRange : lastNumber;
  }
  return named ? 1 : 0;
}

}  // namespace ombral
