#include "zenora/app/zenora_dlg.h"

#include "platform/core/cformat.h"
#include "platform/core/system_info.h"
#include "zenora/app/about_dlg.h"
#include "zenora/app/control_ids.h"
#include "zenora/image/camera.h"

namespace zenora {
namespace {

void ExchangeCheck(platform::DataExchange& dx, int id, bool& field) {
  int value = field ? 1 : 0;
  dx.Check(id, value);
  field = value != 0;
}

// The gamma is a double whose range is tested on its single-precision value.
void ExchangeGamma(platform::DataExchange& dx, platform::Ui& ui, double& gamma) {
  if (!dx.Saving()) {
    dx.Double(ids::kGamma, gamma);
    return;
  }
  if (!dx.Ok()) return;
  float single = static_cast<float>(gamma);
  dx.Float(ids::kGamma, single, 0.999f, 3.0f);
  double value = 0.0;
  if (dx.Ok() && platform::ParseExchangedDouble(ui.GetText(ids::kGamma), value)) gamma = value;
}

}  // namespace

CZenoraDlg::CZenoraDlg(const platform::Clock& clock) : clock_(clock) {
  minThreshold.fill(kStartMinThreshold);
  maxThreshold.fill(kStartMaxThreshold);
}

const platform::DialogTemplate& CZenoraDlg::Template() const { return ZenoraDialogTemplate(); }

void CZenoraDlg::OnInitDialog(platform::Ui& ui) {
  ui_ = &ui;
  // 1. Version, and the last camera record from the settings file.
  versionText = "Zenora Version 4.5";
  LoadLastCamera(lastCamera);
  // 2.
  ui.SetText(ids::kInputPath, inputPath);
  // 3. Start values that differ from the construction values.
  gamma = 1.0;
  forceThresholds = false;
  azimuthSectorWidth = kAzimuthSectorWidth;
  ringCount = 10;
  chartPenColour = {20, 20, 200};
  maxMarkerColour = {200, 20, 20};
  minMarkerColour = {20, 50, 80};
  imageProcessed = false;
  classified = false;
  chartMode = ChartMode::Histogram;
  gapsColourCoded = true;
  batchRunning = false;
  batchFileType = "bmp";
  batchFilePath = "c:\\BatchDefault.txt";
  markerInterval = 45;
  // 4.
  minThreshold.fill(kStartMinThreshold);
  maxThreshold.fill(kStartMaxThreshold);
  // 5.
  ui.SliderSetRange(ids::kMinSlider, 0, 255);
  ui.SliderSetRange(ids::kMaxSlider, 0, 255);
  ui.SliderSetRange(ids::kViewOffsetX, 0, 1000);
  ui.SliderSetRange(ids::kViewOffsetY, 0, 1000);
  ui.SliderSetPos(ids::kViewOffsetX, 0);
  ui.SliderSetPos(ids::kViewOffsetY, 0);
  // 6.
  pixelCount = 0;
  selectedRing = ringCount;
  ui.SetText(ids::kRingLabel, "ALL RINGS");
  // 7. The view matrices and the sampling table were allocated with the dialog object.
  // 8.
  ringList = "1-9";
  // 9.
  for (const CameraPreset& preset : CameraPresets()) ui.ComboAdd(ids::kCamera, preset.name);
  ui.SetCheck(ids::kChartHistogram, true);
  UpdateData(false);
  ui.ListInsert(ids::kResultsList, -1, "");
  // 10. The About item (the toolkit supplies its icon).
  ui.AppendSystemMenuItem("&About Zenora...", ids::kSysAbout);
}

void CZenoraDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Ui& u = ui();
  dx.Int(ids::kRingCount, ringCount, 1, 10);
  dx.Int(ids::kImageWidth, imageWidth);
  dx.Int(ids::kImageHeight, imageHeight);
  dx.Text(ids::kRingList, ringList, 60);
  dx.Int(ids::kCentreX, centreX);
  dx.Int(ids::kCentreY, centreY);
  dx.Int(ids::kPixels180, pixels180);
  ExchangeCheck(dx, ids::kGapsColourCoded, gapsColourCoded);
  ExchangeCheck(dx, ids::kForceThresholds, forceThresholds);
  dx.Float(ids::kFromAngle, fromAngle, 0.0f, 90.0f);
  dx.Float(ids::kToAngle, toAngle, 0.0f, 90.0f);
  ExchangeCheck(dx, ids::kGammaGap, gammaGap);
  dx.Double(ids::kStep, stepDeg, 0.0, 30.0);
  dx.Int(ids::kMinEdit, minEdit);
  dx.Int(ids::kMaxEdit, maxEdit);
  ExchangeCheck(dx, ids::kHistogramLog, histogramLog);
  ExchangeCheck(dx, ids::kThresholdsInterpolated, thresholdsInterpolated);
  ExchangeCheck(dx, ids::kSpecialMode, specialMode);
  ExchangeCheck(dx, ids::kFullResolution, fullResolution);
  dx.Unsigned(ids::kMarkerInterval, markerInterval, 14, 360);
  ExchangeCheck(dx, ids::kUseLastCamera, useLastCamera);
  ExchangeCheck(dx, ids::kUseRed, useRed);
  ExchangeCheck(dx, ids::kUseGreen, useGreen);
  ExchangeCheck(dx, ids::kUseBlue, useBlue);
  ExchangeGamma(dx, u, gamma);
  dx.Text(ids::kResultsPath, resultsPath);
  dx.Text(ids::kCamera, cameraText);
}

bool CZenoraDlg::UpdateData(bool saveAndValidate) {
  platform::DataExchange dx(ui(), saveAndValidate);
  DoDataExchange(dx);
  return dx.Ok();
}

void CZenoraDlg::OnNotify(int id, platform::Notify what) {
  using platform::Notify;
  if (what == Notify::Clicked) {
    switch (id) {
      case ids::kBrowseInput: return OnBrowseInput();
      case ids::kBrowseOutput: return OnBrowseOutput();
      case ids::kProcess: return OnProcess();
      case ids::kImportThresholds: return OnImportThresholds();
      case ids::kOmbral: return OnOmbral();
      case ids::kBatch: return OnBatch();
      case ids::kRingUp: return OnRingUp();
      case ids::kRingDown: return OnRingDown();
      case ids::kApply: return OnApply();
      case ids::kChartHistogram:
      case ids::kChartGapFraction:
      case ids::kChartThresholds: return OnChartMode(id);
      // Plain toggles: the field only.
      case ids::kForceThresholds: forceThresholds = !forceThresholds; return;
      case ids::kGammaGap: gammaGap = !gammaGap; return;
      case ids::kUseLastCamera: useLastCamera = !useLastCamera; return;
      case ids::kUseRed: useRed = !useRed; return;
      case ids::kUseGreen: useGreen = !useGreen; return;
      case ids::kUseBlue: useBlue = !useBlue; return;
      // Display toggles.
      case ids::kGapsColourCoded:
        gapsColourCoded = !gapsColourCoded;
        ui().RepaintNow();
        return;
      case ids::kHistogramLog:
        histogramLog = !histogramLog;
        ui().RepaintNow();
        return;
      case ids::kSpecialMode:
        specialMode = !specialMode;
        ui().SetCheck(ids::kSpecialMode, specialMode);
        ui().RepaintNow();
        return;
      case ids::kFullResolution:
        fullResolution = !fullResolution;
        ui().SetCheck(ids::kFullResolution, fullResolution);
        ui().RepaintNow();
        return;
      default: return;
    }
  }
  if (what == Notify::EditChanged && id == ids::kGamma) return OnGammaChanged();
  if (what == Notify::SliderReleased) {
    switch (id) {
      case ids::kMinSlider: return OnMinSliderReleased();
      case ids::kMaxSlider: return OnMaxSliderReleased();
      case ids::kViewOffsetX: return OnViewOffsetXReleased();
      case ids::kViewOffsetY: return OnViewOffsetYReleased();
      default: return;
    }
  }
  if (id == ids::kCamera && what == Notify::SelectionChanged) return OnCameraSelected();
  if (id == ids::kCamera && what == Notify::ComboTextChanged) return OnCameraTextChanged();
}

bool CZenoraDlg::OnOK() { return UpdateData(true); }

void CZenoraDlg::OnSysCommand(int command) {
  if (command >= ids::kSysAbout && command <= ids::kSysLast) OnAbout();
}

void CZenoraDlg::OnAbout() {
  CAboutDlg about(platform::TotalMemoryKb(), platform::FreeDiskSpace());
  ui().RunModal(about);
}

void CZenoraDlg::OnBrowseOutput() {
  auto choice = ui().SaveFileDialog("Text File (*.txt)|*.txt|All Files (*.*)|*.*||", resultsPath);
  if (!choice) return;
  resultsPath = choice->path;
  ui().SetText(ids::kResultsPath, resultsPath);
}

void CZenoraDlg::OnGammaChanged() {
  UpdateData(true);
  ui().RepaintNow();
}

void CZenoraDlg::OnChartMode(int radioId) {
  // Before any analysis there is no chart to switch; the radios keep showing the current mode.
  if (classified) {
    chartMode = radioId == ids::kChartGapFraction ? ChartMode::GapFraction
                : radioId == ids::kChartThresholds ? ChartMode::Thresholds
                                                   : ChartMode::Histogram;
  }
  ui().SetCheck(ids::kChartHistogram, chartMode == ChartMode::Histogram);
  ui().SetCheck(ids::kChartGapFraction, chartMode == ChartMode::GapFraction);
  ui().SetCheck(ids::kChartThresholds, chartMode == ChartMode::Thresholds);
  if (classified) ui().RepaintNow();
}

void CZenoraDlg::OnCameraTextChanged() { ui().MessageBox("Please select a camera from the list"); }

}  // namespace zenora
