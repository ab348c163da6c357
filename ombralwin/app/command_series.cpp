#include "ombralwin/app/command_series.h"

#include "ombralwin/app/command_fields.h"
#include "ombralwin/app/command_json.h"
#include "ombralwin/app/command_process.h"
#include "ombralwin/app/command_session.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/main_form.h"
#include "ombralwin/multiangle/exchange_file.h"
#include "ombralwin/multiangle/series_plan.h"
#include "ombralwin/transect/transect_reader.h"
#include "platform/cli/exit_codes.h"
#include "platform/cli/input_check.h"
#include "platform/core/filesystem.h"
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

// Every file of the series' angles that exists, in the order written: each angle's reports and
// segment files in its folder, then the table.
std::vector<std::string> SeriesFiles(const std::string& folder, const SeriesOutcome& outcome,
                                     const std::string& table) {
  std::vector<std::string> files;
  for (int a : outcome.tableInput.angles) {
    if (a < 0 || a > kMaxSeriesAngle || !outcome.tables.rows[static_cast<size_t>(a)].analysed) continue;
    const std::string angleFolder = platform::JoinPath(folder, AngleFolderName(a));
    const std::string report = platform::JoinPath(angleFolder, AngleReportName(a));
    for (const std::string& f : ReportFilesPresent(report)) files.push_back(f);
    for (const char* ending : {".sts", ".sta"}) {
      const std::string name = report.substr(0, report.size() - 4) + ending;
      if (platform::FileExists(name)) files.push_back(name);
    }
  }
  if (!table.empty()) files.push_back(table);
  return files;
}

}  // namespace

int RunSeriesCommand(const SeriesOptions& o, const cli::RunContext& run) {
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
  session.ForgetSeriesAngle();
  cs.progress().Begin("angle", static_cast<int>(PlanSeries(*range).angles.size()));
  const SeriesResult result =
      session.Series(fields, platform::FileChoice{exchange, platform::FileNamePart(exchange)}, cs.observer());
  cs.progress().End();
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
  const int done = result.cutReads.empty() ? cli::kExitOk : cli::kExitFailed;
  if (!result.outcome.tablePath) {
    run.Error(result.outcome.refused ? "the series was refused (see the message above)"
                                     : "the series table was not written");
    return finish(cli::kExitFailed, {});
  }
  // The table lies in the exchange file's folder.
  const std::string table = platform::JoinPath(folder, platform::FileNamePart(*result.outcome.tablePath));
  if (!o.output.json) {
    PrintLabels(cs.form(), {ids::kGapFractionLabel, ids::kOmegaLabel, ids::kKmeanLabel}, run.out);
    run.out << table << "\n";  // a path: printed as its bytes
    return done;
  }
  json.Set("table", table);
  json.Set("cut_by_limits", cut);
  SetSeriesResults(json, result.outcome);
  return finish(done, SeriesFiles(folder, result.outcome, table));
}

}  // namespace ombral
