// The typed segment list: which flags a list sets, what it returns, and what it leaves in the text.
#include <gtest/gtest.h>

#include <set>

#include "ombralwin/transect/segment_list.h"

namespace ombral {
namespace {

struct ListCase {
  const char* text;
  int result;
  std::set<int> chosen;
};

std::set<int> Range(int first, int last) {
  std::set<int> s;
  for (int i = first; i <= last; ++i) s.insert(i);
  return s;
}

class TypedListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(TypedListTest, SetsExactlyTheNamedFlags) {
  const ListCase& c = GetParam();
  std::array<int, kMaxSegments + 1> flags{};
  std::string text = c.text;
  EXPECT_EQ(MarkTypedSegments(text, flags), c.result);
  std::set<int> chosen;
  for (int i = 0; i <= kMaxSegments; ++i)
    if (flags[static_cast<size_t>(i)]) chosen.insert(i);
  EXPECT_EQ(chosen, c.chosen);
  // A list that names something gets one closing comma; one that names nothing is left alone.
  EXPECT_EQ(text, c.result || (c.text[0] >= '1' && c.text[0] <= '9') ? std::string(c.text) + "," : c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TypedListTest,
    ::testing::Values(ListCase{"1-5,8,10-12", 1, {1, 2, 3, 4, 5, 8, 10, 11, 12}},
                      ListCase{"5-3", 1, {5, 3}},                 // a falling range names its ends
                      ListCase{"7,", 1, {7}}, ListCase{"7-", 1, {7}},
                      ListCase{"1,0", 1, {0, 1}},                 // 0 sets flag 0
                      ListCase{"123", 1, {12, 3}},                // numbers have at most two characters
                      ListCase{" 5", 0, {}},                      // must start with a digit 1..9
                      ListCase{"", 0, {}}, ListCase{"0,1", 0, {}},
                      ListCase{"1-99,1-99", 1, Range(1, 99)},     // no bound on how many are named
                      ListCase{"3-7", 1, Range(3, 7)},
                      ListCase{"2, 9", 1, {2, 9}},                // a blank before a digit is part of the number
                      ListCase{"4,x,6", 1, {4, 6}},               // a character without digits names nothing
                      ListCase{"3-x 5", 1, {3, 5}},               // ... but it closes a pending range
                      ListCase{"2-xx9", 1, {2, 9}},
                      ListCase{"1-3-6", 1, Range(1, 6)}));

TEST(TypedList, NeverClearsAFlagAndAddsACommaEachTime) {
  std::array<int, kMaxSegments + 1> flags{};
  flags[40] = 1;
  std::string text = "2-3";
  EXPECT_EQ(MarkTypedSegments(text, flags), 1);
  EXPECT_EQ(MarkTypedSegments(text, flags), 1);
  EXPECT_EQ(text, "2-3,,");
  EXPECT_EQ(flags[40], 1);
  EXPECT_EQ(flags[2] + flags[3], 2);
}

}  // namespace
}  // namespace ombral
