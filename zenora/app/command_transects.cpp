// `zenora transects IMAGE [options]`: the pick and the pass of `zenora process`, then the
// transect output of "Ombral ...": the synthetic transect series lands in the working directory
// as the window leaves it, the image's folder.
#include <ostream>

#include "platform/cli/csv_table.h"
#include "platform/cli/exit_codes.h"
#include "platform/core/cformat.h"
#include "platform/ui/data_exchange.h"
#include "platform/core/filesystem.h"
#include "platform/core/path_identity.h"
#include "zenora/app/command_csv.h"
#include "zenora/app/command_json.h"
#include "zenora/app/command_line.h"
#include "zenora/app/control_ids.h"
#include "zenora/transects/series_names.h"

namespace zenora {

using platform::cli::kExitFailed;
using platform::cli::kExitInterrupted;
using platform::cli::kExitOk;
using platform::cli::kExitUsage;

namespace {

// A zenith range given whole on the command line that holds no circle is refused before the run.
std::optional<std::string> EmptyZenithRange(const SeriesOptions& s) {
  double from = 0.0, to = 0.0;
  if (!s.from || !s.to || !platform::ParseExchangedDouble(*s.from, from) ||
      !platform::ParseExchangedDouble(*s.to, to))
    return std::nullopt;
  if (!SeriesCircles(static_cast<float>(from), static_cast<float>(to), 1.0).empty()) return std::nullopt;
  return "--from " + *s.from + " lies above --to " + *s.to + ": the series would hold no zenith circle";
}

}  // namespace

int RunTransectsCommand(const ProcessOptions& options, const SeriesOptions& series, CommandContext& context,
                        const platform::cli::RunContext& cli) {
  if (auto empty = EmptyZenithRange(series)) {
    cli.Error(*empty);
    return kExitUsage;
  }
  if (auto clash = platform::cli::CsvJsonClash(options.csv, options.json)) {
    cli.Error(*clash);
    return kExitUsage;
  }
  const std::string image = platform::AbsolutePath(options.image, platform::PathForm::kNormal);  // before the run moves the working directory
  const std::string csv = options.csv ? platform::AbsolutePath(*options.csv, platform::PathForm::kNormal) : std::string();
  if (auto clash = platform::cli::CsvOverInput(options.csv, csv, {image})) {
    cli.Error(*clash);
    return kExitFailed;
  }
  const std::string png = options.classified ? platform::AbsolutePath(*options.classified, platform::PathForm::kNormal) : std::string();
  CommandRun run(context.clock, context.err, options.saveSettings);
  ProcessOutcome outcome = RunProcessOptions(options, run, cli);
  if (outcome.exitCode == kExitUsage) return outcome.exitCode;
  const std::vector<int> leftOut = ReportRingsLeftOut(run, cli);
  const std::vector<int> withoutPixels = ReportRingsWithoutPixels(options, run, cli);
  if (outcome.exitCode == kExitOk && !WriteClassifiedOption(options, png, run, cli)) outcome.exitCode = kExitFailed;
  // The table of the pass's rings, once its results are written.
  const auto writeCsv = [&](int& code, std::vector<std::string>& tables) {
    if (options.csv && run.LastWrittenPass() &&
        !WriteCsvOption(options.csv, csv, ProcessCsv(image, run), {image}, tables, cli))
      code = kExitFailed;
  };
  const auto finish = [&](int code, const std::string& seriesFolder) {
    std::vector<std::string> tables;
    writeCsv(code, tables);
    if (platform::cli::CsvToStandardOutput(options.csv)) return code;
    if (options.json) {
      platform::cli::CJsonResult json = NewJsonResult(cli);
      SetProcessValues(json, run, image);
      if (!leftOut.empty()) json.Set("rings_left_out", platform::cli::Json(leftOut));
      SetFullFrameValues(json, options, withoutPixels);
      if (!seriesFolder.empty()) SetSeriesValues(json, run, seriesFolder);
      const SeriesSummary& s = run.session().LastSeries();
      const bool stoppedInSeries = !seriesFolder.empty() && (s.interrupted || !s.writeError.empty());
      if (stoppedInSeries)
        SetStopped(json, s.writeError, s.interrupted);
      else
        SetStopped(json, run.LastPass().writeError, run.LastPass().interrupted);
      std::vector<std::string> seriesFiles;
      for (const std::string& file : run.session().LastSeries().filesWritten)
        seriesFiles.push_back(platform::JoinPath(seriesFolder, file));
      for (const std::string& file : tables) seriesFiles.push_back(file);
      SetError(json, cli);
      FinishJsonResult(json, run, seriesFiles, code);
      json.Print(context.out);
    } else {
      run.PrintResultsList(context.out);
    }
    return code;
  };
  if (!run.session().HasImage()) return finish(outcome.exitCode, "");  // the pick found no image to sample
  // A results file that failed to write, or a stop, ends the run before the series.
  if (outcome.exitCode == kExitInterrupted || !run.LastPass().writeError.empty()) return finish(outcome.exitCode, "");

  // The values of "Output to Ombralwin" go into their edits as typed and are read back with
  // their validations, as "Ombral ..." does. Then the camera record is saved and the series written.
  platform::Ui& form = run.form();
  FormFields& fields = run.fields();
  if (series.from) form.SetText(ids::kFromAngle, *series.from);
  if (series.to) form.SetText(ids::kToAngle, *series.to);
  if (series.step) form.SetText(ids::kStep, *series.step);
  if (series.markers) form.SetText(ids::kMarkerInterval, *series.markers);
  if (series.noGammaGap) SetFormCheck(form, ids::kGammaGap, fields.gammaGap, false);
  run.ReadFields();
  const std::vector<int> circles = SeriesCircles(fields.fromAngle, fields.toAngle, fields.stepDeg);
  const std::string folder = platform::CurrentDirectory();
  if (circles.empty()) {
    // One angle came from the pick (or a camera preset) and the other from the command line:
    // the window would write nothing and say nothing.
    cli.Error(platform::Format("the zenith range %g to %g degrees holds no circle: nothing written",
                               static_cast<double>(fields.fromAngle), static_cast<double>(fields.toAngle)));
    if (options.json) return finish(kExitFailed, "");
  } else {
    run.session().SaveCamera(GeometryOf(fields), fields.gamma);
    platform::cli::CProgressReporter progress(context.err, series.quiet, cli.errIsTerminal);
    progress.Begin("circle", static_cast<int>(circles.size()));
    run.ReportCirclesTo(&progress);
    run.session().WriteTransects(SeriesSettingsOf(fields));
    run.ReportCirclesTo(nullptr);
    progress.End();
  }

  const SeriesSummary& written = run.session().LastSeries();
  const bool stopped = written.interrupted || !written.writeError.empty();
  const bool complete = outcome.exitCode == kExitOk && !written.refused && !written.circles.empty() && !stopped &&
                        written.transectFiles == static_cast<int>(written.circles.size());
  int code = complete ? kExitOk : kExitFailed;
  if (written.interrupted) {
    // The files renamed into place stay; the one being written when the signal came is gone.
    cli.Error(platform::Format("interrupted: %d of %d transect files written", written.transectFiles,
                               static_cast<int>(circles.size())));
    code = kExitInterrupted;
  } else if (!written.writeError.empty()) {
    cli.Error(written.writeError);  // its message box said it too
  } else if (!written.refused && written.transectFiles < static_cast<int>(written.circles.size()))
    cli.FileError(folder, platform::Format("%d of %d transect files could not be created",
                                           static_cast<int>(written.circles.size()) - written.transectFiles,
                                           static_cast<int>(written.circles.size())));
  if (options.json) return finish(code, folder);
  std::vector<std::string> tables;
  writeCsv(code, tables);
  if (platform::cli::CsvToStandardOutput(options.csv)) return code;
  run.PrintResultsList(context.out);
  context.out << "Series folder: " << folder << "\n";
  context.out << "Transect files written: " << written.transectFiles;
  if (!written.circles.empty())
    context.out << " (" << CircleFolderName(written.circles.front()) << " .. "
                << CircleFolderName(written.circles.back()) << ")";
  context.out << "\n";
  return code;
}

}  // namespace zenora
