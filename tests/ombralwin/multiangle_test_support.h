// Shared by the Process Segments and series tests: the transect session with its Process run
// replaced by a script (so the tests set each run's results by hand and see what every run was
// given), and photo-series folders written in the transect analyser's input format.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ombralwin/app/command_session.h"
#include "ombralwin/app/main_form.h"
#include "ombralwin/app/window_observer.h"
#include "ombralwin/session/transect_session.h"
#include "ombralwin/solar/solar_zenith.h"
#include "platform/core/cformat.h"
#include "platform/core/filesystem.h"
#include "transect_test_support.h"

namespace ombral::testing {

// What one Process run was given.
struct RunSeen {
  std::vector<int> chosen;  // segment numbers chosen
  int batchMode = 0, wLoop = 0, segmentsPreset = 0;
  std::string outputPath;
  std::string folder;        // the working directory's name
  double zenithDeg = 0;      // forcedZenithAngle as read back
  double markerSpacing = 0;
  int firstReading = 0;      // the first reading of the data set (which file came first)
  double ppfdAbove = 0, elementWidth = 0;
  bool whole() const { return batchMode == 0; }
};

// What a scripted run leaves (the rest of the results as the run before left them).
struct RunResult {
  double gapFraction = 0, omegaE = 0, pai = 0;
  double width = -1;         // the element width the W loop settles at; < 0: unchanged
  double omegaESimple = -1;  // < 0: unchanged, as a run that does not settle it
  ProcessOutcome outcome = ProcessOutcome::Done;
  bool showsAbove = false;   // met a reading above the above PPFD: the field shows it
};

// A Process run replaced by a script: it records what every run was given and leaves the
// results the script returns (the rest as the run before left them).
class ScriptedRuns {
 public:
  using Script = std::function<RunResult(const RunSeen&)>;
  Script script;
  std::vector<RunSeen> runs;

  ProcessRun AsRun() {
    return [this](ProcessHost& host, TransectDataSet& data, SiteSettings& site, AnalysisSettings& settings,
                  AnalysisResults& out) {
      host.TakeShownFields();  // a run starts with the fields as shown
      RunSeen seen;
      for (int s = 1; s <= data.segmentCount; ++s)
        if (data.chosenFlags[static_cast<size_t>(s)]) seen.chosen.push_back(s);
      seen.batchMode = settings.batchMode;
      seen.wLoop = settings.wLoop;
      seen.segmentsPreset = data.segmentsPreset;
      seen.outputPath = settings.outputPath;
      seen.folder = platform::FileNamePart(platform::CurrentDirectory());
      seen.zenithDeg = site.forcedZenithAngle;
      seen.markerSpacing = settings.markerSpacing;
      seen.firstReading = data.readings.size() > 1 ? data.readings[1] : -1;
      seen.ppfdAbove = settings.ppfdAbove;
      seen.elementWidth = settings.elementWidth;
      runs.push_back(seen);
      const RunResult r = script(seen);
      out.indices.gapFraction = r.gapFraction;
      out.clumping.omegaE = r.omegaE;
      out.indices.pai = r.pai;
      out.solar.solarZenith = seen.zenithDeg * kDegToRad;
      if (r.width >= 0) {
        // As the W loop leaves it: the width in the field's rounding for the next run.
        settings.elementWidth = r.width;
        host.observer().ElementWidthEstimated(r.width);
      }
      if (r.omegaESimple >= 0) out.clumping.omegaESimple = r.omegaESimple;
      if (r.showsAbove) host.observer().PpfdAboveShown(settings.ppfdAbove);
      out.outcome = r.outcome;
      return r.outcome;
    };
  }
};

// A transect session with a scripted Process run, its form and its reports on a scripted Ui
// (the main dialog's controls, shown as the window shows them), its settings file in a temporary
// config folder and a fixed clock.
class SessionTest : public ::testing::Test {
 protected:
  void Start() {
    session_ = std::make_unique<CTransectSession>(clock_, DefaultSettingsPaths(), scripted_.AsRun());
    session_->Start();
    ui_.Attach(form_);
    WriteFields(ui_, session_->Fields());
  }
  const CTransectSession& session() const { return *session_; }
  CTransectSession& mutableSession() { return *session_; }
  platform::HeadlessUi& ui() { return ui_; }
  RunObserver& observer() { return observer_; }
  std::vector<std::string>& messages() { return ui_.script().messages; }

  // The form's fields as typed; the test fails when one is refused.
  FormFields Form() {
    FormFields fields = session_->Fields();
    EXPECT_TRUE(ReadFields(ui_, fields));
    return fields;
  }
  // Input File on `path`, as the file dialog leaves it: the working directory at its folder.
  void Load(const std::string& path) {
    platform::ChangeDirectory(platform::FolderPart(path));
    session_->ChooseInputFile(platform::FileChoice{path, platform::FileNamePart(path)}, observer_);
  }
  void LoadText(const std::string& text, const std::string& name) {
    WriteFile(work_.File(name), text);
    Load(work_.File(name));
  }
  void SwitchZenoraMode() { ShowZenoraMode(ui_, session_->ToggleZenoraMode()); }
  SegmentsOutcome ProcessSegments(ScriptedRuns::Script script) {
    scripted_.script = std::move(script);
    const SegmentsResult result = session_->ProcessSegments(Form(), observer_);
    ShowResultTexts(ui_, result.texts);  // as the window shows them
    return result.outcome;
  }
  SeriesOutcome Series(ScriptedRuns::Script script, const platform::FileChoice& exchange) {
    scripted_.script = std::move(script);
    const SeriesResult result = session_->Series(Form(), exchange, observer_);
    ShowResultTexts(ui_, result.texts);
    return result.outcome;
  }
  const std::vector<RunSeen>& Runs() const { return scripted_.runs; }

  TempDir config_;
  ConfigHomeGuard configGuard_{config_.Path()};
  WorkingDirectoryGuard cwdGuard_;
  TempDir work_;
  platform::FixedClock clock_ = platform::FixedClock::At(2006, 1, 11, 9, 0, 0);
  ScriptedRuns scripted_;
  std::unique_ptr<CTransectSession> session_;
  CCommandForm form_;
  platform::HeadlessUi ui_;
  CWindowObserver observer_{ui_};
};

// A photo transect of one circle: `segments` segments of `readings` values each, opened by
// markers, no closing marker (as the photo analyser writes them).
inline std::string PhotoTransect(int segments, int readings, int firstValue = 0) {
  std::string text;
  for (int s = 0; s < segments; ++s) {
    text += (s == 0 ? "" : "\n") + std::string("9999 2026-05-01 12:00:00");
    for (int i = 0; i < readings; ++i)
      text += platform::Format("\n%04d %04d %04d", (firstValue + i) % 1001, 45, (s * readings + i) % 3600);
  }
  return text + "\n\n";
}

// Writes `text` as file `name` in folder `folder` (made if needed) under `root`.
inline void WriteSeriesFile(const TempDir& root, const std::string& folder, const std::string& name,
                            const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(root.Path()) / folder);
  WriteFile((std::filesystem::path(root.Path()) / folder / name).string(), text);
}

}  // namespace ombral::testing
