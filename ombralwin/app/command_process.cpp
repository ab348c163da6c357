#include "ombralwin/app/command_process.h"

#include <filesystem>

#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/main_form.h"
#include "platform/core/latin1.h"
#include "platform/core/text_file.h"

namespace ombral {
namespace {

struct EditOption {
  const char* name;
  int control;
};
constexpr EditOption kEditOptions[] = {
    {"--element-width", ids::kElementWidth}, {"--gamma-e", ids::kGammaE},         {"--alpha", ids::kAlpha},
    {"--spacing", ids::kMarkerSpacing},      {"--ppfd-above", ids::kPpfdAbove},   {"--ppfd-minimum", ids::kPpfdMinimum},
};

struct FlagOption {
  const char* name;
  int control;
  bool radio;  // radio buttons are clicked; check boxes are ticked
};
constexpr FlagOption kFlagOptions[] = {
    {"--force-above", ids::kForceAbove, false}, {"--force-minimum", ids::kForceMinimum, false},
    {"--w-loop", ids::kWLoop, false},           {"--north", ids::kNorth, true},
    {"--south", ids::kSouth, true},             {"--east", ids::kLonEast, true},
    {"--west", ids::kLonWest, true},            {"--ref-east", ids::kRefEast, true},
    {"--ref-west", ids::kRefWest, true},        {"--summer-time", ids::kSummerTime, true},
    {"--reference-time", ids::kReferenceTime, true},
};

// An angle of degrees, minutes and seconds (missing parts are 0) typed into its edits.
struct AngleOption {
  const char* name;
  int controls[3];
  int parts;
};
constexpr AngleOption kAngleOptions[] = {
    {"--latitude", {ids::kLatitudeDeg, ids::kLatitudeMin, ids::kLatitudeSec}, 3},
    {"--longitude", {ids::kLongitudeDeg, ids::kLongitudeMin, ids::kLongitudeSec}, 3},
    {"--ref-longitude", {ids::kRefLongitudeDeg, ids::kRefLongitudeMin, 0}, 2},
};

std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

// Ticks a check box that is not ticked yet. Forcing the zenith angle disables the site controls,
// as the window's box does: a site radio button given after it stays as it was.
void Tick(platform::Ui& form, int control) {
  if (form.GetCheck(control) || !form.IsEnabled(control)) return;
  form.UserSetCheck(control, true);
  if (control == ids::kForceZenith) EnableSiteControls(form, false);
}

}  // namespace

bool ParseProcessOptions(const CommandArgs& args, ProcessOptions& o, std::ostream& err) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        err << "ombralwin: " << arg << " needs a value\n";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    bool known = false;
    for (const EditOption& e : kEditOptions)
      if (arg == e.name) {
        if (!value(v)) return false;
        o.edits.push_back({e.control, v});
        known = true;
      }
    for (const FlagOption& f : kFlagOptions)
      if (arg == f.name) {
        (f.radio ? o.radios : o.checks).push_back(f.control);
        known = true;
      }
    for (const AngleOption& a : kAngleOptions)
      if (arg == a.name) {
        if (!value(v)) return false;
        const std::vector<std::string> parts = SplitCommas(v);
        if (static_cast<int>(parts.size()) > a.parts) {
          err << "ombralwin: " << arg << " takes at most " << a.parts << " comma-separated parts\n";
          return false;
        }
        for (int p = 0; p < a.parts; ++p)
          o.edits.push_back({a.controls[p], p < static_cast<int>(parts.size()) ? parts[static_cast<size_t>(p)] : "0"});
        known = true;
      }
    if (known) continue;
    if (arg == "--zenith") {
      if (!value(v)) return false;
      o.edits.push_back({ids::kForcedZenithAngle, v});
      o.checks.push_back(ids::kForceZenith);
    } else if (arg == "--segments") {
      if (!value(v)) return false;
      o.segments = v;
    } else if (arg == "--output") {
      if (!value(v)) return false;
      o.output = v;
    } else if (arg == "--append") {
      if (!value(v)) return false;
      o.appends.push_back(v);
    } else if (arg == "--save-settings") {
      o.saveSettings = true;
    } else if (!arg.empty() && arg[0] == '-') {
      err << "ombralwin: unknown option " << arg << "\n";
      return false;
    } else if (o.file.empty()) {
      o.file = arg;
    } else {
      err << "ombralwin: more than one transect file given (" << o.file << ", " << arg << ")\n";
      return false;
    }
  }
  if (o.file.empty()) {
    err << "ombralwin: no transect file given\n";
    return false;
  }
  return true;
}

void TypeOptions(platform::Ui& form, const ProcessOptions& o) {
  for (const auto& [control, text] : o.edits) form.UserSetText(control, platform::Utf8ToLatin1(text));
  for (int control : o.checks) Tick(form, control);
  for (int control : o.radios)
    if (const RadioPair* pair = FindRadioPair(control); pair && form.IsEnabled(control)) CheckRadio(form, *pair);
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.string();
}

bool LoadWithAppends(CommandSession& cs, const std::string& file, const std::vector<std::string>& appends,
                     std::ostream& err) {
  std::vector<std::string> more;
  for (const std::string& path : appends) more.push_back(AbsolutePath(path));
  if (!cs.LoadTransect(file, err)) return false;
  for (const std::string& path : more)
    if (!cs.AppendTransect(path, err)) return false;
  return true;
}

Prepared PrepareProcess(CommandSession& cs, const ProcessOptions& o, FormFields& fields, std::ostream& err) {
  CTransectSession& session = cs.session();
  platform::HeadlessUi& form = cs.form();
  // The settings file is read at start like the dialog reads it, but written only when asked.
  session.SetStoreSettingsFile(o.saveSettings);
  // Input File leaves the working directory at the file's folder: a relative report path means
  // the folder the command was started in.
  std::optional<std::string> output;
  if (o.output) output = AbsolutePath(*o.output);
  if (!LoadWithAppends(cs, o.file, o.appends, err)) return Prepared::MissingFile;
  if (output) form.UserSetText(ids::kOutputPath, platform::Utf8ToLatin1(*output));
  TypeOptions(form, o);
  // A command must not report results for values other than those it was given: a refused
  // field ends it.
  if (!cs.ReadForm(fields)) {
    err << "ombralwin: a value was refused (see the message above)\n";
    return Prepared::Refused;
  }
  if (o.segments) {
    fields.segmentList = *o.segments;
    return Prepared::Ready;
  }
  // ALL, as the window's button does it: every segment, then the fields shown and read again.
  ShowTypedListEdit(form, session.ChooseAll(fields));
  cs.WriteForm();
  return cs.ReadForm(fields) ? Prepared::Ready : Prepared::Refused;
}

int PreparedExitCode(Prepared prepared) { return prepared == Prepared::MissingFile ? kExitFailed : kExitUsage; }

void PrintLabels(const platform::Ui& form, std::initializer_list<int> labels, std::ostream& out) {
  for (int label : labels) out << platform::Latin1ToUtf8(form.GetText(label)) << "\n";
}

void PrintProcessLabels(const platform::Ui& form, std::ostream& out) {
  PrintLabels(form, {ids::kGapFractionLabel, ids::kKmeanLabel, ids::kWpLabel, ids::kZenithLabel, ids::kOmegaLabel,
                     ids::kPaieLabel, ids::kLaiLabel}, out);
}

int RunProcessCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
  ProcessOptions options;
  if (!ParseProcessOptions(args, options, err)) {
    err << "Usage: ombralwin " << kProcessUsage << "\n";
    return kExitUsage;
  }
  CommandSession cs(err);
  FormFields fields;
  if (const Prepared p = PrepareProcess(cs, options, fields, err); p != Prepared::Ready) return PreparedExitCode(p);
  if (cs.session().Process(fields, cs.observer()).outcome != ProcessOutcome::Done) {
    err << "ombralwin: the transect could not be processed\n";
    return kExitFailed;
  }
  PrintProcessLabels(cs.form(), out);
  return kExitOk;
}

}  // namespace ombral
