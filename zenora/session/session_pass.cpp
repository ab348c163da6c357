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

bool CPhotoSession::OfferPreviousThresholds(const PassInput& input) {
  platform::TextReader reader;
  if (!reader.Open(input.resultsPath)) return false;  // no previous results for this image
  if (!observer_.ReusePreviousThresholds()) return false;
  ReadThresholdBlocks(reader, input.ringCount, parameters_.minThreshold, parameters_.maxThreshold,
                      [this] { observer_.ThresholdsRead(); });
  // Yes keeps these thresholds for this pass even when the file holds no block.
  return true;
}

PassResult CPhotoSession::AnalysisPass(const PassInput& input) {
  PassResult result;
  result.forceThresholds = input.forceThresholds;
  pass_.resultsWritten = false;
  observer_.ProgressReset();
  parameters_.geometry = input.geometry;
  parameters_.gamma = input.gamma;
  const int n = input.ringCount;
  parameters_.passRingCount = n;
  const HemisphereGeometry& g = parameters_.geometry;
  RingAnalysisTables& t = pass_.Tables();

  pass_.ClearHistogramsAndViews();
  ViewWindow window = DisplayWindow(g.imageWidth, g.imageHeight, g.centreX, g.centreY, g.pixels180);
  // A size typed into the edits may exceed the image held: the missing pixels read as 0, up to
  // the largest image the program holds.
  if (g.imageWidth == 0) {
    observer_.Warning("Sorry X size is zero... ");
    return result;
  }
  ReachDisc(g);
  if (!EnsureImageBuffers()) {
    observer_.Warning(platform::Format("Sorry image size %d x %d is too large... ", g.imageWidth, g.imageHeight));
    return result;
  }

  const RingList list = ParseRingList(input.ringList);
  parameters_.passRingList = list;
  observer_.ProgressStart(0, g.imageHeight, 1);
  pass_.imageProcessed = true;
  pass_.classified = true;
  result.classified = true;
  pass_.ClearRingSums(n);
  // The view size as painted; a view never painted counts as one pixel so the scale stays finite.
  const double viewW = input.viewWidth > 0 ? input.viewWidth : 1;
  const double viewH = input.viewHeight > 0 ? input.viewHeight : 1;
  pass_.viewScale = g.pixels180 <= g.imageWidth ? g.pixels180 / viewH : g.imageWidth / viewW;
  window.scale = pass_.viewScale;
  if (input.justLoaded && !input.batchRunning && OfferPreviousThresholds(input)) result.forceThresholds = true;

  // A region held is analysed as an image of its own, the disc's centre moved by its corner: the
  // rings, sectors and weights depend on the offsets from the centre alone, and the region holds
  // every pixel of the disc, so the pass counts the very pixels it counts in the whole image.
  // Only the whole-image histogram (the window's chart) leaves out the rows and columns outside it.
  const ImageRegion held = image_.Whole() ? ImageRegion{0, 0, g.imageWidth, g.imageHeight} : image_.Held();
  const PassImage image{image_.Work().data(), image_.Saturated().data(), held.width, held.height};
  const PassGeometry geometry{g.centreX - held.left, g.centreY - held.top, g.pixels180, n,
                              parameters_.azimuthSectorWidth, parameters_.lens};
  window.left -= held.left;
  window.right -= held.left;
  window.top -= held.top;
  window.bottom -= held.top;
  const RowTick tick = [this] { observer_.ProgressAdvance(); };
  // The progress bar still advances once for every row of the image.
  const auto tickOutside = [&] {
    for (int y = held.height; y < g.imageHeight; ++y) tick();
  };
  Thresholds& minThreshold = parameters_.minThreshold;
  Thresholds& maxThreshold = parameters_.maxThreshold;
  // Threshold search: the histogram pass counts every ring's grey levels, the search reads them.
  // Two sweeps only then, since no pixel can be classified before every ring's histogram is
  // complete; with thresholds forced, imported or of a batch the classification counts the
  // histograms in its own single sweep.
  const bool search = !result.forceThresholds && !input.batchRunning;
  if (search) {
    CountRingHistograms(image, geometry, pass_.Scratch(), t.ringHistogram, tick);
    tickOutside();
    SearchThresholds(t.ringHistogram, n, minThreshold, maxThreshold);
    result.thresholdsSearched = true;
  }
  // Classification. The histogram pass just counted these very pixels: it reuses their counts.
  t.ringHistogram = {};
  t.ring7AzimuthHistogram = {};
  ClassifyRequest request;
  request.image = image;
  request.geometry = geometry;
  request.minThreshold = minThreshold;
  request.maxThreshold = maxThreshold;
  request.gamma = parameters_.gamma;
  request.window = window;
  request.ringCountsReady = search;
  request.fillView = fillViews_;
  request.countImageHistogram = countImageHistogram_;
  ClassifyPixels(request, pass_.Scratch(), t, pass_.ViewValues(), pass_.ViewRings(), tick);
  tickOutside();
  observer_.ProgressReset();
  observer_.ViewsUpdated();

  // The results file beside the image, and the sums the batch run reports.
  platform::CWholeFile file;
  std::optional<std::string> clash;
  if (platform::SameFile(input.resultsPath, image_.Path()))
    clash = image_.Path();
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
  const int sectorWidth = parameters_.azimuthSectorWidth;
  result.results = ComputeRingResults(t, n, list, sectorWidth, parameters_.fullFrame);
  AddRunningSums(result.results, t);
  // A lens other than the equidistant one heads the file; files of the equidistant lens stay as
  // they always were.
  if (parameters_.lens != nullptr) file.Write("Lens: " + parameters_.lensName + "\n");
  if (parameters_.fullFrame) file.Write(FullFrameHeader(result.results));
  file.Write(FormatResultsFile({result.results, t, minThreshold, maxThreshold, list, versionText_, g.imageWidth,
                                g.imageHeight, g.centreX, g.centreY, g.pixels180, parameters_.gamma}));
  if (observer_.StopRequested()) {
    result.interrupted = true;  // the results file discarded with its temporary
    return result;
  }
  if (!file.Commit()) {
    result.writeError = file.Error();
    observer_.Warning(file.Error());
    return result;
  }
  if (input.batchRunning) batch_.AppendHistogram(t.ring7AzimuthHistogram);
  result.forceThresholds = true;
  result.resultsWritten = true;
  pass_.resultsWritten = true;
  return result;
}

ThresholdSensitivity CPhotoSession::Sensitivity(int shift) const {
  SensitivityInput input;
  input.ringHistogram = &pass_.Tables().ringHistogram;
  input.ringCount = parameters_.passRingCount;
  input.ringList = parameters_.passRingList;
  input.minThreshold = parameters_.minThreshold;
  input.maxThreshold = parameters_.maxThreshold;
  input.gamma = parameters_.gamma;
  input.sectorWidth = parameters_.azimuthSectorWidth;
  input.shift = shift;
  return ComputeThresholdSensitivity(input);
}

PhotoBootstrap CPhotoSession::Bootstrap(const PhotoBootstrapRequest& request) const {
  SectorResampleInput input;
  input.sectorGapSum = &pass_.Tables().sectorGapSum;
  input.sectorPixelCount = &pass_.Tables().sectorPixelCount;
  input.ringCount = parameters_.passRingCount;
  input.ringList = parameters_.passRingList;
  input.sectorWidth = parameters_.azimuthSectorWidth;
  return BootstrapPhoto(input, request);
}

}  // namespace zenora
