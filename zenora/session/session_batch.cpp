// The batch run: every image of a listing analysed with one set of settings, its results file and
// transects written, the ring-7 histogram of every pass gathered in one file, and the LX summary.
#include <algorithm>
#include <cmath>

#include "platform/core/cformat.h"
#include "platform/core/path_identity.h"
#include "zenora/image/disc_region.h"
#include "zenora/session/photo_session.h"
#include "zenora/transects/circle_plan.h"
#include "zenora/transects/exchange_file.h"

namespace zenora {
namespace {

// A mean shown in the summary: "%6.3f", or "n/a" in the same six columns when it is undefined.
std::string SummaryMean(const std::optional<double>& mean) {
  return mean ? platform::Format("%6.3f", *mean) : platform::Format("%6s", "n/a");
}

}  // namespace

void CPhotoSession::BeginBatch() { pass_.ClearBatchSums(); }

void CPhotoSession::SetBatchFile(const std::string& path, const std::string& pattern) { batch_.SetFile(path, pattern); }

bool CPhotoSession::OpenBatchHistogram() {
  if (!batch_.OpenHistogram(versionText_, clock_.Now())) {
    observer_.Warning(platform::Format("Cannot Save Histogram information in %s", kBatchHistogramName));
    return false;
  }
  return true;
}

BatchImageOutcome CPhotoSession::AnalyseBatchImage(int index, const BatchInput& input,
                                                   const platform::CInputFiles& inputs, CCirclePlans& plans,
                                                   AzimuthHistogram* histogram) {
  const std::string& name = input.files[static_cast<std::size_t>(index)];
  const BatchSettings& s = input.settings;
  BatchImageOutcome outcome;
  outcome.name = name;
  // The image replaces the previous one; its name (relative to the working directory) is the
  // input path, and the batch geometry is used whatever the image's size.
  image_.Name(name, name);
  PickInput pick;
  pick.useRed = s.useRed;
  pick.useGreen = s.useGreen;
  pick.useBlue = s.useBlue;
  RegionChoice region;
  if (input.decodeDiscOnly) {
    region = [this, &s](int width, int height) {
      return DiscRegion(s.centreX, s.centreY, LensProjection(s.pixels180, parameters_.lens), width, height);
    };
  }
  if (!DecodeThroughLibrary(name, pick, region)) return outcome;  // "Problem with image", and the run goes on
  outcome.decoded = true;
  outcome.imageWidth = parameters_.geometry.imageWidth;
  outcome.imageHeight = parameters_.geometry.imageHeight;
  observer_.BatchImageLoaded(index, static_cast<int>(input.files.size()), outcome);

  PassInput pass;
  pass.geometry = {parameters_.geometry.imageWidth, parameters_.geometry.imageHeight, s.centreX, s.centreY,
                   s.pixels180};
  pass.ringCount = s.ringCount;
  pass.ringList = s.ringList;
  pass.gamma = s.gamma;
  pass.forceThresholds = true;
  pass.resultsPath = ResultsPathFor(name);
  pass.batchRunning = true;
  pass.viewWidth = input.viewWidth;
  pass.viewHeight = input.viewHeight;
  pass.inputs = &inputs;
  const PassResult result = AnalysisPass(pass);
  if (!result.writeError.empty() || result.interrupted) {
    outcome.writeError = result.writeError;
    outcome.interrupted = result.interrupted;
    return outcome;
  }
  if (result.resultsWritten) {
    outcome.resultsWritten = true;
    outcome.resultsFile = pass.resultsPath;
    const bool hasRing7 = result.results.ringCount >= 7;
    outcome.lx = hasRing7 ? result.results.rings[6].lx : 0;
    outcome.lxCorrected = hasRing7 ? result.results.rings[6].lxCorrected : kNoCorrectedLx;
    if (histogram) *histogram = pass_.Tables().ring7AzimuthHistogram;
    outcome.results = result.results;
    if (input.bootstrap) outcome.bootstrap = Bootstrap(*input.bootstrap);
    if (input.afterImage) {
      outcome.writeError = input.afterImage(*this, name);
      if (!outcome.writeError.empty()) {
        observer_.Warning(outcome.writeError);
        return outcome;
      }
    }
  }

  // The transects are named after the results file, so no histogram files are written.
  image_.Name(name, pass.resultsPath);
  SeriesSettings series;
  series.geometry = pass.geometry;
  series.ringCount = s.ringCount;
  series.gamma = s.gamma;
  series.fromAngle = s.fromAngle;
  series.toAngle = s.toAngle;
  series.stepDeg = s.stepDeg;
  series.markerInterval = s.markerInterval;
  series.gammaGap = s.gammaGap;
  series.exchangeFile = false;  // written once, after the last image
  series.inputs = &inputs;
  series.plans = &plans;
  const SeriesSummary& written = WriteTransects(series);
  outcome.transectFiles = written.transectFiles;
  for (const std::string& path : written.filesWritten)
    if (path != kExchangeFileName) outcome.transectPaths.push_back(path);
  outcome.seriesWritten = !written.refused;
  outcome.writeError = written.writeError;
  outcome.interrupted = written.interrupted;
  return outcome;
}

BatchResult CPhotoSession::RunBatch(const BatchInput& input) {
  batch_.Start();
  // Every photo of the listing is an input of every image's files.
  const platform::CInputFiles inputs(input.files);
  // One geometry for every image: the circles' pixels are found once for the run.
  CCirclePlans plans;
  if (input.jobs > 1 && input.files.size() > 1) return RunBatchJobs(input, inputs, plans);
  BatchResult result;
  const int count = static_cast<int>(input.files.size());
  result.listed = count;
  bool anySeries = false;
  for (int i = 0; i < count; ++i) {
    if (observer_.StopRequested()) {
      result.interrupted = true;
      break;
    }
    // The previous image is released before the next one is decoded.
    image_.Forget();
    BatchImageOutcome outcome = AnalyseBatchImage(i, input, inputs, plans, nullptr);
    anySeries = anySeries || outcome.seriesWritten;
    result.images.push_back(outcome);
    observer_.BatchImageDone(i, count, result.images.back());
    if (!outcome.writeError.empty()) {
      result.writeError = outcome.writeError;
      break;
    }
    if (outcome.interrupted) {
      result.interrupted = true;
      break;
    }
    if (BatchHistogramFailed(result)) break;
  }
  WriteBatchEndFiles(input, anySeries, result);
  return result;
}

bool CPhotoSession::BatchHistogramFailed(BatchResult& result) {
  const platform::CWholeFile& histogram = batch_.HistogramFile();
  if (!histogram.Failed() || !result.writeError.empty()) return false;
  result.writeError = histogram.Error();
  observer_.Warning(result.writeError);
  return true;
}

void CPhotoSession::WriteBatchEndFiles(const BatchInput& input, bool anySeries, BatchResult& result) {
  platform::CWholeFile& batchHistogramFile = batch_.HistogramFile();
  if (!result.writeError.empty() || result.interrupted) {
    batchHistogramFile.Discard();
    return;
  }
  const platform::CInputFiles inputs(input.files);
  std::vector<std::string> outputs{kExchangeFileName};
  if (batchHistogramFile.IsOpen()) outputs.push_back(kBatchHistogramName);
  if (const auto clash = inputs.FirstClash(outputs)) {
    batchHistogramFile.Discard();
    result.writeError = platform::OutputOverInputMessage(*clash);
    observer_.Warning(result.writeError);
    return;
  }
  // The stop request is asked once more: the run may not claim images it was stopped before.
  if (observer_.StopRequested()) {
    batchHistogramFile.Discard();
    result.interrupted = true;
    return;
  }
  if (batchHistogramFile.IsOpen() && !batchHistogramFile.Commit()) {
    result.writeError = batchHistogramFile.Error();
    observer_.Warning(result.writeError);
    return;
  }
  // Every series of the run writes the same exchange file: it is written once, last.
  const BatchSettings& s = input.settings;
  std::string error;
  if (anySeries && !WriteExchangeFile(s.fromAngle, s.toAngle, s.stepDeg, s.gamma, &error) && !error.empty()) {
    result.writeError = error;
    observer_.Warning(error);
  }
}

BatchSummary CPhotoSession::FinishBatch() {
  // Still open when the listing held no image: the file keeps its header alone, as it always has.
  platform::CWholeFile& histogram = batch_.HistogramFile();
  if (histogram.IsOpen() && !histogram.Commit()) observer_.Warning(histogram.Error());
  const RingAnalysisTables& t = pass_.Tables();
  BatchSummary summary;
  summary.imageCount = t.batchImageCount;
  summary.lxCorrectedCount = t.batchLxCorrectedCount;
  // Over the images that gave an LX: every image, but full-frame photos whose seventh ring holds no pixel.
  if (t.batchLxCount > 0) summary.lxMean = t.batchLxSum / t.batchLxCount;
  if (t.batchLxCorrectedCount > 0) summary.lxCorrectedMean = t.batchLxCorrectedSum / t.batchLxCorrectedCount;
  // A mean that is not finite (an LX sum overflowing) is no mean either.
  if (summary.lxMean && !std::isfinite(*summary.lxMean)) summary.lxMean.reset();
  if (summary.lxCorrectedMean && !std::isfinite(*summary.lxCorrectedMean)) summary.lxCorrectedMean.reset();
  summary.text = "LAI(LX): " + SummaryMean(summary.lxMean) + "  " + SummaryMean(summary.lxCorrectedMean) +
                 platform::Format(" (%2d of %2d)", summary.lxCorrectedCount, summary.imageCount);
  batch_.Finish();
  return summary;
}

}  // namespace zenora
