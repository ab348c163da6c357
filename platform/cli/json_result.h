// The result of a command as one JSON object (the --json output): the command's own values, the
// messages in the order they were shown, and the paths of the files written.
//
//   {"program":"zenora","version":"Zenora Version 4.5","command":"process",
//    ...values in the order they were set...,
//    "messages":["Assuming digital camera image 2560x1920 pixels (CoolPix 5000)"],
//    "files_written":["/data/photo/hemiphoto.txt"],"exit_code":0}
//
// Numbers keep every digit of the double that was computed (the shortest text that reads back to
// the same double), not the rounding of the dialog's labels. A value that is not a finite number
// (NaN, an infinity) or that the program calls undefined is null. The object is printed on one
// line, so the outputs of many runs concatenate into a file of one object per line.
#pragma once
#include <concepts>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform::cli {

// Insertion order is kept, so the keys read in the order the command set them.
using Json = nlohmann::ordered_json;

// A double as JSON: null when it is not finite.
Json JsonNumber(double value);
// An optional double: null when absent or not finite.
Json JsonNumber(const std::optional<double>& value);

class CJsonResult {
 public:
  CJsonResult(std::string program, std::string version, std::string command);

  // The command's values; a key set twice keeps its first place and takes the new value.
  void Set(const std::string& key, double value);  // null when not finite
  // Every integer type (counts, sizes, indices), as a JSON integer.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  void Set(const std::string& key, T value) {
    values_[key] = value;
  }
  void Set(const std::string& key, bool value);
  void Set(const std::string& key, const std::string& value);
  void Set(const std::string& key, const char* value);
  void Set(const std::string& key, Json value);  // nested objects and arrays
  void SetUndefined(const std::string& key);      // null
  // The object holding the values, for building nested parts in place.
  Json& Values() { return values_; }

  // A message shown to the user (a message box, a warning), kept in order.
  void AddMessage(const std::string& text);
  // A file the command wrote, in the order written.
  void AddFileWritten(const std::string& path);
  void SetExitCode(int code) { exitCode_ = code; }

  // The whole object on one line. Texts that are not valid UTF-8 (callers convert Latin-1 texts
  // first) have their bad bytes replaced rather than failing the output.
  std::string Text() const;
  // Text() and a line end.
  void Print(std::ostream& out) const;

 private:
  std::string program_, version_, command_;
  Json values_ = Json::object();
  Json messages_ = Json::array();
  Json files_ = Json::array();
  std::optional<int> exitCode_;
};

}  // namespace platform::cli
