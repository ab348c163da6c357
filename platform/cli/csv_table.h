// The --csv tables: RFC 4180 text with a header row, one row per observation. Each table is
// declared as a list of columns, each a snake_case name and the function that gives its field
// from one row's values, so a header and its fields cannot drift apart.
//
// Numbers are the shortest text that reads back to the same double (as the JSON objects have
// them), with '.' as the decimal point whatever the locale; a value that is undefined or not a
// finite number is an empty field. A text holding a comma, a quote or a line end is quoted, its
// quotes doubled.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/cli/command_line.h"

namespace platform::cli {

std::string CsvNumber(double value);
std::string CsvNumber(const std::optional<double>& value);
std::string CsvInteger(long long value);
std::string CsvText(const std::string& text);
std::string CsvFlag(bool value);  // "true" or "false"

template <typename Row>
struct CsvColumn {
  const char* name;
  std::function<std::string(const Row&)> field;
};

// The header line and one line per row, each ended by "\n".
template <typename Row>
std::string CsvTable(const std::vector<CsvColumn<Row>>& columns, const std::vector<Row>& rows) {
  // Appended piece by piece: GCC 12 misreads "," + a temporary as an overlapping copy.
  std::string text;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (c) text += ',';
    text += columns[c].name;
  }
  text += '\n';
  for (const Row& row : rows) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c) text += ',';
      text += columns[c].field(row);
    }
    text += '\n';
  }
  return text;
}

// Where --csv writes: "-" is standard output.
bool CsvToStandardOutput(const std::optional<std::string>& target);

// The table written to `path` (absolute; `typed` as the user gave it, for the error line) whole
// through the checked writer, never over one of `inputs`: false after the error line.
bool WriteCsvFile(const std::string& typed, const std::string& path, const std::string& text,
                  const std::vector<std::string>& inputs, const RunContext& run);

// The --csv table where it goes: standard output for "-", else the file `path` (absolute, made so
// before the run moved the working directory), added to `files` once written. False after the
// error line.
bool EmitCsv(const std::string& typed, const std::string& path, const std::string& text,
             const std::vector<std::string>& inputs, const RunContext& run, std::vector<std::string>& files);

// Checked before a run writes anything: the refusal line when the --csv file (`path` absolute;
// none for "-") is one of `inputs`.
std::optional<std::string> CsvOverInput(const std::optional<std::string>& typed, const std::string& path,
                                        const std::vector<std::string>& inputs);

// --csv - and --json both want standard output: the refusal line (exit 2) when both are given.
std::optional<std::string> CsvJsonClash(const std::optional<std::string>& csv, bool json);

}  // namespace platform::cli
