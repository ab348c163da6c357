// The batch run's own state: the batch file and image pattern kept for the next run, the batch
// histogram file (open only during a run), and whether a run is going on. The running LX sums
// are the pass tables' (CPassOutput), since every pass adds to them.
#pragma once
#include <ctime>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/text_file.h"
#include "zenora/analysis/ring_tables.h"
#include "zenora/batch/batch_file.h"

namespace zenora {

inline constexpr const char* kBatchHistogramName = "BatchHisto58_5.txt";

class CBatchRun {
 public:
  void SetFile(const std::string& path, const std::string& pattern);
  const std::string& FilePath() const { return filePath_; }
  const std::string& FileType() const { return fileType_; }

  void Start() { running_ = true; }
  bool Running() const { return running_; }
  // Closes the histogram file; no run is going on any more.
  void Finish();

  // Creates kBatchHistogramName in the working directory with its header line; false when it
  // cannot be created (the run goes on without it).
  bool OpenHistogram(const std::string& versionText, const std::tm& now);
  // The seventh ring's grey levels by 40-degree bin, one line per bin, when the file is open.
  void AppendHistogram(const AzimuthHistogram& histogram);

 private:
  std::string filePath_ = DefaultBatchFilePath();
  std::string fileType_ = "bmp";
  platform::TextWriter histogramFile_;
  bool running_ = false;
};

}  // namespace zenora
