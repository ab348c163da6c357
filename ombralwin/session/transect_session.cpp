/*
 * Keeps one set of transect data, site, settings and results across operations and runs the
 * operations on it. Those given a form copy it into the session first; processing then goes
 * through an adapter that hands out the session's own state, while a wrapping observer forwards
 * progress and results to the caller. Values that a run shows are kept as rounded text and parsed
 * back on a later take-back, so the next run computes with what the field displays. Start resets
 * modes, paths and choices, so a later call drops them.
 */
#include "ombralwin/session/transect_session.h"

#include <algorithm>

#include "ombralwin/analysis/gap_tables.h"
#include "ombralwin/analysis/process_run.h"
#include "ombralwin/multiangle/multiangle_host.h"
#include "ombralwin/multiangle/zenora_mode.h"
#include "ombralwin/session/report_name.h"
#include "ombralwin/transect/segment_list.h"
#include "ombralwin/transect/transect_reader.h"
#include "platform/core/cformat.h"
#include "platform/core/field_text.h"
#include "platform/core/filesystem.h"

namespace ombral {
namespace {

// The caller's observer, with what the session keeps of an operation: the result texts, and the
// values shown in their fields (in the fields' rounding) until a further run takes them back.
class OperationObserver : public RunObserver {
 public:
  using Shown = std::optional<std::string>;
  // The four shown values are references into the session, so a text stored during a run outlives
  // this observer and is there for the next take-back.
  OperationObserver(RunObserver& client, Shown& spacing, Shown& above, Shown& width, Shown& angle)
      : client_(client), spacing_(spacing), above_(above), width_(width), angle_(angle) {}

  ResultTexts texts;

  void ProgressRange(int low, int high) override { client_.ProgressRange(low, high); }
  void ProgressStep(int step) override { client_.ProgressStep(step); }
  void ProgressPosition(int position) override { client_.ProgressPosition(position); }
  void ProgressAdvance() override { client_.ProgressAdvance(); }
  void Warning(const std::string& text) override { client_.Warning(text); }
  void CannotProcess(const std::string& missing) override { client_.CannotProcess(missing); }
  bool Question(const std::string& text, const std::string& caption) override {
    return client_.Question(text, caption);
  }
  void Result(ResultText which, const std::string& text) override {
    // A later text of the same kind replaces the earlier one here, while the client receives each
    // as it comes.
    texts[which] = text;
    client_.Result(which, text);
  }
  void TransectRead(const TransectDataSet& data, const TransectReadTexts& read) override {
    client_.TransectRead(data, read);
  }
  void MarkerSpacingSet(double spacing) override {
    // Only the formatted text is kept, so digits that the format drops are gone once TakeBack
    // parses the value again.
    spacing_ = platform::Format(kMarkerSpacingFormat, spacing);
    client_.MarkerSpacingSet(spacing);
  }
  void PpfdAboveShown(double ppfdAbove) override {
    above_ = platform::Format(kPpfdAboveFieldFormat, ppfdAbove);
    client_.PpfdAboveShown(ppfdAbove);
  }
  void ElementWidthEstimated(double width) override {
    width_ = platform::Format(kEstimatedWidthFormat, width);
    client_.ElementWidthEstimated(width);
  }
  void WLoopSet(bool on) override { client_.WLoopSet(on); }
  void ReportPathSet(const std::string& path) override { client_.ReportPathSet(path); }
  void InputPathSet(const std::string& path) override { client_.InputPathSet(path); }
  void ViewAngleSet(int angle) override {
    angle_ = platform::Format(kViewAngleFormat, angle);
    client_.ViewAngleSet(angle);
  }

 private:
  RunObserver& client_;
  Shown &spacing_, &above_, &width_, &angle_;
};

// Takes a shown value back as its field's validation reads it. A value the field refuses (a W loop
// width shown as "   0" is one) is reported with the toolkit's message and stays unread, as
// the field's own text would: it stops the fields after it too, as a refused field stops a read.
bool TakeBack(std::optional<std::string>& shown, double& field, RunObserver& observer, bool ranged = false,
              double low = 0, double high = 0) {
  // With nothing shown the field keeps its number, and true lets the caller go on to the next
  // field.
  if (!shown) return true;
  double value;
  if (!platform::ParseExchangedDouble(*shown, value)) {
    observer.Warning(platform::kMsgEnterNumber);
    return false;
  }
  // The bounds themselves pass: a spacing of 0 is taken because its low is 0, whereas a width of 0
  // lies below its low of 1 and is refused.
  if (ranged && (value < low || value > high)) {
    observer.Warning(platform::FillMessage(platform::kMsgNumberRange, platform::FormatDouble15(low),
                                           platform::FormatDouble15(high)));
    return false;
  }
  field = value;
  // A taken value is used up, so it cannot overwrite the field a second time. A refused text stays
  // set and is refused again at the next attempt, until a new value is shown or TakeFields clears
  // it.
  shown.reset();
  return true;
}

}  // namespace

// The session as Process, Process Segments and the series walk see it, for one operation.
class CTransectSession::Runs : public ProcessHost, public MultiAngleHost {
 public:
  // The accessors below return references to the session's members, so whatever a run changes
  // through them is changed in the session itself and remains after this adapter is gone.
  Runs(CTransectSession& session, RunObserver& observer) : s_(session), observer_(observer) {}

  RunObserver& observer() override { return observer_; }
  const platform::Clock& clock() const override { return s_.clock_; }
  void TakeShownFields() override { s_.TakeShownFields(observer_); }
  void StoreSettings() override { s_.StoreSettings(); }
  int CollectChosenSegments() override { return s_.CollectChosenSegments(observer_); }

  TransectDataSet& data() override { return s_.data_; }
  SiteSettings& site() override { return s_.site_; }
  AnalysisSettings& settings() override { return s_.settings_; }
  AnalysisResults& results() override { return s_.results_; }
  int& currentAngle() override { return s_.currentAngle_; }
  // The run gets this same adapter as its host, so its calls for shown fields, settings and
  // segments come back to the session.
  ProcessOutcome Process() override { return s_.run_(*this, s_.data_, s_.site_, s_.settings_, s_.results_); }
  void ReadTransectFile(int existingReadings, int existingSegments) override {
    // The returned texts are dropped here; a cut or flawed read is still recorded in cutReads_ by
    // ReadTransect.
    s_.ReadTransect(observer_, existingReadings, existingSegments);
  }
  CReportStore* reportStore() override { return &reports_; }

 private:
  CTransectSession& s_;
  RunObserver& observer_;
  CReportStore reports_;  // the operation's reports, written when it ends
};

// An empty run selects RunProcess; a given one takes its place wherever Runs::Process is called.
CTransectSession::CTransectSession(const platform::Clock& clock, std::vector<std::string> settingsPaths, ProcessRun run)
    : clock_(clock), settingsPaths_(std::move(settingsPaths)), run_(run ? std::move(run) : ProcessRun(RunProcess)) {}

std::vector<std::string> CTransectSession::Start() {
  // Start values that the settings file may replace.
  settings_.markerSpacing = kStartSpacing;
  // An entry that cannot be read leaves its field alone, which is why the start spacing has to be
  // set before this call.
  std::vector<std::string> notes = ReadSettings(settingsPaths_, site_, settings_);
  // A session starts outside batch and Zenora mode, showing reading counts, with no clumping.
  settings_.versionText = kVersionText;
  settings_.batchMode = 0;
  settings_.zenoraMode = 0;
  data_.showTimes = 0;
  results_.omegaWRows = 0;
  results_.clumpingDone = 0;
  currentAngle_ = 0;
  // No file yet, no segment chosen, nothing forced.
  settings_.outputPath = kNoFilename;
  settings_.inputPath = kNoFilename;
  data_.chosenFlags.fill(0);
  settings_.forceAbove = 0;
  settings_.forceMinimum = 0;
  site_.forceZenith = 0;
  return notes;
}

// The counterpart of TakeFields: both must list the same fields. One left out here would reach the
// form as its default and be written back over the session's value by the next TakeFields.
FormFields CTransectSession::Fields() const {
  FormFields f;
  f.outputPath = settings_.outputPath;
  f.inputPath = settings_.inputPath;
  f.summerTime = site_.summerTime;
  f.referenceTime = site_.referenceTime;
  f.markerSpacing = settings_.markerSpacing;
  f.alpha = settings_.alpha;
  f.ppfdAbove = settings_.ppfdAbove;
  f.ppfdMinimum = settings_.ppfdMinimum;
  f.gammaE = settings_.gammaE;
  f.elementWidth = settings_.elementWidth;
  f.latitudeDeg = site_.latitudeDeg;
  f.latitudeMin = site_.latitudeMin;
  f.latitudeSec = site_.latitudeSec;
  f.longitudeDeg = site_.longitudeDeg;
  f.longitudeMin = site_.longitudeMin;
  f.longitudeSec = site_.longitudeSec;
  f.refLongitudeDeg = site_.refLongitudeDeg;
  f.refLongitudeMin = site_.refLongitudeMin;
  f.isNorth = site_.isNorth;
  f.isSouth = site_.isSouth;
  f.lonEast = site_.lonEast;
  f.lonWest = site_.lonWest;
  f.refEast = site_.refEast;
  f.refWest = site_.refWest;
  f.forceAbove = settings_.forceAbove;
  f.forceMinimum = settings_.forceMinimum;
  f.forceZenith = site_.forceZenith;
  f.wLoop = settings_.wLoop;
  // This is the session's copy, which a merge may have extended, not the typed text kept in
  // formSegmentList_.
  f.segmentList = data_.segmentListText;
  f.forcedZenithAngle = site_.forcedZenithAngle;
  return f;
}

// Copies without any range check, so the form has to hold validated values. The bare names
// inputFileName and outputFileName are not form fields and keep what they had.
void CTransectSession::TakeFields(const FormFields& f) {
  settings_.outputPath = f.outputPath;
  settings_.inputPath = f.inputPath;
  site_.summerTime = f.summerTime;
  site_.referenceTime = f.referenceTime;
  settings_.markerSpacing = f.markerSpacing;
  settings_.alpha = f.alpha;
  settings_.ppfdAbove = f.ppfdAbove;
  settings_.ppfdMinimum = f.ppfdMinimum;
  settings_.gammaE = f.gammaE;
  settings_.elementWidth = f.elementWidth;
  site_.latitudeDeg = f.latitudeDeg;
  site_.latitudeMin = f.latitudeMin;
  site_.latitudeSec = f.latitudeSec;
  site_.longitudeDeg = f.longitudeDeg;
  site_.longitudeMin = f.longitudeMin;
  site_.longitudeSec = f.longitudeSec;
  site_.refLongitudeDeg = f.refLongitudeDeg;
  site_.refLongitudeMin = f.refLongitudeMin;
  site_.isNorth = f.isNorth;
  site_.isSouth = f.isSouth;
  site_.lonEast = f.lonEast;
  site_.lonWest = f.lonWest;
  site_.refEast = f.refEast;
  site_.refWest = f.refWest;
  settings_.forceAbove = f.forceAbove;
  settings_.forceMinimum = f.forceMinimum;
  site_.forceZenith = f.forceZenith;
  settings_.wLoop = f.wLoop;
  data_.segmentListText = f.segmentList;
  site_.forcedZenithAngle = f.forcedZenithAngle;
  // The form's values supersede whatever an earlier operation showed.
  formSegmentList_ = f.segmentList;
  // With the shown texts empty, TakeBack leaves the fields alone, so the first run uses the form's
  // numbers unrounded.
  shown_ = ShownFields{};
}

// In the order the form reads its fields: a refused value stops the ones after it.
void CTransectSession::TakeShownFields(RunObserver& observer) {
  if (!TakeBack(shown_.markerSpacing, settings_.markerSpacing, observer, true, kMarkerSpacingLow, kMarkerSpacingHigh))
    return;
  if (!TakeBack(shown_.ppfdAbove, settings_.ppfdAbove, observer, true, kPpfdLow, kPpfdHigh)) return;
  // If a width shown as "   0" is refused here, spacing and PPFD have already been taken, the
  // width keeps its earlier number, and the segment list and angle below are not touched. Callers
  // get no result and go on with what the session then holds.
  if (!TakeBack(shown_.elementWidth, settings_.elementWidth, observer, true, kElementWidthLow, kElementWidthHigh))
    return;
  // The typed list as the form holds it: a merge appends to the session's copy only.
  data_.segmentListText = formSegmentList_;
  // A series' view angle comes from its exchange file, whose angles are checked there (0 to 90).
  TakeBack(shown_.forcedZenithAngle, site_.forcedZenithAngle, observer);
}

int CTransectSession::CollectChosenSegments(RunObserver& observer) {
  // Has to come before the merge: it puts the typed list back, so the commas the merge appends do
  // not pile up from run to run.
  TakeShownFields(observer);
  return MarkTypedSegments(data_.segmentListText, data_.chosenFlags);
}

void CTransectSession::StoreSettings() {
  // Stores the values in use at this moment, including a spacing or width taken back from a shown
  // field; a later Start reads them as its start values.
  if (storeSettingsFile_) WriteSettings(settingsPaths_, site_, settings_);
}

TransectReadTexts CTransectSession::ReadTransect(RunObserver& observer, int existingReadings, int existingSegments) {
  TransectReadRequest request;
  request.path = settings_.inputPath;
  request.zenoraMode = settings_.zenoraMode != 0;
  // A pointer to the session's own spacing rather than a copy, so the reader works directly on the
  // value that later runs use.
  request.markerSpacing = &settings_.markerSpacing;
  TransectReadTexts read = ReadTransectFile(observer, data_, request, existingReadings, existingSegments);
  // Only a read that was cut short or has a flaw with a text is recorded; other reads leave no
  // entry.
  if (read.extent.cut || TransectFlawText(read.flaws)) {
    const std::string& path = request.path;
    // A path without a leading slash is joined to the current directory, so the entry still names
    // the same file if that directory changes later. An empty path counts as relative.
    const bool relative = path.empty() || path[0] != '/';
    cutReads_.push_back({relative ? platform::JoinPath(platform::CurrentDirectory(), path) : path, read.extent, read.flaws});
  }
  return read;
}

// A new input (read or appended) clears the choice of segments and names the reports after it.
void CTransectSession::TakeInputFile(const platform::FileChoice& file) {
  // The old flags are cleared because they refer to segment numbers chosen before this input.
  data_.chosenFlags.fill(0);
  data_.segmentsPreset = 0;
  settings_.inputPath = file.path;
  settings_.inputFileName = file.fileName;
  // Path and bare name go through the same rule and so stay in step. For site.txt both become the
  // request to enter a name, not a usable file name.
  settings_.outputPath = ReportNameForInput(settings_.inputPath);
  settings_.outputFileName = ReportNameForInput(settings_.inputFileName);
}

InputFileResult CTransectSession::ChooseInputFile(const platform::FileChoice& file, RunObserver& observer) {
  TakeInputFile(file);
  // The client learns both paths before the read starts, so they are already announced when the
  // read sends its own warnings.
  observer.InputPathSet(settings_.inputPath);
  observer.ReportPathSet(settings_.outputPath);
  // Zero existing readings and segments make this a fresh read instead of an append.
  return InputFileResult{ReadTransect(observer, 0, 0)};
}

void CTransectSession::ChooseOutputFile(const platform::FileChoice& file) {
  settings_.outputPath = file.path;
  settings_.outputFileName = file.fileName;
}

InputFileResult CTransectSession::AppendTransectFile(const platform::FileChoice& file, RunObserver& observer) {
  TakeInputFile(file);
  // The present counts tell the reader how much is already held. Unlike ChooseInputFile, this does
  // not announce the new paths to the observer.
  return InputFileResult{ReadTransect(observer, data_.readingCount, data_.segmentCount)};
}

int CTransectSession::CollectChosen(const FormFields& form, RunObserver& observer) {
  // This empties the shown values, so the take-back inside CollectChosenSegments has nothing to
  // parse or refuse.
  TakeFields(form);
  return CollectChosenSegments(observer);
}

std::optional<SegmentMean> CTransectSession::MeanOfChosen() const {
  // The gate is segmentsPreset, not the flags: segments marked only by merging the typed list do
  // not set it and so give no mean.
  if (!data_.segmentsPreset) return std::nullopt;
  return MeanOfChosenSegments(data_);
}

TypedListEdit CTransectSession::ChooseListedSegments(const FormFields& form, const std::string& list) {
  TakeFields(form);
  data_.chosenFlags.fill(0);
  std::string typed = list;  // the merge appends its comma to the text it is given
  MarkTypedSegments(typed, data_.chosenFlags);
  data_.segmentsPreset = 0;
  // Only the segments there are have boxes to tick.
  for (int s = 1; s <= std::min(data_.segmentCount, kMaxSegments); ++s)
    if (data_.chosenFlags[static_cast<size_t>(s)] != 0) data_.segmentsPreset = 1;
  // The choice now lives in the flags, so both copies of the typed text go. If formSegmentList_
  // stayed, the next TakeShownFields would bring the old list back and it would be merged again.
  data_.segmentListText.clear();
  formSegmentList_.clear();
  return data_.segmentsPreset ? TypedListEdit::Locked : TypedListEdit::Freed;
}

ProcessOutcome CTransectSession::RunOnce(RunObserver& observer) {
  Runs runs(*this, observer);
  return runs.Process();
}

ProcessResult CTransectSession::Process(const FormFields& form, RunObserver& client) {
  // Must precede the run, because it clears the shown values that the observer fills; done
  // afterwards it would discard what the run has just shown.
  TakeFields(form);
  OperationObserver observer(client, shown_.markerSpacing, shown_.ppfdAbove, shown_.elementWidth,
                             shown_.forcedZenithAngle);
  ProcessResult result;
  result.outcome = RunOnce(observer);
  result.texts = observer.texts;
  return result;
}

SegmentsResult CTransectSession::ProcessSegments(const FormFields& form, RunObserver& client) {
  TakeFields(form);
  OperationObserver observer(client, shown_.markerSpacing, shown_.ppfdAbove, shown_.elementWidth,
                             shown_.forcedZenithAngle);
  // One adapter serves the whole operation, so all its segments share a single report store.
  Runs runs(*this, observer);
  SegmentsResult result;
  result.outcome = RunProcessSegments(runs, &result.figures);
  result.texts = observer.texts;
  return result;
}

SeriesResult CTransectSession::Series(const FormFields& form, const platform::FileChoice& exchange,
                                      RunObserver& client) {
  TakeFields(form);
  // Each series begins at angle 0, not where an earlier one stopped.
  currentAngle_ = 0;
  // ChooseInputFile and AppendTransectFile add to this list too, so it is emptied to report only
  // the reads of this series.
  cutReads_.clear();
  OperationObserver observer(client, shown_.markerSpacing, shown_.ppfdAbove, shown_.elementWidth,
                             shown_.forcedZenithAngle);
  Runs runs(*this, observer);
  SeriesResult result;
  result.outcome = RunSeries(runs, exchange);
  result.texts = observer.texts;
  result.cutReads = std::move(cutReads_);
  // A moved-from vector has unspecified content, so it is cleared explicitly before further use.
  cutReads_.clear();
  return result;
}

TypedListEdit CTransectSession::TakeBoxChoice(const FormFields& form, const PageTicks& ticks) {
  TakeFields(form);
  // The qualifier is needed: inside the class the plain name finds this member, which hides the
  // free function.
  return ombral::TakeBoxChoice(ticks, data_);
}

TypedListEdit CTransectSession::ChooseAll(const FormFields& form) {
  TakeFields(form);
  return ChooseAllSegments(data_);
}

TypedListEdit CTransectSession::ChooseNone(const FormFields& form) {
  TakeFields(form);
  return ChooseNoSegment(data_);
}

void CTransectSession::PageForward(const FormFields& form) {
  TakeFields(form);
  MarkTypedSegments(data_.segmentListText, data_.chosenFlags);
  // The merge above has put the typed segments into the flags but may have altered the text, so
  // the list is set back to what the form holds.
  data_.segmentListText = form.segmentList;
  ombral::PageForward(data_);
}

void CTransectSession::PageBack(const FormFields& form) {
  TakeFields(form);
  MarkTypedSegments(data_.segmentListText, data_.chosenFlags);
  // Restored after the merge for the same reason as in PageForward.
  data_.segmentListText = form.segmentList;
  ombral::PageBack(data_);
}

void CTransectSession::Choose(SiteChoice choice) {
  // Writes both flags of a pair, so exactly one is 1 afterwards: choosing South sets isSouth to 1
  // and isNorth to 0, whatever they were.
  auto pick = [](int& chosen, int& other) {
    chosen = 1;
    other = 0;
  };
  switch (choice) {
    case SiteChoice::SummerTime: return pick(site_.summerTime, site_.referenceTime);
    case SiteChoice::ReferenceTime: return pick(site_.referenceTime, site_.summerTime);
    case SiteChoice::North: return pick(site_.isNorth, site_.isSouth);
    case SiteChoice::South: return pick(site_.isSouth, site_.isNorth);
    case SiteChoice::LonEast: return pick(site_.lonEast, site_.lonWest);
    case SiteChoice::LonWest: return pick(site_.lonWest, site_.lonEast);
    case SiteChoice::RefEast: return pick(site_.refEast, site_.refWest);
    case SiteChoice::RefWest: return pick(site_.refWest, site_.refEast);
  }
}

bool CTransectSession::ToggleForcedZenith() {
  // A photo series always takes the view angle of its folder.
  if (settings_.zenoraMode)
    site_.forceZenith = 1;
  else
    site_.forceZenith = site_.forceZenith ? 0 : 1;
  return site_.forceZenith != 0;
}

ZenoraModeChange CTransectSession::ToggleZenoraMode() {
  settings_.zenoraMode = settings_.zenoraMode ? 0 : 1;
  // The form is not taken here. The values returned have to reach its controls, or the next
  // TakeFields writes the old ones back over them.
  ZenoraModeChange change;
  change.on = settings_.zenoraMode != 0;
  if (change.on) {
    // Photo circles: the W loop estimates the width, the DN range is forced.
    settings_.wLoop = 1;
    settings_.ppfdAbove = kZenoraPpfdAbove;
    settings_.forceAbove = 1;
    // Only the flag is set for the minimum; its PPFD stays at the value already held, which the
    // returned change reports.
    settings_.forceMinimum = 1;
  }
  // Switched off, the flags follow their boxes at the next read of the fields.
  change.ppfdAbove = settings_.ppfdAbove;
  change.ppfdMinimum = settings_.ppfdMinimum;
  // Has to follow the mode change, which it tests. Switching on gives 1 in any case; switching off
  // flips the flag, so one still at 1 from the mode returns to 0.
  change.forceZenith = ToggleForcedZenith();
  return change;
}

}  // namespace ombral
