/*
 * Moves the main dialog's values between its controls and a FormFields record, and packs that
 * record into the structs the session works on. ReadForm and ShowForm both run ExchangeForm, with
 * the direction set in the DataExchange object, so a bound control is listed once for reading and
 * showing. The *Of functions copy out of the record, and TakeGeometrySettings brings changed
 * geometry back without touching the edits. The functions that write edits matter beyond display:
 * the next ReadForm parses those texts, so their rounding becomes the working value.
 */
#include "zenora/app/zenora_form.h"

#include "platform/core/cformat.h"
#include "zenora/session/settings_file.h"
#include "zenora/app/control_ids.h"

namespace zenora {
namespace {

// The exchange works on an int, so the bool makes a round trip through one. If Check leaves value
// alone, the field is written back unchanged.
void ExchangeCheck(platform::DataExchange& dx, int id, bool& field) {
  int value = field ? 1 : 0;
  dx.Check(id, value);
  field = value != 0;
}

// The gamma is a double whose range is tested on its single-precision value.
void ExchangeGamma(platform::DataExchange& dx, platform::Ui& ui, double& gamma) {
  // Showing needs no range test, so the double goes straight to the edit.
  if (!dx.Saving()) {
    dx.Double(ids::kGamma, gamma);
    return;
  }
  // After an earlier refusal gamma keeps its value, and the edit is not parsed.
  if (!dx.Ok()) return;
  // Rounding the bounds to float as well lets a typed limit pass as equal. The text is then parsed
  // again as a double so that the field keeps full precision: 1.1 stays 1.1 rather than becoming
  // 1.10000002.
  float single = static_cast<float>(gamma);
  dx.Float(ids::kGamma, single, static_cast<float>(kGammaLow), static_cast<float>(kGammaHigh));
  double value = 0.0;
  if (dx.Ok() && platform::ParseExchangedDouble(ui.GetText(ids::kGamma), value)) gamma = value;
}

}  // namespace

// The order decides what a refusal leaves behind. With 8 rings and a Step of 40 typed, ringCount
// is already 8 when Step is refused, while the thresholds, marker interval, gamma and results path
// further down keep their old values.
void ExchangeForm(platform::DataExchange& dx, platform::Ui& ui, FormFields& f) {
  dx.Int(ids::kRingCount, f.ringCount, 1, 10);
  dx.Int(ids::kImageWidth, f.imageWidth);
  dx.Int(ids::kImageHeight, f.imageHeight);
  dx.Text(ids::kRingList, f.ringList, 60);
  dx.Int(ids::kCentreX, f.centreX);
  dx.Int(ids::kCentreY, f.centreY);
  dx.Int(ids::kPixels180, f.pixels180);
  ExchangeCheck(dx, ids::kGapsColourCoded, f.gapsColourCoded);
  ExchangeCheck(dx, ids::kForceThresholds, f.forceThresholds);
  dx.Float(ids::kFromAngle, f.fromAngle, 0.0f, 90.0f);
  dx.Float(ids::kToAngle, f.toAngle, 0.0f, 90.0f);
  ExchangeCheck(dx, ids::kGammaGap, f.gammaGap);
  dx.Double(ids::kStep, f.stepDeg, 0.0, 30.0);
  // Thresholds are grey levels, bytes. Below 0 the gamma stretch of the transect output takes a
  // power of a negative number (undefined for a gamma that is not whole); above 255 a threshold
  // names no level a pixel can have.
  dx.Int(ids::kMinEdit, f.minEdit, kLowestGreyLevel, kHighestGreyLevel);
  dx.Int(ids::kMaxEdit, f.maxEdit, kLowestGreyLevel, kHighestGreyLevel);
  ExchangeCheck(dx, ids::kHistogramLog, f.histogramLog);
  ExchangeCheck(dx, ids::kThresholdsInterpolated, f.thresholdsInterpolated);
  ExchangeCheck(dx, ids::kSpecialMode, f.specialMode);
  ExchangeCheck(dx, ids::kFullResolution, f.fullResolution);
  dx.Unsigned(ids::kMarkerInterval, f.markerInterval, 14, 360);
  ExchangeCheck(dx, ids::kUseLastCamera, f.useLastCamera);
  ExchangeCheck(dx, ids::kUseRed, f.useRed);
  ExchangeCheck(dx, ids::kUseGreen, f.useGreen);
  ExchangeCheck(dx, ids::kUseBlue, f.useBlue);
  ExchangeGamma(dx, ui, f.gamma);
  dx.Text(ids::kResultsPath, f.resultsPath);
  dx.Text(ids::kCamera, f.cameraText);
}

// A false result can leave the record part new and part old, as the fields before the refused one
// are already stored.
bool ReadForm(platform::Ui& ui, FormFields& fields) {
  platform::DataExchange dx(ui, true);
  ExchangeForm(dx, ui, fields);
  return dx.Ok();
}

void ShowForm(platform::Ui& ui, FormFields& fields) {
  platform::DataExchange dx(ui, false);
  ExchangeForm(dx, ui, fields);
}

// The combo boxes are filled before an item is selected, since selection 0 needs an item to exist.
// Lens and threshold method start on their first entries; the camera list gets no selection here.
void ShowStartState(platform::Ui& ui, FormFields& fields) {
  ui.SetText(ids::kInputPath, "");
  ui.SliderSetRange(ids::kMinSlider, 0, 255);
  ui.SliderSetRange(ids::kMaxSlider, 0, 255);
  // Nothing to scroll before a photograph is shown: the handles fill their bars.
  ui.ScrollBarSet(ids::kViewOffsetX, 0, 1, 0);
  ui.ScrollBarSet(ids::kViewOffsetY, 0, 1, 0);
  ui.SetText(ids::kRingLabel, "ALL RINGS");
  for (const CameraPreset& preset : CameraPresets()) ui.ComboAdd(ids::kCamera, preset.name);
  for (const char* method : kThresholdMethodNames) ui.ComboAdd(ids::kThresholdMethod, method);
  for (const NamedLens& lens : KnownLenses()) ui.ComboAdd(ids::kLens, std::string(lens.name));
  ui.ComboSetSelection(ids::kLens, 0);
  ui.ComboSetSelection(ids::kThresholdMethod, 0);
  ui.SetCheck(ids::kChartHistogram, true);
  ShowForm(ui, fields);
  ui.ListInsert(ids::kResultsList, -1, "");
}

// The initialiser is positional and its members are all ints, so a swapped pair would compile
// unnoticed. The centre comes before pixels180 here, unlike the order used for camera presets.
HemisphereGeometry GeometryOf(const FormFields& f) {
  return {f.imageWidth, f.imageHeight, f.centreX, f.centreY, f.pixels180};
}

GeometrySettings GeometrySettingsOf(const FormFields& f) {
  return {GeometryOf(f), f.fromAngle, f.toAngle, f.gamma, f.useLastCamera};
}

PickInput PickInputOf(const FormFields& f, const std::string& path, const std::string& fileName) {
  return {path, fileName, f.useRed, f.useGreen, f.useBlue, GeometrySettingsOf(f)};
}

// The view size and justLoaded are not form values, so the caller supplies them.
PassInput PassInputOf(const FormFields& f, bool justLoaded, int viewWidth, int viewHeight) {
  PassInput in;
  in.geometry = GeometryOf(f);
  in.ringCount = f.ringCount;
  in.ringList = f.ringList;
  in.gamma = f.gamma;
  in.forceThresholds = f.forceThresholds;
  in.resultsPath = f.resultsPath;
  in.justLoaded = justLoaded;
  in.viewWidth = viewWidth;
  in.viewHeight = viewHeight;
  return in;
}

SeriesSettings SeriesSettingsOf(const FormFields& f) {
  return {GeometryOf(f), f.ringCount, f.gamma, f.fromAngle, f.toAngle, f.stepDeg, f.markerInterval, f.gammaGap};
}

// useLastCamera is not copied back: it is a choice made in the form, not a result of the session.
void TakeGeometrySettings(FormFields& f, const GeometrySettings& s) {
  f.imageWidth = s.geometry.imageWidth;
  f.imageHeight = s.geometry.imageHeight;
  f.centreX = s.geometry.centreX;
  f.centreY = s.geometry.centreY;
  f.pixels180 = s.geometry.pixels180;
  f.fromAngle = s.fromAngle;
  f.toAngle = s.toAngle;
  f.gamma = s.gamma;
}

// An angle of 72.6 is shown as " 73", so the pass that follows works with 73.
void ShowPickedGeometry(platform::Ui& ui, const FormFields& f) {
  ui.SetText(ids::kImageWidth, platform::Format("%d", f.imageWidth));
  ui.SetText(ids::kImageHeight, platform::Format("%d", f.imageHeight));
  ui.SetText(ids::kCentreX, platform::Format("%d", f.centreX));
  ui.SetText(ids::kCentreY, platform::Format("%d", f.centreY));
  ui.SetText(ids::kPixels180, platform::Format("%d", f.pixels180));
  if (f.useLastCamera) {
    ui.SetText(ids::kGamma, platform::FormatDouble15(f.gamma));
  } else {
    ui.SetText(ids::kFromAngle, platform::Format("%3.0f", static_cast<double>(f.fromAngle)));
    ui.SetText(ids::kToAngle, platform::Format("%3.0f", static_cast<double>(f.toAngle)));
  }
}

// The record is not changed here; the zeros reach it with the next reading of the form.
void ShowForgottenSize(platform::Ui& ui) {
  ui.SetText(ids::kImageWidth, "0");
  ui.SetText(ids::kImageHeight, "0");
}

void ApplyCameraPreset(platform::Ui& ui, FormFields& f, const CameraPreset& preset) {
  f.imageWidth = preset.geometry.imageWidth;
  f.imageHeight = preset.geometry.imageHeight;
  f.pixels180 = preset.geometry.pixels180;
  f.centreX = preset.geometry.centreX;
  f.centreY = preset.geometry.centreY;
  ui.SetText(ids::kImageWidth, platform::Format("%d", f.imageWidth));
  ui.SetText(ids::kImageHeight, platform::Format("%d", f.imageHeight));
  ui.SetText(ids::kCentreX, platform::Format("%d", f.centreX));
  ui.SetText(ids::kCentreY, platform::Format("%d", f.centreY));
  ui.SetText(ids::kPixels180, platform::Format("%d", f.pixels180));
  // A preset without angles leaves both the fields and their edits as they were.
  if (preset.setsAngles) {
    f.fromAngle = preset.fromAngle;
    f.toAngle = preset.toAngle;
    ui.SetText(ids::kFromAngle, platform::Format("%3.0f", static_cast<double>(f.fromAngle)));
    ui.SetText(ids::kToAngle, platform::Format("%3.0f", static_cast<double>(f.toAngle)));
  }
}

// Setting both keeps a later ShowForm from putting the box back to the old field value.
void SetFormCheck(platform::Ui& ui, int id, bool& field, bool on) {
  ui.SetCheck(id, on);
  field = on;
}

}  // namespace zenora
