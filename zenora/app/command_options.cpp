// The options of zenora's commands, declared on the shared command line and bound into the option
// structs. Each value is judged by the check of the form's edit it goes into, with the edit's
// range and message, so that a value the window would refuse never reaches a run.
#include <climits>
#include <utility>

#include "platform/cli/field_checks.h"
#include "platform/core/cformat.h"
#include "platform/ui/data_exchange.h"
#include "zenora/app/command_line.h"
#include "zenora/image/gamma_back.h"
#include "zenora/image/lens_curves.h"
#include "zenora/app/zenora_form.h"

namespace zenora {

using platform::cli::Both;
using platform::cli::FieldCheck;
using platform::cli::IntegerField;
using platform::cli::NumberField;
using platform::cli::OneOf;
using platform::cli::PairOf;
using platform::cli::SingleNumberField;
using platform::cli::SingleNumberRangeText;
using platform::cli::TextField;

namespace {

// The edits' limits, as the form's exchange states them.
constexpr int kMaxRingListChars = 60;
// Kept as float, the type handed to SingleNumberField. 0.999f is about 0.99900001, so a typed
// 0.999 held as a double would fall just below this limit.
constexpr float kLowestGamma = 0.999f;
constexpr float kHighestGamma = 3.0f;
constexpr float kLowestZenith = 0.0f;
constexpr float kHighestZenith = 90.0f;
constexpr double kHighestStep = 30.0;
constexpr int kFewestMarkerDegrees = 14;
constexpr int kMostMarkerDegrees = 360;
// The series refuses a step below one degree (it would never leave its first circle), so the
// command line refuses it with the series' own words before anything runs.
constexpr double kSmallestSeriesStep = 1.0;

// The channels option, judged by the same reading the run makes of it.
std::optional<std::string> CheckChannels(const std::string& text) {
  // Only success matters here and the parsed channels are dropped. RunProcessOptions calls
  // ParseChannels again on the stored text, so a list accepted here is read the same way there.
  if (ParseChannels(text)) return std::nullopt;
  return "takes a list of r, g and b, e.g. r,g,b";
}

// A number of the form's edit that must also be at least `lowest`, refused with `message`.
FieldCheck AtLeast(FieldCheck edit, double lowest, std::string message) {
  // The edit's own check stays in force and the lower bound is added to it. The returned check
  // owns its copy of the message, since it outlives this call inside the declared option.
  return Both(std::move(edit), [lowest, message = std::move(message)](const std::string& text) -> std::optional<std::string> {
    double value = 0.0;
    // The value is compared only once the text has parsed. With a bound of 1, "0.5" parses but
    // gets the message, while "1" passes because the bound is inclusive.
    if (platform::ParseExchangedDouble(text, value) && value >= lowest) return std::nullopt;
    return message;
  });
}

// --threshold: a method's name or a grey level.
std::optional<std::string> CheckDiscThreshold(const std::string& text) {
  if (text == "otsu" || text == "ridler") return std::nullopt;
  // A field check returns its complaint, so an empty result means the text passed. The field's own
  // complaint is replaced by the one below, which also names the two methods.
  if (!IntegerField(0, kGreyLevelCount - 1)(text)) return std::nullopt;
  return "takes otsu, ridler or a grey level from 0 to 255";
}

std::vector<std::string> CameraNames() {
  std::vector<std::string> names;
  for (const CameraPreset& preset : CameraPresets()) names.emplace_back(preset.name);
  return names;
}

}  // namespace

// Values are stored as the typed text, and an option that was not given leaves its member empty;
// RunProcessOptions relies on that to leave the matching form field alone. The checks here see one
// value at a time, so clashes between options are left to ProcessOptionsConflict. With
// analysisRings false the two ring options are not declared and their members are not bound.
void DeclareProcessOptions(platform::cli::CSubcommand& c, ProcessOptions& o, bool analysisRings) {
  c.Argument("IMAGE", o.image, "the photograph: a JPEG, PNG, BMP or Targa file, or a raw photo (.raw)");
  if (analysisRings) {
    c.Value({"--rings", "N", "number of zenith rings", platform::cli::IntegerRangeText(1, 10)}, o.rings,
            IntegerField(1, 10));
    c.Value({"--ring-list", "LIST", "rings of the partial (Miller) estimate, e.g. 1-9 or 1-2,3,5",
             platform::Format("at most %d characters", kMaxRingListChars)},
            o.ringList, TextField(kMaxRingListChars));
  }
  c.Value({"--camera", "NAME", "apply a camera preset in the pick's geometry step, e.g. \"CoolPix 5000\"",
           "one of the camera list's names"},
          o.camera, OneOf(CameraNames(), "camera"));
  c.Flag("--last-camera", o.lastCamera, "tick \"Use last Camera settings\" (geometry and gamma of Zenora.ini)");
  // The image size is not known while the command line is read, so this accepts coordinates up to
  // INT_MAX. CentreOutsideImage applies the real bounds once the photo has been picked.
  c.Value({"--centre", "X,Y", "hemisphere centre in pixels, set in the pick's geometry step",
           "integers; the centre must be a pixel of the image (0 to width-1, 0 to height-1)"},
          o.centre, PairOf(IntegerField(0, INT_MAX), IntegerField(0, INT_MAX), "X,Y"));
  c.Value({"--pixels180", "N", "pixels spanning 180 degrees, set in the pick's geometry step",
           platform::cli::IntegerRangeText(1, INT_MAX)},
          o.pixels180, IntegerField(1, INT_MAX));
  c.Flag("--find-circle", o.findCircle,
         "place the hemisphere on the fisheye disc found in the image (pixels180 = its diameter, a 180-degree lens)");
  c.Flag("--full-frame", o.fullFrame,
         "a full-frame fisheye: the 180-degree disc may reach past the image (placed, unless given, centred with "
         "180 degrees across the diagonal); rings without pixels are named and left out");
  // A given list replaces the starting choice rather than adding to it: the run sets all three
  // channel boxes, so "r" switches blue off.
  c.Value({"--channels", "LIST", "channels averaged into the grey image (start: b)", "any of r, g and b, e.g. r,g,b"},
          o.channels, CheckChannels);
  c.Value({"--gamma", "G", "gamma", SingleNumberRangeText(kLowestGamma, kHighestGamma)}, o.gamma,
          SingleNumberField(kLowestGamma, kHighestGamma));
  c.Value({"--thresholds", "MIN,MAX", "the same thresholds for every ring, kept (\"Force Thresholds\")",
           "two integers (grey levels 0 to 255)"},
          o.thresholds, PairOf(IntegerField(kLowestGreyLevel, kHighestGreyLevel), IntegerField(kLowestGreyLevel, kHighestGreyLevel),
                 "MIN,MAX"));
  // No check is passed, so the file is not judged at this point. The run opens it later and
  // refuses it if no threshold block was read.
  c.Value({"--import-thresholds", "FILE", "thresholds from a results file, kept (\"Force Thresholds\")",
           "a results file holding a \"Thresholds:\" block"},
          o.importThresholds);
  c.Value({"--threshold", "METHOD", "one threshold for the whole disc, kept: sky above it, canopy at or below it",
           "otsu, ridler or a grey level 0 to 255"},
          o.threshold, CheckDiscThreshold);
  c.Value({"--gamma-back", "G", "gamma back-correction of the grey image before thresholding (start: 1, none)",
           platform::cli::NumberRangeText(kLowestGammaBack, kHighestGammaBack)},
          o.gammaBack, NumberField(kLowestGammaBack, kHighestGammaBack));
  DeclareLensOptions(c, o.lens, o.lensFov);
  // --thresholds and --import-thresholds tick the same box in the run, so this flag is not needed
  // beside them.
  c.Flag("--force-thresholds", o.forceThresholds,
         "keep the dialog's thresholds (130,205 at start) instead of searching them on the pick's geometry");
  c.Flag("--reuse-thresholds", o.reuseThresholds, "answer Yes when the image already has a results file");
  c.Value({"--results", "PATH", "write the results to PATH as well (the pass runs again)", "a file that can be created"},
          o.results);
  c.Flag("--save-settings", o.saveSettings,
         "write the camera geometry the pass used (and gamma) to Zenora.ini, as the window's save step does");
  c.JsonFlag(o.json);
}

void DeclareSeriesOptions(platform::cli::CSubcommand& c, SeriesOptions& o) {
  const std::string zenithRange = SingleNumberRangeText(kLowestZenith, kHighestZenith);
  c.Value({"--from", "A", "first zenith angle of the series in degrees (start: 10)", zenithRange}, o.from,
          SingleNumberField(kLowestZenith, kHighestZenith));
  c.Value({"--to", "B", "last zenith angle of the series in degrees (start: 80)", zenithRange}, o.to,
          SingleNumberField(kLowestZenith, kHighestZenith));
  // The help shows the range from 1 to 30, while the edit's own check starts at 0 and AtLeast
  // raises the floor. A step of 0.5 therefore passes the edit's range and is refused with the
  // series' message.
  c.Value({"--step", "S", "degrees between the circles (start: 1)",
           platform::cli::NumberRangeText(kSmallestSeriesStep, kHighestStep)},
          o.step, AtLeast(NumberField(0.0, kHighestStep), kSmallestSeriesStep, "Step must be at least 1 degree"));
  c.Value({"--markers", "M", "degrees of azimuth between segment markers (start: 45)",
           platform::cli::IntegerRangeText(kFewestMarkerDegrees, kMostMarkerDegrees)},
          o.markers, IntegerField(kFewestMarkerDegrees, kMostMarkerDegrees));
  c.Flag("--no-gamma-gap", o.noGammaGap, "write grey levels instead of gap fractions (\"Gamma GAP\" off)");
  c.QuietFlag(o.quiet);
}

// Tells the run whether the geometry step will set the centre or the diameter itself; if so, the
// assumed disc is forgotten and a requested settings save is held until the geometry is accepted.
// --last-camera does not count, and it also cancels --full-frame's default placement: those two
// together give false, but adding --centre gives true.
bool PlacesHemisphere(const ProcessOptions& o) {
  return o.camera || o.centre || o.pixels180 || o.findCircle || (o.fullFrame && !o.lastCamera);
}

// Takes the two members rather than an options struct, so that it does not depend on
// ProcessOptions. Whether the lens and the field of view fit together is judged in
// LensOptionsConflict.
void DeclareLensOptions(platform::cli::CSubcommand& c, std::optional<std::string>& lens,
                        std::optional<std::string>& fov) {
  std::string names;
  // The separator goes in front of every name but the first, so the list has no trailing comma.
  for (const NamedLens& known : KnownLenses()) names += (names.empty() ? "" : ", ") + std::string(known.name);
  c.Value({"--lens", "NAME", "the lens projection of the photo (start: equidistant)",
           "one of " + names + ", or poly:A1,A2,A3 (r / R = A1 x + A2 x^2 + A3 x^3, x = zenith / 90)"},
          lens, [](const std::string& text) { return LensTextProblem(text); });
  c.Value({"--lens-fov", "DEG", "the lens's field of view: the disc's rim lies at half of it (start: 180)",
           platform::cli::NumberRangeText(kLowestLensFov, kHighestLensFov)},
          fov, NumberField(kLowestLensFov, kHighestLensFov));
}

// Expects texts that passed the checks of DeclareLensOptions. The rim lies at half the field of
// view, so orthographic with 180 reaches exactly 90 degrees and passes, while 180.5 would put the
// rim at 90.25 and is refused.
std::optional<std::string> LensOptionsConflict(const std::optional<std::string>& lens,
                                               const std::optional<std::string>& fov) {
  // The starting field of view stands in when none was given, so --lens orthographic alone raises
  // no conflict.
  double degrees = 180.0;
  if (fov) platform::ParseExchangedDouble(*fov, degrees);
  if (lens && *lens == "orthographic" && degrees > 180.0)
    return "--lens orthographic sees no farther than 90 degrees: --lens-fov at most 180";
  return std::nullopt;
}

// Returns the first clash found, or nothing. RunProcessOptions calls it before touching the form
// or the session, so a refused combination changes neither.
std::optional<std::string> ProcessOptionsConflict(const ProcessOptions& o) {
  if (auto lens = LensOptionsConflict(o.lens, o.lensFov)) return lens;
  if (o.thresholds && o.importThresholds) return "--thresholds and --import-thresholds exclude each other";
  if (o.threshold && (o.thresholds || o.importThresholds))
    return "--threshold excludes --thresholds and --import-thresholds";
  // The found disc fills both centre edits and the diameter edit. The camera, centre and diameter
  // options are applied after it in the geometry step and would overwrite what was found.
  if (o.findCircle && (o.camera || o.lastCamera || o.centre || o.pixels180))
    return "--find-circle excludes --camera, --last-camera, --centre and --pixels180 (it places the hemisphere)";
  if (o.findCircle && o.fullFrame)
    return "--find-circle and --full-frame exclude each other (a full-frame photo has no disc rim to find)";
  return std::nullopt;
}


// Splits at the first comma and checks nothing else: "130,205" gives "130" and "205", "1,2,3"
// gives "1" and "2,3", and a text without a comma comes back whole with an empty second half.
// Callers pass values already accepted by a PairOf check.
std::pair<std::string, std::string> SplitPair(const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return {text, ""};
  return {text.substr(0, comma), text.substr(comma + 1)};
}

// The result is indexed red, green, blue, the order in which the run sets the form's boxes. Order
// and repeats in the list do not matter, so "b,r,r" gives true, false, true. Names must match
// exactly, without spaces or capitals.
std::optional<std::array<bool, 3>> ParseChannels(const std::string& text) {
  std::array<bool, 3> channels{false, false, false};
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (item == "r" || item == "red") {
      channels[0] = true;
    } else if (item == "g" || item == "green") {
      channels[1] = true;
    } else if (item == "b" || item == "blue") {
      channels[2] = true;
    } else {
      // One unknown item refuses the whole list. Empty items end here too, so an empty text,
      // "r,,b" and "r," are all refused.
      return std::nullopt;
    }
    if (comma == std::string::npos) return channels;
    // After a trailing comma this equals the text's length, which substr still accepts; it yields
    // an empty item instead of throwing.
    start = comma + 1;
  }
}

// Called from the geometry step, when the picked image's size is in the fields. Returns nothing
// for a centre inside the image, otherwise the error text.
std::optional<std::string> CentreOutsideImage(const std::string& centreText, int width, int height) {
  const auto [xText, yText] = SplitPair(centreText);
  long long x = -1, y = -1;
  const bool read = platform::ParseExchangedInt(xText, x) && platform::ParseExchangedInt(yText, y);
  // Width and height are exclusive bounds because pixels count from 0: in a 100x80 image "99,79"
  // is accepted and "100,79" is refused. A half that cannot be read is refused as well.
  if (read && x >= 0 && x < width && y >= 0 && y < height) return std::nullopt;
  return platform::Format("--centre: %s lies outside the %dx%d image (X 0 to %d, Y 0 to %d)", centreText.c_str(),
                          width, height, width - 1, height - 1);
}

}  // namespace zenora
