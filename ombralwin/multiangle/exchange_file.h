// The exchange file of a photo series: three whole numbers (first angle, last angle, step in
// degrees) that name the angle folders T05, T10 ... beside it; and the name of the per-angle
// table derived from the exchange file's name.
#pragma once
#include <optional>
#include <string>

namespace ombral {

inline constexpr const char* kMsgExchangeUnreadable = "oops???";
inline constexpr const char* kDefaultTableName = "default.tab";

struct SeriesRange {
  int first = 0, last = 0, step = 0;  // degrees
  int numbersRead = 0;                // of the three: an exchange file holds all three
};

// Reads the three numbers as "%d %d %d" does: values that do not parse stay 0 (the gamma line
// after them is not read). nullopt when the file cannot be opened.
std::optional<SeriesRange> ReadExchangeFile(const std::string& path);

// "site.zen" and "site.ZEN" give "site.tab" beside it; any other name gives "default.tab" in the
// working folder.
std::string TableNameForExchange(const std::string& exchangePath);

}  // namespace ombral
