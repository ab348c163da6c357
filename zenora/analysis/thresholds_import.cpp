/*
 * Overwrites the ring thresholds with each block found in a results file, counting the blocks as
 * it goes.
 */
#include "zenora/analysis/thresholds_import.h"

#include <algorithm>
#include <string>

namespace zenora {

int ReadThresholdBlocks(platform::TextReader& reader, int pairs, Thresholds& minThreshold, Thresholds& maxThreshold,
                        const std::function<void()>& onBlock) {
  const int n = std::clamp(pairs, 0, kMaxRings);
  int blocks = 0;
  std::string word;
  while (reader.ReadWord(word)) {
    if (word != kThresholdsWord) continue;
    for (int k = 0; k < n; ++k) {
      // A break ends only this block. If the second number is missing, the pair's minimum has
      // already been replaced.
      if (!reader.ReadInt(minThreshold[static_cast<std::size_t>(k)])) break;
      if (!reader.ReadInt(maxThreshold[static_cast<std::size_t>(k)])) break;
    }
    ++blocks;
    if (onBlock) onBlock();
  }
  return blocks;
}

}  // namespace zenora
