#include "ombralwin/app/command_series.h"

#include <filesystem>

#include "ombralwin/app/command_process.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/main_form.h"
#include "platform/core/filesystem.h"
#include "platform/core/latin1.h"
#include "platform/core/text_file.h"

namespace ombral {
namespace {

// Options of `process` that a series cannot take: the angle folders give the files (no
// --append either), the segment
// choice (all), the report names and the view angle.
constexpr int kSeriesRefusedEdits[] = {ids::kForcedZenithAngle, ids::kMarkerSpacing, ids::kLatitudeDeg,
                                       ids::kLongitudeDeg, ids::kRefLongitudeDeg};

bool SeriesOptionsFit(const ProcessOptions& o, std::ostream& err) {
  bool fit = !o.segments && !o.output && o.radios.empty() && o.appends.empty();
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

}  // namespace

int RunProcessSegmentsCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
  ProcessOptions options;
  if (!ParseProcessOptions(args, options, err)) {
    err << "Usage: ombralwin " << kProcessSegmentsUsage << "\n";
    return kExitUsage;
  }
  CommandSession cs(err);
  FormFields fields;
  if (const Prepared p = PrepareProcess(cs, options, fields, err); p != Prepared::Ready) return PreparedExitCode(p);
  // Only a completed command gives the combined indices (a file that cannot be created stops it
  // before any run, a failed run on the whole selection after it).
  if (cs.session().ProcessSegments(fields, cs.observer()).outcome != SegmentsOutcome::Done) {
    err << "ombralwin: the segments could not be processed\n";
    return kExitFailed;
  }
  PrintLabels(cs.form(), {ids::kGapFractionLabel, ids::kPaieLabel, ids::kOmegaLabel, ids::kLaiLabel}, out);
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
  CommandSession cs(err);
  CTransectSession& session = cs.session();
  session.SetStoreSettingsFile(options.saveSettings);
  ShowZenoraMode(cs.form(), session.ToggleZenoraMode());
  // Typed after the switch, which shows its own Maximum DN.
  TypeOptions(cs.form(), options);
  FormFields fields;
  if (!cs.ReadForm(fields)) {
    err << "ombralwin: a value was refused (see the message above)\n";
    return kExitUsage;
  }
  // The exchange file as the file dialog gives it: a full path, its folder the working one.
  const std::string exchange = Absolute(options.file);
  platform::ChangeDirectory(platform::FolderPart(exchange));
  session.ForgetSeriesAngle();
  const SeriesResult result =
      session.Series(fields, platform::FileChoice{exchange, platform::FileNamePart(exchange)}, cs.observer());
  // The table lies in the exchange file's folder.
  if (!result.outcome.tablePath) {
    err << "ombralwin: the series table was not written\n";
    return kExitFailed;
  }
  PrintLabels(cs.form(), {ids::kGapFractionLabel, ids::kOmegaLabel, ids::kKmeanLabel}, out);
  const std::string table = platform::FileNamePart(*result.outcome.tablePath);
  out << platform::Latin1ToUtf8(platform::JoinPath(platform::FolderPart(exchange), table)) << "\n";
  return kExitOk;
}

}  // namespace ombral
