/*
 * Loads a transect file with its appended files and reports what was read, either as one JSON
 * object or as the form's labels followed by a line per segment. The JSON result is started before
 * loading, so a failed load can still be reported in it.
 */
#include "ombralwin/app/command_info.h"

#include "ombralwin/app/command_json.h"
#include "ombralwin/app/command_process.h"
#include "ombralwin/app/command_session.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/transect/segment_boxes.h"
#include "platform/cli/exit_codes.h"
#include "platform/core/path_identity.h"

namespace ombral {

int RunInfoCommand(const InfoOptions& o, const platform::cli::RunContext& run) {
  namespace cli = platform::cli;
  CommandSession cs(run, true);
  cli::CJsonResult json = StartJson(run);
  json.Set("file", platform::AbsolutePath(o.file));
  InputFileResult read;
  // With --json a failure also prints the object, carrying the same exit code that is returned.
  if (auto failed = LoadWithAppends(cs, o.file, o.appends, read))
    return o.output.json ? FinishJson(json, cs, {}, *failed) : *failed;
  const TransectReadExtent& extent = read.read.extent;
  const int code = DoneCode(read);
  const TransectDataSet& data = cs.session().data();
  // This branch returns, so the plain lines never mix with the JSON.
  if (o.output.json) {
    SetReadExtent(json, extent);
    SetDataSet(json, data);
    return FinishJson(json, cs, {}, code);
  }
  PrintLabels(cs.form(), {ids::kCountsLabel, ids::kDateLabel, ids::kTimeSpanLabel}, run.out);
  // Every segment, not only the page the boxes show; an empty segment shows its 0 readings.
  for (int s = 1; s <= data.segmentCount; ++s)
    run.out << SegmentReadingsCaption(s, data.segmentLength[static_cast<size_t>(s)]) << "\n";
  return code;
}

}  // namespace ombral
