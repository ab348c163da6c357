// Numbers are formatted and parsed by the C rules whatever locale the process runs in (the Qt
// application sets the user's locale at start-up; German uses ',' as its decimal point).
#include <clocale>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/cformat.h"
#include "platform/core/field_text.h"
#include "platform/core/text_file.h"

namespace {

// Switches the process to a comma locale for one test and back.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied now, because the next setlocale call may overwrite the string the query returned.
    saved_ = previous ? previous : "C";
    // The two spellings cover systems that list the name differently. Skipping here leaves out the
    // test body, but TearDown still restores the locale.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
      GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/install-deps generates it)";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",") << "the test needs a comma locale";
  }
  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }
  std::string saved_;
};

TEST_F(CommaLocale, FormatUsesThePoint) {
  EXPECT_EQ(platform::Format("%6.3f", 0.5), " 0.500");
  EXPECT_EQ(platform::Format("%g|%e|%5.1f", 1.25, 1500.0, -2.0), "1.25|1.500000e+03| -2.0");
  EXPECT_EQ(platform::FormatDouble15(0.1), "0.1");
  EXPECT_EQ(platform::FormatFloat6(2.5f), "2.5");
  // Long output takes the second path of the formatter.
  const std::string wide = platform::Format("%600.2f", 1.5);
  EXPECT_EQ(wide.size(), 600u);
  // 1.50 fills four of the 600 places, so the last five are one blank and the number.
  EXPECT_EQ(wide.substr(595), " 1.50");
}

TEST_F(CommaLocale, ScanAndParseReadThePoint) {
  double v = 0;
  int n = 0;
  // With a comma as decimal point the scan would stop after 2, fail to read .25 as %d and return
  // 1.
  EXPECT_EQ(platform::Scan("2.25 7", "%lf %d", &v, &n), 2);
  EXPECT_DOUBLE_EQ(v, 2.25);
  EXPECT_EQ(n, 7);
  char* end = nullptr;
  EXPECT_DOUBLE_EQ(platform::ParseDouble("3.5;", &end), 3.5);
  EXPECT_EQ(*end, ';');
  EXPECT_DOUBLE_EQ(platform::ParseDecimal("4.75e1x", &end), 47.5);
  EXPECT_EQ(*end, 'x');
  double exchanged = 0;
  EXPECT_TRUE(platform::ParseExchangedDouble("0.75", exchanged));
  EXPECT_DOUBLE_EQ(exchanged, 0.75);
  // The whole text has to be a number here, whereas TextReader below stops at the comma and
  // returns 2.
  EXPECT_FALSE(platform::ParseExchangedDouble("0,75", exchanged)) << "a comma is no decimal point";
}

TEST_F(CommaLocale, TextReaderReadsThePoint) {
  platform::TextReader reader;
  reader.OpenText("1.5 2,5 -3e-2");
  double v = 0;
  ASSERT_TRUE(reader.ReadDouble(v));
  EXPECT_DOUBLE_EQ(v, 1.5);
  ASSERT_TRUE(reader.ReadDouble(v));
  EXPECT_DOUBLE_EQ(v, 2.0) << "\"2,5\" reads as 2 followed by \",5\"";
  std::string rest;
  // Takes the ",5" out of the way, since a number cannot start with the comma.
  ASSERT_TRUE(reader.ReadWord(rest));
  EXPECT_EQ(rest, ",5");
  ASSERT_TRUE(reader.ReadDouble(v));
  EXPECT_DOUBLE_EQ(v, -0.03);
}

TEST(CFormat, DecimalNumberLengthFollowsTheDecimalGrammar) {
  // The length is that of the longest decimal prefix: "1e+" gives 1 because an exponent needs
  // digits, and "0x1p3" gives 1 because hexadecimal, like inf and nan, is not accepted though
  // strtod would take it. A leading blank gives 0.
  const std::vector<std::pair<const char*, size_t>> cases = {
      {"12", 2},    {"-1.5e3x", 6}, {".5", 2},  {"5.", 2},   {".", 0},      {"+", 0},       {"e5", 0},
      {"1e", 1},    {"1e+", 1},     {"1e-7", 4}, {"0x1p3", 1}, {"inf", 0},  {"nan", 0},     {"", 0},
      {" 1", 0},    {"1.2.3", 3},
  };
  for (const auto& [text, length] : cases) EXPECT_EQ(platform::DecimalNumberLength(text), length) << text;
}

TEST(CFormat, AtoIReadsLikeTheCLibrary) {
  // Values past the int range stop at its ends, where the C function promises nothing. The lowest
  // int is written as a difference because 2147483648 does not fit an int.
  const std::vector<std::pair<const char*, int>> cases = {
      {"0123", 123}, {"  -42abc", -42}, {"+7", 7}, {"abc", 0}, {"", 0}, {"9999 2005", 9999},
      {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(platform::AtoI(text), value) << text;
}

}  // namespace
