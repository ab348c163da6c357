#include "ombralwin/multiangle/series_walk.h"

#include <algorithm>
#include <filesystem>

#include "ombralwin/multiangle/angle_analysis.h"
#include "ombralwin/multiangle/exchange_file.h"
#include "ombralwin/multiangle/series_plan.h"
#include "ombralwin/multiangle/series_table.h"
#include "platform/core/cformat.h"
#include "platform/core/clock.h"
#include "platform/core/filesystem.h"
#include "platform/core/path_identity.h"

namespace ombral {
namespace {

// Loads every transect file of the working folder as one data set: the first read as new, the
// others appended. ListDirectory sorts the names, so the segments come in the same order on
// every file system. False when the folder holds none.
bool LoadAngleFolder(MultiAngleHost& host) {
  const std::vector<std::string> files = platform::ListDirectory("*.omb");
  if (files.empty()) return false;
  TransectDataSet& data = host.data();
  for (size_t f = 0; f < files.size(); ++f) {
    host.settings().inputPath = files[f];
    if (f == 0)
      host.ReadTransectFile(0, 0);
    else
      host.ReadTransectFile(data.readingCount, data.segmentCount);
  }
  return true;
}

// One angle before its runs: every segment chosen, the display names, the view angle, and the
// saved copy of the choice.
void PrepareAngle(MultiAngleHost& host, int angle) {
  RunObserver& observer = host.observer();
  TransectDataSet& data = host.data();
  AnalysisSettings& s = host.settings();
  const int n = std::clamp(data.segmentCount, 0, kMaxSegments);
  for (int i = 1; i <= n; ++i) data.chosenFlags[static_cast<size_t>(i)] = 1;
  s.inputPath = AngleInputName(angle);
  s.outputPath = AngleReportName(angle);
  observer.InputPathSet(s.inputPath);
  observer.ReportPathSet(s.outputPath);
  s.wLoop = 1;
  observer.WLoopSet(true);
  observer.ViewAngleSet(angle);
  // The fields are taken as shown here, so forcedZenithAngle becomes the folder's angle.
  host.CollectChosenSegments();
  for (int i = 1; i <= n; ++i) {
    const size_t u = static_cast<size_t>(i);
    data.savedFlags[u] = data.chosenFlags[u] ? 1 : 0;
    data.chosenFlags[u] = 0;
  }
  for (int i = 0; i <= n; ++i) {
    const size_t u = static_cast<size_t>(i);
    if (data.savedFlags[u]) data.chosenFlags[u] = 1;
  }
}

std::string WithoutEnding(const std::string& name) { return name.size() >= 4 ? name.substr(0, name.size() - 4) : ""; }

// The angles the exchange file names, as it names them (outside 0..90 included).
std::vector<int> NamedAngles(const SeriesRange& range) {
  std::vector<int> angles;
  if (range.step <= 0) return angles;
  for (long long a = range.first; a <= range.last && angles.size() < static_cast<size_t>(kMaxNamedAngles);
       a += range.step)
    angles.push_back(static_cast<int>(a));
  return angles;
}

}  // namespace

SeriesOutcome RunSeries(MultiAngleHost& host, const platform::FileChoice& exchange) {
  RunObserver& observer = host.observer();
  AnalysisSettings& s = host.settings();
  SeriesOutcome outcome;

  // The exchange file and the table's name.
  s.inputPath = exchange.path;
  s.inputFileName = exchange.fileName;
  std::optional<SeriesRange> range = ReadExchangeFile(exchange.path);
  if (!range) {
    observer.Warning(kMsgExchangeUnreadable);
    range = SeriesRange{};
  }
  const std::string tableName = TableNameForExchange(exchange.path);
  // An exchange file named default.tab would be replaced by the table: refused before any angle runs.
  if (platform::SameFile(tableName, exchange.path)) {
    observer.Warning(platform::OutputOverInputMessage({tableName, exchange.path}));
    outcome.refused = true;
    return outcome;
  }
  const std::string date = platform::FormatTime(host.clock().Now(), "%B %d, %Y");
  host.data().chosenFlags.fill(0);

  const SeriesPlan plan = PlanSeries(*range);
  if (plan.refused) {
    observer.Warning(platform::Format(kMsgSeriesStepRefused, range->step));
    outcome.refused = true;
    return outcome;
  }
  if (plan.skippedOutside)
    observer.Warning(platform::Format(kMsgSeriesAnglesSkipped, range->first, range->last, range->step));

  // The angle folders lie beside the exchange file. Each angle returns to this folder by its
  // full name, which also holds when a folder is reached through a link.
  const std::string seriesFolder = platform::CurrentDirectory();
  const std::vector<int> named = NamedAngles(*range);
  outcome.anglesNamed = static_cast<int>(named.size());
  std::vector<int> analysed;
  // A table left by an earlier run would claim the angles of that run while this one replaces
  // their files: it goes before the first angle, and the new one is written after the last.
  {
    std::error_code ec;
    if (std::filesystem::is_regular_file(tableName, ec)) std::filesystem::remove(tableName, ec);
  }
  SeriesTables tables;
  CReportStore& reports = host.reports();
  // What the walk did, kept in the outcome (also when it ends early), back in the series folder.
  auto recordWalk = [&] {
    platform::ChangeDirectory(seriesFolder);
    for (int a : named)
      if (std::find(analysed.begin(), analysed.end(), a) == analysed.end()) outcome.anglesNotAnalysed.push_back(a);
    outcome.tableInput.angles = plan.angles;
    outcome.tables = tables;
    return outcome;
  };
  for (int angle : plan.angles) {
    host.currentAngle() = angle;
    const std::string folder = AngleFolderName(angle);
    if (!platform::ChangeDirectory(folder)) {
      observer.Warning(platform::Format(kMsgAngleFolderMissing, folder.c_str(), angle));
      continue;
    }
    bool done = false;
    if (!LoadAngleFolder(host)) {
      // The data set still holds the previous angle: the angle is skipped, not analysed with it.
      observer.Warning(kMsgNoTransectFiles);
    } else {
      PrepareAngle(host, angle);
      done = AnalyseAngle(host, angle, tables) == AngleOutcome::Done;
    }
    // The angle's reports go to its folder before the walk leaves it; an angle whose files cannot
    // all be written ends the series there (its row is not kept).
    if (auto error = reports.Flush()) {
      observer.Warning(*error);
      outcome.writeError = *error;
      tables.rows[static_cast<size_t>(angle)] = AngleRow{};
      return recordWalk();
    }
    platform::ChangeDirectory(seriesFolder);
    if (done) {
      ++outcome.anglesAnalysed;
      ++outcome.anglesWritten;
      analysed.push_back(angle);
    }
    if (observer.StopRequested()) {
      outcome.interrupted = true;
      return recordWalk();
    }
  }

  // The table and the result texts.
  SeriesTableInput in;
  in.date = date;
  in.exchangePath = exchange.path;
  in.versionText = s.versionText;
  in.alpha = s.alpha;
  in.gammaE = s.gammaE;
  in.angles = plan.angles;
  in.lastAngle = range->last;
  const SeriesSummary summary = SummariseSeries(in, tables);
  recordWalk();
  outcome.tableInput = in;
  outcome.summary = summary;
  outcome.tablePath = WriteSeriesTable(observer, tableName, SeriesTableText(in, tables, summary));
  std::optional<std::string> shownName;
  if (outcome.tablePath) {
    // The texts name the table actually written: default.tab for an exchange file that does
    // not end in .zen, site_.tab after a retry.
    shownName = platform::FileNamePart(*outcome.tablePath);
    s.inputFileName = *shownName;
  } else {
    s.inputFileName = WithoutEnding(s.inputFileName) + ".tab";
  }
  outcome.texts = SeriesLabels(summary, shownName);
  return outcome;
}

}  // namespace ombral
