/*
 * Carries values between the main dialog's controls and FormFields, and updates the controls that
 * depend on the data set or on the mode. ReadFields and WriteFields both run ExchangeFields, so a
 * single list ties each exchanged control to its field in both directions. The other functions
 * work on the controls directly and leave FormFields alone, so a change they make to an exchanged
 * control reaches the fields only at the next ReadFields.
 */
#include "ombralwin/app/main_form.h"

#include "ombralwin/multiangle/zenora_mode.h"
#include "ombralwin/transect/segment_boxes.h"
#include "platform/core/cformat.h"

namespace ombral {
namespace {

// The site controls that a forced zenith angle makes pointless.
constexpr int kSiteControls[] = {ids::kLatitudeDeg, ids::kLatitudeMin,  ids::kLatitudeSec,     ids::kLongitudeDeg,
                                 ids::kLongitudeMin, ids::kLongitudeSec, ids::kRefLongitudeDeg, ids::kRefLongitudeMin,
                                 ids::kNorth,        ids::kSouth,        ids::kLonEast,         ids::kLonWest,
                                 ids::kRefEast,      ids::kRefWest};

// These radios are only disabled in Zenora mode; their checks are left alone, so the clock choice
// is still there when the mode ends.
constexpr int kRadiosOffInZenoraMode[] = {ids::kSummerTime, ids::kReferenceTime};

// The captions that the Zenora-mode check box switches. In Zenora mode the element width is in
// tenths of a per cent of a pixel.
struct ModeCaption {
  int id;
  const char* zenora;
  const char* transect;
};
// The transect captions repeat those in main_dialog_template.cpp. Change both together, or the
// wording will differ once the mode has been switched on and off.
constexpr ModeCaption kZenoraModeCaptions[] = {
    {ids::kMarkerSpacingLabel, "Angular Spacing (N/100)", "Spacing Between Markers (m)"},
    {ids::kPpfdMinimumLabel, "Minimum DN", "PPFD Minimum"},
    {ids::kPpfdAboveLabel, "Maximum DN", "PPFD Above"},
    {ids::kElementWidthLabel, "Mean Element Width (% Pixel x10)", "Mean Element Width (mm)"},
    {ids::kZenithLabel, "VZA:", "SZA:"},
};

// Indexed by the value of ResultText in ResultLabelId, so the order here must follow the order of
// its enumerators.
constexpr int kResultLabels[] = {ids::kGapFractionLabel, ids::kKmeanLabel, ids::kWpLabel,  ids::kZenithLabel,
                                 ids::kOmegaLabel,       ids::kPaieLabel,  ids::kLaiLabel};

}  // namespace

// The direction comes from dx, which is why f is not const: a read stores into it. A control
// without a line here, such as the Zenora-mode box, Bootstrap or a segment box, is not carried by
// ReadFields or WriteFields. The canopy parameters and the forced angle pass limits; the site
// coordinates pass none.
void ExchangeFields(platform::DataExchange& dx, FormFields& f) {
  dx.Text(ids::kOutputPath, f.outputPath);
  dx.Text(ids::kInputPath, f.inputPath, kInputPathMaxChars);
  dx.Check(ids::kSummerTime, f.summerTime);
  dx.Check(ids::kReferenceTime, f.referenceTime);
  dx.Double(ids::kMarkerSpacing, f.markerSpacing, kMarkerSpacingLow, kMarkerSpacingHigh);
  dx.Double(ids::kAlpha, f.alpha, kAlphaLow, kAlphaHigh);
  dx.Double(ids::kPpfdAbove, f.ppfdAbove, kPpfdLow, kPpfdHigh);
  dx.Double(ids::kPpfdMinimum, f.ppfdMinimum, kPpfdLow, kPpfdHigh);
  dx.Double(ids::kGammaE, f.gammaE, kGammaELow, kGammaEHigh);
  dx.Double(ids::kElementWidth, f.elementWidth, kElementWidthLow, kElementWidthHigh);
  dx.Double(ids::kLatitudeDeg, f.latitudeDeg);
  dx.Double(ids::kLatitudeMin, f.latitudeMin);
  dx.Double(ids::kLatitudeSec, f.latitudeSec);
  dx.Double(ids::kLongitudeDeg, f.longitudeDeg);
  dx.Double(ids::kLongitudeMin, f.longitudeMin);
  dx.Double(ids::kLongitudeSec, f.longitudeSec);
  dx.Double(ids::kRefLongitudeDeg, f.refLongitudeDeg);
  dx.Double(ids::kRefLongitudeMin, f.refLongitudeMin);
  dx.Check(ids::kNorth, f.isNorth);
  dx.Check(ids::kSouth, f.isSouth);
  dx.Check(ids::kLonEast, f.lonEast);
  dx.Check(ids::kLonWest, f.lonWest);
  dx.Check(ids::kRefEast, f.refEast);
  dx.Check(ids::kRefWest, f.refWest);
  dx.Check(ids::kForceAbove, f.forceAbove);
  dx.Check(ids::kForceMinimum, f.forceMinimum);
  dx.Check(ids::kForceZenith, f.forceZenith);
  dx.Check(ids::kWLoop, f.wLoop);
  dx.Text(ids::kSegmentList, f.segmentList);
  dx.Double(ids::kForcedZenithAngle, f.forcedZenithAngle, kForcedZenithLow, kForcedZenithHigh);
}

// The list is gone through to its end before the outcome is asked for, so callers must test the
// result before they use the fields.
bool ReadFields(platform::Ui& ui, FormFields& fields) {
  platform::DataExchange dx(ui, true);
  ExchangeFields(dx, fields);
  return dx.Ok();
}

void WriteFields(platform::Ui& ui, const FormFields& fields) {
  // ExchangeFields wants a reference it may change, so a copy is passed and the caller's fields
  // stay as they are.
  FormFields shown = fields;
  platform::DataExchange dx(ui, false);
  ExchangeFields(dx, shown);
}

int ResultLabelId(ResultText which) { return kResultLabels[static_cast<size_t>(which)]; }

// Boxes count from 1 and the id table from 0, so box 1 uses entry 0. Call this again after the
// data, the ticks or the page change, as the boxes do not follow the data by themselves.
void RefreshSegmentBoxes(platform::Ui& ui, const TransectDataSet& data) {
  for (int b = 1; b <= kSegmentBoxCount; ++b) {
    const int id = ids::kSegmentBoxes[b - 1];
    const int segment = SegmentOfBox(data, b);
    ui.SetCheck(id, SegmentBoxTicked(data, segment));
    ui.SetText(id, SegmentBoxCaption(data, segment));
    // A box that shows no segment stays in place, greyed out.
    ui.Enable(id, ShowsSegment(data, segment));
  }
  // Both buttons stay enabled with a blank caption: their handlers test whether they can move.
  ui.SetText(ids::kMore, MoreCaption(data));
  ui.SetText(ids::kBack, BackCaption(data));
}

// The result counts from 0: entry 0 is box 1 of the page on show, not segment 1 of the data.
PageTicks PageTicksShown(const platform::Ui& ui) {
  PageTicks ticks{};
  for (int b = 0; b < kSegmentBoxCount; ++b) ticks[static_cast<size_t>(b)] = ui.GetCheck(ids::kSegmentBoxes[b]);
  return ticks;
}

void ShowTypedListEdit(platform::Ui& ui, TypedListEdit edit) {
  // Unchanged leaves the edit as it is; of the other values Freed enables it and the rest disable
  // it.
  if (edit != TypedListEdit::Unchanged) ui.Enable(ids::kSegmentList, edit == TypedListEdit::Freed);
}

// Returns nullptr for an id that is not one of the paired radios, so callers must test before
// using it. Otherwise the pointer leads into the table itself.
const RadioPair* FindRadioPair(int id) {
  for (const RadioPair& p : kRadioPairs)
    if (p.id == id) return &p;
  return nullptr;
}

// Sets both halves, so the pair ends with exactly one checked whatever it showed before.
void CheckRadio(platform::Ui& ui, const RadioPair& pair) {
  ui.SetCheck(pair.id, true);
  ui.SetCheck(pair.partner, false);
}

void EnableSiteControls(platform::Ui& ui, bool enabled) {
  for (int id : kSiteControls) ui.Enable(id, enabled);
}

void ShowZenoraMode(platform::Ui& ui, const ZenoraModeChange& change) {
  if (change.on) {
    ui.SetCheck(ids::kWLoop, true);
    // The new limits go into the edits as text; the fields take them over at the next read, like
    // the checks set here.
    ui.SetText(ids::kPpfdAbove, platform::Format(kZenoraPpfdFormat, change.ppfdAbove));
    ui.RepaintNow(ids::kPpfdAbove);
    ui.SetText(ids::kPpfdMinimum, platform::Format(kZenoraPpfdFormat, change.ppfdMinimum));
    ui.RepaintNow(ids::kPpfdMinimum);
    for (int id : {ids::kForceAbove, ids::kForceMinimum, ids::kForceZenith}) ui.SetCheck(id, true);
    ui.Enable(ids::kTime, false);
    for (const ModeCaption& c : kZenoraModeCaptions) ui.SetText(c.id, c.zenora);
    // The angle is forced: the box stays checked so that the next read keeps the flag on.
    ui.SetCheck(ids::kForceZenith, true);
    // Follows change.forceZenith and not the check box: with the angle forced, the site controls
    // are disabled.
    EnableSiteControls(ui, !change.forceZenith);
    for (int id : kRadiosOffInZenoraMode) ui.Enable(id, false);
  } else {
    // The flags follow the boxes at the next read.
    for (int id : {ids::kForceZenith, ids::kWLoop, ids::kForceAbove, ids::kForceMinimum}) ui.SetCheck(id, false);
    ui.Enable(ids::kTime, true);
    for (int id : kRadiosOffInZenoraMode) ui.Enable(id, true);
    for (const ModeCaption& c : kZenoraModeCaptions) ui.SetText(c.id, c.transect);
    // The same rule applies on leaving the mode, so the site controls come back only if the change
    // no longer forces the angle.
    EnableSiteControls(ui, !change.forceZenith);
  }
}

}  // namespace ombral
