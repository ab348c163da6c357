#include "zenora/session/batch_run.h"

#include <charconv>
#include <cstdint>

#include "platform/core/cformat.h"

namespace zenora {

void CBatchRun::SetFile(const std::string& path, const std::string& pattern) {
  filePath_ = path;
  fileType_ = pattern;
}

bool CBatchRun::OpenHistogram(const std::string& versionText, const std::tm& now) {
  if (!histogramFile_.Open(kBatchHistogramName)) return false;
  histogramFile_.Write(platform::Format("Histogram Output from Batch file. %s\t(%s)\n", versionText.c_str(),
                                        platform::FormatTime(now, "%Y-%m-%d %H:%M:%S").c_str()));
  return true;
}

namespace {

// n as printf's "%5d\t" prints it: right-aligned in five columns, a longer number whole. Written
// out by hand: the histogram of each image has 2304 of them.
void AppendCount(std::string& text, std::int32_t n) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  const auto length = static_cast<std::size_t>(end - digits);
  if (length < 5) text.append(5 - length, ' ');
  text.append(digits, end);
  text += '\t';
}

}  // namespace

void CBatchRun::AppendHistogram(const AzimuthHistogram& histogram) {
  if (!histogramFile_.IsOpen()) return;
  std::string text;
  text.reserve(static_cast<std::size_t>(kAzimuthBins) * (kGreyLevelCount * 6 + 1));
  for (int b = 0; b < kAzimuthBins; ++b) {
    for (int g = 0; g < kGreyLevelCount; ++g) AppendCount(text, histogram[static_cast<std::size_t>(g)][static_cast<std::size_t>(b)]);
    text += "\n";
  }
  histogramFile_.Write(text);
}

}  // namespace zenora
