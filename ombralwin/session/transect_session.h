// CTransectSession: the transect analyser's state and its operations, without a window. It owns
// the data set, the site and analysis settings, the tables and results of the last run and the
// state of a photo series. Each operation takes the form's values (read once by the caller) and
// returns what it gave; on the way it reports through a RunObserver (progress, warnings, what a
// run still needs, the result texts, and the values it settles that the fields show).
//
// A value an operation shows in a field is shown in that field's rounding (the above PPFD in
// "%6.0f", the estimated element width in "%4.0f", a series' spacing in "%3.1f" and its view angle
// in "%d"). The user's next read of the fields takes the value back in that rounding; within one
// operation the session does the same before each further run (TakeShownFields), so the runs of
// Process Segments and of a series see the values the window would have shown them.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ombralwin/analysis/analysis_results.h"
#include "ombralwin/analysis/analysis_settings.h"
#include "ombralwin/analysis/process_host.h"
#include "ombralwin/multiangle/process_segments.h"
#include "ombralwin/multiangle/series_walk.h"
#include "ombralwin/session/form_fields.h"
#include "ombralwin/session/settings_file.h"
#include "ombralwin/solar/site_settings.h"
#include "ombralwin/transect/run_observer.h"
#include "ombralwin/transect/segment_choice.h"
#include "ombralwin/transect/segment_copy.h"
#include "ombralwin/transect/segment_mean.h"
#include "ombralwin/transect/transect_data.h"
#include "platform/core/clock.h"
#include "platform/core/file_choice.h"

namespace ombral {

// The result texts an operation gave, by what they show; unset when it gave none.
struct ResultTexts {
  std::array<std::optional<std::string>, 7> texts;
  const std::optional<std::string>& operator[](ResultText which) const { return texts[static_cast<size_t>(which)]; }
  std::optional<std::string>& operator[](ResultText which) { return texts[static_cast<size_t>(which)]; }
};

struct InputFileResult {
  TransectReadTexts read;  // read.extent says whether the reader's limits cut the file
  bool flawed = false;     // a file read is not a sound transect (read.flaws); set by the command line
};

// A file an operation read that the reader's limits cut (how much of it was used), or in which
// it found what no transect file holds (its flaws).
struct CutRead {
  std::string path;  // as read, with the folder it was read in
  TransectReadExtent extent;
  TransectReadFlaws flaws;
};

struct ProcessResult {
  ProcessOutcome outcome = ProcessOutcome::Done;
  ResultTexts texts;
};

struct SegmentsResult {
  SegmentsOutcome outcome = SegmentsOutcome::Done;
  ResultTexts texts;
  SegmentsFigures figures;  // of a completed command
};

struct SeriesResult {
  SeriesOutcome outcome;
  ResultTexts texts;
  std::vector<CutRead> cutReads;  // the angles' transect files cut by the reader's limits or flawed
};

// What switching Zenora mode did to the fields.
struct ZenoraModeChange {
  bool on = false;
  double ppfdAbove = 0, ppfdMinimum = 0;  // shown in kZenoraPpfdFormat when switched on
  bool forceZenith = false;               // the forced-angle switch afterwards
};

// The radio buttons of the site and the clock: each clears its partner.
enum class SiteChoice { SummerTime, ReferenceTime, North, South, LonEast, LonWest, RefEast, RefWest };

// One Process run on the session's state: RunProcess, or a scripted run in a test of the
// operations built on it.
using ProcessRun = std::function<ProcessOutcome(ProcessHost& host, TransectDataSet& data, SiteSettings& site,
                                                AnalysisSettings& settings, AnalysisResults& results)>;

class CTransectSession {
 public:
  // The settings file is read from the first of settingsPaths that opens and written back by
  // every run (SetStoreSettingsFile(false) leaves it alone).
  explicit CTransectSession(const platform::Clock& clock, std::vector<std::string> settingsPaths = DefaultSettingsPaths(),
                            ProcessRun run = nullptr);

  // The start values, those of the settings file, and a fresh choice and mode. Returns what the
  // user must be told of the settings file (a stored value out of its range replaced).
  std::vector<std::string> Start();
  void SetStoreSettingsFile(bool store) { storeSettingsFile_ = store; }

  const TransectDataSet& data() const { return data_; }
  const SiteSettings& site() const { return site_; }
  const AnalysisSettings& settings() const { return settings_; }
  const AnalysisResults& results() const { return results_; }
  int currentAngle() const { return currentAngle_; }

  // The fields as the session holds them (what the form shows after a write out), and the form's
  // values taken in.
  FormFields Fields() const;
  void TakeFields(const FormFields& form);

  // ---- files --------------------------------------------------------------------------------
  // Input File outside Zenora mode: a new data set from `file`, with its report name proposed.
  InputFileResult ChooseInputFile(const platform::FileChoice& file, RunObserver& observer);
  // Output Files: the report path chosen.
  void ChooseOutputFile(const platform::FileChoice& file);
  // Append: `file` read onto the end of the data set, with no segment chosen afterwards (in Zenora
  // mode the read chooses every segment, as any read there does). The input and report paths take
  // the file's name by the report-name rules; the caller shows them unless in Zenora mode.
  InputFileResult AppendTransectFile(const platform::FileChoice& file, RunObserver& observer);

  // ---- the segment tools --------------------------------------------------------------------
  // The form's values taken in and the typed list merged into the choice, as Copy and Mean do
  // before they look at the chosen segments. Returns whether the list named a segment.
  int CollectChosen(const FormFields& form, RunObserver& observer);
  // Copy: the chosen segments written to request.path; with request.reverse the copied readings
  // of the data set are turned into K - r as well (a refused K changes nothing).
  CopyOutcome CopySegments(const CopyRequest& request) { return CopyChosenSegments(data_, request); }
  // Mean: the mean reading of the chosen segments, or none when the choice was not made with
  // the boxes or ALL (segmentsPreset), where the tool does not start.
  std::optional<SegmentMean> MeanOfChosen() const;
  // "Use mean as Above value": the next run starts from this above PPFD.
  void UseMeanAsAbove(double mean) { settings_.ppfdAbove = mean; }
  // The command line's choice: exactly the segments `list` names (in the typed list's syntax),
  // as if their boxes had been ticked; the typed list is emptied. An empty result leaves the
  // choice unpreset, as unticking every box does.
  TypedListEdit ChooseListedSegments(const FormFields& form, const std::string& list);

  // ---- runs ---------------------------------------------------------------------------------
  ProcessResult Process(const FormFields& form, RunObserver& observer);
  SegmentsResult ProcessSegments(const FormFields& form, RunObserver& observer);
  // Input File in Zenora mode: the series of the exchange file `exchange` (the working directory
  // is its folder).
  SeriesResult Series(const FormFields& form, const platform::FileChoice& exchange, RunObserver& observer);
  void ForgetSeriesAngle() { currentAngle_ = 0; }

  // ---- the segment choice -------------------------------------------------------------------
  TypedListEdit TakeBoxChoice(const FormFields& form, const PageTicks& ticks);
  TypedListEdit ChooseAll(const FormFields& form);
  TypedListEdit ChooseNone(const FormFields& form);
  // MORE and BACK: the typed list is merged into the choice before the page moves.
  void PageForward(const FormFields& form);
  void PageBack(const FormFields& form);
  TypedListEdit ToggleShowTimes() { return ombral::ToggleShowTimes(data_); }

  // ---- switches -----------------------------------------------------------------------------
  void Choose(SiteChoice choice);
  void ToggleWLoop() { settings_.wLoop = settings_.wLoop ? 0 : 1; }
  // The forced zenith angle: toggled, except in Zenora mode, where the folder's angle is always
  // forced. Returns whether it is forced now.
  bool ToggleForcedZenith();
  ZenoraModeChange ToggleZenoraMode();

 private:
  class Runs;  // the session as the runs see it (ProcessHost and MultiAngleHost)
  friend class Runs;

  // Values an operation showed in their fields, in the fields' rounding, not yet taken back.
  struct ShownFields {
    std::optional<std::string> markerSpacing, ppfdAbove, elementWidth, forcedZenithAngle;
  };

  void TakeInputFile(const platform::FileChoice& file);
  void TakeShownFields(RunObserver& observer);
  int CollectChosenSegments(RunObserver& observer);
  void StoreSettings();
  ProcessOutcome RunOnce(RunObserver& observer);
  TransectReadTexts ReadTransect(RunObserver& observer, int existingReadings, int existingSegments);

  const platform::Clock& clock_;
  std::vector<std::string> settingsPaths_;
  ProcessRun run_;
  bool storeSettingsFile_ = true;

  TransectDataSet data_;
  SiteSettings site_;
  AnalysisSettings settings_;
  AnalysisResults results_;
  int currentAngle_ = 0;  // the zenith angle a series run is at

  ShownFields shown_;
  std::vector<CutRead> cutReads_;  // of the operation under way
  std::string formSegmentList_ = " ";  // the typed list as the form holds it
};

}  // namespace ombral
