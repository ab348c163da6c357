#include "ombralwin/multiangle/series_walk.h"

#include <algorithm>

#include "ombralwin/multiangle/angle_analysis.h"
#include "ombralwin/multiangle/exchange_file.h"
#include "ombralwin/multiangle/series_plan.h"
#include "ombralwin/multiangle/series_table.h"
#include "platform/core/cformat.h"
#include "platform/core/clock.h"
#include "platform/core/filesystem.h"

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
  SeriesTables tables;
  for (int angle : plan.angles) {
    host.currentAngle() = angle;
    const std::string folder = AngleFolderName(angle);
    if (!platform::ChangeDirectory(folder)) {
      observer.Warning(platform::Format(kMsgAngleFolderMissing, folder.c_str(), angle));
      continue;
    }
    if (!LoadAngleFolder(host)) {
      // The data set still holds the previous angle: the angle is skipped, not analysed with it.
      observer.Warning(kMsgNoTransectFiles);
    } else {
      PrepareAngle(host, angle);
      if (AnalyseAngle(host, angle, tables) == AngleOutcome::Done) ++outcome.anglesAnalysed;
    }
    platform::ChangeDirectory(seriesFolder);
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
  outcome.tableInput = in;
  outcome.tables = tables;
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
  ReportSeriesTexts(observer, summary, shownName);
  return outcome;
}

}  // namespace ombral
