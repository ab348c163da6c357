// Shared by the processing tests: a data set built in memory, a ProcessHost over a HeadlessUi
// with a fixed clock, and a fresh temporary folder that is the working directory while it lives.
#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ombralwin/analysis/analysis_results.h"
#include "ombralwin/analysis/analysis_settings.h"
#include "ombralwin/analysis/process_host.h"
#include "ombralwin/analysis/process_run.h"
#include "ombralwin/analysis/report_files.h"
#include "ombralwin/analysis/report_store.h"
#include "ombralwin/analysis/result_labels.h"
#include "ombralwin/app/main_form.h"
#include "ombralwin/app/window_observer.h"
#include "ombralwin/solar/site_settings.h"
#include "ombralwin/transect/segment_list.h"
#include "ombralwin/transect/transect_data.h"
#include "platform/core/clock.h"
#include "platform/core/filesystem.h"
#include "platform/core/text_file.h"
#include "platform/core/whole_file.h"
#include "platform/headless/headless_ui.h"
#include "generators/canopy_simulation.h"

namespace ombral::test {

// The data set as the reader leaves it: opening markers in the readings, each marker's time, and a
// closing marker kept just past the counted entries when the walk had one.
inline TransectDataSet MakeDataSet(const std::vector<std::vector<int>>& segments, const std::vector<SegmentTime>& times,
                                   bool closingMarker = true) {
  TransectDataSet d;
  for (size_t s = 0; s < segments.size(); ++s) {
    d.readings.push_back(kSegmentMarker);
    d.readings.insert(d.readings.end(), segments[s].begin(), segments[s].end());
    d.segmentLength[s + 1] = static_cast<int>(segments[s].size());
  }
  d.readingCount = static_cast<int>(d.readings.size());
  d.segmentCount = static_cast<int>(segments.size());
  if (closingMarker) d.readings.push_back(kSegmentMarker);
  for (size_t i = 0; i < times.size() && i < d.segmentTime.size(); ++i) d.segmentTime[i] = times[i];
  d.monthName = "July";
  return d;
}

// Markers every `minutes` from 2005-07-15 at the given clock time.
inline std::vector<SegmentTime> MarkerTimes(size_t count, int hour = 10, int minute = 30, int minutes = 5) {
  std::vector<SegmentTime> t;
  for (size_t i = 0; i < count; ++i) {
    const int total = hour * 60 + minute + static_cast<int>(i) * minutes;
    t.push_back(SegmentTime{2005, 7, 15, total / 60, total % 60, 0});
  }
  return t;
}

inline TransectDataSet FromSimulation(const canopy_sim::SimulatedTransect& sim) {
  std::vector<SegmentTime> times;
  for (const auto& m : sim.markers) times.push_back(SegmentTime{m.year, m.month, m.day, m.hour, m.minute, m.second});
  return MakeDataSet(sim.segments, times, sim.markers.size() > sim.segments.size());
}

inline void ChooseAll(TransectDataSet& d) {
  for (int s = 1; s <= d.segmentCount; ++s) d.chosenFlags[static_cast<size_t>(s)] = 1;
  d.segmentsPreset = 1;
}

// The session's part of a run: the fields are set directly by the tests, so taking back the shown
// fields changes nothing; the typed list is merged as the session merges it. The run's reports
// are shown on a scripted Ui as the main dialog shows them, so the tests read the labels.
class TestHost : public ProcessHost {
 public:
  explicit TestHost(TransectDataSet& data) : data_(data), clock_(platform::FixedClock::At(2024, 3, 9, 12, 0, 0)) {}
  RunObserver& observer() override { return observer_; }
  const platform::Clock& clock() const override { return clock_; }
  void TakeShownFields() override { ++readBacks; }
  void StoreSettings() override { ++settingsStored; }
  int CollectChosenSegments() override { return MarkTypedSegments(data_.segmentListText, data_.chosenFlags); }

  platform::HeadlessUi& headless() { return ui_; }
  const std::vector<std::string>& messages() { return ui_.script().messages; }
  std::string Label(int id) const { return ui_.GetText(id); }

  int readBacks = 0;
  int settingsStored = 0;
  CReportStore* store = nullptr;  // none: the reports go straight to their files

 private:
  TransectDataSet& data_;
  platform::HeadlessUi ui_;
  CWindowObserver observer_{ui_};
  platform::FixedClock clock_;
};

// A run's whole state, as the dialog holds it (the host refers to the data set: not movable).
struct RunState {
  TransectDataSet data;
  SiteSettings site;
  AnalysisSettings settings;
  AnalysisResults results;
  TestHost host{data};

  explicit RunState(TransectDataSet d) : data(std::move(d)) { settings.outputPath = "site.lai"; }
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;
  // The run, then what the session writes from its results: the result texts in the labels and
  // the reports of a completed run (kept in the host's store, or written straight to their files).
  ProcessOutcome Process() {
    const ProcessOutcome outcome = RunProcess(host, data, site, settings, results);
    ShowResultTexts(host.headless(), ProcessLabels(results, settings.zenoraMode != 0));
    if (outcome != ProcessOutcome::Done) return outcome;
    for (ReportText& report : ProcessReports({results, settings, site, data})) {
      if (host.store)
        host.store->Put(report.path, std::move(report.text));
      else
        platform::WriteWholeFile(report.path, report.text, nullptr);
    }
    return outcome;
  }
};

inline std::unique_ptr<RunState> MakeRun(TransectDataSet d) { return std::make_unique<RunState>(std::move(d)); }

// A fresh folder under the system's temporary folder, made the working directory while the
// object lives (the previous one is restored).
class TempFolder {
 public:
  TempFolder() : previous_(std::filesystem::current_path()) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("ombral_process_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const {
    return platform::ReadWholeFile((path_ / name).string()).value_or("<missing>");
  }
  bool Has(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace ombral::test
