#include "ombralwin/app/command_series.h"

#include "ombralwin/app/command_fields.h"
#include "ombralwin/app/command_csv.h"
#include "ombralwin/app/command_json.h"
#include "ombralwin/app/command_process.h"
#include "ombralwin/app/command_session.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/main_form.h"
#include "platform/core/cformat.h"
#include "ombralwin/multiangle/exchange_file.h"
#include "ombralwin/multiangle/series_plan.h"
#include "ombralwin/transect/transect_reader.h"
#include "platform/cli/csv_table.h"
#include "platform/cli/exit_codes.h"
#include "platform/cli/input_check.h"
#include "platform/core/filesystem.h"
#include "platform/core/folder_lock.h"
#include "platform/core/latin1.h"
#include "platform/core/path_identity.h"
#include "platform/core/text_file.h"

namespace ombral {
namespace {

namespace cli = platform::cli;

constexpr const char* kNotAnExchangeFile =
    "not an exchange file (it begins with three whole numbers: the first angle, the last angle and the step)";

// Why the exchange file cannot start a series, or nullopt: what the file system and the first
// bytes say, then whether it holds the three numbers.
std::optional<std::string> ExchangeFileProblem(const std::string& path, std::optional<SeriesRange>& range) {
  if (auto why = cli::TextInputProblem(path, "an exchange file")) return why;
  range = ReadExchangeFile(path);
  if (!range) return "cannot be opened for reading";
  if (range->numbersRead < 3) return kNotAnExchangeFile;
  return std::nullopt;
}

// Every file of the series' angles that the series wrote, in the order written: each angle's
// reports and segment files in its folder, then the table.
std::vector<std::string> SeriesFiles(const std::string& folder, const SeriesOutcome& outcome, const std::string& table,
                                     const std::vector<std::string>& written) {
  std::vector<std::string> files;
  for (int a : outcome.tableInput.angles) {
    if (a < 0 || a > kMaxSeriesAngle || !outcome.tables.rows[static_cast<size_t>(a)].analysed) continue;
    const std::string angleFolder = platform::JoinPath(folder, AngleFolderName(a));
    const std::string report = platform::JoinPath(angleFolder, AngleReportName(a));
    for (const std::string& f : ReportFilesWritten(report, written)) files.push_back(f);
    for (const char* ending : {".sts", ".sta"}) {
      const std::string name = report.substr(0, report.size() - 4) + ending;
      if (IsWritten(name, written)) files.push_back(name);
    }
  }
  if (!table.empty()) files.push_back(table);
  return files;
}

// "20, 25 and 30": the angles not analysed, at most a few named.
std::string AngleList(const std::vector<int>& angles) {
  constexpr size_t kNamed = 12;
  std::string text;
  for (size_t i = 0; i < angles.size() && i < kNamed; ++i) {
    if (i > 0) text += i + 1 == angles.size() ? " and " : ", ";
    text += std::to_string(angles[i]);
  }
  if (angles.size() > kNamed) text += platform::Format(" and %d more", static_cast<int>(angles.size() - kNamed));
  return text;
}

// Why a series that ran did not do all its work, in one line, or nullopt: the exchange file
// names no angle, or some of its angles were not analysed.
std::optional<std::string> DroppedWork(const std::string& exchangeFile, const SeriesRange& range,
                                       const SeriesOutcome& outcome) {
  if (outcome.anglesNamed == 0)
    return platform::Format("%s: names no angle (%d to %d by %d): nothing was analysed", exchangeFile.c_str(),
                            range.first, range.last, range.step);
  if (outcome.anglesNotAnalysed.empty()) return std::nullopt;
  return platform::Format("%s: %d of %d angles analysed; not analysed: %s", exchangeFile.c_str(),
                          outcome.anglesAnalysed, outcome.anglesNamed, AngleList(outcome.anglesNotAnalysed).c_str());
}

}  // namespace

int RunSeriesCommand(const SeriesOptions& o, const cli::RunContext& run) {
  if (auto clash = cli::CsvJsonClash(o.output.csv, o.output.json)) {
    run.Error(*clash);
    return cli::kExitUsage;
  }
  // Before the series moves the working directory.
  const std::string csvPath = o.output.csv ? platform::AbsolutePath(*o.output.csv, platform::PathForm::kNormal) : "";
  if (auto clash = cli::CsvOverInput(o.output.csv, csvPath, {platform::AbsolutePath(o.exchangeFile)})) {
    run.Error(*clash);
    return cli::kExitFailed;
  }
  std::optional<SeriesRange> range;
  if (auto why = ExchangeFileProblem(o.exchangeFile, range)) {
    run.FileError(o.exchangeFile, *why);
    if (o.output.json) {
      cli::CJsonResult json = StartJson(run);
      json.Set("exchange_file", platform::AbsolutePath(o.exchangeFile));
      json.Set("error", *why);
      json.SetExitCode(cli::kExitFailed);
      json.Print(run.out);
    }
    return cli::kExitFailed;
  }
  CommandSession cs(run, o.output.quiet);
  cli::CJsonResult json = StartJson(run);
  auto finish = [&](int code, const std::vector<std::string>& files) {
    return o.output.json ? FinishJson(json, cs, files, code) : code;
  };
  CTransectSession& session = cs.session();
  session.SetStoreSettingsFile(o.saveSettings);
  ShowZenoraMode(cs.form(), session.ToggleZenoraMode());
  // Typed after the switch, which shows its own Maximum DN.
  TypeFieldOptions(cs.form(), o.fields);
  FormFields fields;
  if (!cs.ReadForm(fields)) {
    run.Error("a value was refused (see the message above)");
    return finish(cli::kExitUsage, {});
  }
  // The exchange file as the file dialog gives it: a full path, its folder the working one.
  const std::string exchange = platform::AbsolutePath(o.exchangeFile);
  const std::string folder = platform::FolderPart(exchange);
  json.Set("exchange_file", exchange);
  platform::ChangeDirectory(folder);
  // One run per folder: a second series (or batch) in it would mix its files with this one's.
  platform::CFolderLock lock;
  if (!lock.Acquire(folder)) {
    run.Error(lock.Error());
    return finish(cli::kExitFailed, {});
  }
  session.ForgetSeriesAngle();
  cs.progress().Begin("angle", static_cast<int>(PlanSeries(*range).angles.size()));
  const SeriesResult result =
      session.Series(fields, platform::FileChoice{exchange, platform::FileNamePart(exchange)}, cs.observer());
  cs.progress().End();
  ShowResultTexts(cs.form(), result.texts);
  // A transect file cut by the reader's limits: its angle's results are those of the part used.
  // A file that is not a sound transect: its angle's results are those of what the reader made of it.
  bool cut = false;
  for (const CutRead& read : result.cutReads) {
    if (read.extent.cut) run.FileError(read.path, CutReadText(read.extent));
    if (auto flaw = TransectFlawText(read.flaws)) {
      run.FileError(read.path, *flaw);
      cs.NoteInputProblem(*flaw);
    }
    cut = cut || read.extent.cut;
  }
  int done = result.cutReads.empty() ? cli::kExitOk : cli::kExitFailed;
  // Stopped at a file boundary: by the user, or by a file that could not be written.
  const std::vector<std::string> written = result.files.written;
  if (result.outcome.interrupted) {
    run.Error(platform::Format("interrupted: %d of %d angles written", result.outcome.anglesWritten,
                               static_cast<int>(PlanSeries(*range).angles.size())));
    json.Set("interrupted", true);
    return finish(cli::kExitInterrupted, SeriesFiles(folder, result.outcome, "", written));
  }
  if (!result.files.writeError.empty()) {
    json.Set("write_error", result.files.writeError);
    return finish(cli::kExitFailed, SeriesFiles(folder, result.outcome, "", written));
  }
  // Angles named but not analysed are work dropped: the table holds the others, the exit says so.
  if (!result.outcome.refused)
    if (auto dropped = DroppedWork(o.exchangeFile, *range, result.outcome)) {
      run.Error(*dropped);
      json.Set("error", *dropped);
      done = cli::kExitFailed;
    }
  if (!result.outcome.tablePath) {
    run.Error(result.outcome.refused ? "the series was refused (see the message above)"
                                     : "the series table was not written");
    return finish(cli::kExitFailed, {});
  }
  // The table lies in the exchange file's folder.
  const std::string table = platform::JoinPath(folder, platform::FileNamePart(*result.outcome.tablePath));
  std::vector<std::string> files = SeriesFiles(folder, result.outcome, table, written);
  if (o.output.csv && !cli::EmitCsv(*o.output.csv, csvPath, SeriesCsv(exchange, result.outcome), {exchange}, run, files))
    done = cli::kExitFailed;
  if (!o.output.json && !cli::CsvToStandardOutput(o.output.csv)) {
    PrintLabels(cs.form(), {ids::kGapFractionLabel, ids::kOmegaLabel, ids::kKmeanLabel}, run.out);
    run.out << table << "\n";  // a path: printed as its bytes
  }
  if (!o.output.json) return done;
  json.Set("table", table);
  json.Set("cut_by_limits", cut);
  SetSeriesResults(json, result.outcome);
  return finish(done, files);
}

}  // namespace ombral
