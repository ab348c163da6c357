// Shared by the Process Segments and series tests: the main dialog with its Process run replaced
// by a script (so the tests set each run's results by hand and see what every run was given), and
// photo-series folders written in the transect analyser's input format.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ombralwin/multiangle/multiangle_host.h"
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
  bool whole() const { return batchMode == 0; }
};

// What a scripted run leaves (the rest of the results as the run before left them).
struct RunResult {
  double gapFraction = 0, omegaE = 0, pai = 0;
  double width = -1;         // the element width the W loop settles at; < 0: unchanged
  double omegaESimple = -1;  // < 0: unchanged, as a run that does not settle it
  ProcessOutcome outcome = ProcessOutcome::Done;
};

// The dialog's state, reader and field exchange, with a scripted Process.
class ScriptedHost : public MultiAngleHost {
 public:
  using Script = std::function<RunResult(const RunSeen&)>;
  ScriptedHost(COmbralWinDlg& dialog, Script script) : d_(dialog), script_(std::move(script)) {}

  platform::Ui& ui() override { return d_.ui(); }
  const platform::Clock& clock() const override { return d_.clock(); }
  TransectDataSet& data() override { return d_.data; }
  SiteSettings& site() override { return d_.site; }
  AnalysisSettings& settings() override { return d_.settings; }
  AnalysisResults& results() override { return d_.results; }
  int& currentAngle() override { return d_.currentAngle; }
  void ReadTransectFile(int a, int s) override { d_.ReadTransectFile(a, s); }
  int CollectChosenSegments() override { return d_.CollectChosenSegments(); }

  ProcessOutcome Process() override {
    d_.ReadBack();  // a run starts by reading every field back
    RunSeen seen;
    for (int s = 1; s <= d_.data.segmentCount; ++s)
      if (d_.data.chosenFlags[static_cast<size_t>(s)]) seen.chosen.push_back(s);
    seen.batchMode = d_.settings.batchMode;
    seen.wLoop = d_.settings.wLoop;
    seen.segmentsPreset = d_.data.segmentsPreset;
    seen.outputPath = d_.settings.outputPath;
    seen.folder = platform::FileNamePart(platform::CurrentDirectory());
    seen.zenithDeg = d_.site.forcedZenithAngle;
    seen.markerSpacing = d_.settings.markerSpacing;
    seen.firstReading = d_.data.readings.size() > 1 ? d_.data.readings[1] : -1;
    runs.push_back(seen);
    const RunResult r = script_(seen);
    AnalysisResults& out = d_.results;
    out.gapFraction = r.gapFraction;
    out.omegaE = r.omegaE;
    out.pai = r.pai;
    out.solarZenith = seen.zenithDeg * kDegToRad;
    if (r.width >= 0) d_.settings.elementWidth = r.width;
    if (r.omegaESimple >= 0) out.omegaESimple = r.omegaESimple;
    out.outcome = r.outcome;
    return r.outcome;
  }

  std::vector<RunSeen> runs;

 private:
  COmbralWinDlg& d_;
  Script script_;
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
