// The ring list typed by the user ("1-9", "1-2,3,5"): the rings of the partial (Miller) estimate.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace zenora {

// A 60-character text yields at most about 1300 entries (two-character tokens and ranges up to
// 99), so no text the edit accepts is ever cut; a longer text loses the entries past the capacity.
inline constexpr int kRingListCapacity = 2048;

class RingList {
 public:
  int Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  int operator[](int i) const { return entries_[static_cast<std::size_t>(i)]; }
  int First() const { return entries_[0]; }
  int Last() const { return entries_[static_cast<std::size_t>(count_ - 1)]; }
  // How many entries name the 1-based ring `ringNumber` (a ring listed twice weighs twice).
  int Occurrences(int ringNumber) const;
  bool Truncated() const { return truncated_; }
  void Add(int value);

 private:
  std::array<int, kRingListCapacity> entries_{};
  int count_ = 0;
  bool truncated_ = false;
};

// Reads the list as the program always has: a "," ends a range, a "-" starts one from the last
// number added, and every other character starts a token of at most two characters (so "123"
// reads as 12 and 3), read as a decimal integer. "3-1" gives 3, 1: a backward range adds nothing
// in between.
RingList ParseRingList(const std::string& text);

// The numbers of the list that name no ring of 1..ringCount, ascending and each once: the partial
// estimate adds nothing for them.
std::vector<int> RingsOutside(const RingList& list, int ringCount);

// Ascending ring numbers as the ring list would name them: runs of consecutive numbers as
// "3-9", the rest separated by commas ("1,3-9").
std::string RingNumbersText(const std::vector<int>& rings);

}  // namespace zenora
