// The compact transect form of the fuzz targets and its mutator: a plain file stands for itself,
// repeats expand as written, and mutating a small walk reaches the reader's limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/segment_runs.h"
#include "fuzz/transect_repeats.h"
#include "ombralwin/transect/transect_data.h"

// libFuzzer's own mutation, which the mutator falls back to: here it changes nothing.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t*, std::size_t size, std::size_t) { return size; }

namespace fuzz {
namespace {

std::string Times(std::size_t n, const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += text;
  return out;
}

// A repeat is written as byte 1, a decimal count, byte 2, the body and byte 3. The literals are
// split because a hex escape swallows every hex digit after it: "\x013" would be one character,
// not byte 1 and a "3". In the nested case the inner body gives "yyy", so the outer one is
// "xyyyz", written twice.
TEST(TransectRepeats, ExpandAsWritten) {
  struct Case {
    const char* name;
    std::string compact, expanded;
  } cases[] = {
      {"plain text", "9999 2005-07-15 10:30:00\n0100 0000 0000\n", "9999 2005-07-15 10:30:00\n0100 0000 0000\n"},
      {"one repeat", "a\x01" "3\x02" "bc\x03" "d", "abcbcbcd"},
      {"nested", "\x01" "2\x02" "x\x01" "3\x02" "y\x03" "z\x03", "xyyyzxyyyz"},
      {"count 0", "a\x01" "0\x02" "b\x03" "c", "ac"},
      {"open body runs to the end", "a\x01" "2\x02" "bc", "abcbc"},
      {"no digits: kept", "a\x01\x02" "b\x03", "a\x01\x02" "b\x03"},
      {"eight digits: kept", "\x01" "12345678\x02" "b", "\x01" "12345678\x02" "b"},
      {"stray close at the top: kept", "a\x03" "b", "a\x03" "b"},
      {"same head built by Repeat", Repeat(4, "ab").append("-"), "abababab-"},
      // The fifth head is kept as it is; its closing byte then closes the fourth body, and the last
      // one is left over at the top.
      {"deeper than the nesting limit: literal", Repeat(1, Repeat(1, Repeat(1, Repeat(1, Repeat(2, "q"))))),
       "\x01" "2\x02" "q\x03"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandRepeats(c.compact), c.expanded) << c.name;
}

TEST(TransectRepeats, ExpansionStopsAtItsCap) {
  // Seven digits still count as a repeat, as eight do not. Fully expanded this would be about
  // 1.5e15 bytes (15 bytes times nearly 1e14), so the cap has to act during the expansion and not
  // on a finished text.
  const std::string huge = Repeat(9999999, Repeat(9999999, "0100 0000 0000\n"));
  const std::string text = ExpandRepeats(huge);
  EXPECT_EQ(text.size(), kMaxExpandedBytes);
  EXPECT_EQ(text.substr(0, 30), Times(2, "0100 0000 0000\n"));
}

// The prefix and the zero byte after it must survive each mutation, because only the part from
// `from` on is the walk.
TEST(TransectRepeats, MutationKeepsItsBoundsAndReachesTheLimits) {
  const std::string prefix = "process\nwalk.omb";
  const std::string walk =
      "9999 2005-07-15 10:30:00\n" + Times(12, "1800 0000 0000\n") + "9999 2005-07-15 10:31:00\n" + Times(12, "0120 0000 0000\n") +
      "9999 2005-07-15 10:32:00\n";
  // The prefix has 16 characters and the zero byte sits at offset 16, so the walk starts at 17.
  const std::size_t from = prefix.size() + 1;
  const std::size_t maxSize = 8192;
  bool segmentsCut = false, readingsCut = false;
  // Each chain starts again from the small walk and applies up to 12 mutations in a row. The
  // seeds, chain * 100 + step, do not repeat, and the search ends as soon as both limits have been
  // passed.
  for (unsigned chain = 0; chain < 200 && !(segmentsCut && readingsCut); ++chain) {
    std::vector<std::uint8_t> data(maxSize);
    std::string input = prefix;
    // The count form of append is needed: given as a string literal, the zero byte would end the
    // text and add nothing.
    input.append(1, '\0').append(walk);
    std::memcpy(data.data(), input.data(), input.size());
    std::size_t size = input.size();
    for (unsigned step = 0; step < 12; ++step) {
      size = MutateWithRepeats(data.data(), size, maxSize, chain * 100 + step, from);
      ASSERT_LE(size, maxSize);
      ASSERT_EQ(std::string(reinterpret_cast<const char*>(data.data()), from - 1), prefix);
      ASSERT_EQ(data[from - 1], 0);
      const std::string expanded = ExpandRepeats({reinterpret_cast<const char*>(data.data()) + from, size - from});
      const auto lines = static_cast<std::size_t>(std::count(expanded.begin(), expanded.end(), '\n'));
      std::size_t markers = 0;
      for (std::size_t at = expanded.find("9999"); at != std::string::npos; at = expanded.find("9999", at + 4)) ++markers;
      // A closed walk has one marker more than it has segments: the starting one has three markers
      // around two segments. Hence the + 1 before the limit counts as passed.
      segmentsCut = segmentsCut || markers > static_cast<std::size_t>(ombral::kMaxSegments) + 1;
      readingsCut = readingsCut || lines - markers > static_cast<std::size_t>(ombral::kMaxReadings);
    }
  }
  EXPECT_TRUE(segmentsCut) << "no mutation chain made a walk of more than 2000 segments";
  EXPECT_TRUE(readingsCut) << "no mutation chain made a walk of more than 100 000 readings";
}

TEST(SegmentRuns, OnlyLongWalksAreNarrowed) {
  const std::string segment = "9999 2005-07-15 10:30:00\n" + Times(10, "1800 0000 0000\n");
  EXPECT_FALSE(SegmentsToRun(Times(kAllChosenUpTo, segment)).has_value());
  // The 2001 repeats are narrowed to the first 32 and the last 32 segments, and the upper range
  // ends at 2000, not 2001. A missing value becomes an empty text, which fails the comparison
  // without throwing.
  EXPECT_EQ(SegmentsToRun(ExpandRepeats(Repeat(2001, segment))).value_or(""), "1-32,1969-2000");
}

}  // namespace
}  // namespace fuzz
