/*
 * Turns values into CSV cell texts and delivers a finished table to a file or, when the target is
 * "-", to the run's output stream. The writers put file errors on the run's context and return
 * false, while the two checks at the end only return the refusal text, leaving the caller to
 * report it.
 */
#include "platform/cli/csv_table.h"

#include <charconv>
#include <cmath>

#include "platform/core/path_identity.h"
#include "platform/core/whole_file.h"

namespace platform::cli {

std::string CsvNumber(double value) {
  // NaN and infinities give an empty cell, the same as a missing value.
  if (!std::isfinite(value)) return {};
  char text[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same double, with
  // a point in any locale: 0.1 gives "0.1".
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

std::string CsvNumber(const std::optional<double>& value) { return value ? CsvNumber(*value) : std::string(); }

std::string CsvInteger(long long value) {
  char text[24];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

std::string CsvText(const std::string& text) {
  // Only a comma, quote or line break forces quoting; inner quotes are doubled, so a"b becomes
  // "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string CsvFlag(bool value) { return value ? "true" : "false"; }

bool CsvToStandardOutput(const std::optional<std::string>& target) { return target && *target == "-"; }

bool WriteCsvFile(const std::string& typed, const std::string& path, const std::string& text,
                  const std::vector<std::string>& inputs, const RunContext& run) {
  // Must precede Open, so a clash with an input is refused before the output is touched.
  if (const std::optional<PathClash> clash = FindOutputOverInput({path}, inputs)) {
    run.Error(OutputOverInputMessage(*clash));
    return false;
  }
  CWholeFile file;
  if (file.Open(path)) {
    file.Write(text);
    if (file.Commit()) return true;
  }
  // Reached when either Open or Commit failed.
  if (file.Error().empty())
    run.FileError(typed, "cannot be written");
  else
    run.Error(file.Error());  // "Cannot write FILE: why"
  return false;
}

bool EmitCsv(const std::string& typed, const std::string& path, const std::string& text,
             const std::vector<std::string>& inputs, const RunContext& run, std::vector<std::string>& files) {
  if (typed == "-") {
    run.out << text;
    return static_cast<bool>(run.out);
  }
  if (!WriteCsvFile(typed, path, text, inputs, run)) return false;
  // Records only committed files; "-" adds nothing.
  files.push_back(path);
  return true;
}

std::optional<std::string> CsvOverInput(const std::optional<std::string>& typed, const std::string& path,
                                        const std::vector<std::string>& inputs) {
  if (!typed || *typed == "-") return std::nullopt;
  if (const std::optional<PathClash> clash = FindOutputOverInput({path}, inputs)) return OutputOverInputMessage(*clash);
  return std::nullopt;
}

std::optional<std::string> CsvJsonClash(const std::optional<std::string>& csv, bool json) {
  if (CsvToStandardOutput(csv) && json) return "--csv - and --json both write standard output: give --csv a file";
  return std::nullopt;
}

}  // namespace platform::cli
