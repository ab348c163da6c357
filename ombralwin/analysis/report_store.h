// The reports of the runs of one operation, each written to its file once, whole. Process Segments
// and a series run Process again and again on the same report names (within one angle every
// segment run replaces T<a>.lai and T<a>.fmr); the store keeps each report's last text in memory
// and writes it when the operation reaches a file boundary (a segment's reports, an angle's
// folder), each through the checked whole-file writer: a file is then either its complete last
// text or what it was before the operation.
//
// Names are taken as given, relative to the working folder: flush before changing folders.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ombral {

class CReportStore {
 public:
  CReportStore() = default;
  CReportStore(const CReportStore&) = delete;
  CReportStore& operator=(const CReportStore&) = delete;

  // Keeps `text` as the report's text, replacing the one an earlier run kept under that name.
  void Put(const std::string& path, std::string text);
  // Writes every report held, in the order first kept, and empties the store. Stops at the first
  // file that cannot be written: its message ("Cannot write FILE: why"); the reports after it are
  // dropped unwritten. nullopt when every file was written.
  std::optional<std::string> Flush();
  // Drops what is held without writing it (an interrupted operation).
  void Discard();
  bool Empty() const { return order_.empty(); }

  // The files written by the flushes so far (made absolute when written), in order, each once.
  const std::vector<std::string>& Written() const { return written_; }

 private:
  std::map<std::string, std::string> texts_;  // by name
  std::vector<std::string> order_;            // names in the order first kept
  std::vector<std::string> written_;
};

}  // namespace ombral
