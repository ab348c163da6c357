// `zenora light IMAGE [options]`: the pick and pass of `process`, then the light under the canopy
// from the session's sky cells, printed as text lines or one JSON object.
#include <cmath>
#include <cctype>
#include <ostream>

#include "platform/cli/csv_table.h"
#include "platform/cli/error_line.h"
#include "platform/cli/exit_codes.h"
#include "platform/cli/field_checks.h"
#include "platform/core/cformat.h"
#include "platform/core/path_identity.h"
#include "platform/core/whole_file.h"
#include "zenora/app/classified_photo.h"
#include "zenora/app/command_json.h"
#include "zenora/app/command_line.h"
#include "zenora/app/light_report.h"

namespace zenora {

using platform::cli::kExitFailed;
using platform::cli::kExitOk;
using platform::cli::kExitUsage;

namespace {

constexpr double kLowestTransmissivity = 0.01;  // below it the beam never reaches the ground

// "YYYY-MM-DD", a day of the calendar.
std::optional<CalendarDate> ParseDate(const std::string& text) {
  // Four, two and two digits: no sign, no blank, no shorter field.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // Skips the two dashes tested above. The cast matters because isdigit is undefined for negative
  // char values, which bytes above 127 can be.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != 4 && i != 7 && !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  // The conversions cannot throw here: each part holds digits only and is at most four long.
  const CalendarDate date{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
  // Digits alone do not make a day: "2023-02-30" gets this far. A period from a day to itself must
  // count exactly 1, and this relies on DaysInPeriod giving something else for a day that does not
  // exist.
  if (DaysInPeriod(date, date) != 1) return std::nullopt;
  return date;
}


}  // namespace

// An option check: no value means the text is accepted, otherwise the words say what the option
// takes.
std::optional<std::string> CheckDate(const std::string& text) {
  if (ParseDate(text)) return std::nullopt;
  return "takes a date of the calendar: YYYY-MM-DD";
}

// Gives the pixels of the sun's path for the first and last day of the period, which
// WriteClassifiedPhoto receives as marks.
std::vector<ImagePixel> SunTrackMarks(const LightSettings& settings, const HemisphereGeometry& g,
                                      const LensCurve* curve) {
  // Built from the same geometry and lens curve as the photo, so the marks fall where the
  // projection puts those directions.
  const LensProjection lens(g.pixels180, curve);
  std::vector<ImagePixel> marks;
  std::vector<CalendarDate> dates = {settings.from};
  // A period of one day would otherwise give the same track twice.
  if (DaysInPeriod(settings.from, settings.to) > 1) dates.push_back(settings.to);
  for (const CalendarDate& date : dates)
    for (const TrackPoint& point : SunTrack(settings, date))
      marks.push_back(PixelOfDirection(point.zenithDegrees, point.imageAzimuth, g.centreX, g.centreY, lens));
  return marks;
}

namespace {

// One table written whole beside nothing else; never over the photo. The error line names the
// file as typed.
bool WriteTable(const std::string& typed, const std::string& path, const std::string& text,
                const CPhotoSession& session, const platform::cli::RunContext& cli) {
  // Compared by file identity and not by the text of the paths, before anything is opened for
  // writing.
  if (platform::SameFile(path, session.InputPath())) {
    cli.Error(platform::OutputOverInputMessage({path, session.InputPath()}));
    return false;
  }
  platform::CWholeFile file;
  // Success needs both the open and the commit; a failed write falls through to the error lines.
  if (file.Open(path)) {
    file.Write(text);
    if (file.Commit()) return true;
  }
  // The writer's own message is preferred, and the general one fills in when it left none.
  if (file.Error().empty())
    cli.FileError(typed, "cannot be written");
  else
    cli.Error(file.Error());  // "Cannot write FILE: why"
  return false;
}

}  // namespace

// The names of the two period options are passed in, so another command can offer the same model
// under different names. The start values named in the help texts are not set here; they are those
// already in `o`.
void DeclareLightModelOptions(platform::cli::CSubcommand& c, LightOptions& o, const LightPeriodNames& period) {
  c.Number("--latitude", "DEG", "latitude of the site in degrees (north positive)", -90, 90, o.latitude);
  c.Number("--longitude", "DEG", "longitude of the site in degrees (east positive)", -180, 180, o.longitude);
  c.Number("--reference-longitude", "DEG", "meridian of the clock time (start: the site's longitude)", -180, 180,
           o.referenceLongitude);
  // The check makes sure that a stored date parses, on which LightSettingsFrom relies when it
  // dereferences the result.
  c.Value({period.from, "DATE", "first day of the period", "a date YYYY-MM-DD"}, o.from, CheckDate);
  c.Value({period.to, "DATE", "last day of the period (included)",
           std::string("a date YYYY-MM-DD, not before ") + period.from},
          o.to, CheckDate);
  // One list serves both the check and the offered values, so the two cannot drift apart.
  const std::vector<std::string> skies{"uoc", "soc"};
  c.Value({"--sky", "MODEL", "sky of the indirect light: uniform (uoc) or standard (soc) overcast (start: uoc)",
           "uoc or soc"},
          o.sky, platform::cli::OneOf(skies, "sky"))
      .Offers(skies);
  // The lower bound keeps zero out.
  c.Number("--transmissivity", "T", "transmissivity of the clear atmosphere at the zenith (start: 0.6)",
           kLowestTransmissivity, 1, o.transmissivity);
  c.Number("--diffuse-fraction", "D", "share of the diffuse light in the global light (start: 0.5)", 0, 1,
           o.diffuseFraction);
  c.Integer("--time-step", "MIN", "minutes between the sun's positions (start: 2)", 1, kMinutesPerDay, o.timeStep);
  c.Number("--north", "DEG", "where north lies in the photo, degrees clockwise from its top (start: 0, up)", 0, 360,
           o.north);
}

// Adds the output options that belong to this command to the model options shared through
// DeclareLightModelOptions.
void DeclareLightOptions(platform::cli::CSubcommand& c, LightOptions& o) {
  DeclareLightModelOptions(c, o, LightPeriodNames{});
  c.Flag("--daily", o.daily, "print the table of the sun-up and sunfleck minutes of each day");
  c.Value({"--csv", "FILE", "write the photo's settings and results as a CSV table (a header and one row)",
           "a file that can be created, or - for standard output"},
          o.csv);
  c.Value({"--daily-csv", "FILE", "write the table of each day as CSV",
           "a file that can be created, or - for standard output"},
          o.dailyCsv);
}

// Turns checked option values into model settings. No value comes back when the site or period is
// incomplete, reversed or too long, and `error` then holds the text for the caller to report.
std::optional<LightSettings> LightSettingsFrom(const LightOptions& o, std::string& error,
                                               const LightPeriodNames& period) {
  if (!o.latitude || !o.longitude || !o.from || !o.to) {
    // The default name of the first option tells which command is asking, and the message names
    // the options accordingly.
    const bool own = std::string(period.from) == "--from";
    error = platform::Format("%s needs the site and the period: --latitude, --longitude, %s and %s",
                             own ? "light" : "--light", period.from, period.to);
    return std::nullopt;
  }
  LightSettings s;
  // Latitude is kept as a size and a side: -33.9 becomes 33.9 with `southern` set, and 0 counts as
  // northern.
  s.site.latitude = std::fabs(*o.latitude);
  s.site.southern = *o.latitude < 0;
  // The solar code counts longitudes positive to the west.
  s.site.longitudeWest = -*o.longitude;
  // Without a reference meridian the site's own longitude is used. For a site at 7.5 east with a
  // reference of 15, the two values become -7.5 and -15; without the reference both are -7.5.
  s.site.referenceWest = -o.referenceLongitude.value_or(*o.longitude);
  s.site.summerTime = false;
  s.from = *ParseDate(*o.from);  // the option's check accepted both
  s.to = *ParseDate(*o.to);
  const int days = DaysInPeriod(s.from, s.to);
  // Both dates are known to exist, so a count of 0 means that the end lies before the start. Equal
  // dates count 1 and are accepted.
  if (days == 0) {
    error = platform::Format("the period ends (%s %s) before it starts (%s %s)", period.to, o.to->c_str(), period.from,
                             o.from->c_str());
    return std::nullopt;
  }
  // The limit itself is still allowed.
  if (days > kMaxLightDays) {
    error = platform::Format("the period is longer than %d days", kMaxLightDays);
    return std::nullopt;
  }
  // The option's check leaves two names, so anything but "soc" is the uniform sky.
  s.sky = o.sky == "soc" ? SkyModel::kStandardOvercast : SkyModel::kUniformOvercast;
  s.transmissivity = o.transmissivity;
  s.diffuseFraction = o.diffuseFraction;
  s.timeStepMinutes = o.timeStep;
  s.northAzimuth = o.north;
  return s;
}

// Runs in a fixed order: settings and output conflicts are checked before any photo is processed,
// then come the pass, the light, the files, and last the text on standard output. A failure after
// the pass lowers the exit code but does not stop the later outputs, so one unwritable file does
// not cost the others.
int RunLightCommand(const ProcessOptions& options, const LightOptions& light, CommandContext& context,
                    const platform::cli::RunContext& cli) {
  std::string problem;
  // Done first, so that a mistake in the options is reported before any file is written.
  const std::optional<LightSettings> settings = LightSettingsFrom(light, problem);
  if (!settings) {
    cli.Error(problem);
    return kExitUsage;
  }
  // "-" puts a table on standard output instead of the light lines: one table, and not beside --json.
  const bool csvOut = platform::cli::CsvToStandardOutput(light.csv);
  const bool dailyCsvOut = platform::cli::CsvToStandardOutput(light.dailyCsv);
  // A table and a JSON object on the same stream could not be told apart by a reader.
  if ((csvOut || dailyCsvOut) && options.json) {
    cli.Error(std::string(csvOut ? "--csv" : "--daily-csv") +
              " - and --json both write standard output: give it a file");
    return kExitUsage;
  }
  // Also guarantees that `tableOut` below is filled at most once.
  if (csvOut && dailyCsvOut) {
    cli.Error("--csv - and --daily-csv - both write standard output: give one of them a file");
    return kExitUsage;
  }
  const std::string image = platform::AbsolutePath(options.image, platform::PathForm::kNormal);  // before the run moves the working directory
  // The resolved path is for writing; error lines use the text as typed.
  const std::string png = options.classified ? platform::AbsolutePath(*options.classified, platform::PathForm::kNormal) : std::string();
  const std::string csv = light.csv ? platform::AbsolutePath(*light.csv, platform::PathForm::kNormal) : std::string();
  const std::string dailyCsv = light.dailyCsv ? platform::AbsolutePath(*light.dailyCsv, platform::PathForm::kNormal) : std::string();
  CommandRun run(context.clock, context.err, options.saveSettings);
  ProcessOutcome outcome = RunProcessOptions(options, run, cli);
  // A usage error ends here without a JSON object, even with --json.
  if (outcome.exitCode == kExitUsage) return outcome.exitCode;
  ReportRingsLeftOut(run, cli);
  ReportRingsWithoutPixels(options, run, cli);
  // Stays empty when the pass failed or gave no light, and each output below tests it.
  std::optional<LightResult> result;
  if (outcome.exitCode == kExitOk) {
    // Computed from what the pass left in the session, so it has to follow RunProcessOptions.
    result = run.session().Light(*settings);
    if (!result) {
      cli.FileError(options.image, "not analysed: no pass classified it");
      // The pass itself succeeded, so the exit code has to be lowered by hand.
      outcome.exitCode = kExitFailed;
    } else if (result->sunMinutesUnseen > 0) {
      // A notice: the factors stand for the sky the photograph shows.
      platform::cli::PrintFileError(
          cli.err, cli.program.name, options.image,
          platform::Format("the sun stood %d minutes in rings without pixels of the image: the direct and "
                           "global site factors leave them out",
                           result->sunMinutesUnseen));
    }
  }
  // Holds the CSV tables as well as the picture; a file is added only after it was written, so the
  // JSON list names no failed one.
  std::vector<std::string> pictures;  // the other files written, in order
  if (result && options.classified) {
    std::string error;
    // The sun's tracks are computed from the session's present geometry and lens, so they match
    // the photo being written.
    if (WriteClassifiedPhoto(run.session(), png, &error, SunTrackMarks(*settings, run.session().Geometry(), run.session().Lens()))) {
      pictures.push_back(png);
    } else {
      if (!error.empty()) cli.Error(error);
      else cli.FileError(*options.classified, "the classified photograph cannot be written");  // as typed
      outcome.exitCode = kExitFailed;
    }
  }
  std::string tableOut;  // the table asked for on standard output
  // `csvOut` is tested before the file branch, since "-" also sets the option and would otherwise
  // be taken for a file name.
  if (result && csvOut) {
    tableOut = LightCsv(image, *settings, *result);
  } else if (result && light.csv) {
    if (WriteTable(*light.csv, csv, LightCsv(image, *settings, *result), run.session(), cli))
      pictures.push_back(csv);
    else
      outcome.exitCode = kExitFailed;
  }
  // The same order of tests as for the first table. The two are independent, so one can go to a
  // file and the other to standard output.
  if (result && dailyCsvOut) {
    tableOut = DailyLightCsv(*result);
  } else if (result && light.dailyCsv) {
    if (WriteTable(*light.dailyCsv, dailyCsv, DailyLightCsv(*result), run.session(), cli))
      pictures.push_back(dailyCsv);
    else
      outcome.exitCode = kExitFailed;
  }
  // The object is printed for failed runs too, with "light" undefined, so a caller can read the
  // error and exit code from it.
  if (options.json) {
    platform::cli::CJsonResult json = NewJsonResult(cli);
    json.Set("image", image);
    if (result) SetLightValues(json, *settings, *result);
    else json.SetUndefined("light");
    SetError(json, cli);
    // Stop details come from the run's last pass, which exists as a record even when no light was
    // computed.
    SetStopped(json, run.LastPass().writeError, run.LastPass().interrupted);
    // Follows the file writing above, since the exit code and the list of files may still change
    // there.
    FinishJsonResult(json, run, pictures, outcome.exitCode);
    json.Print(context.out);
  } else if (csvOut || dailyCsvOut) {
    // Without a result `tableOut` is empty and nothing is printed; the error line and the exit
    // code tell of the failure.
    context.out << tableOut;
  } else if (result) {
    // The daily table of --daily belongs to these lines, so it does not appear beside JSON or a
    // CSV table on standard output.
    for (const std::string& line : LightLines(*settings, *result, light.daily)) context.out << line << '\n';
  }
  return outcome.exitCode;
}

}  // namespace zenora
