// A compact form of transect inputs, so that a fuzz input of a few hundred bytes can stand for a
// walk past the reader's limits (2000 segments need about 18 KB of file, 100 000 readings about
// 600 KB, while the inputs stay within scripts/fuzz's 8 KB):
//
//   \x01 COUNT \x02 BODY \x03     stands for BODY written COUNT times (COUNT: 1 to 7 digits)
//
// Repeats nest (a body may hold repeats, to kMaxRepeatDepth levels). Bytes that do not form a
// repeat are kept as they are, so a plain transect file is its own compact form; an unclosed
// repeat's body runs to the end of its enclosing text. The expanded text stops at
// kMaxExpandedBytes.
//
// The mutator adds, changes and removes repeats (around a segment, a line or a run of lines, with
// counts that land near the limits) and leaves every other change to libFuzzer's own mutations.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

inline constexpr char kRepeatOpen = '\x01';
inline constexpr char kRepeatCount = '\x02';
inline constexpr char kRepeatClose = '\x03';
inline constexpr int kMaxRepeatDepth = 4;
inline constexpr int kMaxRepeatDigits = 7;
// Room for 100 000 readings as the writers print them (16 bytes: "0100 0000 0000\r\n") and some
// rest after the cut, and for the 2000-segment cut many times over; more would only make slower
// runs of the same paths.
inline constexpr std::size_t kMaxExpandedBytes = 2u << 20;

std::string ExpandRepeats(std::string_view compact);

// The head of a repeat at `pos`: its count, the number of the count's digits, and where its body
// starts.
struct RepeatHead {
  std::size_t count = 0, digits = 0, body = 0;
};
std::optional<RepeatHead> RepeatHeadAt(std::string_view text, std::size_t pos);

// The compact form of BODY repeated COUNT times.
std::string Repeat(std::size_t count, std::string_view body);

// A libFuzzer custom mutation of data[0, size) (room for maxSize bytes) whose repeats lie at or
// after `from` (the bytes before it, such as a command line, are mutated only by libFuzzer).
// Returns the new size.
std::size_t MutateWithRepeats(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                              std::size_t from = 0);

}  // namespace fuzz
