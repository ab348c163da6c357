// `ombralwin mean`: the Mean PPFD dialog opened on the chosen segments, printed as it shows the
// mean (its label, a tab, its edit); with --json the mean at full precision and the readings it
// averages.
#include "ombralwin/app/command_csv.h"
#include "ombralwin/app/command_json.h"
#include "ombralwin/app/command_process.h"
#include "ombralwin/app/command_tools.h"
#include "ombralwin/app/mean_ppfd_dlg.h"
#include "ombralwin/app/tool_ids.h"
#include "platform/cli/csv_table.h"
#include "platform/cli/exit_codes.h"
#include "platform/core/latin1.h"
#include "platform/core/path_identity.h"
#include "platform/headless/headless_ui.h"

namespace ombral {

int RunMeanCommand(const MeanOptions& o, const platform::cli::RunContext& run) {
  namespace cli = platform::cli;
  if (!o.source.segments) return MissingOption(run, "--segments");
  if (auto clash = cli::CsvJsonClash(o.output.csv, o.output.json)) {
    run.Error(*clash);
    return cli::kExitUsage;
  }
  CommandSession cs(run, true);
  cli::CJsonResult json = StartJson(run);
  const std::string file = platform::AbsolutePath(o.source.file);
  json.Set("file", file);
  // Before the read moves the working directory.
  const std::string csvPath = o.output.csv ? platform::AbsolutePath(*o.output.csv, platform::PathForm::kNormal) : "";
  std::vector<std::string> inputs = {file};
  for (const std::string& a : o.source.appends) inputs.push_back(platform::AbsolutePath(a));
  std::vector<std::string> files;
  if (auto clash = cli::CsvOverInput(o.output.csv, csvPath, inputs)) {
    run.Error(*clash);
    return cli::kExitFailed;
  }
  auto finish = [&](int code) { return o.output.json ? FinishJson(json, cs, files, code) : code; };
  FormFields fields;
  InputFileResult read;
  if (auto failed = PrepareTool(cs, SourceOptions(o.source), fields, read)) return finish(*failed);
  SetReadExtent(json, read.read.extent);
  const std::optional<SegmentMean> mean = cs.session().MeanOfChosen();
  if (!mean) {
    run.Error("--segments \"" + *o.source.segments + "\": no segment of " + o.source.file + " is in the list");
    return finish(cli::kExitFailed);
  }
  int done = DoneCode(read);
  if (o.output.csv &&
      !cli::EmitCsv(*o.output.csv, csvPath, MeanCsv(file, *o.source.segments, mean->mean, mean->count), inputs, run, files))
    done = cli::kExitFailed;
  if (cli::CsvToStandardOutput(o.output.csv)) return done;
  if (o.output.json) {
    // The mean at full precision, and how many readings it averages.
    json.Set("mean", mean->mean);
    json.Set("readings", mean->count);
    return finish(done);
  }
  CMeanPpfdDlg dialog;
  dialog.meanValue = mean->mean;
  dialog.showDn = cs.session().settings().zenoraMode != 0;
  platform::HeadlessUi ui;
  ui.Attach(dialog);
  run.out << platform::Latin1ToUtf8(ui.GetText(tool_ids::kFluxLabel)) << "\t"
          << platform::Latin1ToUtf8(ui.GetText(tool_ids::kMeanValue)) << "\n";
  return done;
}

}  // namespace ombral
