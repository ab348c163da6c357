// Formats of the series: reading fields, folder and file names, and the exchange file.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/zenora/transects_test_support.h"
#include "zenora/transects/exchange_file.h"
#include "zenora/transects/series_names.h"
#include "zenora/transects/transect_fields.h"

namespace zenora {
namespace {

// Pins the exact text of a transect series by comparing whole strings. A reading line is joined
// from a value, a zenith and an azimuth field: the value brings the line feed in front, the other
// two a leading space. The remaining tests cover names built from image and circle, and the
// exchange file, which goes to a relative path and so needs a working directory of its own.
TEST(TransectsFormats, GapValuesClampAndPrintTheNearestWholeNumber) {
  struct Case {
    double w;
    const char* line;
  };
  // Zeros are chosen before rounding, digits after it: 9.7 still gets the three zeros of a
  // one-digit number and then prints as 10, giving 00010, while 10.0 gives 0010. NaN counts as 0.
  const Case cases[] = {
      {0.0, "\n0000"},     {-0.4, "\n0000"},     {-250.0, "\n0000"},  {std::nan(""), "\n0000"},
      {1000.0, "\n1000"},  {1000.2, "\n1000"},   {HUGE_VAL, "\n1000"}, {-HUGE_VAL, "\n0000"},
      {9.4, "\n0009"},     {9.7, "\n00010"},     {10.0, "\n0010"},     {99.7, "\n00100"},
      {123.4, "\n0123"},   {999.7, "\n01000"},
  };
  for (const Case& c : cases) EXPECT_EQ(GapValueLine(c.w), c.line) << c.w;
}

TEST(TransectsFormats, WholeNumberFieldsHaveFourZeroPaddedDigits) {
  EXPECT_EQ(GreyValueLine(0) + ZenithField(5) + AzimuthField(0), "\n0000 0005 0000");
  EXPECT_EQ(GreyValueLine(7) + ZenithField(45) + AzimuthField(369), "\n0007 0045 0369");
  EXPECT_EQ(GreyValueLine(255) + ZenithField(90) + AzimuthField(3600), "\n0255 0090 3600");
  EXPECT_EQ(GreyValueLine(10) + ZenithField(10) + AzimuthField(10), "\n0010 0010 0010");
  EXPECT_EQ(GreyValueLine(99) + ZenithField(9) + AzimuthField(100), "\n0099 0009 0100");
}

TEST(TransectsFormats, WholeNumberFieldsAreThePrintfFormatsOfTheirSize) {
  // The four formats chosen by the size of the number, as printf prints them, over every
  // azimuth and grey level and past the edges of the four-digit range.
  auto printed = [](const char* lead, int n) {
    // The widths are minimums, so nothing is cut off: 123456 prints in full. Negative numbers fail
    // every comparison and take the last format, so -20 becomes 000-20.
    const char* format = n > 999.99999 ? "%s%4d" : n > 99.99999 ? "%s0%3d" : n > 9.99999 ? "%s00%2d" : "%s000%1d";
    char text[48];
    std::snprintf(text, sizeof text, format, lead, n);
    return std::string(text);
  };
  std::vector<int> numbers = {INT_MIN, -100000, -1000, 9999, 10000, 99999, 123456, INT_MAX};
  for (int n = -20; n <= 3700; ++n) numbers.push_back(n);
  for (const int n : numbers) {
    // ASSERT stops at the first mismatch, which keeps one wrong format from reporting thousands of
    // numbers.
    ASSERT_EQ(GreyValueLine(n), printed("\n", n)) << n;
    ASSERT_EQ(ZenithField(n), printed(" ", n)) << n;
    ASSERT_EQ(AzimuthField(n), printed(" ", n)) << n;
  }
}

TEST(TransectsFormats, FolderAndFileNamesOfACircle) {
  struct Case {
    const char* image;
    int z;
    const char* folder;
    const char* transect;
    const char* histogram;
  };
  // Only the transect name changes form at circle 10: 9 gives PLOT109.omb, 10 gives PLOT1_10.omb,
  // while histogram names never take the underscore. A name under four characters leaves an empty
  // base.
  const Case cases[] = {
      {"IMG_0001.jpg", 5, "T05", "IMG_000105.omb", "IMG_000105.his"},
      {"IMG_0001.jpg", 45, "T45", "IMG_0001_45.omb", "IMG_000145.his"},
      {"PLOT1.raw", 9, "T09", "PLOT109.omb", "PLOT109.his"},
      {"PLOT1.raw", 10, "T10", "PLOT1_10.omb", "PLOT110.his"},
      {"img.jpeg", 0, "T00", "img.00.omb", "img.00.his"},  // four characters go, whatever the extension
      {"abc", 80, "T80", "_80.omb", "80.his"},
  };
  for (const Case& c : cases) {
    const std::string base = SeriesBaseName(c.image);
    EXPECT_EQ(CircleFolderName(c.z), c.folder);
    EXPECT_EQ(TransectFileName(base, c.z), c.transect);
    EXPECT_EQ(HistogramFileName(base, c.z), c.histogram);
  }
}

TEST(TransectsFormats, ExchangeFileRoundsAnglesAndStep) {
  struct Case {
    float from, to;
    double step, gamma;
    const char* text;
  };
  // The start angle is rounded here, so 10.7 reads 11, although the series itself begins at circle
  // 10.
  const Case cases[] = {
      {10.0f, 80.0f, 1.0, 1.0, " 10\t 80\t  1\nGamma:  1.00"},
      {10.7f, 80.0f, 1.0, 1.0, " 11\t 80\t  1\nGamma:  1.00"},
      {10.0f, 80.0f, 2.6, 2.346, " 10\t 80\t  3\nGamma:  2.35"},
      {0.0f, 90.0f, 30.0, 0.999, "  0\t 90\t 30\nGamma:  1.00"},
      {5.0f, 54.0f, 5.0, 3.0, "  5\t 54\t  5\nGamma:  3.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExchangeFileText(c.from, c.to, c.step, c.gamma), c.text) << c.text;
}

TEST(TransectsFormats, ExchangeFileIsReplacedInTheWorkingDirectoryWithoutALastLineEnd) {
  transects_test::ScopedWorkingDirectory folder;
  WriteExchangeFile(20.0f, 70.0f, 5.0, 1.0);
  // Different angles make both a skipped rewrite and appended text show up in the comparison.
  WriteExchangeFile(10.0f, 80.0f, 1.0, 1.0);
  EXPECT_EQ(transects_test::FileText("OmbralWin.zen"), " 10\t 80\t  1\nGamma:  1.00");
}

TEST(TransectsFormats, ExchangeFileThatCannotBeCreatedIsSilent) {
  transects_test::ScopedWorkingDirectory folder;
  // The folder occupies the file's name, so opening it for writing fails.
  platform::MakeDirectory("OmbralWin.zen");  // a folder in the way
  WriteExchangeFile(10.0f, 80.0f, 1.0, 1.0);
  EXPECT_TRUE(std::filesystem::is_directory("OmbralWin.zen"));
}

}  // namespace
}  // namespace zenora
