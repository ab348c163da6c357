/*
 * Declares the command-line field options, refuses contradictory ones and types the accepted ones
 * into the form. Three tables drive all of it: edits, angles in several parts, and switches, each
 * row tying a flag to a control and to a member of FieldOptions. DeclareFieldOptions runs before
 * parsing, so that values are checked as they are read; ConflictingChoices and TypeFieldOptions
 * work on the parsed result. The forced zenith angle has no table row and is handled by hand in
 * both the declaring and the typing.
 */
#include "ombralwin/app/command_fields.h"

#include <vector>

#include "ombralwin/app/control_ids.h"
#include "ombralwin/app/main_form.h"
#include "ombralwin/session/form_fields.h"
#include "platform/cli/field_checks.h"
#include "platform/core/latin1.h"

namespace ombral {
namespace {

namespace cli = platform::cli;
using Text = std::optional<std::string> FieldOptions::*;
using Switch = bool FieldOptions::*;

constexpr const char* kAnyNumber = "any number";

// An edit of the form: its option, the help in the transect and in the series wording (empty:
// not offered in a series), its range (none: any number) and its control.
struct EditOption {
  // The member pointer says where the parsed text is kept, so declaring and typing share one row.
  // The two limits count only when ranged is true.
  const char* flag;
  const char* valueName;
  const char* help;
  const char* seriesHelp;
  bool ranged;
  double low, high;
  int control;
  Text text;
};
// A new edit needs only a row here, as both loops walk the table. The empty series help of
// --spacing keeps that option out of a series.
const EditOption kEditOptions[] = {
    {"--element-width", "W", "mean element width (mm)", "mean element width (% pixel x10)", true, kElementWidthLow,
     kElementWidthHigh, ids::kElementWidth, &FieldOptions::elementWidth},
    {"--gamma-e", "R", "needle-to-shoot area ratio gammaE", "needle-to-shoot area ratio gammaE", true, kGammaELow,
     kGammaEHigh, ids::kGammaE, &FieldOptions::gammaE},
    {"--alpha", "R", "woody-to-total area ratio alpha", "woody-to-total area ratio alpha", true, kAlphaLow, kAlphaHigh,
     ids::kAlpha, &FieldOptions::alpha},
    {"--spacing", "M", "spacing between markers (m)", "", true, kMarkerSpacingLow, kMarkerSpacingHigh,
     ids::kMarkerSpacing, &FieldOptions::markerSpacing},
    {"--ppfd-above", "V", "PPFD above the canopy", "Maximum DN", true, kPpfdLow, kPpfdHigh, ids::kPpfdAbove,
     &FieldOptions::ppfdAbove},
    {"--ppfd-minimum", "V", "PPFD minimum", "Minimum DN", true, kPpfdLow, kPpfdHigh, ids::kPpfdMinimum,
     &FieldOptions::ppfdMinimum},
};

// An angle of degrees, minutes and seconds typed into its edits; parts not given are 0.
struct AngleOption {
  // Only the first `parts` entries of controls are used; the reference longitude has two, so its
  // third entry is a filler that is not read.
  const char* flag;
  const char* valueName;
  const char* help;
  int controls[3];
  int parts;
  Text text;
};
const AngleOption kAngleOptions[] = {
    {"--latitude", "D[,M[,S]]", "site latitude: degrees, minutes, seconds",
     {ids::kLatitudeDeg, ids::kLatitudeMin, ids::kLatitudeSec}, 3, &FieldOptions::latitude},
    {"--longitude", "D[,M[,S]]", "site longitude: degrees, minutes, seconds",
     {ids::kLongitudeDeg, ids::kLongitudeMin, ids::kLongitudeSec}, 3, &FieldOptions::longitude},
    {"--ref-longitude", "D[,M]", "longitude of the reference time: degrees, minutes",
     {ids::kRefLongitudeDeg, ids::kRefLongitudeMin, 0}, 2, &FieldOptions::refLongitude},
};

// A check box or a radio button. Radio buttons come in pairs, listed one after the other.
struct SwitchOption {
  const char* flag;
  const char* help;
  bool radio;
  bool inSeries;
  int control;
  Switch on;
};
// The two buttons of a pair must stay neighbours: ConflictingChoices compares each row with the
// next one only, and would miss a pair that was split up.
const SwitchOption kSwitchOptions[] = {
    {"--force-above", "use the PPFD above as given (Forced)", false, false, ids::kForceAbove,
     &FieldOptions::forceAbove},
    {"--force-minimum", "use the PPFD minimum as given (Forced)", false, false, ids::kForceMinimum,
     &FieldOptions::forceMinimum},
    {"--w-loop", "estimate the element width from the data (W loop)", false, true, ids::kWLoop, &FieldOptions::wLoop},
    {"--north", "the latitude is north", true, false, ids::kNorth, &FieldOptions::north},
    {"--south", "the latitude is south", true, false, ids::kSouth, &FieldOptions::south},
    {"--east", "the longitude is east", true, false, ids::kLonEast, &FieldOptions::east},
    {"--west", "the longitude is west", true, false, ids::kLonWest, &FieldOptions::west},
    {"--ref-east", "the reference longitude is east", true, false, ids::kRefEast, &FieldOptions::refEast},
    {"--ref-west", "the reference longitude is west", true, false, ids::kRefWest, &FieldOptions::refWest},
    {"--summer-time", "marker times are reference time +1 hour (summer)", true, false, ids::kSummerTime,
     &FieldOptions::summerTime},
    {"--reference-time", "marker times are reference time", true, false, ids::kReferenceTime,
     &FieldOptions::referenceTime},
};

// Empty parts are kept and there is always at least one: "49,30" gives "49" and "30", "49," gives
// "49" and an empty text, and an empty text gives one empty part.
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

// Each part of an angle goes through the check of its edit.
cli::FieldCheck AngleCheck(int parts) {
  // Too many values are refused before any number is checked; fewer are accepted, as the typing
  // fills them with 0. nullopt means the text is accepted, otherwise the first refusal is
  // returned.
  return [parts](const std::string& text) -> std::optional<std::string> {
    const std::vector<std::string> values = SplitCommas(text);
    if (static_cast<int>(values.size()) > parts)
      return parts == 3 ? "takes at most three values: D,M,S" : "takes at most two values: D,M";
    const cli::FieldCheck number = cli::NumberField();
    for (const std::string& v : values)
      if (auto refusal = number(v)) return refusal;
    return std::nullopt;
  };
}

// Ticks a check box that is not ticked yet. Forcing the zenith angle disables the site controls,
// as the window's box does.
void Tick(platform::Ui& form, int control) {
  // A box already ticked is left alone, and a disabled one cannot be changed, as for a user at the
  // window.
  if (form.GetCheck(control) || !form.IsEnabled(control)) return;
  form.UserSetCheck(control, true);
  if (control == ids::kForceZenith) EnableSiteControls(form, false);
}

// The option texts are UTF-8, while the form's edits are given Latin-1.
void Type(platform::Ui& form, int control, const std::string& text) {
  form.UserSetText(control, platform::Utf8ToLatin1(text));
}

}  // namespace

void DeclareFieldOptions(cli::CSubcommand& command, FieldOptions& fields, FieldSet set) {
  const bool series = set == FieldSet::Series;
  for (const EditOption& e : kEditOptions) {
    const char* help = series ? e.seriesHelp : e.help;
    // An empty help text marks an option that this set of fields does not offer.
    if (*help == '\0') continue;
    const std::string range = e.ranged ? cli::NumberRangeText(e.low, e.high) : kAnyNumber;
    command.Value({e.flag, e.valueName, help, range}, fields.*e.text,
                  e.ranged ? cli::NumberField(e.low, e.high) : cli::NumberField());
  }
  if (!series) {
    for (const AngleOption& a : kAngleOptions)
      command.Value({a.flag, a.valueName, a.help, "each part any number; parts not given are 0"}, fields.*a.text,
                    AngleCheck(a.parts));
    command.Value({"--zenith", "ANGLE", "force the solar zenith angle (degrees; Forced Zenith Angle)",
                   cli::NumberRangeText(kForcedZenithLow, kForcedZenithHigh)},
                  fields.zenith, cli::NumberField(kForcedZenithLow, kForcedZenithHigh));
  }
  // In a series --w-loop is the only switch declared.
  for (const SwitchOption& s : kSwitchOptions)
    if (!series || s.inSeries) command.Flag(s.flag, fields.*s.on, s.help);
}

std::optional<std::string> ConflictingChoices(const FieldOptions& fields) {
  for (size_t i = 0; i + 1 < std::size(kSwitchOptions); ++i) {
    const SwitchOption& a = kSwitchOptions[i];
    const SwitchOption& b = kSwitchOptions[i + 1];
    // Skips neighbours from different pairs, such as --south and --east. The lookup is
    // dereferenced directly, so every radio row needs a control that FindRadioPair knows.
    if (!a.radio || FindRadioPair(a.control)->partner != b.control) continue;
    if (fields.*a.on && fields.*b.on) return std::string(a.flag) + " and " + b.flag + " exclude each other";
  }
  return std::nullopt;
}

void TypeFieldOptions(platform::Ui& form, const FieldOptions& fields) {
  for (const EditOption& e : kEditOptions)
    if (const auto& text = fields.*e.text) Type(form, e.control, *text);
  for (const AngleOption& a : kAngleOptions) {
    const auto& text = fields.*a.text;
    if (!text) continue;
    const std::vector<std::string> parts = SplitCommas(*text);
    // All parts are written, so no earlier value survives in an edit: "49,30" for the latitude
    // types 49, 30 and 0.
    for (int p = 0; p < a.parts; ++p)
      Type(form, a.controls[p], p < static_cast<int>(parts.size()) ? parts[static_cast<size_t>(p)] : "0");
  }
  if (fields.zenith) Type(form, ids::kForcedZenithAngle, *fields.zenith);
  for (const SwitchOption& s : kSwitchOptions)
    if (!s.radio && fields.*s.on) Tick(form, s.control);
  // Ticked after its angle is typed and before the radio buttons, because ticking it disables the
  // site controls and the next loop tests whether each button is still enabled.
  if (fields.zenith) Tick(form, ids::kForceZenith);
  for (const SwitchOption& s : kSwitchOptions) {
    if (!s.radio || !(fields.*s.on)) continue;
    if (const RadioPair* pair = FindRadioPair(s.control); pair && form.IsEnabled(s.control)) CheckRadio(form, *pair);
  }
}

}  // namespace ombral
