// `zenora batch FOLDER [options]`: the options typed into the Batch Settings dialog (or read into
// it from a batch file), the dialog confirmed, and the run of the Batch button in FOLDER, with
// one progress line per image on standard error and the summary on standard output; and the
// --classified option of every command.
#include <map>
#include <mutex>
#include <ostream>

#include "platform/cli/csv_table.h"
#include "platform/cli/exit_codes.h"
#include "platform/core/cformat.h"
#include "platform/core/field_text.h"
#include "platform/core/filesystem.h"
#include "platform/core/latin1.h"
#include "platform/core/folder_lock.h"
#include "platform/core/path_identity.h"
#include "platform/core/text_file.h"
#include "platform/headless/headless_ui.h"
#include "zenora/app/batch_steps.h"
#include "zenora/app/command_bootstrap.h"
#include "zenora/app/classified_photo.h"
#include "zenora/app/command_csv.h"
#include "zenora/app/command_json.h"
#include "zenora/app/command_line.h"
#include "zenora/app/light_report.h"
#include "zenora/session/session_canopy.h"

namespace zenora {

using platform::cli::IntegerField;
using platform::cli::NumberField;
using platform::cli::OneOf;
using platform::cli::PairOf;
using platform::cli::SingleNumberField;

namespace {

// Without --batch-file the command writes its batch file into FOLDER, not into the window's
// per-user default, so that a run leaves all it wrote in one place.
constexpr const char* kCommandBatchFileName = "BatchDefault.txt";

// A batch runs on the settings it is given, never on the dialog's start values (centre 0,0,
// thresholds 0,0): the refusal's text, or nullopt.
std::optional<std::string> MissingBatchSettings(const BatchOptions& o) {
  if (o.batchFile) return std::nullopt;
  if (o.findCircle && (o.centre || o.pixels180)) return "--find-circle excludes --centre and --pixels180";
  if (o.findCircle && o.fullFrame)
    return "--find-circle and --full-frame exclude each other (a full-frame photo has no disc rim to find)";
  if (!o.findCircle && !(o.centre && o.pixels180))
    return "a batch needs its geometry: give --centre and --pixels180, --find-circle, or --batch-file";
  if (!o.thresholds) return "a batch needs its thresholds: give --thresholds MIN,MAX, or --batch-file";
  const auto [minimum, maximum] = SplitPair(*o.thresholds);
  long long low = 0, high = 0;
  if (platform::ParseExchangedInt(minimum, low) && platform::ParseExchangedInt(maximum, high))
    if (auto problem = BatchThresholdsProblem(static_cast<int>(low), static_cast<int>(high)))
      return "--thresholds: " + *problem;
  return std::nullopt;
}

}  // namespace

void DeclareClassifiedOption(platform::cli::CSubcommand& c, ProcessOptions& o) {
  c.Value({"--classified", "OUT.png",
           "write the classified photograph after the last pass: sky white, mixed pixels green, canopy black, "
           "outside the rings dark red",
           "a PNG file that can be created"},
          o.classified);
}

void DeclareBatchOptions(platform::cli::CSubcommand& c, BatchOptions& o) {
  // The checks are those of the Batch Settings dialog's edits.
  c.Argument("FOLDER", o.folder, "the folder of the images; every output of the run lands in it");
  const std::vector<std::string> types{"jpg", "bmp", "tga"};
  c.Value({"--type", "TYPE", "the image type of the run (start: bmp)", "jpg, bmp or tga"}, o.type,
          OneOf(types, "type"))
      .Offers(types);
  c.Value({"--batch-file", "PATH", "the settings read from a batch file (\"Open Batch File\"), written back on "
                                   "confirming; excludes --type and the settings options",
           "a batch file of eight lines"},
          o.batchFile);
  c.Value({"--pixels180", "N", "pixels spanning 180 degrees",
           platform::cli::IntegerRangeText(kMinBatchPixels180, kMaxBatchPixels180)},
          o.pixels180, IntegerField(kMinBatchPixels180, kMaxBatchPixels180));
  c.Value({"--centre", "X,Y", "hemisphere centre in pixels", "two integers"}, o.centre,
          PairOf(IntegerField(), IntegerField(), "X,Y"));
  c.Value({"--thresholds", "MIN,MAX", "the one pair of thresholds of every ring", "two integers"}, o.thresholds,
          PairOf(IntegerField(), IntegerField(), "MIN,MAX"));
  c.Flag("--find-circle", o.findCircle,
         "place the hemisphere on the fisheye disc found in the first image of the folder (pixels180 = its "
         "diameter), for every image; excludes --centre and --pixels180");
  const std::string zenithRange = platform::cli::SingleNumberRangeText(kLowestBatchZenith, kHighestBatchZenith);
  c.Value({"--from", "A", "first zenith angle of the transects", zenithRange}, o.from,
          SingleNumberField(kLowestBatchZenith, kHighestBatchZenith));
  c.Value({"--to", "B", "last zenith angle of the transects", zenithRange}, o.to,
          SingleNumberField(kLowestBatchZenith, kHighestBatchZenith));
  c.Value({"--step", "S", "degrees between the circles",
           platform::cli::SingleNumberRangeText(kSmallestBatchStep, kLargestBatchStep)},
          o.step, SingleNumberField(kSmallestBatchStep, kLargestBatchStep));
  c.Value({"--markers", "M", "degrees of azimuth between segment markers", "an integer"}, o.markers, IntegerField());
  c.Value({"--gamma", "G", "gamma", "a number"}, o.gamma, NumberField());
  c.Integer("--jobs", "N", "images decoded and analysed at once; the files written are those of 1", 1,
            kMaxBatchJobs, o.jobs);
  c.Value({"--classified", "DIR", "one PNG of the classified photograph per analysed image, DIR/NAME.png",
           "a folder that exists or can be created"},
          o.classified);
  DeclareBootstrapOptions(c, o.bootstrap);
  DeclareCanopyOptions(c, o.canopy, /*ownCommand=*/false);
  DeclareLensOptions(c, o.lens, o.lensFov);
  c.Flag("--full-frame", o.fullFrame,
         "full-frame fisheyes: the 180-degree disc may reach past the images; the results files name the rings "
         "without pixels");
  c.Flag("--light", o.light,
         "the light under the canopy of every analysed photo, as `zenora light` gives it (needs --latitude, "
         "--longitude, --light-from and --light-to); with --classified the sun's tracks are drawn on each picture");
  DeclareLightModelOptions(c, o.lightOptions, kBatchLightPeriod);
  c.Value({"--light-csv", "FILE",
           "with --light, write the light of every listed photo as a CSV table (a header and one row per photo; - "
           "for standard output)",
           "a file that can be created"},
          o.lightOptions.csv);
  c.QuietFlag(o.quiet);
  c.JsonFlag(o.json);
}

namespace {

// The light options that take effect only with --light.
std::optional<std::string> StrayLightOption(const BatchOptions& o) {
  if (o.light) return std::nullopt;
  const LightOptions& l = o.lightOptions;
  const std::pair<bool, const char*> given[] = {{l.latitude.has_value(), "--latitude"},
                                                {l.longitude.has_value(), "--longitude"},
                                                {l.referenceLongitude.has_value(), "--reference-longitude"},
                                                {l.from.has_value(), "--light-from"},
                                                {l.to.has_value(), "--light-to"},
                                                {l.csv.has_value(), "--light-csv"}};
  for (const auto& [is, name] : given)
    if (is) return std::string(name) + " takes effect with --light only";
  return std::nullopt;
}

}  // namespace

BatchCommandOutcome RunBatchOptions(const BatchOptions& o, bool settingsGiven, CommandRun& run,
                                    const platform::cli::RunContext& context) {
  namespace b = batch_ids;
  BatchCommandOutcome outcome;
  outcome.exitCode = platform::cli::kExitFailed;
  if (o.batchFile && settingsGiven) {
    context.Error("--batch-file excludes --type and the settings options (the file holds them)");
    outcome.exitCode = platform::cli::kExitUsage;
    return outcome;
  }
  if (auto missing = MissingBatchSettings(o)) {
    context.Error(*missing);
    outcome.exitCode = platform::cli::kExitUsage;
    return outcome;
  }
  if (auto stray = StrayLightOption(o)) {
    context.Error(*stray);
    outcome.exitCode = platform::cli::kExitUsage;
    return outcome;
  }
  std::optional<LightSettings> light;
  if (o.light) {
    std::string problem;
    light = LightSettingsFrom(o.lightOptions, problem, kBatchLightPeriod);
    if (!light) {
      context.Error(problem);
      outcome.exitCode = platform::cli::kExitUsage;
      return outcome;
    }
  }
  outcome.lightSettings = light;
  // Paths are taken against the folder the command started in; the run works in FOLDER.
  const std::optional<std::string> batchFile = o.batchFile ? std::optional(platform::AbsolutePath(*o.batchFile, platform::PathForm::kNormal)) : std::nullopt;
  const std::optional<std::string> pictures = o.classified ? std::optional(platform::AbsolutePath(*o.classified, platform::PathForm::kNormal)) : std::nullopt;
  const std::string folder = platform::AbsolutePath(o.folder, platform::PathForm::kNormal);
  const std::optional<std::string> canopyTable =
      o.canopy.csv ? std::optional(platform::AbsolutePath(*o.canopy.csv, platform::PathForm::kNormal)) : std::nullopt;
  outcome.folder = folder;
  if (auto conflict = LensOptionsConflict(o.lens, o.lensFov)) {
    context.Error(*conflict);
    outcome.exitCode = platform::cli::kExitUsage;
    return outcome;
  }
  if (o.lens || o.lensFov) run.SetLens(o.lens, o.lensFov);
  run.session().SetFullFrame(o.fullFrame);
  if (auto conflict = CanopyOptionsConflict(o.canopy, /*ownCommand=*/false)) {
    context.Error(*conflict);
    outcome.exitCode = platform::cli::kExitUsage;
    return outcome;
  }
  if (!platform::ChangeDirectory(folder)) {
    context.FileError(o.folder, "is not a folder that can be opened");
    return outcome;
  }
  // One run per folder: a second batch (or series) into it would mix its files with this one's.
  platform::CFolderLock lock;
  if (!lock.Acquire(folder)) {
    context.Error(lock.Error());
    return outcome;
  }
  if (pictures && !platform::MakeDirectory(*pictures)) {
    context.FileError(*pictures, "the folder cannot be created");
    return outcome;
  }

  // The Batch Settings dialog, filled from the main dialog, with the options typed into it.
  CBatchSettingsDlg dialog;
  FillBatchSettings(dialog, run.fields(), run.session());
  dialog.filePath = platform::JoinPath(platform::CurrentDirectory(), kCommandBatchFileName);
  platform::HeadlessUi ui;
  ui.script().echo = &run.err();
  ui.Attach(dialog);
  if (batchFile) {
    const std::size_t shown = ui.script().messages.size();
    ui.script().fileAnswers.push_back(*batchFile);
    ui.Click(b::kOpenBatchFile);
    // "Problem Opening Batch File" or a refused file: the run does not start on other settings.
    if (ui.script().messages.size() != shown) {
      context.FileError(*batchFile, "the batch settings could not be read from it");
      return outcome;
    }
  }
  if (o.type) {
    for (int item = 0; item < kBatchFileTypeCount; ++item)
      if (*o.type == kBatchFileTypes[item]) ui.SelectItem(b::kFileType, item);
  }
  const auto type = [&](int id, const std::optional<std::string>& text) {
    if (text) ui.SetText(id, *text);
  };
  type(b::kPixels180, o.pixels180);
  if (o.findCircle) {
    // Found once, on the first image the run will list, and typed in as --centre and --pixels180.
    const std::vector<std::string> listed = platform::ListDirectory(PatternOfFileType(dialog.fileType));
    if (listed.empty()) {
      context.Error(platform::Format("--find-circle: no %s image in %s to find the disc in",
                                     PatternOfFileType(dialog.fileType).c_str(), o.folder.c_str()));
      return outcome;
    }
    const FormFields& f = run.fields();
    const FisheyeDisc found = CPhotoSession::FindCircleInFile(listed.front(), f.useRed, f.useGreen, f.useBlue);
    const std::optional<FisheyeDisc> disc = found.found ? std::optional(found) : std::nullopt;
    if (!disc) {
      context.Error(NoDiscText(platform::JoinPath(o.folder, listed.front())));  // FOLDER as typed
      return outcome;
    }
    run.NoteDiscFound(*disc);
    run.err() << platform::Latin1ToUtf8(platform::Format("%s in %s, used for every image", DiscFoundText(*disc).c_str(),
                                                         listed.front().c_str()))
              << "\n";
    ui.SetText(b::kCentreX, platform::Format("%d", disc->centreX));
    ui.SetText(b::kCentreY, platform::Format("%d", disc->centreY));
    ui.SetText(b::kPixels180, platform::Format("%d", disc->pixels180));
  }
  if (o.centre) {
    const auto [x, y] = SplitPair(*o.centre);
    ui.SetText(b::kCentreX, x);
    ui.SetText(b::kCentreY, y);
  }
  if (o.thresholds) {
    const auto [minimum, maximum] = SplitPair(*o.thresholds);
    ui.SetText(b::kMinThreshold, minimum);
    ui.SetText(b::kMaxThreshold, maximum);
  }
  type(b::kFromAngle, o.from);
  type(b::kToAngle, o.to);
  type(b::kStep, o.step);
  type(b::kMarkerInterval, o.markers);
  type(b::kGamma, o.gamma);
  // The run's folder is FOLDER; a folder read from a batch file is replaced by it, so that the
  // batch file written back names where the run took place (and a file without one stays so).
  if (!dialog.folder.empty() || !ui.GetText(b::kFolder).empty()) ui.SetText(b::kFolder, folder);
  // A table (the rings' or, with --canopy, the canopy table) over one of the photos the run would
  // read is refused before anything is written, as process refuses its own.
  if (canopyTable) {
    platform::ChangeDirectory(folder);
    std::vector<std::string> photos;
    for (const std::string& name : platform::ListDirectory(PatternOfFileType(dialog.fileType)))
      photos.push_back(platform::JoinPath(folder, name));
    if (auto clash = platform::cli::CsvOverInput(o.canopy.csv, *canopyTable, photos)) {
      context.Error(*clash);
      return outcome;  // exit 1, as every refusal of an output over an input
    }
  }
  ui.Click(platform::kIdOk);  // "Save Batch and Run": a refused field keeps the dialog open
  outcome.confirmed = ui.Ended() && ui.Result() == platform::kIdOk;
  // The file dialog of "Open Batch File" leaves the working directory at the batch file's folder,
  // as the window's does; the command's images are those of FOLDER.
  platform::ChangeDirectory(folder);
  if (outcome.confirmed) {
    outcome.batchFile = platform::AbsolutePath(dialog.filePath, platform::PathForm::kNormal);
    outcome.settings = dialog.Values();
  } else {
    context.Error("the Batch Settings dialog refused the settings: nothing was run");
  }

  BatchRunOptions options;
  options.jobs = o.jobs;
  options.bootstrap = BootstrapRequestOf(o.bootstrap);
  // The canopy summary reads the whole photo; the rest of the batch only each photo's disc.
  options.decodeDiscOnly = !o.canopy.enabled;
  if (pictures) {
    const std::string folder = *pictures;
    options.afterImage = [folder, light](const CPhotoSession& session, const std::string& name) {
      std::string error;
      // A picture the session cannot colour (no classified image) is named after the run.
      WriteClassifiedPhoto(session, ClassifiedPhotoPathIn(folder, name), &error,
                           light ? SunTrackMarks(*light, session.Geometry(), session.Lens())
                                 : std::vector<ImagePixel>{});
      return error;
    };
  }
  // The light of every analysed image, made on the thread that analysed it.
  std::mutex lightMutex;
  std::map<std::string, LightResult> lights;
  if (light) {
    options.afterImage = [previous = options.afterImage, settings = *light, &lightMutex, &lights](
                             const CPhotoSession& session, const std::string& name) {
      std::string error = previous ? previous(session, name) : std::string();
      std::optional<LightResult> result = session.Light(settings);
      const std::lock_guard<std::mutex> lock(lightMutex);
      if (result) lights[name] = std::move(*result);
      return error;
    };
  }
  // The canopy summary of every analysed image, made on the thread that analysed it.
  std::mutex canopyMutex;
  std::map<std::string, CanopyReport> canopy;
  if (o.canopy.enabled) {
    const CanopyLayout layout = CanopyLayoutOf(o.canopy);
    const std::optional<PhotoBootstrapRequest> bootstrap = BootstrapRequestOf(o.bootstrap);
    options.afterImage = [picture = options.afterImage, layout, lens = run.LensName(), bootstrap, &canopyMutex,
                          &canopy](const CPhotoSession& session, const std::string& name) {
      std::string error = picture ? picture(session, name) : std::string();
      CanopyReport report;
      report.layout = layout;
      report.lens = lens;
      report.fullFrame = session.FullFrame();
      const CanopyCellTable cells = SessionCanopyCells(session, layout);
      report.summary = SummariseCanopy(cells);
      if (bootstrap) report.bootstrap = BootstrapCanopy(cells, *bootstrap);
      const std::lock_guard<std::mutex> lock(canopyMutex);
      canopy[name] = std::move(report);
      return error;
    };
  }
  {
    // Progress goes past the run's message log: its lines are no messages of the run.
    platform::cli::CProgressReporter progress(context.err, o.quiet, context.errIsTerminal);
    progress.Begin("image", static_cast<int>(platform::ListDirectory(PatternOfFileType(dialog.fileType)).size()));
    run.ReportImagesTo(&progress);
    outcome.summary = RunConfirmedBatch(run.form(), run.fields(), run.session(), outcome.confirmed ? &dialog : nullptr,
                                        options, &outcome.images);
    run.ReportImagesTo(nullptr);
    progress.End();
  }
  InsertBatchSummary(run.form(), outcome.summary);
  for (const BatchImageOutcome& image : outcome.images.images) {
    const auto found = canopy.find(image.name);
    if (found != canopy.end()) outcome.canopy.emplace_back(image.name, found->second);
    const auto lit = lights.find(image.name);
    if (lit != lights.end()) outcome.light.emplace_back(image.name, lit->second);
  }

  const BatchResult& result = outcome.images;
  if (result.interrupted || !result.writeError.empty()) {
    // The files renamed into place stay, each whole; the batch histogram and the exchange file are
    // written only by a run that did every image.
    int written = 0;
    for (const BatchImageOutcome& image : result.images) written += image.Complete() ? 1 : 0;
    if (result.interrupted) {
      context.Error(platform::Format("interrupted: %d of %d photos written", written, result.listed));
      outcome.exitCode = platform::cli::kExitInterrupted;
    } else {
      context.Error(result.writeError);  // its message box said it too
    }
    return outcome;
  }
  const int listed = static_cast<int>(outcome.images.images.size());
  bool complete = outcome.confirmed && listed > 0 && outcome.summary.imageCount == listed;
  if (pictures) {
    for (const BatchImageOutcome& image : outcome.images.images) {
      const std::string path = ClassifiedPhotoPathIn(*pictures, image.name);
      if (image.resultsWritten && !platform::FileExists(path)) {
        context.FileError(path, "the classified photograph cannot be written");
        complete = false;
      }
    }
  }
  if (outcome.confirmed && listed > 0 && outcome.summary.imageCount < listed)
    context.Error(platform::Format("%d of %d images were not analysed", listed - outcome.summary.imageCount, listed));
  for (const std::string& name : ImagesWithoutSectors(outcome.images)) {
    context.FileError(name, kMsgBootstrapNoSectors);
    complete = false;
  }
  if (o.canopy.csv && !outcome.canopy.empty()) {
    std::vector<std::string> rows, photos;
    for (const auto& [name, report] : outcome.canopy) rows.push_back(CanopyCsvRow(platform::JoinPath(folder, name), report));
    for (const BatchImageOutcome& image : outcome.images.images) photos.push_back(platform::JoinPath(folder, image.name));
    if (auto error = AppendCanopyTable(*canopyTable, rows, photos, o.bootstrap.resamples.has_value())) {
      context.Error(*error);
      complete = false;
    } else {
      outcome.canopyTable = *canopyTable;
    }
  }
  outcome.exitCode = complete ? platform::cli::kExitOk : platform::cli::kExitFailed;
  return outcome;
}

int RunBatchCommand(const BatchOptions& options, bool settingsGiven, CommandContext& context,
                    const platform::cli::RunContext& cli) {
  const std::optional<std::string> ringCsv = RingTableOption(std::nullopt, options.canopy);
  const std::optional<std::string>& lightCsv = options.lightOptions.csv;
  for (const std::optional<std::string>* table : {&ringCsv, &lightCsv})
    if (auto clash = platform::cli::CsvJsonClash(*table, options.json)) {
      cli.Error(*clash);
      return platform::cli::kExitUsage;
    }
  if (platform::cli::CsvToStandardOutput(ringCsv) && platform::cli::CsvToStandardOutput(lightCsv)) {
    cli.Error("--csv - and --light-csv - both want standard output: give one of them a file");
    return platform::cli::kExitUsage;
  }
  // Before the run moves into FOLDER.
  const std::string csv = ringCsv ? platform::AbsolutePath(*ringCsv, platform::PathForm::kNormal) : std::string();
  const std::string lightTable =
      lightCsv ? platform::AbsolutePath(*lightCsv, platform::PathForm::kNormal) : std::string();
  CommandRun run(context.clock, context.err, /*settingsWritable=*/false);
  BatchCommandOutcome outcome = RunBatchOptions(options, settingsGiven, run, cli);
  if (outcome.exitCode == platform::cli::kExitUsage) return outcome.exitCode;
  std::vector<std::string> files = BatchFilesWritten(outcome);
  // A stopped run writes no table, as it writes no batch histogram: it would claim a campaign the
  // run has not done (a table there is an earlier run's).
  const bool stopped = outcome.images.interrupted || !outcome.images.writeError.empty();
  const std::optional<PhotoBootstrapRequest> bootstrap = BootstrapRequestOf(options.bootstrap);
  const std::optional<BetweenPhotos> between =
      bootstrap ? std::optional(BetweenPhotosOf(outcome.images, *bootstrap)) : std::nullopt;
  if (ringCsv && outcome.confirmed && !stopped) {
    // Never over one of the folder's photos.
    std::vector<std::string> photos;
    for (const BatchImageOutcome& image : outcome.images.images)
      photos.push_back(platform::JoinPath(outcome.folder, image.name));
    if (!WriteCsvOption(ringCsv, csv, BatchCsv(outcome, between ? &*between : nullptr), photos, files, cli))
      outcome.exitCode = platform::cli::kExitFailed;
  }
  if (lightCsv && outcome.lightSettings && outcome.confirmed && !stopped) {
    std::vector<std::string> photos;
    std::string table = LightCsvHeader();
    for (const BatchImageOutcome& image : outcome.images.images) {
      photos.push_back(platform::JoinPath(outcome.folder, image.name));
      const LightResult* result = nullptr;
      for (const auto& [name, light] : outcome.light)
        if (name == image.name) result = &light;
      table += LightCsvRow(photos.back(), *outcome.lightSettings, result) + "\n";
    }
    if (!WriteCsvOption(lightCsv, lightTable, table, photos, files, cli)) outcome.exitCode = platform::cli::kExitFailed;
  }
  if (platform::cli::CsvToStandardOutput(ringCsv) || platform::cli::CsvToStandardOutput(lightCsv))
    return outcome.exitCode;
  if (options.json) {
    platform::cli::CJsonResult json = NewJsonResult(cli);
    SetBatchValues(json, outcome);
    if (between) json.Set("bootstrap", BatchBootstrapJson(outcome.images, *between, outcome.canopy));
    if (run.FoundDisc()) json.Set("circle", DiscObject(*run.FoundDisc()));
    if (options.canopy.enabled) {
      platform::cli::Json images = platform::cli::Json::array();
      for (const auto& [name, report] : outcome.canopy) {
        platform::cli::Json item = platform::cli::Json::object();
        item["image"] = name;
        SetCanopyValues(item, report);
        images.push_back(std::move(item));
      }
      json.Set("canopy", std::move(images));
    }
    if (outcome.lightSettings) {
      platform::cli::Json light = platform::cli::Json::object();
      SetLightSettings(light, *outcome.lightSettings);
      platform::cli::Json images = platform::cli::Json::array();
      for (const auto& [name, result] : outcome.light) {
        platform::cli::Json item = platform::cli::Json::object();
        item["image"] = name;
        SetLightResults(item, result);
        images.push_back(std::move(item));
      }
      light["images"] = std::move(images);
      json.Set("light", std::move(light));
    }
    SetError(json, cli);
    SetStopped(json, outcome.images.writeError, outcome.images.interrupted);
    if (outcome.canopyTable) files.push_back(*outcome.canopyTable);
    FinishJsonResult(json, run, files, outcome.exitCode);
    json.Print(context.out);
  } else {
    context.out << outcome.summary.text << "\n";
    for (const auto& [name, report] : outcome.canopy) {
      context.out << "image " << name << ":\n";
      for (const std::string& line : CanopyTextLines(report)) context.out << line << "\n";
    }
    for (const auto& [name, result] : outcome.light) {
      context.out << "light under image " << name << ":\n";
      for (const std::string& line : LightLines(*outcome.lightSettings, result, false)) context.out << line << "\n";
    }
    if (between) PrintBatchBootstrap(outcome.images, *between, outcome.canopy, context.out);
  }
  return outcome.exitCode;
}

}  // namespace zenora
