#include "ombralwin/analysis/report_store.h"

namespace ombral {

bool CReportStore::Open(const std::string& path, platform::TextWriter& writer) {
  auto found = reports_.find(path);
  if (found == reports_.end()) {
    if (reports_.size() >= kMaxHeldReports) Flush();  // stays well within the open-file limits
    platform::TextWriter file;
    if (!file.OpenInPlace(path)) {
      writer.Close();
      return false;
    }
    found = reports_.emplace(path, Report{std::move(file), std::string()}).first;
  }
  found->second.text.clear();
  writer.OpenText(found->second.text);
  return true;
}

void CReportStore::Flush() {
  for (auto& [path, report] : reports_) {
    report.file.Write(report.text);
    report.file.Close();
  }
  reports_.clear();
}

bool OpenReport(CReportStore* store, const std::string& path, platform::TextWriter& writer) {
  return store ? store->Open(path, writer) : writer.Open(path);
}

}  // namespace ombral
