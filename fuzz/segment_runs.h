// Process Segments makes a run of its own, with two reports, for every chosen segment: the 2000
// segments of a walk at the segments limit take seconds under the sanitizers, and a corpus of
// such walks would make every later pass over it slow. A target running process-segments over a
// walk of more than kAllChosenUpTo segments chooses its first and its last segments up to the
// limit (--segments), which keeps a cut walk's top segment numbers in the runs.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

inline constexpr int kAllChosenUpTo = 64;
inline constexpr int kChosenAtEachEnd = 32;

// The --segments list for a walk of more than kAllChosenUpTo segments (judged by its lines whose
// first token begins with 9999), or nothing when all may run.
std::optional<std::string> SegmentsToRun(std::string_view walk);

}  // namespace fuzz
