/*
 * Turns the typed ring text into a list of numbers, finds those outside the valid rings, and
 * writes ring numbers back as compact text. The list keeps its typed order and its duplicates,
 * while RingsOutside returns sorted, distinct numbers, the form RingNumbersText needs to find its
 * runs.
 */
#include "zenora/image/ring_list.h"

#include <algorithm>

#include "platform/core/cformat.h"

namespace zenora {
namespace {
constexpr int kNoRange = 9999;  // range start meaning "no range open"
}

int RingList::Occurrences(int ringNumber) const {
  int n = 0;
  for (int i = 0; i < count_; ++i)
    if (entries_[static_cast<std::size_t>(i)] == ringNumber) ++n;
  return n;
}

// A full list keeps its first entries and drops the new one; truncated_ then stays set.
void RingList::Add(int value) {
  if (count_ >= kRingListCapacity) {
    truncated_ = true;
    return;
  }
  entries_[static_cast<std::size_t>(count_++)] = value;
}

RingList ParseRingList(const std::string& typed) {
  const std::string text = typed + ",";
  RingList list;
  bool rangeFlag = true;
  int rangeStart = kNoRange;
  int lastAdded = kNoRange;  // a "-" before any number opens no range
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ',') {
      rangeFlag = true;
      rangeStart = kNoRange;
      ++i;
      continue;
    }
    if (c == '-') {
      rangeFlag = false;
      rangeStart = lastAdded;
      ++i;
      continue;
    }
    std::string token(1, c);
    // A separator must not be swallowed as the second character, or "1,2" would lose its comma.
    if (i + 1 < text.size() && text[i + 1] != ',' && text[i + 1] != '-') {
      token += text[i + 1];
      i += 2;
    } else {
      i += 1;
    }
    const int value = platform::AtoI(token.c_str());
    // Holds while a range is open, as kNoRange is far above 100. Both ends stay out of the loop,
    // since the start is already in the list and the end is added below: "1-4" adds 1, then 2 and
    // 3, then 4.
    if (rangeStart < 100) {
      for (int v = rangeStart + 1; v < value; ++v) list.Add(v);
      rangeFlag = true;
    }
    list.Add(value);
    lastAdded = value;
    rangeStart = rangeFlag ? kNoRange : value;
  }
  return list;
}

std::vector<int> RingsOutside(const RingList& list, int ringCount) {
  std::vector<int> outside;
  for (int i = 0; i < list.Count(); ++i)
    if (list[i] < 1 || list[i] > ringCount) outside.push_back(list[i]);
  // unique removes only neighbouring duplicates, so the sort must come first: 12, 0, 12 with 9
  // rings gives 0, 12.
  std::sort(outside.begin(), outside.end());
  outside.erase(std::unique(outside.begin(), outside.end()), outside.end());
  return outside;
}

std::string RingNumbersText(const std::vector<int>& rings) {
  std::string names;
  for (std::size_t i = 0; i < rings.size();) {
    std::size_t j = i;
    while (j + 1 < rings.size() && rings[j + 1] == rings[j] + 1) ++j;
    // Appended piece by piece: GCC 12 misreads "," + a temporary as an overlapping copy.
    if (!names.empty()) names += ',';
    names += std::to_string(rings[i]);
    // A run of one is written as a single number; 3, 4 already becomes "3-4".
    if (j > i) {
      names += '-';
      names += std::to_string(rings[j]);
    }
    i = j + 1;
  }
  return names;
}

}  // namespace zenora
