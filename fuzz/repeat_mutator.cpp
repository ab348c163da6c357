// The mutations of the compact transect form (fuzz/transect_repeats.h). One mutation in four
// works on the repeats: it wraps a segment (from a marker to the next one), a line or a few lines
// in a repeat, gives a repeat a new count, or takes a repeat away.
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fuzz/transect_repeats.h"
#include "ombralwin/transect/transect_data.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fuzz {
namespace {

using Random = std::minstd_rand;

std::size_t Pick(Random& random, std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random() % n); }

// Starts of the lines of text[from, end).
std::vector<std::size_t> LineStarts(const std::string& text, std::size_t from) {
  std::vector<std::size_t> starts;
  for (std::size_t i = from; i < text.size(); ++i)
    if (i == from || text[i - 1] == '\n') starts.push_back(i);
  return starts;
}

// A marker line: its first token reads 9999 (blanks before it allowed).
bool IsMarkerLine(const std::string& text, std::size_t start) {
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  return text.compare(start, 4, "9999") == 0;
}

// Records and markers of a body, counted by its lines.
struct BodyShape {
  std::size_t records = 0, markers = 0;
};

BodyShape ShapeOf(const std::string& text, std::size_t begin, std::size_t end) {
  BodyShape shape;
  for (std::size_t i = begin; i < end; ++i)
    if (i == begin || text[i - 1] == '\n') {
      ++shape.records;
      if (IsMarkerLine(text, i)) ++shape.markers;
    }
  return shape;
}

// Mostly small counts; now and then one that brings the body's markers to the segments limit or
// its records to the readings limit (give or take one), so that big walks stay a small share of
// the runs.
std::size_t CountNearLimits(Random& random, BodyShape shape) {
  constexpr std::size_t kSegments = ombral::kMaxSegments, kReadings = ombral::kMaxReadings;
  const std::size_t step = Pick(random, 4);  // the limit's count -1 .. +2
  const auto near = [&](std::size_t limit, std::size_t per) { return std::max<std::size_t>(limit / per + step, 1) - 1; };
  switch (Pick(random, 8)) {
    case 0:
      if (shape.markers > 0) return near(kSegments, shape.markers);
      [[fallthrough]];
    case 1:
      if (shape.records > 0) return near(kReadings, shape.records);
      [[fallthrough]];
    case 2:
      return near(kSegments, 1);
    case 3: {
      const std::size_t fixed[] = {0, 1, 2, 3, 10, 100};
      return fixed[Pick(random, std::size(fixed))];
    }
    default:
      return 1 + Pick(random, 1 + Pick(random, 300));
  }
}

// The repeats of text[from, end): where each head starts, its count's digits and its body, and
// where its closing byte is (text.size() when it has none).
struct Span {
  std::size_t head, digits, body, close;
};

std::vector<Span> Repeats(const std::string& text, std::size_t from) {
  std::vector<Span> spans;
  std::vector<std::size_t> open;  // indexes into spans
  for (std::size_t i = from; i < text.size(); ++i) {
    if (const std::optional<RepeatHead> head = RepeatHeadAt(text, i)) {
      open.push_back(spans.size());
      spans.push_back({i, head->digits, head->body, text.size()});
      i = head->body - 1;
    } else if (text[i] == kRepeatClose && !open.empty()) {
      spans[open.back()].close = i;
      open.pop_back();
    }
  }
  return spans;
}

bool Wrap(Random& random, std::string& text, std::size_t from) {
  const std::vector<std::size_t> lines = LineStarts(text, from);
  if (lines.empty()) return false;
  std::vector<std::size_t> markers;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (IsMarkerLine(text, lines[i])) markers.push_back(i);
  std::size_t first = Pick(random, lines.size()), last = first + 1;
  if (!markers.empty() && Pick(random, 2) == 0) {
    // A segment: its marker and its readings up to the next marker.
    first = markers[Pick(random, markers.size())];
    last = first + 1;
    while (last < lines.size() && !IsMarkerLine(text, lines[last])) ++last;
  } else if (Pick(random, 2) == 0) {
    last = std::min(lines.size(), first + 1 + Pick(random, 8));
  }
  const std::size_t begin = lines[first], end = last < lines.size() ? lines[last] : text.size();
  const std::size_t count = CountNearLimits(random, ShapeOf(text, begin, end));
  text.insert(end, 1, kRepeatClose);
  std::string head(1, kRepeatOpen);
  head.append(std::to_string(count)).append(1, kRepeatCount);
  text.insert(begin, head);
  return true;
}

bool Recount(Random& random, std::string& text, std::size_t from) {
  const std::vector<Span> spans = Repeats(text, from);
  if (spans.empty()) return false;
  const Span& s = spans[Pick(random, spans.size())];
  const std::string count = std::to_string(CountNearLimits(random, ShapeOf(text, s.body, s.close)));
  text.replace(s.head + 1, s.digits, count);
  return true;
}

bool Unwrap(Random& random, std::string& text, std::size_t from) {
  const std::vector<Span> spans = Repeats(text, from);
  if (spans.empty()) return false;
  const Span& s = spans[Pick(random, spans.size())];
  if (s.close < text.size()) text.erase(s.close, 1);
  text.erase(s.head, s.body - s.head);
  return true;
}

}  // namespace

std::size_t MutateWithRepeats(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                              std::size_t from) {
  Random random(seed);
  if (from <= size && Pick(random, 4) == 0) {
    std::string text(reinterpret_cast<const char*>(data), size);
    bool changed = false;
    switch (Pick(random, 4)) {
      case 0:
      case 1:
        changed = Wrap(random, text, from);
        break;
      case 2:
        changed = Recount(random, text, from);
        break;
      default:
        changed = Unwrap(random, text, from);
        break;
    }
    if (changed && text.size() <= maxSize) {
      std::memcpy(data, text.data(), text.size());
      return text.size();
    }
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}

}  // namespace fuzz
