// The reports of the runs of one operation, each written to its file once. Process Segments and a
// series run Process again and again on the same report names (within one angle every segment
// run replaces T<a>.lai and T<a>.fmr); truncating and rewriting the files that often costs more
// than the analysis on a journaling file system. The store opens a report's file (creating it)
// the first time a run opens it, keeps it open, lets every later run replace its text in memory,
// and writes the last text over the file's bytes when it is flushed, cutting off the rest: the
// file ends with the bytes the last run wrote, without ever being emptied on disk in between.
//
// Names are taken as given, relative to the working folder: flush before changing folders. The
// store holds at most kMaxHeldReports files open; a further name flushes the ones held first (a
// report opened again later is then written again, still ending with its last text).
#pragma once
#include <cstddef>
#include <map>
#include <string>

#include "platform/core/text_file.h"

namespace ombral {

inline constexpr std::size_t kMaxHeldReports = 64;

class CReportStore {
 public:
  CReportStore() = default;
  ~CReportStore() { Flush(); }
  CReportStore(const CReportStore&) = delete;
  CReportStore& operator=(const CReportStore&) = delete;

  // Points `writer` at the report's text, emptied. False (and the writer closed) when the file
  // cannot be created; a later Open tries again.
  bool Open(const std::string& path, platform::TextWriter& writer);
  // Writes every report's last text and closes its file; the store is empty afterwards.
  void Flush();

 private:
  struct Report {
    platform::TextWriter file;
    std::string text;
  };
  std::map<std::string, Report> reports_;  // by name; a node keeps its text where writers point
};

// Opens a report through the store, or straight on disk when there is none.
bool OpenReport(CReportStore* store, const std::string& path, platform::TextWriter& writer);

}  // namespace ombral
