// The ordered list of detected gaps, each a pair (length along the transect, light-weighted
// size), both in mm. It is written first and then read from the start; appending while reading
// is a programming error that the list refuses.
#pragma once
#include <cstddef>
#include <vector>

namespace ombral {

inline constexpr const char* kMsgGapListReadPhase =
    "Programming error: writing to \"file\" opened for reading.";

struct GapPair {
  double length = 0;  // mm
  double size = 0;    // light-weighted size, mm
};

class GapList {
 public:
  void Clear();                          // empty, back to the write phase
  bool Append(const GapPair& gap);       // false (and nothing added) during the read phase
  void Rewind() { reading_ = true; next_ = 0; }
  GapPair Next();                        // the current pair; advances (a zero pair at the end)
  bool AtEnd() const { return next_ >= gaps_.size(); }
  size_t Size() const { return gaps_.size(); }
  bool Reading() const { return reading_; }

 private:
  std::vector<GapPair> gaps_;
  size_t next_ = 0;
  bool reading_ = false;
};

}  // namespace ombral
