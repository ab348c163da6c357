// `series` (Input File in Zenora mode) on the transect series that "Ombral ..." writes from a
// 12-megapixel hemispherical photo (4000 x 3000 JPEG, circles 10 .. 80 in steps of 1, a marker
// every 45 degrees): 71 angle folders, each run once on the whole circle and once per segment.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/ombralwin_dlg.h"
#include "platform/core/clock.h"
#include "platform/headless/headless_ui.h"
#include "generators/hemiphoto_draw.h"
#include "generators/hemiphoto_write.h"
#include "zenora/app/command_line.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 4000, kHeight = 3000;

// A temporary folder with the photograph and the series the photo analyser writes beside it.
class SeriesFolder {
 public:
  SeriesFolder() : previous_(fs::current_path()) {
    folder_ = fs::temp_directory_path() / ("ombral-series-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    fs::current_path(folder_);
    const std::string photo = (folder_ / "photo12mp.jpg").string();
    hemiphoto::Options options;
    options.width = kWidth;
    options.height = kHeight;
    hemiphoto::SetDefaultGeometry(options);
    const hemiphoto::Photo drawn = hemiphoto::Draw(options);
    hemiphoto::WriteJpeg(photo, drawn.rgb.data(), kWidth, kHeight, hemiphoto::JpegOptions{90, false});

    // The photo analyser's pick and transect output, without a window.
    platform::SystemClock clock;
    std::ostringstream messages;
    zenora::CommandRun run(clock, messages, /*settingsWritable=*/false);
    run.Pick(photo);
    run.ReadFields();
    transectFiles_ = run.session().WriteTransects(zenora::SeriesSettingsOf(run.fields())).transectFiles;
    exchange_ = (folder_ / "OmbralWin.zen").string();
  }
  ~SeriesFolder() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(folder_, ec);
  }
  const std::string& exchange() const { return exchange_; }
  int transectFiles() const { return transectFiles_; }

 private:
  fs::path previous_, folder_;
  std::string exchange_;
  int transectFiles_ = 0;
};

// The transect analyser's dialog without a window, in Zenora mode, its settings file left alone.
struct SeriesDialog {
  SeriesDialog() : ui(script) {
    ui.Attach(dialog);
    ui.Click(ombral::ids::kZenoraMode);
  }
  platform::SystemClock clock;
  std::shared_ptr<platform::Script> script = std::make_shared<platform::Script>();
  ombral::COmbralWinDlg dialog{clock, std::vector<std::string>{}};  // no settings file
  platform::HeadlessUi ui;
};

void BM_Series12MP(benchmark::State& state) {
  SeriesFolder folder;
  SeriesDialog d;
  for (auto _ : state) {
    d.script->fileAnswers.push_back(folder.exchange());
    d.ui.Click(ombral::ids::kInputFile);
    benchmark::DoNotOptimize(d.dialog.session().results().indices.gapFraction);
  }
  state.counters["angles"] = folder.transectFiles();
  state.counters["segments"] = d.dialog.session().data().segmentCount;
  state.counters["readings_last_angle"] = d.dialog.session().data().readingCount;
  state.counters["messages"] = static_cast<double>(d.script->messages.size());
}
BENCHMARK(BM_Series12MP)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
