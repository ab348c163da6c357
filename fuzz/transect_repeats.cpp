#include "fuzz/transect_repeats.h"

#include <algorithm>

namespace fuzz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void Append(std::string& out, std::string_view bytes) {
  if (out.size() < kMaxExpandedBytes) out.append(bytes.substr(0, kMaxExpandedBytes - out.size()));
}

// Expands text from `pos` into out; within a body it stops after the body's closing byte.
// Returns where it stopped.
std::size_t ExpandInto(std::string_view text, std::size_t pos, int depth, std::string& out) {
  const bool inBody = depth > 0;
  while (pos < text.size() && out.size() < kMaxExpandedBytes) {
    const char c = text[pos];
    if (inBody && c == kRepeatClose) return pos + 1;
    const std::optional<RepeatHead> head = depth < kMaxRepeatDepth ? RepeatHeadAt(text, pos) : std::nullopt;
    if (head) {
      std::string once;
      pos = ExpandInto(text, head->body, depth + 1, once);
      for (std::size_t i = 0; i < head->count && !once.empty() && out.size() < kMaxExpandedBytes; ++i) Append(out, once);
      continue;
    }
    out += c;
    ++pos;
  }
  // A body left open runs to the end; the rest of a capped text is not looked at.
  if (inBody)
    while (pos < text.size() && text[pos] != kRepeatClose) ++pos;
  return std::min(pos + (inBody ? 1 : 0), text.size());
}

}  // namespace

std::optional<RepeatHead> RepeatHeadAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size() || text[pos] != kRepeatOpen) return std::nullopt;
  RepeatHead head;
  std::size_t p = pos + 1;
  for (; p < text.size() && IsDigit(text[p]) && head.digits < static_cast<std::size_t>(kMaxRepeatDigits); ++p, ++head.digits)
    head.count = head.count * 10 + static_cast<std::size_t>(text[p] - '0');
  if (head.digits == 0 || p >= text.size() || text[p] != kRepeatCount) return std::nullopt;
  head.body = p + 1;
  return head;
}

std::string ExpandRepeats(std::string_view compact) {
  std::string out;
  ExpandInto(compact, 0, 0, out);
  return out;
}

std::string Repeat(std::size_t count, std::string_view body) {
  std::string text(1, kRepeatOpen);
  text.append(std::to_string(count)).append(1, kRepeatCount).append(body).append(1, kRepeatClose);
  return text;
}

}  // namespace fuzz
