// The analysis pass over the working image: the thresholds (searched, kept, or taken from an
// earlier results file), the classification, the results file and the running sums.
#include "platform/core/path_identity.h"
#include "platform/core/cformat.h"
#include "platform/core/whole_file.h"
#include "zenora/analysis/results_file.h"
#include "zenora/analysis/ring_results.h"
#include "zenora/analysis/row_spans.h"
#include "zenora/analysis/threshold_search.h"
#include "zenora/analysis/thresholds_import.h"
#include "zenora/image/ring_list.h"
#include "zenora/session/photo_session.h"

namespace zenora {
// The batch histogram file gets the seventh ring's grey levels by 40-degree bin, one line per bin.
void CPhotoSession::AppendBatchHistogram(const AzimuthHistogram& histogram) {
  if (!batchHistogramFile_.IsOpen()) return;
  std::string text;
  for (int b = 0; b < kAzimuthBins; ++b) {
    for (int g = 0; g < kGreyLevelCount; ++g)
      text += platform::Format("%5d\t", histogram[static_cast<std::size_t>(g)][static_cast<std::size_t>(b)]);
    text += "\n";
  }
  batchHistogramFile_.Write(text);
}

bool CPhotoSession::OfferPreviousThresholds(const PassInput& input) {
  platform::TextReader reader;
  if (!reader.Open(input.resultsPath)) return false;  // no previous results for this image
  if (!observer_.ReusePreviousThresholds()) return false;
  ReadThresholdBlocks(reader, input.ringCount, minThreshold_, maxThreshold_, [this] { observer_.ThresholdsRead(); });
  // Yes keeps these thresholds for this pass even when the file holds no block.
  return true;
}

PassResult CPhotoSession::AnalysisPass(const PassInput& input) {
  PassResult result;
  result.forceThresholds = input.forceThresholds;
  resultsWritten_ = false;
  observer_.ProgressReset();
  geometry_ = input.geometry;
  gamma_ = input.gamma;
  const int n = input.ringCount;
  passRingCount_ = n;
  const HemisphereGeometry& g = geometry_;
  RingAnalysisTables& t = *tables_;

  t.ring7AzimuthHistogram = {};
  t.ringHistogram = {};
  viewValues_.Clear();
  viewRing_.Clear();
  ViewWindow window = DisplayWindow(g.imageWidth, g.imageHeight, g.centreX, g.centreY, g.pixels180);
  // A size typed into the edits may exceed the image held: the missing pixels read as 0, up to
  // the largest image the program holds.
  if (g.imageWidth == 0) {
    observer_.Warning("Sorry X size is zero... ");
    return result;
  }
  if (!EnsureImageBuffers()) {
    observer_.Warning(platform::Format("Sorry image size %d x %d is too large... ", g.imageWidth, g.imageHeight));
    return result;
  }

  const RingList list = ParseRingList(input.ringList);
  observer_.ProgressStart(0, g.imageHeight, 1);
  imageProcessed_ = true;
  classified_ = true;
  result.classified = true;
  for (int k = 0; k < n; ++k) {
    const auto ki = static_cast<std::size_t>(k);
    t.ringGapSum[ki] = 0;
    t.ringPixelCount[ki] = 0;
    t.sectorGapSum[ki].fill(0);
    t.sectorPixelCount[ki].fill(0);
    t.sectorSaturatedCount[ki].fill(0);
  }
  t.imageHistogram = {};
  // The view size as painted; a view never painted counts as one pixel so the scale stays finite.
  const double viewW = input.viewWidth > 0 ? input.viewWidth : 1;
  const double viewH = input.viewHeight > 0 ? input.viewHeight : 1;
  viewScale_ = g.pixels180 <= g.imageWidth ? g.pixels180 / viewH : g.imageWidth / viewW;
  window.scale = viewScale_;
  if (input.justLoaded && !input.batchRunning && OfferPreviousThresholds(input)) result.forceThresholds = true;

  const PassImage image{workImage_.data(), redImage_.data(), g.imageWidth, g.imageHeight};
  const PassGeometry geometry{g.centreX, g.centreY, g.pixels180, n, azimuthSectorWidth_};
  const RowTick tick = [this] { observer_.ProgressAdvance(); };
  // Threshold search: the histogram pass counts every ring's grey levels, the search reads them.
  const bool search = !result.forceThresholds && !input.batchRunning;
  if (search) {
    CountRingHistograms(image, geometry, passScratch_, t.ringHistogram, tick);
    SearchThresholds(t.ringHistogram, n, minThreshold_, maxThreshold_);
    result.thresholdsSearched = true;
  }
  // Classification. The histogram pass just counted these very pixels: it reuses their counts.
  t.ringHistogram = {};
  t.ring7AzimuthHistogram = {};
  ClassifyRequest request;
  request.image = image;
  request.geometry = geometry;
  request.minThreshold = minThreshold_;
  request.maxThreshold = maxThreshold_;
  request.gamma = gamma_;
  request.window = window;
  request.ringCountsReady = search;
  ClassifyPixels(request, passScratch_, t, viewValues_, viewRing_, tick);
  observer_.ProgressReset();
  observer_.ViewsUpdated();

  // The results file beside the image, and the sums the batch run reports.
  platform::CWholeFile file;
  std::optional<std::string> clash;
  if (platform::SameFile(input.resultsPath, inputPath_))
    clash = inputPath_;
  else if (input.inputs)
    clash = input.inputs->Clash(input.resultsPath);
  if (clash) {
    // A photo named photo.txt would be replaced by its own results: nothing is written.
    observer_.Warning(platform::OutputOverInputMessage({input.resultsPath, *clash}));
    return result;
  }
  if (!file.Open(input.resultsPath)) {
    observer_.Warning(platform::Format("Error during opening Image Out File %s", input.resultsPath.c_str()));
    return result;
  }
  result.results = ComputeRingResults(t, n, list, azimuthSectorWidth_);
  AddRunningSums(result.results, t);
  file.Write(FormatResultsFile({result.results, t, minThreshold_, maxThreshold_, list, versionText_, g.imageWidth,
                                g.imageHeight, g.centreX, g.centreY, g.pixels180, gamma_}));
  if (observer_.StopRequested()) {
    result.interrupted = true;  // the results file discarded with its temporary
    return result;
  }
  if (!file.Commit()) {
    result.writeError = file.Error();
    observer_.Warning(file.Error());
    return result;
  }
  if (input.batchRunning) AppendBatchHistogram(t.ring7AzimuthHistogram);
  result.forceThresholds = true;
  result.resultsWritten = true;
  resultsWritten_ = true;
  return result;
}

}  // namespace zenora
