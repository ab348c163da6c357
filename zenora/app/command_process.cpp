// `zenora process IMAGE [options]`: the options parsed, put into the form, and the session's pick
// and passes run on the fields read back.
#include <filesystem>
#include <ostream>

#include "platform/core/cformat.h"
#include "platform/core/latin1.h"
#include "platform/core/filesystem.h"
#include "zenora/app/batch_steps.h"
#include "zenora/app/classified_photo.h"
#include "zenora/app/command_line.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/results_list.h"
#include "zenora/image/camera.h"

namespace zenora {

const char* const kProcessOptionsHelp =
    "  --rings N                 number of zenith rings (1..10)\n"
    "  --ring-list TEXT          rings of the partial (Miller) estimate, e.g. 1-9 or 1-2,3,5\n"
    "  --camera NAME             apply a camera preset after the pick, e.g. \"CoolPix 5000\"\n"
    "  --last-camera             tick \"Use last Camera settings\" (geometry and gamma of Zenora.ini)\n"
    "  --centre X,Y              hemisphere centre in pixels, set after the pick\n"
    "  --pixels180 N             pixels spanning 180 degrees, set after the pick\n"
    "  --channels r,g,b          channels averaged into the grey image (default: b)\n"
    "  --gamma G                 gamma, 0.999 to 3.0\n"
    "  --thresholds MIN,MAX      the same thresholds for every ring, kept (\"Force Thresholds\")\n"
    "  --import-thresholds FILE  thresholds from a results file, kept (\"Force Thresholds\")\n"
    "  --force-thresholds        keep the dialog's thresholds instead of searching them\n"
    "  --reuse-thresholds        answer Yes when the image already has a results file\n"
    "  --results PATH            write the results to PATH as well (the pass runs again)\n"
    "  --save-settings           write the camera geometry to Zenora.ini, as the window does\n"
    "  --classified OUT.png      write the classified photograph (sky white, mixed green, canopy\n"
    "                            black, outside the rings dark red) after the last pass\n";

namespace {

bool SplitPair(const std::string& text, std::array<std::string, 2>& parts) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  parts = {text.substr(0, comma), text.substr(comma + 1)};
  return true;
}

bool ParseChannels(const std::string& text, std::array<bool, 3>& channels) {
  channels = {false, false, false};
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (item == "r" || item == "red") {
      channels[0] = true;
    } else if (item == "g" || item == "green") {
      channels[1] = true;
    } else if (item == "b" || item == "blue") {
      channels[2] = true;
    } else {
      return false;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

std::string Absolute(const std::string& path) { return AbsolutePath(path); }

}  // namespace

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const auto p = std::filesystem::absolute(std::filesystem::path(path), ec);
  return ec ? path : p.lexically_normal().string();
}

bool WriteClassifiedOption(const ProcessOptions& options, const std::string& absolutePath, CommandRun& run) {
  if (!options.classified) return true;
  if (WriteClassifiedPhoto(run.session(), absolutePath)) return true;
  run.err() << "Cannot write the classified photograph " << absolutePath << "\n";
  return false;
}

std::optional<std::string> ParseProcessOptions(const std::vector<std::string>& args, ProcessOptions& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* name) -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      (void)name;
      return args[++i];
    };
    auto missing = [&](const char* name) { return std::string(name) + " needs a value"; };
    if (a == "--rings") {
      if (!(o.rings = value("--rings"))) return missing("--rings");
    } else if (a == "--ring-list") {
      if (!(o.ringList = value("--ring-list"))) return missing("--ring-list");
    } else if (a == "--camera") {
      if (!(o.camera = value("--camera"))) return missing("--camera");
      bool known = false;
      for (const CameraPreset& p : CameraPresets()) known = known || *o.camera == p.name;
      if (!known) return "unknown camera \"" + *o.camera + "\"";
    } else if (a == "--last-camera") {
      o.lastCamera = true;
    } else if (a == "--centre") {
      auto v = value("--centre");
      std::array<std::string, 2> parts;
      if (!v) return missing("--centre");
      if (!SplitPair(*v, parts)) return "--centre takes X,Y";
      o.centre = parts;
    } else if (a == "--pixels180") {
      if (!(o.pixels180 = value("--pixels180"))) return missing("--pixels180");
    } else if (a == "--channels") {
      auto v = value("--channels");
      std::array<bool, 3> channels{};
      if (!v) return missing("--channels");
      if (!ParseChannels(*v, channels)) return "--channels takes a list of r, g and b";
      o.channels = channels;
    } else if (a == "--gamma") {
      if (!(o.gamma = value("--gamma"))) return missing("--gamma");
    } else if (a == "--thresholds") {
      auto v = value("--thresholds");
      std::array<std::string, 2> parts;
      if (!v) return missing("--thresholds");
      if (!SplitPair(*v, parts)) return "--thresholds takes MIN,MAX";
      o.thresholds = parts;
    } else if (a == "--import-thresholds") {
      if (!(o.importThresholds = value("--import-thresholds"))) return missing("--import-thresholds");
    } else if (a == "--force-thresholds") {
      o.forceThresholds = true;
    } else if (a == "--reuse-thresholds") {
      o.reuseThresholds = true;
    } else if (a == "--results") {
      if (!(o.results = value("--results"))) return missing("--results");
    } else if (a == "--save-settings") {
      o.saveSettings = true;
    } else if (a == "--classified") {
      if (!(o.classified = value("--classified"))) return missing("--classified");
    } else if (a.size() > 1 && a[0] == '-') {
      return "unknown option " + a;
    } else if (o.image.empty()) {
      o.image = a;
    } else {
      return "one image at a time (" + o.image + ", " + a + ")";
    }
  }
  if (o.thresholds && o.importThresholds) return "--thresholds and --import-thresholds exclude each other";
  if (o.image.empty()) return "no image given";
  return std::nullopt;
}

// ---- the command line's run ----------------------------------------------------------------

CommandRun::CommandRun(const platform::Clock& clock, std::ostream& err, bool settingsWritable)
    : err_(err), session_(clock, reports_, settingsWritable) {
  formUi_.script().echo = &err;
  session_.LoadSettings();
  formUi_.Attach(sheet_);
}

const platform::DialogTemplate& CommandRun::FormSheet::Template() const { return ZenoraDialogTemplate(); }

void CommandRun::FormSheet::OnInitDialog(platform::Ui& ui) { ShowStartState(ui, fields_); }

void CommandRun::Reports::Warning(const std::string& text) { run_.err_ << platform::Latin1ToUtf8(text) << "\n"; }

bool CommandRun::Reports::ReusePreviousThresholds() {
  run_.err_ << kPreviousThresholdsQuestion << (run_.reuseAnswer_ ? " [Yes]" : " [No]") << "\n";
  return run_.reuseAnswer_;
}

// As in the window, thresholds read from a file show every field again (a text the form would
// refuse is replaced by its field's value).
void CommandRun::Reports::ThresholdsRead() { ShowForm(run_.formUi_, run_.fields_); }

void CommandRun::Reports::BatchImageLoaded(int, int, const BatchImageOutcome& image) {
  ShowBatchImageLoaded(run_.formUi_, run_.fields_, image);
}

void CommandRun::Reports::BatchImageDone(int index, int count, const BatchImageOutcome& image) {
  ShowBatchImageResults(run_.formUi_, run_.session_, image);
  run_.err_ << platform::Format("[%d/%d] ", index + 1, count) << platform::Latin1ToUtf8(image.name);
  if (!image.decoded) {
    run_.err_ << ": skipped, the image could not be decoded\n";
  } else if (!image.resultsWritten) {
    run_.err_ << platform::Format(" (%d x %d): not analysed, %d transect files\n", image.imageWidth,
                                  image.imageHeight, image.transectFiles);
  } else {
    run_.err_ << platform::Format(" (%d x %d): analysed, %d transect files\n", image.imageWidth, image.imageHeight,
                                  image.transectFiles);
  }
}

void CommandRun::Pick(const std::string& path) {
  // The window's file dialog leaves the working directory at the image's folder; the series and
  // the results file names rely on it.
  const std::string folder = platform::FolderPart(path);
  if (!folder.empty()) platform::ChangeDirectory(folder);
  session_.BeginPick();
  formUi_.SetText(ids::kInputPath, path);
  const PickResult pick = session_.Pick(PickInputOf(fields_, path, platform::FileNamePart(path)));
  fields_.resultsPath = pick.resultsPath;
  formUi_.SetText(ids::kResultsPath, fields_.resultsPath);
  TakeGeometrySettings(fields_, pick.settings);
  if (!pick.loaded) {
    ShowForgottenSize(formUi_);
    return;
  }
  // The geometry goes into its edits, and the pass that follows reads it back from them.
  ShowPickedGeometry(formUi_, fields_);
  Pass(/*justLoaded=*/true);
}

void CommandRun::Pass(bool justLoaded) {
  ReadFields();
  // Without a window the image view was never painted.
  const PassResult pass = session_.AnalysisPass(PassInputOf(fields_, justLoaded, 0, 0));
  fields_.forceThresholds = pass.forceThresholds;
  if (pass.resultsWritten) {
    UpdateResultsList(formUi_, ids::kResultsList, pass.results, session_.MinThresholds(), session_.MaxThresholds());
    formUi_.SetCheck(ids::kForceThresholds, true);
  }
  // A pass ends with all rings selected, whose threshold edits show 0.
  formUi_.SetText(ids::kMinEdit, "0");
  formUi_.SetText(ids::kMaxEdit, "0");
}

void CommandRun::ApplyCamera(const CameraPreset& preset) {
  ReadFields();
  ApplyCameraPreset(formUi_, fields_, preset);
  // The geometry step writes the fields and the settings file but not the edits: they keep
  // showing the preset, which the next pass reads back as the working geometry.
  TakeGeometrySettings(fields_, session_.GeometryStep(GeometrySettingsOf(fields_)));
}

void CommandRun::PrintResultsList(std::ostream& out) {
  for (int i = 0; i < formUi_.ListCount(ids::kResultsList); ++i)
    out << platform::Latin1ToUtf8(formUi_.ListItem(ids::kResultsList, i)) << "\n";
}

bool RunProcessOptions(const ProcessOptions& o, CommandRun& run) {
  platform::Ui& form = run.form();
  FormFields& fields = run.fields();
  CPhotoSession& session = run.session();
  // Paths are taken against the folder the command started in: the pick and the results file
  // move the working directory, as the window's file dialogs do.
  const std::string image = Absolute(o.image);
  const std::optional<std::string> importFile =
      o.importThresholds ? std::optional(Absolute(*o.importThresholds)) : std::nullopt;
  const std::optional<std::string> resultsFile = o.results ? std::optional(Absolute(*o.results)) : std::nullopt;

  // Before the pick: what the pick and its pass read.
  if (o.rings) form.SetText(ids::kRingCount, *o.rings);
  if (o.ringList) form.SetText(ids::kRingList, *o.ringList);
  if (o.channels) {
    SetFormCheck(form, ids::kUseRed, fields.useRed, (*o.channels)[0]);
    SetFormCheck(form, ids::kUseGreen, fields.useGreen, (*o.channels)[1]);
    SetFormCheck(form, ids::kUseBlue, fields.useBlue, (*o.channels)[2]);
  }
  if (o.gamma) {
    // The gamma edit re-reads every field as it changes.
    form.SetText(ids::kGamma, *o.gamma);
    run.ReadFields();
  }
  if (o.lastCamera) SetFormCheck(form, ids::kUseLastCamera, fields.useLastCamera, true);
  if (o.thresholds) {
    // The same pair for every ring of the ring count, read through the threshold edits.
    form.SetText(ids::kMinEdit, (*o.thresholds)[0]);
    form.SetText(ids::kMaxEdit, (*o.thresholds)[1]);
    run.ReadFields();
    for (int ring = 0; ring < fields.ringCount; ++ring) session.SetRingThresholds(ring, fields.minEdit, fields.maxEdit);
    // All rings selected again: the threshold edits show 0.
    form.SetText(ids::kMinEdit, "0");
    form.SetText(ids::kMaxEdit, "0");
  }
  if (importFile) {
    const std::string folder = platform::FolderPart(*importFile);
    if (!folder.empty()) platform::ChangeDirectory(folder);
    session.ImportThresholds(*importFile);
  }
  if (o.forceThresholds || o.thresholds || importFile)
    SetFormCheck(form, ids::kForceThresholds, fields.forceThresholds, true);

  // The pick and its pass.
  run.AnswerReusePreviousThresholds(o.reuseThresholds);
  run.Pick(image);
  run.AnswerReusePreviousThresholds(false);

  // After the pick: geometry over the pick's own, another results file; then one more pass.
  bool again = false;
  if (o.camera) {
    for (const CameraPreset& preset : CameraPresets())
      if (*o.camera == preset.name) run.ApplyCamera(preset);
    again = true;
  }
  if (o.centre) {
    form.SetText(ids::kCentreX, (*o.centre)[0]);
    form.SetText(ids::kCentreY, (*o.centre)[1]);
    again = true;
  }
  if (o.pixels180) {
    form.SetText(ids::kPixels180, *o.pixels180);
    again = true;
  }
  if (resultsFile) {
    const std::string folder = platform::FolderPart(*resultsFile);
    if (!folder.empty()) platform::ChangeDirectory(folder);
    fields.resultsPath = *resultsFile;
    form.SetText(ids::kResultsPath, fields.resultsPath);
    again = true;
  }
  if (again) run.Pass(/*justLoaded=*/false);
  return session.LastPassWroteResults();
}

int RunProcessCommand(const std::vector<std::string>& args, CommandContext& context) {
  ProcessOptions options;
  if (auto error = ParseProcessOptions(args, options)) {
    context.err << "zenora process: " << *error << "\n";
    return 2;
  }
  const std::string png = options.classified ? Absolute(*options.classified) : std::string();
  CommandRun run(context.clock, context.err, options.saveSettings);
  const bool analysed = RunProcessOptions(options, run);
  const bool pictured = !analysed || WriteClassifiedOption(options, png, run);
  run.PrintResultsList(context.out);
  return analysed && pictured ? 0 : 1;
}

}  // namespace zenora
