#include "ombralwin/app/command_process.h"

#include "ombralwin/analysis/process_run.h"
#include "ombralwin/analysis/report_files.h"
#include "ombralwin/app/command_bootstrap.h"
#include "ombralwin/app/command_fields.h"
#include "ombralwin/app/command_csv.h"
#include "ombralwin/app/command_json.h"
#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/main_form.h"
#include "ombralwin/multiangle/process_segments.h"
#include "ombralwin/transect/segment_list.h"
#include "ombralwin/transect/transect_reader.h"
#include "platform/cli/csv_table.h"
#include "platform/cli/exit_codes.h"
#include "platform/core/cformat.h"
#include "platform/core/filesystem.h"
#include "platform/core/latin1.h"
#include "platform/core/path_identity.h"
#include "platform/core/text_file.h"

namespace ombral {
namespace {

namespace cli = platform::cli;

constexpr std::initializer_list<int> kProcessLabels = {ids::kGapFractionLabel, ids::kKmeanLabel, ids::kWpLabel,
                                                       ids::kZenithLabel,      ids::kOmegaLabel, ids::kPaieLabel,
                                                       ids::kLaiLabel};
constexpr std::initializer_list<int> kSegmentsLabels = {ids::kGapFractionLabel, ids::kPaieLabel, ids::kOmegaLabel,
                                                        ids::kLaiLabel};

// Whether a typed segment list names at least one segment of the data set.
bool ListNamesASegment(std::string list, const TransectDataSet& data) {
  std::array<int, kMaxSegments + 1> flags{};
  MarkTypedSegments(list, flags);
  for (int s = 1; s <= data.segmentCount; ++s)
    if (flags[static_cast<size_t>(s)]) return true;
  return false;
}

// The lines of "Cannot Process..." in the command line's words.
struct MissingReason {
  const char* line;  // the dialog's line, "%d) " and all
  const char* reason;
};
constexpr MissingReason kMissingReasons[] = {
    {kMsgNeedData, "no data file read"},
    {kMsgNeedSegments, "no segment chosen"},
    {kMsgNeedWidth, "no element width given"},
    {kMsgShortSegments, "a chosen segment has fewer than 10 readings"},
    {kMsgNeedSpacing, "no spacing between markers given"},
};

// What the dialog's list says is missing, as "no data file read, no segment chosen".
std::string MissingReasons(const std::string& missing) {
  std::string reasons;
  for (const MissingReason& r : kMissingReasons) {
    const std::string line = std::string(r.line).substr(4);  // past "%d) "
    if (missing.find(line) == std::string::npos) continue;
    reasons += (reasons.empty() ? "" : ", ") + std::string(r.reason);
  }
  return reasons;
}

// Why a run that did not complete did not, in one line naming the file. A segment list that names
// no segment of the file is named with what the file holds.
void ReportNotDone(CommandSession& cs, const ProcessOptions& o, const char* what) {
  const TransectDataSet& data = cs.session().data();
  if (o.segments && !ListNamesASegment(*o.segments, data)) {
    cs.run().Error(platform::Format("--segments \"%s\": no segment of %s is in the list (it has %d segments: 1 to %d)",
                                    o.segments->c_str(), o.file.c_str(), data.segmentCount, data.segmentCount));
    return;
  }
  const std::string reasons = MissingReasons(cs.commandObserver().LastMissing());
  cs.run().FileError(o.file, reasons.empty() ? std::string(what) : std::string(what) + ": " + reasons);
}

// A file the reader found flawed is named with what was found; true when it was.
bool ReportFlaws(CommandSession& cs, const std::string& file, const TransectReadFlaws& flaws) {
  const std::optional<std::string> flaw = TransectFlawText(flaws);
  if (!flaw) return false;
  cs.run().FileError(file, *flaw);
  cs.NoteInputProblem(*flaw);
  return true;
}

}  // namespace

std::optional<int> LoadWithAppends(CommandSession& cs, const std::string& file,
                                   const std::vector<std::string>& appends, InputFileResult& read) {
  // Input File moves the working directory: the further files are named as the command was given them.
  std::vector<std::string> more;
  for (const std::string& path : appends) more.push_back(platform::AbsolutePath(path));
  if (!cs.LoadTransect(file, read)) return cli::kExitFailed;
  bool cut = read.read.extent.cut;
  if (cut) cs.run().FileError(file, CutReadText(read.read.extent));
  bool flawed = ReportFlaws(cs, file, read.read.flaws);
  for (size_t i = 0; i < more.size(); ++i) {
    InputFileResult appended;
    if (!cs.AppendTransect(more[i], appended, appends[i])) return cli::kExitFailed;
    if (appended.read.extent.cut) cs.run().FileError(appends[i], CutReadText(appended.read.extent));
    flawed = ReportFlaws(cs, appends[i], appended.read.flaws) || flawed;
    cut = cut || appended.read.extent.cut;
    read.read = appended.read;
  }
  // The summary is that of the last read; the data set was cut (or flawed) if any read was.
  read.read.extent.cut = cut;
  read.flawed = flawed;
  return std::nullopt;
}

std::optional<int> PrepareProcess(CommandSession& cs, const ProcessOptions& o, FormFields& fields,
                                  InputFileResult& read) {
  CTransectSession& session = cs.session();
  platform::HeadlessUi& form = cs.form();
  // The settings file is read at start like the dialog reads it, but written only when asked.
  session.SetStoreSettingsFile(o.saveSettings);
  // Input File leaves the working directory at the file's folder: a relative report path means
  // the folder the command was started in.
  const std::optional<std::string> report = o.report ? std::optional(platform::AbsolutePath(*o.report)) : std::nullopt;
  if (auto failed = LoadWithAppends(cs, o.file, o.appends, read)) return failed;
  if (report) form.UserSetText(ids::kOutputPath, *report);  // a path: the system's bytes as given
  TypeFieldOptions(form, o.fields);
  // Every value was judged by its option's check; the form's own read is the last word.
  if (!cs.ReadForm(fields)) {
    cs.run().Error("a value was refused (see the message above)");
    return cli::kExitUsage;
  }
  if (o.segments) {
    fields.segmentList = *o.segments;
    return std::nullopt;
  }
  // ALL, as the window's button does it: every segment, then the fields shown and read again.
  ShowTypedListEdit(form, session.ChooseAll(fields));
  cs.WriteForm();
  if (!cs.ReadForm(fields)) return cli::kExitUsage;
  return std::nullopt;
}


void PrintLabels(const platform::Ui& form, std::initializer_list<int> labels, std::ostream& out) {
  for (int label : labels) out << platform::Latin1ToUtf8(form.GetText(label)) << "\n";
}

bool IsWritten(const std::string& path, const std::vector<std::string>& written) {
  const std::string name = platform::FileNamePart(path);
  for (const std::string& w : written)
    if (platform::FileNamePart(w) == name && (w == path || platform::SameFile(w, path))) return true;
  return false;
}

std::vector<std::string> ReportFilesWritten(const std::string& reportPath, const std::vector<std::string>& written,
                                            bool withProfile) {
  const ReportNames names = ReportFileNames(reportPath);
  std::vector<std::string> files;
  for (const std::string* name : {&names.pfl, &names.lai, &names.fmr}) {
    if (name == &names.pfl && !withProfile) continue;
    if (IsWritten(*name, written)) files.push_back(*name);
  }
  return files;
}

std::optional<int> StoppedCode(const cli::RunContext& run, const OperationFiles& files) {
  (void)run;  // the writer's message has been printed as the window shows it
  if (!files.writeError.empty()) return cli::kExitFailed;
  return std::nullopt;
}

namespace {

// A choice of two radio buttons of one pair is refused before anything runs.
std::optional<int> RefusedChoices(const ProcessOptions& o, const cli::RunContext& run) {
  if (auto conflict = ConflictingChoices(o.fields)) {
    run.Error(*conflict);
    return cli::kExitUsage;
  }
  if (auto clash = cli::CsvJsonClash(o.output.csv, o.output.json)) {
    run.Error(*clash);
    return cli::kExitUsage;
  }
  return std::nullopt;
}

// What `process` and `process-segments` share: the session, the JSON object begun with the
// input's path, the fields read back and what the read gave.
class ProcessCommand {
 public:
  ProcessCommand(const ProcessOptions& o, const cli::RunContext& run)
      : cs(run, true), json(StartJson(run)), file(platform::AbsolutePath(o.file)), options_(o), run_(run) {
    json.Set("file", file);
    // Before the read moves the working directory.
    if (o.output.csv) csvPath = platform::AbsolutePath(*o.output.csv, platform::PathForm::kNormal);
    inputs.push_back(file);
    for (const std::string& a : o.appends) inputs.push_back(platform::AbsolutePath(a));
  }
  // The --csv table; false (after the error line) when it could not be written.
  bool EmitCsv(const std::string& table, std::vector<std::string>& files) {
    return cli::EmitCsv(*options_.output.csv, csvPath, table, inputs, run_, files);
  }
  // The labels go to standard output unless the table does.
  bool LabelsShown() const { return !options_.output.json && !cli::CsvToStandardOutput(options_.output.csv); }
  // The file read, the options typed and the form read back; the exit code when that failed.
  std::optional<int> Prepare() {
    if (auto clash = cli::CsvOverInput(options_.output.csv, csvPath, inputs)) {
      run_.Error(*clash);
      return cli::kExitFailed;
    }
    if (auto failed = PrepareProcess(cs, options_, fields, read)) return failed;
    SetReadExtent(json, read.read.extent);
    return std::nullopt;
  }
  // The exit code, after printing the JSON object when it was asked for.
  int Finish(int code, const std::vector<std::string>& files) {
    return options_.output.json ? FinishJson(json, cs, files, code) : code;
  }

  CommandSession cs;
  cli::CJsonResult json;
  std::string file;  // absolute
  std::string csvPath;
  std::vector<std::string> inputs;  // the file and its appends, which no output may replace
  FormFields fields;
  InputFileResult read;

 private:
  const ProcessOptions& options_;
  const cli::RunContext& run_;
};

}  // namespace

int RunProcessCommand(const ProcessOptions& o, const cli::RunContext& run) {
  if (auto refused = RefusedChoices(o, run)) return *refused;
  ProcessCommand c(o, run);
  if (auto failed = c.Prepare()) return c.Finish(*failed, {});
  CTransectSession& session = c.cs.session();
  c.json.Set("report", session.settings().outputPath);
  const ProcessResult result = session.Process(c.fields, c.cs.observer());
  ShowResultTexts(c.cs.form(), result.texts);
  std::vector<std::string> written = ReportFilesWritten(session.settings().outputPath, result.files.written);
  if (auto stopped = StoppedCode(run, result.files)) {
    c.json.Set("write_error", result.files.writeError);
    return c.Finish(*stopped, written);
  }
  if (result.outcome != ProcessOutcome::Done) {
    ReportNotDone(c.cs, o, "cannot be processed");
    return c.Finish(cli::kExitFailed, {});
  }
  std::optional<BootstrapResults> intervals;
  if (o.bootstrap.resamples) {
    if (session.results().gaps.segmentTables.segments.size() < kMinBootstrapSegments) {
      run.FileError(o.file, kMsgBootstrapOneSegment);
      return c.Finish(cli::kExitFailed, written);
    }
    intervals = session.Bootstrap(MakeBootstrapRequest(o.bootstrap));
  }
  int done = DoneCode(c.read);
  if (o.output.csv && !c.EmitCsv(ProcessCsv(c.file, session, intervals ? &*intervals : nullptr), written)) done = cli::kExitFailed;
  if (c.LabelsShown()) {
    PrintLabels(c.cs.form(), kProcessLabels, run.out);
    if (intervals) PrintBootstrap(*intervals, run.out);
  }
  if (!o.output.json) return done;
  SetProcessResults(c.json, session);
  if (intervals) SetBootstrapJson(c.json, *intervals);
  return c.Finish(done, written);
}

int RunProcessSegmentsCommand(const ProcessOptions& o, const cli::RunContext& run) {
  if (auto refused = RefusedChoices(o, run)) return *refused;
  ProcessCommand c(o, run);
  if (auto failed = c.Prepare()) return c.Finish(*failed, {});
  const std::string base = c.cs.session().settings().outputPath;
  c.json.Set("report", base);
  // Only a completed command gives the combined indices (a file that cannot be created stops it
  // before any run, a failed run on the whole selection after it).
  const SegmentsResult result = c.cs.session().ProcessSegments(c.fields, c.cs.observer());
  ShowResultTexts(c.cs.form(), result.texts);
  std::vector<std::string> files;
  for (const std::string& name : {SegmentTableName(base), SegmentSummaryName(base)})
    if (IsWritten(name, result.files.written)) files.push_back(name);
  for (const std::string& f : ReportFilesWritten(base, result.files.written)) files.push_back(f);
  // The segment runs are batch runs: they write no profile.
  for (const SegmentFigures& seg : result.figures.segments)
    for (const std::string& f : ReportFilesWritten(seg.reportPath, result.files.written, false)) files.push_back(f);
  if (result.outcome == SegmentsOutcome::Interrupted) {
    run.Error(platform::Format("interrupted: %d of %d segments written", static_cast<int>(result.figures.segments.size()),
                               result.figures.segmentsChosen));
    c.json.Set("interrupted", true);
    return c.Finish(cli::kExitInterrupted, files);
  }
  if (auto stopped = StoppedCode(run, result.files)) {
    c.json.Set("write_error", result.files.writeError);
    return c.Finish(*stopped, files);
  }
  if (result.outcome != SegmentsOutcome::Done) {
    ReportNotDone(c.cs, o, "its segments cannot be processed");
    return c.Finish(cli::kExitFailed, {});
  }
  std::optional<BootstrapResults> intervals;
  if (o.bootstrap.resamples) {
    if (result.figures.whole.tables.segments.size() < kMinBootstrapSegments) {
      run.FileError(o.file, kMsgBootstrapOneSegment);
      return c.Finish(cli::kExitFailed, files);
    }
    intervals = CTransectSession::Bootstrap(result.figures, MakeBootstrapRequest(o.bootstrap));
  }
  int done = DoneCode(c.read);
  if (o.output.csv &&
      !c.EmitCsv(SegmentsCsv(c.file, c.cs.session(), result.figures, intervals ? &*intervals : nullptr), files))
    done = cli::kExitFailed;
  if (c.LabelsShown()) {
    PrintLabels(c.cs.form(), kSegmentsLabels, run.out);
    if (intervals) PrintBootstrap(*intervals, run.out);
  }
  if (!o.output.json) return done;
  SetSegmentsResults(c.json, result.figures);
  if (intervals) SetBootstrapJson(c.json, *intervals);
  return c.Finish(done, files);
}

}  // namespace ombral
