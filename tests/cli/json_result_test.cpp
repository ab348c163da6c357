// The --json object: full precision, null for undefined values, order kept, one line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "platform/cli/json_result.h"

namespace platform::cli {
namespace {

std::string Key(std::size_t i) { return std::string("v").append(std::to_string(i)); }

TEST(JsonResult, NumbersReadBackToTheSameDouble) {
  // 0.1 + 0.2 is not the double nearest 0.3 and needs 17 significant digits (0.30000000000000004),
  // so a shorter print would fail the exact comparison below.
  const double values[] = {0.1 + 0.2, 1.0 / 3.0, 2.8500000000000001, 1e-300, -123456789.123456789, 0.0};
  CJsonResult r("zenora", "Zenora Version 4.5", "process");
  for (std::size_t i = 0; i < std::size(values); ++i) r.Set(Key(i), values[i]);
  const Json back = Json::parse(r.Text());
  for (std::size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(back[Key(i)].get<double>(), values[i]) << i;
  // Not the label's rounding: 1/3 keeps its digits.
  EXPECT_NE(r.Text().find("0.3333333333333333"), std::string::npos) << r.Text();
}

TEST(JsonResult, UndefinedValuesAreNullAtEveryDepth) {
  CJsonResult r("ombralwin", "Windows Version 3.9.1", "process");
  r.Set("nan", std::nan(""));
  r.Set("inf", std::numeric_limits<double>::infinity());
  r.Set("minus_inf", -std::numeric_limits<double>::infinity());
  r.SetUndefined("omega");
  // Three routes to an undefined value inside nested objects: a NaN or an empty optional through
  // JsonNumber, and a NaN put in directly. JSON has no notation for NaN or infinity, so each must
  // become null for the text to parse.
  Json rings = Json::array();
  rings.push_back({{"gap", JsonNumber(std::nan(""))}, {"paie", JsonNumber(std::optional<double>())}});
  rings.push_back({{"gap", JsonNumber(0.5)}, {"paie", std::numeric_limits<double>::quiet_NaN()}});
  r.Set("rings", rings);
  const Json back = Json::parse(r.Text());
  for (const char* key : {"nan", "inf", "minus_inf", "omega"}) EXPECT_TRUE(back[key].is_null()) << key;
  EXPECT_TRUE(back["rings"][0]["gap"].is_null());
  EXPECT_TRUE(back["rings"][0]["paie"].is_null());
  EXPECT_EQ(back["rings"][1]["gap"].get<double>(), 0.5);
  EXPECT_TRUE(back["rings"][1]["paie"].is_null());  // a raw NaN placed by hand prints as null too
}

TEST(JsonResult, KeysMessagesAndFilesKeepTheirOrderOnOneLine) {
  CJsonResult r("zenora", "Zenora Version 4.5", "transects");
  // The text has program, version and command first, then the keys in the order they were first
  // set, then messages, files_written and exit_code. Setting series_folder again changes its value
  // but does not move it behind gamma_gap.
  r.Set("series_folder", "/data/photo");
  r.Set("transect_files", std::size_t{71});
  r.Set("gamma_gap", true);
  r.Set("series_folder", "/data/other");  // keeps its first place
  r.AddMessage("Assuming digital camera image 2560x1920 pixels (CoolPix 5000)");
  r.AddMessage("second");
  r.AddFileWritten("/data/photo/hemiphoto.txt");
  r.AddFileWritten("/data/photo/OmbralWin.zen");
  r.SetExitCode(0);
  const std::string text = r.Text();
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text,
            "{\"program\":\"zenora\",\"version\":\"Zenora Version 4.5\",\"command\":\"transects\","
            "\"series_folder\":\"/data/other\",\"transect_files\":71,\"gamma_gap\":true,"
            "\"messages\":[\"Assuming digital camera image 2560x1920 pixels (CoolPix 5000)\",\"second\"],"
            "\"files_written\":[\"/data/photo/hemiphoto.txt\",\"/data/photo/OmbralWin.zen\"],\"exit_code\":0}");
  // Print adds the line end that Text leaves out, so a reader can take one line as one object.
  std::ostringstream out;
  r.Print(out);
  EXPECT_EQ(out.str(), text + "\n");
}

TEST(JsonResult, ABadByteInATextDoesNotLoseTheObject) {
  CJsonResult r("ombralwin", "Windows Version 3.9.1", "process");
  // A lone 0xB0 is not valid UTF-8. It comes back as EF BF BD, the UTF-8 form of the replacement
  // character U+FFFD, and the text before it is untouched.
  r.AddMessage("SZA: 39.40\xB0");  // a Latin-1 degree sign passed without conversion
  const Json back = Json::parse(r.Text());
  EXPECT_EQ(back["messages"][0].get<std::string>(), "SZA: 39.40\xEF\xBF\xBD");
}

}  // namespace
}  // namespace platform::cli
