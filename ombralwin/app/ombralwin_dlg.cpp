#include "ombralwin/app/ombralwin_dlg.h"

#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/main_dialog_template.h"
#include "ombralwin/transect/segment_boxes.h"
#include "ombralwin/transect/segment_list.h"
#include "ombralwin/transect/transect_reader.h"

namespace ombral {
namespace {

// Handlers of clicked buttons, check boxes and radio buttons by control id.
struct ClickHandler {
  int id;
  void (COmbralWinDlg::*handler)();
};

constexpr ClickHandler kClickHandlers[] = {
    {ids::kInputFile, &COmbralWinDlg::OnInputFile},
    {ids::kOutputFiles, &COmbralWinDlg::OnOutputFiles},
    {ids::kSummerTime, &COmbralWinDlg::OnSummerTime},
    {ids::kReferenceTime, &COmbralWinDlg::OnReferenceTime},
    {ids::kNorth, &COmbralWinDlg::OnNorth},
    {ids::kSouth, &COmbralWinDlg::OnSouth},
    {ids::kLonEast, &COmbralWinDlg::OnLonEast},
    {ids::kLonWest, &COmbralWinDlg::OnLonWest},
    {ids::kRefEast, &COmbralWinDlg::OnRefEast},
    {ids::kRefWest, &COmbralWinDlg::OnRefWest},
    {ids::kWLoop, &COmbralWinDlg::OnWLoop},
    {ids::kForceZenith, &COmbralWinDlg::OnForcedZenithAngle},
    {ids::kAbout, &COmbralWinDlg::OnAbout},
    {ids::kMore, &COmbralWinDlg::OnMore},
    {ids::kBack, &COmbralWinDlg::OnBack},
    {ids::kAll, &COmbralWinDlg::OnAll},
    {ids::kNone, &COmbralWinDlg::OnNone},
    {ids::kTime, &COmbralWinDlg::OnTime},
    {ids::kZenoraMode, &COmbralWinDlg::OnZenoraMode},
    {ids::kProcess, &COmbralWinDlg::OnProcess},
    {ids::kProcessSegments, &COmbralWinDlg::OnProcessSegments},
    // Histogram, Copy, Append, Mean, PPFD Plot, F Plots and W-Omega have no handler yet.
};

}  // namespace

COmbralWinDlg::COmbralWinDlg(const platform::Clock& clock) : clock_(clock), template_(MainDialogTemplate()) {}

void COmbralWinDlg::OnInitDialog(platform::Ui& ui) {
  ui_ = &ui;
  // 1. Start values that the settings file may replace.
  settings.markerSpacing = 10.0;
  ReadSettings(settingsPaths, site, settings);
  // 2.
  settings.versionText = kVersionText;
  settings.batchMode = 0;
  settings.zenoraMode = 0;
  data.showTimes = 0;
  results.omegaWRows = 0;
  results.clumpingDone = 0;
  currentAngle = 0;
  // 3. Centring the dialog is the toolkit's.
  // 4.
  settings.outputPath = kNoFilename;
  settings.inputPath = kNoFilename;
  // 5.
  data.chosenFlags.fill(0);
  settings.forceAbove = 0;
  settings.forceMinimum = 0;
  site.forceZenith = 0;
  // 6.
  RefreshSegmentBoxes(ui, data);
  WriteOut();
  // 7.
  ui.AppendSystemMenuItem(kAboutMenuItem, ids::kSysAbout);
  // 8.
  ui.SetCheck(ids::kNorth, site.isNorth != 0);
  ui.SetCheck(ids::kSouth, site.isSouth != 0);
  ui.SetCheck(ids::kLonEast, site.lonEast != 0);
  ui.SetCheck(ids::kLonWest, site.lonWest != 0);
  ui.SetCheck(ids::kRefEast, site.refEast != 0);
  ui.SetCheck(ids::kRefWest, site.refWest != 0);
}

void COmbralWinDlg::OnNotify(int controlId, platform::Notify what) {
  if (what != platform::Notify::Clicked) return;
  for (int box : ids::kSegmentBoxes)
    if (box == controlId) return OnSegmentBox();
  for (const ClickHandler& h : kClickHandlers)
    if (h.id == controlId) return (this->*h.handler)();
}

bool COmbralWinDlg::OnOK() { return UpdateData(true); }

void COmbralWinDlg::OnSysCommand(int command) {
  if (command >= ids::kSysAbout && command <= ids::kSysAboutLast) OnAbout();
}

void COmbralWinDlg::DoDataExchange(platform::DataExchange& dx) {
  dx.Text(ids::kOutputPath, settings.outputPath);
  dx.Text(ids::kInputPath, settings.inputPath, 200);
  dx.Check(ids::kSummerTime, site.summerTime);
  dx.Check(ids::kReferenceTime, site.referenceTime);
  dx.Double(ids::kMarkerSpacing, settings.markerSpacing);
  dx.Double(ids::kAlpha, settings.alpha, 0.0, 1.0);
  dx.Double(ids::kPpfdAbove, settings.ppfdAbove);
  dx.Double(ids::kPpfdMinimum, settings.ppfdMinimum);
  dx.Double(ids::kGammaE, settings.gammaE);
  dx.Double(ids::kElementWidth, settings.elementWidth, 1.0, 2000.0);
  dx.Double(ids::kLatitudeDeg, site.latitudeDeg);
  dx.Double(ids::kLatitudeMin, site.latitudeMin);
  dx.Double(ids::kLatitudeSec, site.latitudeSec);
  dx.Double(ids::kLongitudeDeg, site.longitudeDeg);
  dx.Double(ids::kLongitudeMin, site.longitudeMin);
  dx.Double(ids::kLongitudeSec, site.longitudeSec);
  dx.Double(ids::kRefLongitudeDeg, site.refLongitudeDeg);
  dx.Double(ids::kRefLongitudeMin, site.refLongitudeMin);
  dx.Check(ids::kNorth, site.isNorth);
  dx.Check(ids::kSouth, site.isSouth);
  dx.Check(ids::kLonEast, site.lonEast);
  dx.Check(ids::kLonWest, site.lonWest);
  dx.Check(ids::kRefEast, site.refEast);
  dx.Check(ids::kRefWest, site.refWest);
  dx.Check(ids::kForceAbove, settings.forceAbove);
  dx.Check(ids::kForceMinimum, settings.forceMinimum);
  dx.Check(ids::kForceZenith, site.forceZenith);
  dx.Check(ids::kWLoop, settings.wLoop);
  dx.Text(ids::kSegmentList, data.segmentListText);
  dx.Double(ids::kForcedZenithAngle, site.forcedZenithAngle);
}

bool COmbralWinDlg::UpdateData(bool saveAndValidate) {
  platform::DataExchange dx(*ui_, saveAndValidate);
  DoDataExchange(dx);
  return dx.Ok();
}

void COmbralWinDlg::StoreSettings() {
  if (storeSettingsFile) WriteSettings(settingsPaths, site, settings);
}

int COmbralWinDlg::CollectChosenSegments() {
  ReadBack();
  return MarkTypedSegments(data.segmentListText, data.chosenFlags);
}

void COmbralWinDlg::ReadTransectFile(int existingReadings, int existingSegments) {
  TransectReadRequest request;
  request.path = settings.inputPath;
  request.zenoraMode = settings.zenoraMode != 0;
  request.markerSpacing = &settings.markerSpacing;
  request.readBackFields = [this] { ReadBack(); };
  ombral::ReadTransectFile(*ui_, data, request, existingReadings, existingSegments);
}

}  // namespace ombral
