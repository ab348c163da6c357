// The option checks are the dialogs' field exchange: same acceptance, same messages, and the value
// stored only when the text is accepted.
#include <gtest/gtest.h>

#include "platform/cli/field_checks.h"

namespace platform::cli {
namespace {

struct CheckCase {
  const char* text;
  const char* refusal;  // nullptr: accepted
};

// Runs the check on each text in turn. An accepted text where a refusal is due shows as
// "<accepted>" in the failure, since an empty optional must not be dereferenced.
void ExpectCases(const FieldCheck& check, std::initializer_list<CheckCase> cases) {
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<std::string> refusal = check(c.text);
    if (c.refusal)
      EXPECT_EQ(refusal.value_or("<accepted>"), c.refusal);
    else
      EXPECT_FALSE(refusal.has_value()) << *refusal;
  }
}

TEST(FieldChecks, IntegersAsTheEditsReadThem) {
  // 4294967296 is 2 to the power 32 and would wrap to 0 in 32 bits. The answer must be that it is
  // no integer, not that it is out of range.
  ExpectCases(IntegerField(1, 10), {{"1", nullptr},
                                    {" 10\t", nullptr},
                                    {"+7", nullptr},
                                    {"0", "Please enter an integer between 1 and 10."},
                                    {"11", "Please enter an integer between 1 and 10."},
                                    {"4294967296", "Please enter an integer."},
                                    {"4.5", "Please enter an integer."},
                                    {"", "Please enter an integer."},
                                    {"abc", "Please enter an integer."}});
  // Beyond 32 bits the unranged edit refuses rather than wrapping.
  ExpectCases(IntegerField(), {{"-2147483648", nullptr}, {"2147483648", "Please enter an integer."}});
}

TEST(FieldChecks, RealsAsTheEditsReadThem) {
  // As a double, 3.0000001 is above 3 and refused here, while the single precision check below
  // accepts the same text. There 1e39 exceeds the largest float, about 3.4e38, so it is refused as
  // no number rather than as out of range.
  ExpectCases(NumberField(0.999, 3.0), {{"0.999", nullptr},
                                        {"3", nullptr},
                                        {"3.0000001", "Please enter a number between 0.999 and 3."},
                                        {"1e0", nullptr},
                                        {"inf", "Please enter a number."},
                                        {"0x2", "Please enter a number."},
                                        {"1,5", "Please enter a number."}});
  // A zero must start with '0', as in the edits.
  ExpectCases(NumberField(), {{"0", nullptr}, {".5", nullptr}, {".0", "Please enter a number."}});
  // The gamma edit tests the value converted to single precision: 3.0000001 becomes 3.
  ExpectCases(SingleNumberField(0.999f, 3.0f), {{"3.0000001", nullptr},
                                                {"3.001", "Please enter a number between 0.999 and 3."},
                                                {"1e39", "Please enter a number."}});
}

TEST(FieldChecks, TheValueIsStoredOnlyWhenAccepted) {
  int rings = 10;
  const FieldCheck check = IntegerField(1, 10, &rings);
  // The refusal comes first, so that the starting 10 shows nothing was written; the accepted 7
  // then replaces it.
  EXPECT_TRUE(check("11").has_value());
  EXPECT_EQ(rings, 10);
  EXPECT_FALSE(check("7").has_value());
  EXPECT_EQ(rings, 7);
  float gamma = 1.0f;
  EXPECT_FALSE(SingleNumberField(0.999f, 3.0f, &gamma)("2.5").has_value());
  // 2.5 has an exact binary form, so the float can be compared without a tolerance.
  EXPECT_EQ(gamma, 2.5f);
}

TEST(FieldChecks, TextLengthChoicesAndChains) {
  ExpectCases(TextField(3), {{"abc", nullptr}, {"abcd", "Please enter no more than 3 characters."}});
  // "abcd" fails both checks, and the message is that of the first, so the order of the arguments
  // to Both decides what the user reads.
  ExpectCases(Both(TextField(3), OneOf({"ab", "cd"}, "segment")),
              {{"ab", nullptr},
               {"abcd", "Please enter no more than 3 characters."},
               {"xy", "unknown segment \"xy\"; one of: \"ab\", \"cd\""}});
}

TEST(FieldChecks, PairsCheckEachPartAsItsOwnEdit) {
  int x = 0, y = 0;
  const FieldCheck centre = PairOf(IntegerField(0, 2560, &x), IntegerField(0, 1920, &y), "X,Y");
  ExpectCases(centre, {{"99999,5", "Please enter an integer between 0 and 2560."},
                       {"5,99999", "Please enter an integer between 0 and 1920."},
                       {"5", "takes two values: X,Y"},
                       {"1,2,3", "takes two values: X,Y"},
                       {"a,b", "Please enter an integer."}});
  // x and y are read only after this accepted text, so whatever the refused pairs left in them has
  // no bearing on the result.
  EXPECT_FALSE(centre("1305,1006").has_value());
  EXPECT_EQ(x, 1305);
  EXPECT_EQ(y, 1006);
}

TEST(FieldChecks, RangeTextsUseTheFormsOfTheMessages) {
  EXPECT_EQ(IntegerRangeText(1, 10), "1 to 10");
  EXPECT_EQ(NumberRangeText(0.999, 3.0), "0.999 to 3");
  // 0.999f is about 0.99900001 as a double, so its text must be rounded to the digits a float can
  // hold to read 0.999.
  EXPECT_EQ(SingleNumberRangeText(0.999f, 3.0f), "0.999 to 3");
}

}  // namespace
}  // namespace platform::cli
