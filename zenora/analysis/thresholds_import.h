// Reading thresholds back from a results file: every "Thresholds:" block of the file, in order.
#pragma once
#include <functional>

#include "platform/core/text_file.h"
#include "zenora/analysis/ring_pass.h"

namespace zenora {

inline constexpr const char* kThresholdsWord = "Thresholds:";

// Scans the text word by word to its end. At every word equal to "Thresholds:" (case included)
// reads up to `pairs` pairs "%d %d" into rings 0, 1, ...; where the numbers run out or a word
// that is not a number comes first, the remaining pairs keep their values and the scan goes on
// from that word. So a later block wins, and a block written with fewer rings runs on into the
// numbers after it. onBlock runs after each block. Returns the number of blocks read.
int ReadThresholdBlocks(platform::TextReader& reader, int pairs, Thresholds& minThreshold, Thresholds& maxThreshold,
                        const std::function<void()>& onBlock = {});

}  // namespace zenora
