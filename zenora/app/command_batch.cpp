// `zenora batch FOLDER [options]`: the options typed into the Batch Settings dialog (or read into
// it from a batch file), the dialog confirmed, and the run of the Batch button in FOLDER, with
// one progress line per image on standard error and the summary on standard output.
#include <charconv>
#include <ostream>

#include "platform/core/cformat.h"
#include "platform/core/filesystem.h"
#include "platform/headless/headless_ui.h"
#include "zenora/app/batch_steps.h"
#include "zenora/app/classified_photo.h"
#include "zenora/app/command_line.h"

namespace zenora {

const char* const kBatchOptionsHelp =
    "  --type jpg|bmp|tga        the image type of the run (the dialog's start: bmp)\n"
    "  --batch-file PATH         the settings read from a batch file (\"Open Batch File\"); excludes\n"
    "                            the settings options below\n"
    "  --pixels180 N             pixels spanning 180 degrees (100..5000)\n"
    "  --centre X,Y              hemisphere centre in pixels\n"
    "  --thresholds MIN,MAX      the one pair of thresholds of every ring\n"
    "  --from A --to B           first and last zenith angle of the transects\n"
    "  --step S                  degrees between the circles\n"
    "  --markers M               degrees of azimuth between segment markers\n"
    "  --gamma G                 gamma\n"
    "  --jobs N                  images decoded and analysed at once (1..64, default 1); the files\n"
    "                            written are the same as with 1\n"
    "  --classified DIR          one PNG per analysed image, DIR/NAME.png\n"
    "Settings not given keep the values the dialog starts with. The batch file is written where\n"
    "--batch-file names it, else as BatchDefault.txt in FOLDER; every other output lands in FOLDER.\n";

namespace {

bool SplitPair(const std::string& text, std::array<std::string, 2>& parts) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  parts = {text.substr(0, comma), text.substr(comma + 1)};
  return true;
}

constexpr const char* kCommandBatchFileName = "BatchDefault.txt";

}  // namespace

std::optional<std::string> ParseBatchOptions(const std::vector<std::string>& args, BatchOptions& o) {
  bool settingsGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    auto take = [&](std::optional<std::string>& target) -> std::optional<std::string> {
      if (!hasValue) return a + " needs a value";
      target = args[++i];
      return std::nullopt;
    };
    auto takePair = [&](std::optional<std::array<std::string, 2>>& target,
                        const char* shape) -> std::optional<std::string> {
      if (!hasValue) return a + " needs a value";
      std::array<std::string, 2> parts;
      if (!SplitPair(args[++i], parts)) return a + " takes " + shape;
      target = parts;
      return std::nullopt;
    };
    std::optional<std::string> error;
    if (a == "--type") {
      error = take(o.type);
      if (!error && *o.type != "jpg" && *o.type != "bmp" && *o.type != "tga")
        error = "--type takes jpg, bmp or tga";
    } else if (a == "--batch-file") {
      error = take(o.batchFile);
    } else if (a == "--pixels180") {
      error = take(o.pixels180), settingsGiven = true;
    } else if (a == "--centre") {
      error = takePair(o.centre, "X,Y"), settingsGiven = true;
    } else if (a == "--thresholds") {
      error = takePair(o.thresholds, "MIN,MAX"), settingsGiven = true;
    } else if (a == "--from") {
      error = take(o.from), settingsGiven = true;
    } else if (a == "--to") {
      error = take(o.to), settingsGiven = true;
    } else if (a == "--step") {
      error = take(o.step), settingsGiven = true;
    } else if (a == "--markers") {
      error = take(o.markers), settingsGiven = true;
    } else if (a == "--gamma") {
      error = take(o.gamma), settingsGiven = true;
    } else if (a == "--jobs") {
      std::optional<std::string> text;
      error = take(text);
      int jobs = 0;
      const auto parsed = text ? std::from_chars(text->data(), text->data() + text->size(), jobs)
                               : std::from_chars_result{};
      const bool whole = text && parsed.ec == std::errc() && parsed.ptr == text->data() + text->size();
      if (!error && (!whole || jobs < 1 || jobs > kMaxBatchJobs))
        error = platform::Format("--jobs takes a whole number from 1 to %d", kMaxBatchJobs);
      o.jobs = jobs;
    } else if (a == "--classified") {
      error = take(o.classified);
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
    } else if (o.folder.empty()) {
      o.folder = a;
    } else {
      error = "one folder at a time (" + o.folder + ", " + a + ")";
    }
    if (error) return error;
  }
  if (o.batchFile && (settingsGiven || o.type))
    return "--batch-file excludes --type and the settings options (the file holds them)";
  if (o.folder.empty()) return "no folder given";
  return std::nullopt;
}

BatchCommandOutcome RunBatchOptions(const BatchOptions& o, CommandRun& run) {
  namespace b = batch_ids;
  BatchCommandOutcome outcome;
  // Paths are taken against the folder the command started in; the run works in FOLDER.
  const std::optional<std::string> batchFile = o.batchFile ? std::optional(AbsolutePath(*o.batchFile)) : std::nullopt;
  const std::optional<std::string> pictures = o.classified ? std::optional(AbsolutePath(*o.classified)) : std::nullopt;
  if (!platform::ChangeDirectory(o.folder)) {
    run.err() << "Cannot open the folder " << o.folder << "\n";
    return outcome;
  }
  if (pictures && !platform::MakeDirectory(*pictures)) {
    run.err() << "Cannot create the folder " << *pictures << "\n";
    return outcome;
  }

  // The Batch Settings dialog, filled from the main dialog, and the options typed into it.
  CBatchSettingsDlg dialog;
  FillBatchSettings(dialog, run.fields(), run.session());
  dialog.filePath = platform::JoinPath(platform::CurrentDirectory(), kCommandBatchFileName);
  platform::HeadlessUi ui;
  ui.script().echo = &run.err();
  ui.Attach(dialog);
  const std::size_t messagesBefore = ui.script().messages.size();
  if (batchFile) {
    ui.script().fileAnswers.push_back(*batchFile);
    ui.Click(b::kOpenBatchFile);
    // "Problem Opening Batch File" or a refused file: the run does not start on other settings.
    if (ui.script().messages.size() != messagesBefore) return outcome;
  }
  if (o.type) {
    for (int item = 0; item < kBatchFileTypeCount; ++item)
      if (*o.type == kBatchFileTypes[item]) ui.SelectItem(b::kFileType, item);
  }
  if (o.pixels180) ui.SetText(b::kPixels180, *o.pixels180);
  if (o.centre) {
    ui.SetText(b::kCentreX, (*o.centre)[0]);
    ui.SetText(b::kCentreY, (*o.centre)[1]);
  }
  if (o.thresholds) {
    ui.SetText(b::kMinThreshold, (*o.thresholds)[0]);
    ui.SetText(b::kMaxThreshold, (*o.thresholds)[1]);
  }
  if (o.from) ui.SetText(b::kFromAngle, *o.from);
  if (o.to) ui.SetText(b::kToAngle, *o.to);
  if (o.step) ui.SetText(b::kStep, *o.step);
  if (o.markers) ui.SetText(b::kMarkerInterval, *o.markers);
  if (o.gamma) ui.SetText(b::kGamma, *o.gamma);
  ui.Click(platform::kIdOk);  // "Save Batch and Run": a refused field keeps the dialog open
  outcome.confirmed = ui.Ended() && ui.Result() == platform::kIdOk;

  BatchRunOptions options;
  options.jobs = o.jobs;
  if (pictures) {
    const std::string folder = *pictures;
    std::ostream& err = run.err();
    options.afterImage = [folder, &err](const CPhotoSession& session, const std::string& name) {
      if (!WriteClassifiedPhoto(session, ClassifiedPhotoPathIn(folder, name)))
        err << "Cannot write the classified photograph of " + name + "\n";
    };
  }
  outcome.summary =
      RunConfirmedBatch(run.form(), run.fields(), run.session(), outcome.confirmed ? &dialog : nullptr, options);
  InsertBatchSummary(run.form(), outcome.summary);
  outcome.analysed = outcome.summary.imageCount;
  outcome.listed = outcome.confirmed ? static_cast<int>(platform::ListDirectory(run.session().BatchFileType()).size()) : 0;
  return outcome;
}

int RunBatchCommand(const std::vector<std::string>& args, CommandContext& context) {
  BatchOptions options;
  if (auto error = ParseBatchOptions(args, options)) {
    context.err << "zenora batch: " << *error << "\n";
    return 2;
  }
  CommandRun run(context.clock, context.err, /*settingsWritable=*/false);
  const BatchCommandOutcome outcome = RunBatchOptions(options, run);
  if (!outcome.confirmed) context.err << "zenora batch: the batch settings were not accepted\n";
  context.out << outcome.summary.text << "\n";
  // Success: the settings were accepted and every image of the type was analysed.
  return outcome.confirmed && outcome.listed > 0 && outcome.analysed == outcome.listed ? 0 : 1;
}

}  // namespace zenora
