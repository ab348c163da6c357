// CZenoraDlg: the photo analyser's main dialog. It owns the whole state of the program (image,
// geometry, thresholds, results, display buffers, settings); its handlers are the program's only
// entry points, in the GUI and on the command line alike.
//
// The handlers live in files named for their job: zenora_dlg.cpp (start-up, field exchange,
// dispatch, toggles), zenora_dlg_pick.cpp (image pick and decode), zenora_dlg_geometry.cpp
// (camera presets, geometry and save steps), zenora_dlg_pass.cpp (the analysis pass),
// zenora_dlg_thresholds.cpp (previous and imported thresholds), zenora_dlg_rings.cpp (ring
// selection), zenora_dlg_paint.cpp (views), zenora_dlg_transects.cpp ("Ombral ..."),
// zenora_dlg_batch.cpp ("Batch").
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/data_exchange.h"
#include "platform/core/text_file.h"
#include "platform/core/ui.h"
#include "zenora/analysis/ring_pass.h"
#include "zenora/analysis/ring_tables.h"
#include "zenora/app/settings_file.h"
#include "zenora/image/image_decode_channels.h"
#include "zenora/transects/sampling_table.h"
#include "zenora/transects/transect_series.h"

namespace zenora {

enum class ChartMode { Histogram, GapFraction, Thresholds };

struct ViewRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

inline constexpr int kStartMinThreshold = 130;
inline constexpr int kStartMaxThreshold = 205;

class CZenoraDlg : public platform::DialogObject, public RingAnalysisTables {
 public:
  explicit CZenoraDlg(const platform::Clock& clock);

  // ---- DialogObject ------------------------------------------------------------------------
  const platform::DialogTemplate& Template() const override;
  void OnInitDialog(platform::Ui& ui) override;
  void OnNotify(int controlId, platform::Notify what) override;
  void OnPaint(int controlId, platform::Canvas& canvas) override;
  bool OnOK() override;
  void OnSysCommand(int command) override;

  // ---- handlers ----------------------------------------------------------------------------
  void OnBrowseInput();
  void OnBrowseOutput();
  void OnProcess();
  void OnImportThresholds();
  void OnOmbral();
  void OnBatch();
  void OnRingUp();
  void OnRingDown();
  void OnApply();
  void OnMinSliderReleased();
  void OnMaxSliderReleased();
  void OnCameraSelected();
  void OnCameraTextChanged();
  void OnGammaChanged();
  void OnChartMode(int radioId);
  void OnViewOffsetXReleased();
  void OnViewOffsetYReleased();
  void OnAbout();

  // ---- operations other handlers call ------------------------------------------------------
  // Re-reads every field from its control with its validation (true) or shows every field
  // (false). Returns false when a validation failed (its message was shown).
  bool UpdateData(bool saveAndValidate);
  void DoDataExchange(platform::DataExchange& dx);
  // One analysis pass: thresholds, classification, results file and list, running sums.
  void AnalysisPass();
  // Decodes an image file into workImage and redImage; false (with "Problem with image") when
  // the library cannot read it, the dialog then holding no image.
  bool DecodeThroughLibrary(const std::string& path);
  void GeometryStep();
  void SaveStep();
  void RefreshSelection();
  void OfferPreviousThresholds();
  // Keeps workImage and redImage covering imageWidth x imageHeight (zero bytes added); false
  // when that size is beyond what the program holds.
  bool EnsureImageBuffers();
  bool SingleRingSelected() const { return selectedRing >= 0 && selectedRing < ringCount; }

  platform::Ui& ui() const { return *ui_; }
  const platform::Clock& clock() const { return clock_; }

  // ---- fields exchanged with controls -------------------------------------------------------
  int ringCount = 10;                 // 1005, 1..10
  int imageWidth = 1000;              // 1010
  int imageHeight = 1000;             // 1011
  std::string ringList;               // 1014, at most 60 characters
  int centreX = 0;                    // 1021
  int centreY = 0;                    // 1022
  int pixels180 = 500;                // 1026
  bool gapsColourCoded = true;        // 1028
  bool forceThresholds = false;       // 1073
  float fromAngle = 10.0f;            // 1075, 0..90
  float toAngle = 80.0f;              // 1076, 0..90
  bool gammaGap = true;               // 1082
  double stepDeg = 1.0;               // 1084, 0..30
  int minEdit = 0;                    // 1085
  int maxEdit = 0;                    // 1086
  bool histogramLog = true;           // 1083
  bool thresholdsInterpolated = false;  // 1096 (hidden)
  bool specialMode = false;           // 1040
  bool fullResolution = false;        // 1101
  unsigned markerInterval = 45;       // 1110, 14..360
  bool useLastCamera = false;         // 1111
  bool useRed = false;                // 1115
  bool useGreen = false;              // 1116
  bool useBlue = true;                // 1117
  double gamma = 1.0;                 // 1118, 0.999..3.0 tested in single precision
  std::string resultsPath;            // 1013
  std::string cameraText;             // 1114 (exchanged, read by nothing)

  // ---- fields not bound to controls ---------------------------------------------------------
  std::string inputPath;      // shown in 1004
  std::string inputFileName;  // name and extension of inputPath
  Thresholds minThreshold{};
  Thresholds maxThreshold{};
  int selectedRing = 10;  // ringCount means all rings
  ChartMode chartMode = ChartMode::Histogram;
  bool imageProcessed = false;
  bool classified = false;
  int azimuthSectorWidth = kAzimuthSectorWidth;
  std::int64_t pixelCount = 0;  // a raw file's byte count may exceed 32 bits
  LastCamera lastCamera;
  std::string versionText;
  std::string batchFilePath;
  std::string batchFileType;
  bool batchRunning = false;
  platform::TextWriter batchHistogramFile;  // open only during a batch run
  platform::Rgb chartPenColour{20, 20, 200};
  platform::Rgb maxMarkerColour{200, 20, 20};
  platform::Rgb minMarkerColour{20, 50, 80};
  int viewOffsetX = 0;
  int viewOffsetY = 0;
  ViewMatrix viewValues;  // allocated once, [column cell][row cell]
  ViewMatrix viewRing;
  SamplingTable samplingTable;  // the transect output's table, allocated once
  SeriesSummary lastSeries;     // what the last "Ombral ..." wrote
  double viewScale = 0.0;
  int viewWidth = 0;
  int viewHeight = 0;
  ViewRect imageViewRect;
  ViewRect chartViewRect;

  // Image (see OnBrowseInput)
  std::vector<std::uint8_t> workImage;
  std::vector<std::uint8_t> redImage;
  bool imageFromLibrary = false;
  bool justLoaded = false;
  std::int64_t rawWriteIndex = 0;
  int decodedWidth = 0;   // shape of the last library decode (size recognition)
  int decodedHeight = 0;
  ChannelDecodeBuffers decodeBuffers;  // the decoder's own memory, reused from image to image
  PassScratch passScratch;

  // The command line reads the settings file but writes it only when asked to.
  bool settingsWritable = true;
  // Set by a pass that wrote its results file.
  bool resultsWritten = false;

 private:
  void ShowRingLabel();
  const platform::Clock& clock_;
  platform::Ui* ui_ = nullptr;
};

// The main dialog's template (dialog 102).
const platform::DialogTemplate& ZenoraDialogTemplate();

}  // namespace zenora
