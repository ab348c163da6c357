// Field exchange: the toolkit's parsers, its messages, the fixed order with the first failure
// stopping the exchange, and the display form of exchanged numbers.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "platform/ui/data_exchange.h"
#include "platform/headless/headless_ui.h"

namespace {

using platform::DataExchange;
using platform::HeadlessUi;

// These tests run the number parsers directly, then DataExchange against a HeadlessUi standing in
// for the dialog. The second constructor argument sets the direction: false writes fields into
// controls, true reads controls back into fields. A refused read clears Ok(), records one message
// in the Ui's script and puts the focus on the failing control. Later calls on the same
// DataExchange then leave their fields alone, so a retry needs a new object over the same Ui.
TEST(ParseExchangedDouble, AcceptsTheToolkitsNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const std::vector<Case> cases = {
      {" 1.5 ", true, 1.5},   {"\t2\t", true, 2},     {"1.5x", false, 0},   {"", false, 0},
      {"   ", false, 0},      {".5", true, 0.5},      {"0", true, 0},       {"-0", true, 0},
      {"0.0", true, 0},       {".0", false, 0},       {"+0", true, 0},      {"-0.0", true, 0},
      {"-.0", false, 0},      {"-", false, 0},       {"1e3", true, 1000},  {"-2.5E-1", true, -0.25},
      {"+4", true, 4},        {"1 2", false, 0},      {"1,5", false, 0},    {"5.", true, 5},
      {"inf", false, 0},      {"nan", false, 0},      {"0x10", false, 0},   {"1e999", false, 0},
      {"1e", false, 0},       {"abc", false, 0},
  };
  for (const Case& c : cases) {
    // No case expects -99, so a parser that wrote its output before refusing the text would be
    // noticed.
    double value = -99;
    EXPECT_EQ(platform::ParseExchangedDouble(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -99) << '"' << c.text << "\": a refused text leaves the value";
    // EXPECT_DOUBLE_EQ treats -0.0 and 0.0 as equal, so the sign needs its own check; "-0" and
    // "-0.0" are the cases that depend on it.
    if (c.ok && c.value == 0) {
      EXPECT_FALSE(std::signbit(value)) << '"' << c.text << "\": a zero is never negative";
    }
  }
}

TEST(ParseExchangedInt, AcceptsOptionalSignAndDigits) {
  struct Case {
    const char* text;
    bool ok;
    long long value;
  };
  // The limit is 2^32 - 1: 4294967295 passes and 4294967296 does not. That is wider than an int,
  // so fitting the value to the field's type is left to the exchange.
  const std::vector<Case> cases = {
      {"10", true, 10},       {" -7 ", true, -7},         {"+5", true, 5},   {"0", true, 0},
      {"-0", true, 0},        {"+0", true, 0},            {"-", false, 0},   {"1.0", false, 0},          {"", false, 0},    {"12a", false, 0},
      {"4294967295", true, 4294967295LL},                 {"4294967296", false, 0},
      {"99999999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    long long value = -99;
    EXPECT_EQ(platform::ParseExchangedInt(c.text, value), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(DataExchangeShow, DoublesAppearInTheShortestFormOf15Digits) {
  // Fifteen significant digits with trailing zeros dropped: 57.295780490442965 rounds to
  // 57.2957804904430 and is shown as 57.295780490443.
  const std::vector<std::pair<double, std::string>> cases = {
      {0.1, "0.1"},
      {1e-20, "1e-20"},
      {123456789012345678.0, "1.23456789012346e+17"},
      {30.0, "30"},
      {0.0, "0"},
      {-0.5, "-0.5"},
      {1.0 / 3.0, "0.333333333333333"},
      {57.295780490442965, "57.295780490443"},
  };
  for (const auto& [value, shown] : cases) {
    HeadlessUi ui;
    double field = value;
    DataExchange dx(ui, false);
    dx.Double(1162, field);
    EXPECT_EQ(ui.GetText(1162), shown) << value;
  }
  HeadlessUi ui;
  // Widened to double, 0.1f would read 0.100000001490116 at 15 digits, so the "0.1" expected below
  // shows that floats are given fewer digits.
  float single = 0.1f;
  int whole = -12;
  unsigned count = 45;
  int check = 1;
  std::string text = "site";
  DataExchange dx(ui, false);
  dx.Float(1, single);
  dx.Int(2, whole, 1, 10);  // showing does not validate
  dx.Unsigned(3, count, 14, 360);
  dx.Check(4, check);
  dx.Text(5, text);
  EXPECT_EQ(ui.GetText(1), "0.1");
  EXPECT_EQ(ui.GetText(2), "-12");
  EXPECT_EQ(ui.GetText(3), "45");
  EXPECT_TRUE(ui.GetCheck(4));
  EXPECT_EQ(ui.GetText(5), "site");
  EXPECT_TRUE(dx.Ok());
}

// One field read back from a given text: the message shown, or "" when accepted.
struct ReadCase {
  const char* what;
  std::string text;
  std::string message;
};

// Starting values for one read. A second, untouched instance supplies the old values when a
// refusal is checked.
struct Fields {
  double real = 7;
  float single = 2;
  int whole = 3;
  unsigned count = 45;
  std::string path = "old";
};

// Puts the text into control 10 and lets c.what choose the field type and range, so just one field
// is exchanged. It checks Ok(), the message count and the focus itself, then returns the message
// for the caller to compare. A name that matches no branch would exchange nothing and look like an
// accepted value.
std::string ReadBack(const ReadCase& c, Fields& f) {
  HeadlessUi ui;
  ui.SetText(10, c.text);
  DataExchange dx(ui, true);
  const std::string what = c.what;
  if (what == "alpha") dx.Double(10, f.real, 0, 1);
  if (what == "width") dx.Double(10, f.real, 1, 2000);
  if (what == "real") dx.Double(10, f.real);
  if (what == "single") dx.Float(10, f.single);
  if (what == "rings") dx.Int(10, f.whole, 1, 10);
  if (what == "int") dx.Int(10, f.whole);
  if (what == "markers") dx.Unsigned(10, f.count, 14, 360);
  if (what == "path") dx.Text(10, f.path, 200);
  EXPECT_EQ(dx.Ok(), c.message.empty()) << c.what << " " << c.text;
  EXPECT_EQ(ui.script().messages.size(), c.message.empty() ? 0u : 1u) << c.what << " " << c.text;
  if (!dx.Ok()) {
    EXPECT_EQ(ui.FocusedControl(), 10) << "the failing control gets the focus";
  }
  return ui.script().messages.empty() ? std::string() : ui.script().messages.front();
}

TEST(DataExchangeRead, ShowsTheToolkitsMessages) {
  // One character over the limit of 200; the table also holds a text of exactly 200, which is
  // accepted.
  const std::string tooLong(201, 'x');
  // The large numbers probe narrowing. -4294967295 cut to 32 bits would be 1, inside the rings
  // range, so the range must be tested before the cast. 3000000000 passes the parser's limit but
  // not an int, and 1e39 is a valid double beyond the largest float, about 3.4e38.
  const std::vector<ReadCase> cases = {
      {"alpha", "1.5", "Please enter a number between 0 and 1."},
      {"alpha", "-0.1", "Please enter a number between 0 and 1."},
      {"alpha", "1", ""},
      {"width", "0.5", "Please enter a number between 1 and 2000."},
      {"width", "2000", ""},
      {"width", "2000.5", "Please enter a number between 1 and 2000."},
      {"real", "abc", "Please enter a number."},
      {"real", "", "Please enter a number."},
      {"real", "nan", "Please enter a number."},
      {"single", "1e39", "Please enter a number."},
      {"path", tooLong, "Please enter no more than 200 characters."},
      {"path", std::string(200, 'x'), ""},
      {"rings", "11", "Please enter an integer between 1 and 10."},
      {"rings", "-4294967295", "Please enter an integer between 1 and 10."},  // not wrapped to 1
      {"rings", "4294967297", "Please enter an integer."},
      {"rings", "2.5", "Please enter an integer."},
      {"int", "3000000000", "Please enter an integer."},
      {"int", "-2147483648", ""},
      {"markers", "-4294967295", "Please enter an integer between 14 and 360."},  // not wrapped to 1
      {"markers", "360", ""},
  };
  for (const ReadCase& c : cases) {
    Fields f;
    EXPECT_EQ(ReadBack(c, f), c.message) << c.what << " \"" << c.text.substr(0, 20) << '"';
    if (!c.message.empty()) {
      // All five fields are compared, not just the one exchanged, so a write to the wrong field
      // fails too.
      const Fields old;
      EXPECT_EQ(f.real, old.real) << c.what << ": a refused value keeps the old field";
      EXPECT_EQ(f.single, old.single);
      EXPECT_EQ(f.whole, old.whole);
      EXPECT_EQ(f.count, old.count);
      EXPECT_EQ(f.path, old.path);
    }
  }
}

TEST(DataExchangeRead, FirstFailureStopsWithEarlierFieldsUpdatedAndLaterOnesKept) {
  HeadlessUi ui;
  ui.SetText(1, "10.5");   // spacing: accepted
  ui.SetText(2, "1.5");    // alpha: out of range
  ui.SetText(3, "45");     // width: would be accepted, but the exchange stopped
  ui.SetCheck(4, true);    // a check box after the failure
  double spacing = 10, alpha = 0, width = 30;
  int forced = 0;
  DataExchange dx(ui, true);
  dx.Double(1, spacing);
  dx.Double(2, alpha, 0, 1);
  dx.Double(3, width, 1, 2000);
  dx.Check(4, forced);
  EXPECT_FALSE(dx.Ok());
  EXPECT_DOUBLE_EQ(spacing, 10.5);
  EXPECT_DOUBLE_EQ(alpha, 0);
  EXPECT_DOUBLE_EQ(width, 30);
  // The check box is set and has no text to refuse, so a 0 here can only come from the exchange
  // having stopped.
  EXPECT_EQ(forced, 0);
  EXPECT_EQ(ui.script().messages, std::vector<std::string>{"Please enter a number between 0 and 1."});
  EXPECT_EQ(ui.FocusedControl(), 2);

  // Corrected, the same exchange takes every field.
  ui.SetText(2, "0.25");
  // The first object still carries its failure, so the second pass starts with a new one.
  DataExchange again(ui, true);
  again.Double(1, spacing);
  again.Double(2, alpha, 0, 1);
  again.Double(3, width, 1, 2000);
  again.Check(4, forced);
  EXPECT_TRUE(again.Ok());
  EXPECT_DOUBLE_EQ(alpha, 0.25);
  EXPECT_DOUBLE_EQ(width, 45);
  EXPECT_EQ(forced, 1);
  // Messages pile up in the Ui's script across exchanges; the count stays at 1 because the second
  // pass added none.
  EXPECT_EQ(ui.script().messages.size(), 1u);
}

TEST(FillMessage, ReplacesBothPlaceholders) {
  EXPECT_EQ(platform::FillMessage(platform::kMsgNumberRange, "0", "1"), "Please enter a number between 0 and 1.");
  EXPECT_EQ(platform::FillMessage(platform::kMsgMaxChars, "200"), "Please enter no more than 200 characters.");
  // %1 becomes a, the lone percent sign stays, %2 becomes b, and %3 stays because it is not a
  // placeholder.
  EXPECT_EQ(platform::FillMessage("%1%%2%3", "a", "b"), "a%b%3");
}

}  // namespace
