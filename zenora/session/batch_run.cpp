#include "zenora/session/batch_run.h"

#include "platform/core/cformat.h"

namespace zenora {

void CBatchRun::SetFile(const std::string& path, const std::string& pattern) {
  filePath_ = path;
  fileType_ = pattern;
}

void CBatchRun::Finish() {
  histogramFile_.Close();
  running_ = false;
}

bool CBatchRun::OpenHistogram(const std::string& versionText, const std::tm& now) {
  if (!histogramFile_.Open(kBatchHistogramName)) return false;
  histogramFile_.Write(platform::Format("Histogram Output from Batch file. %s\t(%s)\n", versionText.c_str(),
                                        platform::FormatTime(now, "%Y-%m-%d %H:%M:%S").c_str()));
  return true;
}

void CBatchRun::AppendHistogram(const AzimuthHistogram& histogram) {
  if (!histogramFile_.IsOpen()) return;
  std::string text;
  for (int b = 0; b < kAzimuthBins; ++b) {
    for (int g = 0; g < kGreyLevelCount; ++g)
      text += platform::Format("%5d\t", histogram[static_cast<std::size_t>(g)][static_cast<std::size_t>(b)]);
    text += "\n";
  }
  histogramFile_.Write(text);
}

}  // namespace zenora
