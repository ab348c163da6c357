/*
 * Buffers report texts by name until a flush; texts_ and order_ hold the same names and change
 * together, while written_ lasts across flushes.
 */
#include "ombralwin/analysis/report_store.h"

#include <algorithm>

#include "platform/core/path_identity.h"
#include "platform/core/whole_file.h"

namespace ombral {

void CReportStore::Put(const std::string& path, std::string text) {
  auto [found, added] = texts_.insert_or_assign(path, std::move(text));
  (void)found;
  // A repeated name gets the new text but keeps its first place in the order.
  if (added) order_.push_back(path);
}

std::optional<std::string> CReportStore::Flush() {
  std::optional<std::string> failed;
  for (const std::string& path : order_) {
    std::string error;
    if (!platform::WriteWholeFile(path, texts_[path], &error)) {
      failed = error;
      break;
    }
    const std::string full = platform::AbsolutePath(path);
    if (std::find(written_.begin(), written_.end(), full) == written_.end()) written_.push_back(full);
  }
  Discard();
  return failed;
}

void CReportStore::Discard() {
  texts_.clear();
  order_.clear();
}

}  // namespace ombral
