/*
 * Formats one light computation as readable lines, CSV tables or JSON values. The three forms take
 * the same LightSettings and LightResult and share the date, sky name and mean sunfleck helpers,
 * so they agree on these. Text lines are rounded for reading, while the CSV and JSON numbers are
 * not rounded here. Direct and global site factors count only when directDefined is set: the lines
 * say undefined, CSV leaves the field empty and JSON writes null.
 */
#include "zenora/app/light_report.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "platform/core/cformat.h"

namespace zenora {

using platform::Format;
using platform::cli::Json;
using platform::cli::JsonNumber;

namespace {

std::string DateText(const CalendarDate& date) { return Format("%04d-%02d-%02d", date.year, date.month, date.day); }

// The plain mean over the days of the period: 30, 60 and 0 minutes give 30. A result without days
// gives 0 instead of dividing by zero.
double MeanSunfleckMinutes(const LightResult& result) {
  if (result.days.empty()) return 0;
  double sum = 0;
  for (const DailyLight& day : result.days) sum += day.sunfleckMinutes;
  return sum / static_cast<double>(result.days.size());
}

// Full precision for a table read by scripts (the shortest text that reads back to the same
// double, as the JSON objects have it); an undefined value is an empty field.
std::string CsvNumber(double value, bool defined = true) {
  // Infinities and NaN are treated like undefined values, so a script finds an empty field and not
  // a word such as nan.
  if (!defined || !std::isfinite(value)) return {};
  char text[32];
  // The shortest form of a double needs at most 24 characters, so 32 are enough and the conversion
  // can't run out of room. to_chars ignores the locale, so the decimal mark can't turn into a
  // comma and split the field.
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

// A field quoted when it holds a comma, a quote or a line end.
std::string CsvText(const std::string& text) {
  // Inner quotes are doubled, as CSV readers expect: the name a,"b" becomes "a,""b""". Other text
  // passes unchanged.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

// These names and the fields array in LightCsvRow must keep the same order and number; a new
// column has to be added in both.
std::string LightCsvHeader() {
  return "image,latitude_deg,longitude_deg,reference_longitude_deg,from,to,sky,transmissivity,diffuse_fraction,"
         "time_step_min,north_deg,openness,indirect_site_factor,direct_site_factor,global_site_factor,"
         "sunfleck_minutes_mean\n";
}

std::string LightCsvRow(const std::string& image, const LightSettings& s, const LightResult* r) {
  // Must equal the number of names in LightCsvHeader; it also sets how many commas a row without a
  // result gets.
  constexpr std::size_t kColumns = 16;
  // The image and 15 commas make 16 fields, so the row still lines up with the header. The
  // settings are left out here as well.
  if (!r) return CsvText(image) + std::string(kColumns - 1, ',');
  // The site stores latitude with a southern flag and longitudes positive to the west. The table
  // uses north and east as positive: a southern 33.5 is written as -33.5 and a longitudeWest of 5
  // as -5.
  const std::string fields[kColumns] = {CsvText(image),
                                        CsvNumber(s.site.southern ? -s.site.latitude : s.site.latitude),
                                        CsvNumber(-s.site.longitudeWest),
                                        CsvNumber(-s.site.referenceWest),
                                        DateText(s.from),
                                        DateText(s.to),
                                        SkyModelName(s.sky),
                                        CsvNumber(s.transmissivity),
                                        CsvNumber(s.diffuseFraction),
                                        std::to_string(s.timeStepMinutes),
                                        CsvNumber(s.northAzimuth),
                                        CsvNumber(r->openness),
                                        CsvNumber(r->indirect),
                                        CsvNumber(r->direct, r->directDefined),
                                        CsvNumber(r->global, r->directDefined),
                                        CsvNumber(MeanSunfleckMinutes(*r))};
  std::string text;
  // The comma goes before each field but the first, so the row has no trailing one.
  for (std::size_t i = 0; i < kColumns; ++i) text += (i ? "," : "") + fields[i];
  return text;
}

std::string LightCsv(const std::string& image, const LightSettings& s, const LightResult& r) {
  return LightCsvHeader() + LightCsvRow(image, s, &r) + "\n";
}

std::string DailyLightCsv(const LightResult& r) {
  std::string text = "date,sun_up_min,sunfleck_min\n";
  for (const DailyLight& day : r.days)
    text += DateText(day.date) + "," + CsvNumber(day.sunUpMinutes) + "," + CsvNumber(day.sunfleckMinutes) + "\n";
  return text;
}

// Every value other than kStandardOvercast is named uoc. The light dialog's options use the same
// two names.
const char* SkyModelName(SkyModel sky) { return sky == SkyModel::kStandardOvercast ? "soc" : "uoc"; }

// The number of summary lines is fixed at five, whether or not the direct factor is defined, and
// the light dialog has exactly five labels for them. Keep the two in step when adding a line.
std::vector<std::string> LightLines(const LightSettings& settings, const LightResult& r, bool daily) {
  std::vector<std::string> lines;
  // Openness is a fraction in the result and a percentage here: 0.1234 is shown as 12.34 %. The
  // site factors stay fractions.
  lines.push_back(Format("Canopy openness: %6.2f %%", 100 * r.openness));
  lines.push_back(Format("Indirect site factor (%s): %6.4f", SkyModelName(settings.sky), r.indirect));
  // One flag covers both factors, and both branches add two lines, so the sunfleck line keeps its
  // place.
  if (r.directDefined) {
    lines.push_back(Format("Direct site factor: %6.4f", r.direct));
    lines.push_back(Format("Global site factor: %6.4f", r.global));
  } else {
    lines.push_back("Direct site factor: undefined (the sun stays below the horizon)");
    lines.push_back("Global site factor: undefined");
  }
  lines.push_back(Format("Sunfleck minutes per day: %6.1f (%s to %s, %d days)", MeanSunfleckMinutes(r),
                         DateText(settings.from).c_str(), DateText(settings.to).c_str(),
                         static_cast<int>(r.days.size())));
  if (daily) {
    lines.push_back("Date\tSun up (min)\tSunfleck (min)");
    for (const DailyLight& day : r.days)
      lines.push_back(Format("%s\t%.0f\t%.1f", DateText(day.date).c_str(), day.sunUpMinutes, day.sunfleckMinutes));
  }
  return lines;
}

// Settings go in before results, both into one object that is then moved under the light key.
void SetLightValues(platform::cli::CJsonResult& json, const LightSettings& s, const LightResult& r) {
  Json light = Json::object();
  SetLightSettings(light, s);
  SetLightResults(light, r);
  json.Set("light", std::move(light));
}

// Uses the same signs as the CSV row, north and east positive. It adds keys to the caller's object
// and removes none, so it can be used without the results.
void SetLightSettings(Json& light, const LightSettings& s) {
  light["latitude_deg"] = JsonNumber(s.site.southern ? -s.site.latitude : s.site.latitude);
  light["longitude_deg"] = JsonNumber(-s.site.longitudeWest);
  light["reference_longitude_deg"] = JsonNumber(-s.site.referenceWest);
  light["from"] = DateText(s.from);
  light["to"] = DateText(s.to);
  light["sky"] = SkyModelName(s.sky);
  light["transmissivity"] = JsonNumber(s.transmissivity);
  light["diffuse_fraction"] = JsonNumber(s.diffuseFraction);
  light["time_step_min"] = s.timeStepMinutes;
  light["north_deg"] = JsonNumber(s.northAzimuth);
}

void SetLightResults(Json& light, const LightResult& r) {
  light["openness"] = JsonNumber(r.openness);
  light["indirect_site_factor"] = JsonNumber(r.indirect);
  // The keys are present even when undefined, so a reader can tell null from a missing value.
  light["direct_site_factor"] = r.directDefined ? JsonNumber(r.direct) : Json(nullptr);
  light["global_site_factor"] = r.directDefined ? JsonNumber(r.global) : Json(nullptr);
  light["cells_without_pixels"] = r.cellsWithoutPixels;
  if (r.sunMinutesUnseen > 0) light["sun_minutes_unseen"] = r.sunMinutesUnseen;  // only a cut photo has them
  light["sunfleck_minutes_mean"] = JsonNumber(MeanSunfleckMinutes(r));
  Json days = Json::array();
  for (const DailyLight& day : r.days)
    days.push_back({{"date", DateText(day.date)},
                    {"sun_up_min", JsonNumber(day.sunUpMinutes)},
                    {"sunfleck_min", JsonNumber(day.sunfleckMinutes)}});
  light["days"] = std::move(days);
}

}  // namespace zenora
