// `zenora process IMAGE [options]`: the pick and the pass of the window, without the window.
#include <filesystem>
#include <ostream>

#include "platform/core/cformat.h"
#include "platform/core/latin1.h"
#include "zenora/app/command_line.h"
#include "zenora/app/control_ids.h"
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
    "  --save-settings           write the camera geometry to Zenora.ini, as the window does\n";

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

std::string Absolute(const std::string& path) {
  std::error_code ec;
  const auto p = std::filesystem::absolute(std::filesystem::path(path), ec);
  return ec ? path : p.lexically_normal().string();
}

void SetCheck(platform::HeadlessUi& ui, int id, bool on) {
  if (ui.GetCheck(id) != on) ui.Click(id);
}

}  // namespace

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

HeadlessSession::HeadlessSession(const platform::Clock& clock, std::ostream& err)
    : script_(std::make_shared<platform::Script>()), dialog_(clock), ui_(script_) {
  script_->echo = &err;
  ui_.Attach(dialog_);
}

bool HeadlessSession::PickAndProcess(const ProcessOptions& o) {
  platform::Script& script = ui_.script();
  // Paths are taken against the folder the command started in: the file dialogs move it.
  const std::string image = Absolute(o.image);
  const std::optional<std::string> importFile = o.importThresholds ? std::optional(Absolute(*o.importThresholds)) : std::nullopt;
  const std::optional<std::string> resultsFile = o.results ? std::optional(Absolute(*o.results)) : std::nullopt;
  dialog_.settingsWritable = o.saveSettings;

  // Before the pick: what the pick and its pass read.
  if (o.rings) ui_.TypeText(ids::kRingCount, *o.rings);
  if (o.ringList) ui_.TypeText(ids::kRingList, *o.ringList);
  if (o.channels) {
    SetCheck(ui_, ids::kUseRed, (*o.channels)[0]);
    SetCheck(ui_, ids::kUseGreen, (*o.channels)[1]);
    SetCheck(ui_, ids::kUseBlue, (*o.channels)[2]);
  }
  if (o.gamma) ui_.TypeText(ids::kGamma, *o.gamma);
  if (o.lastCamera) SetCheck(ui_, ids::kUseLastCamera, true);
  if (o.thresholds) {
    // Ring by ring, as a user would: select it, type both edits, Apply.
    ui_.Click(ids::kApply);  // takes the typed ring count in
    while (dialog_.selectedRing > 0) {
      ui_.Click(ids::kRingDown);
      if (!dialog_.SingleRingSelected()) continue;
      ui_.TypeText(ids::kMinEdit, (*o.thresholds)[0]);
      ui_.TypeText(ids::kMaxEdit, (*o.thresholds)[1]);
      ui_.Click(ids::kApply);
    }
    while (dialog_.SingleRingSelected()) ui_.Click(ids::kRingUp);
  }
  if (importFile) {
    script.fileAnswers.push_back(*importFile);
    ui_.Click(ids::kImportThresholds);
  }
  if (o.forceThresholds || o.thresholds || importFile) SetCheck(ui_, ids::kForceThresholds, true);

  // The pick and its pass.
  script.fileAnswers.push_back(image);
  script.yesNoAnswers.assign(1, o.reuseThresholds);
  ui_.Click(ids::kBrowseInput);
  script.yesNoAnswers.clear();
  if (dialog_.inputPath != image) return false;

  // After the pick: geometry over the pick's own, another results file; then "&Process".
  bool again = false;
  if (o.camera) {
    const auto presets = CameraPresets();
    for (std::size_t i = 0; i < presets.size(); ++i)
      if (*o.camera == presets[i].name) ui_.SelectItem(ids::kCamera, static_cast<int>(i));
    again = true;
  }
  if (o.centre) {
    ui_.TypeText(ids::kCentreX, (*o.centre)[0]);
    ui_.TypeText(ids::kCentreY, (*o.centre)[1]);
    again = true;
  }
  if (o.pixels180) {
    ui_.TypeText(ids::kPixels180, *o.pixels180);
    again = true;
  }
  if (resultsFile) {
    script.fileAnswers.push_back(*resultsFile);
    ui_.Click(ids::kBrowseOutput);
    again = true;
  }
  if (again) ui_.Click(ids::kProcess);
  return dialog_.resultsWritten;
}

void HeadlessSession::PrintResultsList(std::ostream& out) {
  for (int i = 0; i < ui_.ListCount(ids::kResultsList); ++i)
    out << platform::Latin1ToUtf8(ui_.ListItem(ids::kResultsList, i)) << "\n";
}

int RunProcessCommand(const std::vector<std::string>& args, CommandContext& context) {
  ProcessOptions options;
  if (auto error = ParseProcessOptions(args, options)) {
    context.err << "zenora process: " << *error << "\n";
    return 2;
  }
  HeadlessSession session(context.clock, context.err);
  const bool analysed = session.PickAndProcess(options);
  session.PrintResultsList(context.out);
  return analysed ? 0 : 1;
}

}  // namespace zenora
