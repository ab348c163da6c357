#include "ombralwin/app/command_series.h"

#include <filesystem>

#include "ombralwin/app/command_process.h"
#include "ombralwin/app/control_ids.h"
#include "platform/core/filesystem.h"
#include "platform/core/latin1.h"
#include "platform/core/text_file.h"

namespace ombral {
namespace {

// Options of `process` that a series cannot take: the angle folders give the files, the segment
// choice (all), the report names and the view angle.
constexpr int kSeriesRefusedEdits[] = {ids::kForcedZenithAngle, ids::kMarkerSpacing, ids::kLatitudeDeg,
                                       ids::kLongitudeDeg, ids::kRefLongitudeDeg};

bool SeriesOptionsFit(const ProcessOptions& o, std::ostream& err) {
  bool fit = !o.segments && !o.output && o.radios.empty();
  for (const auto& [control, text] : o.edits)
    for (int refused : kSeriesRefusedEdits)
      if (control == refused) fit = false;
  if (!fit)
    err << "ombralwin series: the series sets the segments, report names, spacing, site and view angle itself; "
           "only the canopy options can be given\n";
  return fit;
}

std::string Absolute(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? path : full.string();
}

void PrintLabels(const platform::Ui& ui, std::initializer_list<int> labels, std::ostream& out) {
  for (int label : labels) out << platform::Latin1ToUtf8(ui.GetText(label)) << "\n";
}

}  // namespace

int RunProcessSegmentsCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
  ProcessOptions options;
  if (!ParseProcessOptions(args, options, err)) {
    err << "Usage: ombralwin " << kProcessSegmentsUsage << "\n";
    return kExitUsage;
  }
  CommandSession session(err);
  if (!PrepareProcess(session, options, err)) return platform::FileExists(options.file) ? kExitUsage : kExitFailed;
  // Only a completed command writes its combined index into label 1132 (the whole-selection run
  // resets it first; a file that cannot be created stops the command before any run).
  session.ui().Click(ids::kProcessSegments);
  if (session.ui().GetText(ids::kOmegaLabel).rfind("OmegaCLX:", 0) != 0) {
    err << "ombralwin: the segments could not be processed\n";
    return kExitFailed;
  }
  PrintLabels(session.ui(), {ids::kGapFractionLabel, ids::kPaieLabel, ids::kOmegaLabel, ids::kLaiLabel}, out);
  return kExitOk;
}

int RunSeriesCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
  ProcessOptions options;
  if (!ParseProcessOptions(args, options, err) || !SeriesOptionsFit(options, err)) {
    err << "Usage: ombralwin " << kSeriesUsage << "\n";
    return kExitUsage;
  }
  if (!platform::FileExists(options.file)) {
    err << "ombralwin: cannot open exchange file " << options.file << "\n";
    return kExitFailed;
  }
  CommandSession session(err);
  COmbralWinDlg& dialog = session.dialog();
  platform::HeadlessUi& ui = session.ui();
  dialog.storeSettingsFile = options.saveSettings;
  ui.Click(ids::kZenoraMode);
  // Typed after the switch, which writes its own Maximum DN.
  for (const auto& [control, text] : options.edits) ui.TypeText(control, platform::Utf8ToLatin1(text));
  for (int control : options.checks)
    if (!ui.GetCheck(control)) ui.Click(control);
  if (!dialog.UpdateData(true)) {
    err << "ombralwin: a value was refused (see the message above)\n";
    return kExitUsage;
  }
  const std::string exchange = Absolute(options.file);
  ui.script().fileAnswers.push_back(exchange);
  ui.Click(ids::kInputFile);
  // The labels point to the table once it is written; it lies in the exchange file's folder.
  if (ui.GetText(ids::kZenithLabel) != "See output file") {
    err << "ombralwin: the series table was not written\n";
    return kExitFailed;
  }
  PrintLabels(ui, {ids::kGapFractionLabel, ids::kOmegaLabel, ids::kKmeanLabel}, out);
  const std::string table = ui.GetText(ids::kPaieLabel).substr(1);
  out << platform::JoinPath(platform::FolderPart(exchange), table) << "\n";  // a path: printed as its bytes
  return kExitOk;
}

}  // namespace ombral
