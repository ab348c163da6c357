// `zenora process IMAGE [options]`: the options put into the form, and the session's pick and
// passes run on the fields read back.
#include <cmath>
#include <ostream>

#include "platform/cli/csv_table.h"
#include "platform/cli/error_line.h"
#include "platform/cli/exit_codes.h"
#include "platform/cli/input_check.h"
#include "platform/cli/json_result.h"
#include "platform/ui/data_exchange.h"
#include "platform/core/cformat.h"
#include "platform/core/filesystem.h"
#include "platform/core/latin1.h"
#include "platform/core/path_identity.h"
#include "zenora/app/classified_photo.h"
#include "zenora/app/command_bootstrap.h"
#include "zenora/app/command_chart.h"
#include "zenora/app/command_csv.h"
#include "zenora/app/command_json.h"
#include "zenora/app/command_line.h"
#include "zenora/app/control_ids.h"
#include "zenora/image/image_decode.h"
#include "zenora/image/raw_image.h"

namespace zenora {

using platform::cli::kExitFailed;
using platform::cli::kExitOk;
using platform::cli::kExitUsage;

namespace {

// Why the picked photo could not be used, for its error line. `decodeFailed`: the pick gave it up;
// otherwise it was read (a raw photo always is) and its size left the pass nothing to classify.
std::string WhyPhotoUnused(const std::string& path, bool decodeFailed) {
  std::vector<platform::cli::RawPhotoSize> rawSizes;
  for (const KnownImageSize& known : KnownImageSizes())
    rawSizes.push_back({known.pixelCount, known.geometry.imageWidth, known.geometry.imageHeight});
  const platform::cli::PhotoRules rules{IsRawPath(path), kMaxDecodedPixels, rawSizes};
  if (auto problem = platform::cli::PhotoProblem(path, rules, decodeFailed)) return *problem;
  return decodeFailed ? "cannot be read" : "not analysed: the image size is not usable";
}

}  // namespace

bool WriteClassifiedOption(const ProcessOptions& options, const std::string& absolutePath, CommandRun& run,
                           const platform::cli::RunContext& context) {
  if (!options.classified) return true;
  std::string error;
  if (WriteClassifiedPhoto(run.session(), absolutePath, &error)) return true;
  if (!error.empty())
    context.Error(error);
  else
    context.FileError(*options.classified, "the classified photograph cannot be written");  // as typed
  return false;
}

ProcessOutcome RunProcessOptions(const ProcessOptions& o, CommandRun& run, const platform::cli::RunContext& context) {
  platform::Ui& form = run.form();
  FormFields& fields = run.fields();
  CPhotoSession& session = run.session();
  if (auto conflict = ProcessOptionsConflict(o)) {
    context.Error(*conflict);
    return {kExitUsage, false};
  }
  // Paths are taken against the folder the command started in: the pick and the results file
  // move the working directory, as the window's file dialogs do. Errors name them as typed.
  const std::string image = platform::AbsolutePath(o.image, platform::PathForm::kNormal);
  const std::optional<std::string> importFile =
      o.importThresholds ? std::optional(platform::AbsolutePath(*o.importThresholds, platform::PathForm::kNormal)) : std::nullopt;
  const std::optional<std::string> resultsFile = o.results ? std::optional(platform::AbsolutePath(*o.results, platform::PathForm::kNormal)) : std::nullopt;

  // Before the pick: what the pick and its pass read.
  if (o.rings) form.SetText(ids::kRingCount, *o.rings);
  if (o.ringList) form.SetText(ids::kRingList, *o.ringList);
  if (o.channels) {
    const std::array<bool, 3> channels = ParseChannels(*o.channels).value_or(std::array<bool, 3>{false, false, true});
    SetFormCheck(form, ids::kUseRed, fields.useRed, channels[0]);
    SetFormCheck(form, ids::kUseGreen, fields.useGreen, channels[1]);
    SetFormCheck(form, ids::kUseBlue, fields.useBlue, channels[2]);
  }
  if (o.gamma) {
    // The gamma edit re-reads every field as it changes.
    form.SetText(ids::kGamma, *o.gamma);
    run.ReadFields();
  }
  if (o.lastCamera) SetFormCheck(form, ids::kUseLastCamera, fields.useLastCamera, true);
  if (o.lens || o.lensFov) run.SetLens(o.lens, o.lensFov);
  session.SetFullFrame(o.fullFrame);
  if (o.gammaBack) {
    double gammaBack = 1.0;
    platform::ParseExchangedDouble(*o.gammaBack, gammaBack);
    run.SetGammaBack(gammaBack);
  }
  if (o.thresholds) {
    // The same pair for every ring of the ring count, read through the threshold edits.
    const auto [minimum, maximum] = SplitPair(*o.thresholds);
    form.SetText(ids::kMinEdit, minimum);
    form.SetText(ids::kMaxEdit, maximum);
    run.ReadFields();
    for (int ring = 0; ring < fields.ringCount; ++ring) session.SetRingThresholds(ring, fields.minEdit, fields.maxEdit);
    // All rings selected again: the threshold edits show 0.
    form.SetText(ids::kMinEdit, "0");
    form.SetText(ids::kMaxEdit, "0");
  }
  if (importFile) {
    // The thresholds read show every field again: the texts typed so far are read first, so
    // that they are shown back rather than replaced by the fields' start values.
    run.ReadFields();
    const std::string folder = platform::FolderPart(*importFile);
    if (!folder.empty()) platform::ChangeDirectory(folder);
    const int blocksBefore = run.ThresholdBlocksRead();
    if (!session.ImportThresholds(*importFile)) {
      context.FileError(*o.importThresholds,
                        platform::cli::TextInputProblem(*importFile, "a results file").value_or("cannot be opened"));
      return {kExitFailed, false};
    }
    // The window would go on with the thresholds it had; a script asked for these.
    if (run.ThresholdBlocksRead() == blocksBefore) {
      context.FileError(*o.importThresholds, "holds no \"Thresholds:\" block");
      return {kExitFailed, false};
    }
  }
  if (o.forceThresholds || o.thresholds || importFile)
    SetFormCheck(form, ids::kForceThresholds, fields.forceThresholds, true);

  // The pick and its pass. Options that place the hemisphere take effect in the pick's geometry
  // step, before its pass, so that the pass (its threshold search included) runs on the geometry
  // the user gave; the centre must lie on the picked image. Until the options are accepted the
  // pick's save step keeps the settings file as it is; with --save-settings it is then written
  // once, with the geometry the pass uses (a refused command writes nothing).
  bool geometryRefused = false;
  bool geometryFailed = false;
  const bool placesHemisphere = PlacesHemisphere(o);
  const bool holdSettings = placesHemisphere && o.saveSettings;
  if (holdSettings) session.SetSettingsWritable(false);
  const auto placeHemisphere = [&] {
    if (placesHemisphere) run.ForgetAssumedDisc();
    // A notice in the error line's form (the photo named as typed), not the run's error.
    if (run.AssumedDisc())
      platform::cli::PrintFileError(context.err, context.program.name, o.image,
                                    platform::Latin1ToUtf8(*run.AssumedDisc()) + kAssumedDiscHint);
    if (o.findCircle) {
      const FisheyeDisc disc = session.FindCircle();
      if (!disc.found) {
        context.Error(NoDiscText(o.image));
        geometryFailed = true;
        return false;
      }
      run.NoteDiscFound(disc);
      run.err() << platform::Latin1ToUtf8(DiscFoundText(disc)) << "\n";
      form.SetText(ids::kCentreX, platform::Format("%d", disc.centreX));
      form.SetText(ids::kCentreY, platform::Format("%d", disc.centreY));
      form.SetText(ids::kPixels180, platform::Format("%d", disc.pixels180));
    }
    if (o.camera) {
      for (const CameraPreset& preset : CameraPresets())
        if (*o.camera == preset.name) run.ApplyCamera(preset);
    }
    if (o.centre) {
      if (auto outside = CentreOutsideImage(*o.centre, fields.imageWidth, fields.imageHeight)) {
        context.Error(*outside);
        geometryRefused = true;
        return false;
      }
      const auto [x, y] = SplitPair(*o.centre);
      form.SetText(ids::kCentreX, x);
      form.SetText(ids::kCentreY, y);
    }
    if (o.pixels180) form.SetText(ids::kPixels180, *o.pixels180);
    // A full-frame photo whose disc nothing else places: centred, 180 degrees across the diagonal.
    if (o.fullFrame && !o.camera && !o.lastCamera && !(o.centre && o.pixels180)) {
      const FullFrameDisc disc = FullFrameDiscOf(fields.imageWidth, fields.imageHeight);
      if (!o.centre) {
        form.SetText(ids::kCentreX, platform::Format("%d", disc.centreX));
        form.SetText(ids::kCentreY, platform::Format("%d", disc.centreY));
      }
      if (!o.pixels180) form.SetText(ids::kPixels180, platform::Format("%d", disc.pixels180));
      // A notice in the error line's form, as the assumed disc's: what was taken, and how to give it.
      std::string taken;
      if (!o.pixels180 && !o.centre)
        taken = platform::Format("180 degrees across the image diagonal: pixels180 %d centred at (%d, %d)",
                                 disc.pixels180, disc.centreX, disc.centreY);
      else if (!o.pixels180)
        taken = platform::Format("180 degrees across the image diagonal: pixels180 %d", disc.pixels180);
      else
        taken = platform::Format("the disc centred in the image at (%d, %d)", disc.centreX, disc.centreY);
      platform::cli::PrintFileError(context.err, context.program.name, o.image,
                                    "full frame: " + taken + "; give --centre and --pixels180 to place it otherwise");
    }
    if (holdSettings) {
      // The geometry as the pass will read it back from the edits.
      run.ReadFields();
      session.SetSettingsWritable(true);
      session.SaveCamera({fields.imageWidth, fields.imageHeight, fields.centreX, fields.centreY, fields.pixels180},
                         fields.gamma);
    }
    return true;
  };
  run.AnswerReusePreviousThresholds(o.reuseThresholds);
  const bool picked = run.Pick(image, placeHemisphere);
  run.AnswerReusePreviousThresholds(false);
  if (geometryRefused) return {kExitUsage, false};
  if (geometryFailed) return {kExitFailed, false};
  if (!picked) {
    context.FileError(o.image, WhyPhotoUnused(image, /*decodeFailed=*/true));
    return {kExitFailed, false};
  }

  // After the pick: another results file; then one more pass.
  bool again = false;
  if (resultsFile) {
    const std::string folder = platform::FolderPart(*resultsFile);
    if (!folder.empty()) platform::ChangeDirectory(folder);
    fields.resultsPath = *resultsFile;
    form.SetText(ids::kResultsPath, fields.resultsPath);
    again = true;
  }
  if (o.threshold) {
    if (!ApplyDiscThreshold(o, run, o.image, context)) return {kExitFailed, true};
    again = true;
  }
  if (again) run.Pass(/*justLoaded=*/false);
  if (run.LastPass().interrupted) {
    context.Error("interrupted: the results file was not written");
    return {platform::cli::kExitInterrupted, true};
  }
  if (!session.LastPassWroteResults()) {
    if (!run.LastPass().writeError.empty())
      context.Error(run.LastPass().writeError);  // its message box said it too
    else if (session.Classified())
      context.FileError(o.results ? *o.results : fields.resultsPath, "the results file cannot be created");
    else
      context.FileError(o.image, WhyPhotoUnused(image, /*decodeFailed=*/false));
    return {kExitFailed, true};
  }
  return {kExitOk, true};
}

std::vector<int> ReportRingsLeftOut(CommandRun& run, const platform::cli::RunContext& cli) {
  if (!run.session().Classified()) return {};
  const FormFields& fields = run.fields();
  const std::vector<int> outside = RingsOutside(ParseRingList(fields.ringList), fields.ringCount);
  if (outside.empty()) return outside;
  const std::string names = RingNumbersText(outside);
  const bool one = outside.size() == 1;
  // A notice, not an error: the run goes on and exits as it would.
  platform::cli::PrintError(cli.err, cli.program.name, platform::Format("the ring list \"%s\" names %s %s, not among the %d rings: the partial (Miller) "
                             "estimate leaves %s out",
                             fields.ringList.c_str(), one ? "ring" : "rings", names.c_str(), fields.ringCount,
                             one ? "it" : "them"));
  return outside;
}

FullFrameDisc FullFrameDiscOf(int width, int height) {
  const double diagonal = std::hypot(static_cast<double>(width), static_cast<double>(height));
  return {width / 2, height / 2, static_cast<int>(std::lround(diagonal))};
}

std::vector<int> ReportRingsWithoutPixels(const ProcessOptions& options, CommandRun& run,
                                          const platform::cli::RunContext& cli) {
  const std::optional<PassResult>& pass = run.LastWrittenPass();
  if (!options.fullFrame || !pass) return {};
  const std::vector<int> empty = RingsWithoutPixels(pass->results);
  if (empty.empty()) return empty;
  const bool one = empty.size() == 1;
  // A notice, not an error: the estimates of the other rings stand.
  platform::cli::PrintFileError(cli.err, cli.program.name, options.image,
                platform::Format("full frame: %s %s %s no pixels of the image: PAIe and the Miller estimate leave %s out",
                                 one ? "ring" : "rings", RingNumbersText(empty).c_str(), one ? "holds" : "hold",
                                 one ? "it" : "them"));
  return empty;
}

namespace {

// --sensitivity: PAIe with the thresholds moved, after the results (none without a written pass).
std::optional<ThresholdSensitivity> SensitivityOf(const ProcessOptions& options, CommandRun& run) {
  if (!options.sensitivity || !run.LastWrittenPass()) return std::nullopt;
  return run.session().Sensitivity();
}

void PrintSensitivity(const ThresholdSensitivity& s, std::ostream& out) {
  for (const ShiftedEstimate& e : s.estimates) {
    std::string line = platform::Format("Thresholds %+d: PAIe ", e.shift);
    line += e.overallDefined ? platform::Format("%7.3f", e.paie) : std::string("undefined");
    line += "  Miller ";
    line += e.partialDefined ? platform::Format("%7.3f", e.paiePartial) : std::string("undefined");
    out << line << "\n";
  }
}

platform::cli::Json SensitivityJson(const ThresholdSensitivity& s) {
  platform::cli::Json rows = platform::cli::Json::array();
  for (const ShiftedEstimate& e : s.estimates) {
    platform::cli::Json row{{"shift", e.shift}};
    row["paie"] = e.overallDefined ? platform::cli::JsonNumber(e.paie) : platform::cli::Json(nullptr);
    row["paie_partial"] = e.partialDefined ? platform::cli::JsonNumber(e.paiePartial) : platform::cli::Json(nullptr);
    rows.push_back(std::move(row));
  }
  return rows;
}

// --bootstrap: PAIe's interval from the last written pass's sectors (none without one).
std::optional<PhotoBootstrap> BootstrapOf(const ProcessOptions& options, CommandRun& run) {
  const std::optional<PhotoBootstrapRequest> request = BootstrapRequestOf(options.bootstrap);
  if (!request || !run.LastWrittenPass()) return std::nullopt;
  return run.session().Bootstrap(*request);
}

}  // namespace

bool WriteCsvOption(const std::optional<std::string>& typed, const std::string& path, const std::string& table,
                    const std::vector<std::string>& inputs, std::vector<std::string>& files,
                    const platform::cli::RunContext& cli) {
  if (!typed) return true;
  return platform::cli::EmitCsv(*typed, path, table, inputs, cli, files);
}

int RunProcessCommand(const ProcessOptions& options, CommandContext& context, const platform::cli::RunContext& cli) {
  const std::optional<std::string> ringCsv = RingTableOption(options.csv, options.canopy);
  if (auto clash = platform::cli::CsvJsonClash(ringCsv, options.json)) {
    cli.Error(*clash);
    return kExitUsage;
  }
  const std::string image = platform::AbsolutePath(options.image, platform::PathForm::kNormal);  // before the run moves the working directory
  const std::string png = options.classified ? platform::AbsolutePath(*options.classified, platform::PathForm::kNormal) : std::string();
  const std::string ringTable = ringCsv ? platform::AbsolutePath(*ringCsv, platform::PathForm::kNormal) : std::string();
  if (auto clash = platform::cli::CsvOverInput(ringCsv, ringTable, {image})) {
    cli.Error(*clash);
    return kExitFailed;
  }
  const std::optional<std::string> csv =
      options.canopy.enabled && options.canopy.csv
          ? std::optional(platform::AbsolutePath(*options.canopy.csv, platform::PathForm::kNormal))
          : std::nullopt;
  if (auto conflict = CanopyOptionsConflict(options.canopy, /*ownCommand=*/false)) {
    cli.Error(*conflict);
    return kExitUsage;
  }
  if (auto conflict = ChartOptionsConflict(options.chart)) {
    cli.Error(*conflict);
    return kExitUsage;
  }
  const auto absolute = [](const std::optional<std::string>& path) {
    return path ? platform::AbsolutePath(*path, platform::PathForm::kNormal) : std::string();
  };
  const std::string chartPng = absolute(options.chart.png), chartSvg = absolute(options.chart.svg);
  CommandRun run(context.clock, context.err, options.saveSettings);
  run.session().CountImageHistogram(options.chart.kind == "histogram");
  if (ReadsOnlyTheDisc(options))
    run.DecodeDiscOnly([&options](HemisphereGeometry& g) { PlaceDiscOfOptions(options, g); });
  ProcessOutcome outcome = RunProcessOptions(options, run, cli);
  if (outcome.exitCode == kExitUsage) return outcome.exitCode;
  const std::vector<int> leftOut = ReportRingsLeftOut(run, cli);
  const std::vector<int> withoutPixels = ReportRingsWithoutPixels(options, run, cli);
  if (outcome.exitCode == kExitOk && !WriteClassifiedOption(options, png, run, cli)) outcome.exitCode = kExitFailed;
  if (outcome.exitCode == kExitOk && !WriteChartOption(options.chart, chartPng, chartSvg, run, cli))
    outcome.exitCode = kExitFailed;
  const std::optional<ThresholdSensitivity> sensitivity = SensitivityOf(options, run);
  const std::optional<PhotoBootstrap> bootstrap = BootstrapOf(options, run);
  if (bootstrap && !bootstrap->sectors) {
    cli.FileError(image, kMsgBootstrapNoSectors);
    if (outcome.exitCode == kExitOk) outcome.exitCode = kExitFailed;
  }
  // The additions of --threshold, --threshold-sensitivity and --canopy, after a pass that wrote.
  const bool wrote = run.LastWrittenPass().has_value();
  std::vector<DiscThresholdShift> shifts;
  if (wrote && options.thresholdSensitivity) shifts = DiscThresholdShiftsOf(run, run.DiscThreshold());
  std::optional<CanopyReport> canopy;
  std::vector<std::string> tables;
  if (wrote && options.canopy.enabled) {
    canopy = CanopyReportOf(run, options.canopy, run.DiscThreshold(), BootstrapRequestOf(options.bootstrap));
    if (csv) {
      if (auto error = AppendCanopyTable(*csv, {CanopyCsvRow(image, *canopy)}, {image}, canopy->bootstrap.has_value())) {
        cli.Error(*error);
        outcome.exitCode = kExitFailed;
      } else {
        tables.push_back(*csv);
      }
    }
  }
  if (outcome.exitCode == kExitOk && !WriteCsvOption(ringCsv, ringTable, ProcessCsv(image, run, bootstrap ? &*bootstrap : nullptr), {image}, tables,
                      cli))
    outcome.exitCode = kExitFailed;
  if (platform::cli::CsvToStandardOutput(ringCsv)) return outcome.exitCode;
  if (options.json) {
    platform::cli::CJsonResult json = NewJsonResult(cli);
    SetProcessValues(json, run, image);
    SetThresholdValues(json, options, run.DiscThreshold(), shifts);
    if (options.canopy.enabled) {
      platform::cli::Json object = platform::cli::Json::object();
      if (canopy) SetCanopyValues(object, *canopy);
      json.Set("canopy", canopy ? std::move(object) : platform::cli::Json(nullptr));
    }
    if (!leftOut.empty()) json.Set("rings_left_out", platform::cli::Json(leftOut));
    SetFullFrameValues(json, options, withoutPixels);
    if (options.sensitivity)
      json.Set("sensitivity", sensitivity ? SensitivityJson(*sensitivity) : platform::cli::Json(nullptr));
    if (options.bootstrap.resamples)
    {
      platform::cli::Json object = bootstrap && bootstrap->sectors ? PhotoBootstrapJson(*bootstrap) : platform::cli::Json(nullptr);
      if (!object.is_null() && canopy && canopy->bootstrap) object["canopy"] = CanopyBootstrapJson(*canopy->bootstrap);
      json.Set("bootstrap", std::move(object));
    }
    SetError(json, cli);
    SetStopped(json, run.LastPass().writeError, run.LastPass().interrupted);
    FinishJsonResult(json, run, tables, outcome.exitCode);
    json.Print(context.out);
  } else {
    run.PrintResultsList(context.out);
    if (sensitivity) PrintSensitivity(*sensitivity, context.out);
    if (wrote) PrintThresholdLines(context.out, options, run.DiscThreshold(), shifts);
    if (canopy)
      for (const std::string& line : CanopyTextLines(*canopy)) context.out << line << "\n";
    if (bootstrap && bootstrap->sectors) {
      PrintPhotoBootstrap(*bootstrap, context.out);
      if (canopy && canopy->bootstrap) PrintCanopyBootstrap(*canopy->bootstrap, context.out);
    }
  }
  return outcome.exitCode;
}

}  // namespace zenora
