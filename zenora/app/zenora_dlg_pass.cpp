// "&Process": one analysis pass over the working image.
#include "platform/core/cformat.h"
#include "platform/core/path_identity.h"
#include "zenora/analysis/results_file.h"
#include "zenora/analysis/ring_results.h"
#include "zenora/analysis/row_spans.h"
#include "zenora/analysis/threshold_search.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_dlg.h"
#include "zenora/image/ring_list.h"

namespace zenora {
namespace {

// The batch histogram file gets the seventh ring's grey levels by 40-degree bin, one line per bin.
void AppendAzimuthHistogram(platform::TextWriter& file, const AzimuthHistogram& histogram) {
  std::string text;
  for (int b = 0; b < kAzimuthBins; ++b) {
    for (int g = 0; g < kGreyLevelCount; ++g)
      text += platform::Format("%5d\t", histogram[static_cast<std::size_t>(g)][static_cast<std::size_t>(b)]);
    text += "\n";
  }
  file.Write(text);
}

}  // namespace

void CZenoraDlg::OnProcess() { AnalysisPass(); }

void CZenoraDlg::AnalysisPass() {
  platform::Ui& u = ui();
  resultsWritten = false;
  // 1.
  u.ProgressSetPos(ids::kProgress, 0);
  if (!batchRunning) UpdateData(true);
  const int n = ringCount;
  // 2.
  ring7AzimuthHistogram = {};
  ringHistogram = {};
  viewValues.Clear();
  viewRing.Clear();
  // 3.
  ViewWindow window = DisplayWindow(imageWidth, imageHeight, centreX, centreY, pixels180);
  // 4. A size typed into the edits may exceed the image held: the missing pixels read as 0, up to
  // the largest image the program holds.
  if (imageWidth == 0) {
    u.MessageBox("Sorry X size is zero... ");
  } else if (!EnsureImageBuffers()) {
    u.MessageBox(platform::Format("Sorry image size %d x %d is too large... ", imageWidth, imageHeight));
  } else {
    // 5.
    const RingList list = ParseRingList(ringList);
    u.ProgressSetRange(ids::kProgress, 0, imageHeight);
    u.ProgressSetStep(ids::kProgress, 1);
    u.ProgressSetPos(ids::kProgress, 0);
    imageProcessed = true;
    classified = true;
    for (int k = 0; k < n; ++k) {
      const auto ki = static_cast<std::size_t>(k);
      ringGapSum[ki] = 0;
      ringPixelCount[ki] = 0;
      sectorGapSum[ki].fill(0);
      sectorPixelCount[ki].fill(0);
      sectorSaturatedCount[ki].fill(0);
    }
    imageHistogram = {};
    // 6. The view size as painted (a frame's size does not change); a view never painted counts
    // as one pixel so the scale stays finite.
    u.FrameSize(ids::kImageView, viewWidth, viewHeight);
    const double viewW = viewWidth > 0 ? viewWidth : 1;
    const double viewH = viewHeight > 0 ? viewHeight : 1;
    viewScale = pixels180 <= imageWidth ? pixels180 / viewH : imageWidth / viewW;
    window.scale = viewScale;
    // 7.
    if (justLoaded && !batchRunning) OfferPreviousThresholds();

    const PassImage image{workImage.data(), redImage.data(), imageWidth, imageHeight};
    const PassGeometry geometry{centreX, centreY, pixels180, n, azimuthSectorWidth};
    const RowTick tick = [&u] { u.ProgressStepIt(ids::kProgress); };
    // 8.
    const bool search = !forceThresholds && !batchRunning;
    if (search) {
      CountRingHistograms(image, geometry, passScratch, ringHistogram, tick);
      SearchThresholds(ringHistogram, n, minThreshold, maxThreshold);
      if (SingleRingSelected()) {
        u.SliderSetPos(ids::kMinSlider, minThreshold[static_cast<std::size_t>(selectedRing)]);
        u.SliderSetPos(ids::kMaxSlider, maxThreshold[static_cast<std::size_t>(selectedRing)]);
      }
    }
    // 9. The histogram pass just counted these very pixels: the classification reuses its counts.
    ringHistogram = {};
    ring7AzimuthHistogram = {};
    ClassifyRequest request;
    request.image = image;
    request.geometry = geometry;
    request.minThreshold = minThreshold;
    request.maxThreshold = maxThreshold;
    request.gamma = gamma;
    request.window = window;
    request.ringCountsReady = search;
    ClassifyPixels(request, passScratch, *this, viewValues, viewRing, tick);
    // 10.
    u.ProgressSetPos(ids::kProgress, 0);
    chartMode = ChartMode::Histogram;
    u.SetCheck(ids::kChartHistogram, true);
    u.SetCheck(ids::kChartGapFraction, false);
    u.SetCheck(ids::kChartThresholds, false);
    if (!batchRunning) u.RepaintNow();
    // 11.
    platform::TextWriter file;
    if (platform::SameFile(resultsPath, inputPath)) {
      // A photo named photo.txt would be replaced by its own results: nothing is written.
      u.MessageBox(platform::OutputOverInputMessage({resultsPath, inputPath}));
    } else if (!file.Open(resultsPath)) {
      u.MessageBox(platform::Format("Error during opening Image Out File %s", resultsPath.c_str()));
    } else {
      // 12.
      const PassResults results = ComputeRingResults(*this, n, list, azimuthSectorWidth);
      AddRunningSums(results, *this);
      file.Write(FormatResultsFile({results, *this, minThreshold, maxThreshold, list, versionText, imageWidth,
                                    imageHeight, centreX, centreY, pixels180, gamma}));
      UpdateResultsList(u, ids::kResultsList, results, minThreshold, maxThreshold);
      if (batchRunning && batchHistogramFile.IsOpen()) AppendAzimuthHistogram(batchHistogramFile, ring7AzimuthHistogram);
      // 13.
      file.Close();
      forceThresholds = true;
      u.SetCheck(ids::kForceThresholds, true);
      resultsWritten = true;
    }
  }
  // 14. All rings selected again, label, edits and sliders refreshed.
  selectedRing = n - 1;
  OnRingUp();
}

}  // namespace zenora
