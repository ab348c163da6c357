// The main dialog's form: the values of its bound controls, their exchange with the controls in
// the form's fixed order (with the toolkit's validation and messages), the input structs of the
// session's operations built from those values, and what the handlers write back with the
// exact formats. The window's presenter and the command line share it, so both read and round
// the values the same way.
#pragma once
#include <string>

#include "platform/ui/data_exchange.h"
#include "platform/ui/ui.h"
#include "zenora/image/camera.h"
#include "zenora/session/session_inputs.h"

namespace zenora {

// The range of the threshold edits (and of --thresholds): grey levels.
inline constexpr int kLowestGreyLevel = 0, kHighestGreyLevel = 255;

// The question of the pass that follows a pick when the image has a results file already.
inline constexpr const char* kPreviousThresholdsQuestion =
    "An output file already exist, use thresholds from previous run?";
inline constexpr const char* kPreviousThresholdsCaption = "Dialog";

// The main dialog's template (dialog 102): the controls of the form.
const platform::DialogTemplate& ZenoraDialogTemplate();

// Every field bound to a control, with its value after start-up.
struct FormFields {
  int ringCount = 10;                   // RingCount, 1..10
  int imageWidth = 1000;                // ImageWidth
  int imageHeight = 1000;               // ImageHeight
  std::string ringList = "1-9";         // RingList, at most 60 characters
  int centreX = 0;                      // CentreX
  int centreY = 0;                      // CentreY
  int pixels180 = 500;                  // Pixels180
  bool gapsColourCoded = true;          // GapsColourCoded
  bool forceThresholds = false;         // ForceThresholds
  float fromAngle = 10.0f;              // FromAngle, 0..90
  float toAngle = 80.0f;                // ToAngle, 0..90
  bool gammaGap = true;                 // GammaGap
  double stepDeg = 1.0;                 // Step, 0..30
  int minEdit = 0;                      // MinEdit
  int maxEdit = 0;                      // MaxEdit
  bool histogramLog = true;             // HistogramLog
  bool thresholdsInterpolated = false;  // ThresholdsInterpolated (hidden)
  bool specialMode = false;             // SpecialMode
  bool fullResolution = false;          // FullResolution
  unsigned markerInterval = 45;         // MarkerInterval, 14..360
  bool useLastCamera = false;           // UseLastCamera
  bool useRed = false;                  // UseRed
  bool useGreen = false;                // UseGreen
  bool useBlue = true;                  // UseBlue
  double gamma = 1.0;                   // Gamma, 0.999..3.0 tested in single precision
  std::string resultsPath;              // ResultsPath
  std::string cameraText;               // Camera (exchanged, read by nothing)
};

// Re-reads every field from its control (true) or shows every field (false). The first field
// refused shows the toolkit's message and stops the reading: it and the later fields keep their
// values. Returns false when a field was refused.
void ExchangeForm(platform::DataExchange& dx, platform::Ui& ui, FormFields& fields);
bool ReadForm(platform::Ui& ui, FormFields& fields);

// The items of the "Threshold:" combo box: the per-ring peak search (the start), Otsu, Ridler.
inline constexpr const char* kThresholdMethodNames[] = {"Ring peaks", "Otsu", "Ridler"};
void ShowForm(platform::Ui& ui, FormFields& fields);

// The controls at start-up: the field values, the slider ranges, the selection label, the
// camera list, the histogram chart radio and the one empty line of the results list.
void ShowStartState(platform::Ui& ui, FormFields& fields);

// ---- input structs from the form's values ---------------------------------------------------
HemisphereGeometry GeometryOf(const FormFields& fields);
GeometrySettings GeometrySettingsOf(const FormFields& fields);
PickInput PickInputOf(const FormFields& fields, const std::string& path, const std::string& fileName);
PassInput PassInputOf(const FormFields& fields, bool justLoaded, int viewWidth, int viewHeight);
SeriesSettings SeriesSettingsOf(const FormFields& fields);

// The fields after the session changed the geometry, the zenith range or the gamma.
void TakeGeometrySettings(FormFields& fields, const GeometrySettings& settings);

// ---- what the handlers show -----------------------------------------------------------------
// After a pick: the geometry in its edits with "%d"; with the last camera record its gamma in
// the gamma edit ("%.15g"), else the zenith range of the size step with "%3.0f". The pass that
// follows reads these texts back, so that is the geometry it works with.
void ShowPickedGeometry(platform::Ui& ui, const FormFields& fields);
// After an abandoned pick: the zero size in its edits.
void ShowForgottenSize(platform::Ui& ui);
// A camera preset into the fields and the edits ("%d"; the zenith range with "%3.0f" for the
// presets that set it).
void ApplyCameraPreset(platform::Ui& ui, FormFields& fields, const CameraPreset& preset);

// A check box and its field together, as a click leaves them.
void SetFormCheck(platform::Ui& ui, int id, bool& field, bool on);

}  // namespace zenora
