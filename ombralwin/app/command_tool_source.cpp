// The source of the tool commands: the files loaded and the segments chosen as the tools see
// them.
#include "ombralwin/app/command_process.h"
#include "ombralwin/app/command_tools.h"
#include "ombralwin/app/main_form.h"

namespace ombral {

ProcessOptions SourceOptions(const ToolSource& source) {
  ProcessOptions o;
  o.file = source.file;
  o.appends = source.appends;
  o.segments = source.segments;
  return o;
}

// Copy, Mean, the histogram and the PPFD plot read the chosen flags, not the typed list: a list
// is ticked as boxes would be.
std::optional<int> PrepareTool(CommandSession& cs, const ProcessOptions& o, FormFields& fields,
                               InputFileResult& read) {
  if (auto failed = PrepareProcess(cs, o, fields, read)) return failed;
  if (!o.segments) return std::nullopt;
  ShowTypedListEdit(cs.form(), cs.session().ChooseListedSegments(fields, *o.segments));
  RefreshSegmentBoxes(cs.form(), cs.session().data());
  cs.WriteForm();
  if (!cs.ReadForm(fields)) return platform::cli::kExitUsage;
  return std::nullopt;
}

int MissingOption(const platform::cli::RunContext& run, const char* flag) {
  run.Error(std::string(flag) + " is required (see " + run.program.name + " " + run.command + " --help)");
  return platform::cli::kExitUsage;
}

}  // namespace ombral
