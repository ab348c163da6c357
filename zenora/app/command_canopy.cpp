// `zenora canopy IMAGE [options]` and the canopy summary that `--canopy` adds to process and batch:
// the options, the summary of the image a run holds, its JSON values and the campaign table.
#include <ostream>

#include "platform/cli/exit_codes.h"
#include "platform/cli/field_checks.h"
#include "platform/core/cformat.h"
#include "platform/core/path_identity.h"
#include "platform/ui/data_exchange.h"
#include "platform/core/text_file.h"
#include "platform/core/path_identity.h"
#include "platform/core/whole_file.h"
#include "zenora/app/command_json.h"
#include "zenora/app/command_line.h"
#include "zenora/session/session_canopy.h"

namespace zenora {

using platform::cli::IntegerField;
using platform::cli::Json;
using platform::cli::JsonNumber;
using platform::cli::NumberField;
using platform::cli::PairOf;

// Serves both the canopy command and the commands that offer --canopy, with `ownCommand` choosing
// the option names and help. The values are stored as checked text and become numbers only in
// CanopyLayoutOf.
void DeclareCanopyOptions(platform::cli::CSubcommand& c, CanopyOptions& o, bool ownCommand) {
  if (!ownCommand)
    c.Flag("--canopy", o.enabled, "print the canopy summary (Le, L, LX, LXG1, LXG2, DIFN, MTA) of the classified disc");
  // The field checks bound each number by itself; that FROM lies below TO is tested later, in
  // CanopyOptionsConflict.
  c.Value({"--zenith-range", "FROM,TO", "zenith range of the canopy rings in degrees (start: 0,75)",
           "two numbers from 0 to 90, FROM below TO"},
          o.zenithRange,
          PairOf(NumberField(0.0, kCanopyHighestZenith), NumberField(0.0, kCanopyHighestZenith), "FROM,TO"));
  c.Value({ownCommand ? "--rings" : "--canopy-rings", "N", "number of canopy rings over the zenith range (start: 5)",
           platform::cli::IntegerRangeText(1, kMaxCanopyRings)},
          o.rings, IntegerField(1, kMaxCanopyRings));
  c.Value({"--sectors", "N", "number of azimuth sectors of the canopy rings (start: 8)",
           platform::cli::IntegerRangeText(1, kMaxCanopySectors)},
          o.sectors, IntegerField(1, kMaxCanopySectors));
  if (ownCommand)
    c.Value({"--csv", "FILE", "append the photo's canopy row to the table FILE (made with its header when missing)",
             "a file that can be created, or a table this program wrote"},
            o.csv);
  else  // one option for both tables: the rings' without --canopy (docs/tables.md)
    c.Value({"--csv", "FILE",
             "with --canopy: append the canopy rows to the table FILE (made with its header when missing); "
             "without: write the results as a CSV table (a header and one row per ring; batch: per image and "
             "ring)",
             "a file that can be created (with --canopy, or a table this program wrote); without --canopy also - "
             "for standard output"},
            o.csv);
}

// Starts from the default layout and overwrites only what was given: "10,60" alone sets zenithFrom
// to 10 and zenithTo to 60 and leaves rings and sectors at their defaults.
CanopyLayout CanopyLayoutOf(const CanopyOptions& o) {
  CanopyLayout layout;
  if (o.zenithRange) {
    const auto [from, to] = SplitPair(*o.zenithRange);
    // The parse results are not tested, so this relies on the option checks having accepted the
    // text first.
    platform::ParseExchangedDouble(from, layout.zenithFrom);
    platform::ParseExchangedDouble(to, layout.zenithTo);
  }
  long long value = 0;
  // The option check keeps the number between 1 and kMaxCanopyRings, so narrowing it to int loses
  // nothing.
  if (o.rings && platform::ParseExchangedInt(*o.rings, value)) layout.rings = static_cast<int>(value);
  if (o.sectors && platform::ParseExchangedInt(*o.sectors, value)) layout.sectors = static_cast<int>(value);
  return layout;
}

// Returns the message to show, or nothing when the options agree. The canopy command declares no
// --canopy flag, so `enabled` says nothing there and `ownCommand` has to bypass the first test.
std::optional<std::string> CanopyOptionsConflict(const CanopyOptions& o, bool ownCommand) {
  // Without --canopy, --csv is the ring table's.
  if (!ownCommand && !o.enabled && (o.zenithRange || o.rings || o.sectors))
    return "--zenith-range, --canopy-rings and --sectors need --canopy";
  const CanopyLayout layout = CanopyLayoutOf(o);
  // Equal ends are refused too: "30,30" fails just as "60,10" does, since neither leaves a range
  // to divide into rings.
  if (!(layout.zenithFrom < layout.zenithTo))
    return platform::Format("--zenith-range: FROM must be below TO (%s)", o.zenithRange.value_or("").c_str());
  return std::nullopt;
}

// The run must already hold the processed image, because the lens, the frame and the cells are
// read from its session.
CanopyReport CanopyReportOf(CommandRun& run, const CanopyOptions& options, const CanopyThreshold& threshold,
                            const std::optional<PhotoBootstrapRequest>& bootstrap) {
  CanopyReport report;
  report.layout = CanopyLayoutOf(options);
  report.threshold = threshold;
  report.lens = run.LensName();
  report.fullFrame = run.session().FullFrame();
  // The summary and the intervals are computed from this one table, so they describe the same
  // cells and the same layout.
  const CanopyCellTable cells = SessionCanopyCells(run.session(), report.layout);
  report.summary = SummariseCanopy(cells);
  if (bootstrap) report.bootstrap = BootstrapCanopy(cells, *bootstrap);
  return report;
}

// Adds its keys to an object the caller already holds and leaves the other keys there alone.
void SetCanopyValues(Json& o, const CanopyReport& r) {
  const CanopySummary& s = r.summary;
  o["le"] = JsonNumber(s.le);
  o["l"] = JsonNumber(s.l);
  o["lx"] = JsonNumber(s.lx);
  o["lxg1"] = JsonNumber(s.lxg1);
  o["lxg2"] = JsonNumber(s.lxg2);
  o["difn"] = JsonNumber(s.difn);
  o["mta"] = s.mta ? Json(*s.mta) : Json(nullptr);
  o["ellipsoidal_x"] = JsonNumber(s.ellipsoidalX);
  o["threshold"] = r.threshold.value ? Json(*r.threshold.value) : Json(nullptr);
  o["threshold_method"] = r.threshold.method;
  o["lens"] = r.lens;
  o["zenith_range"] = Json::array({JsonNumber(r.layout.zenithFrom), JsonNumber(r.layout.zenithTo)});
  o["sectors"] = r.layout.sectors;
  Json rings = Json::array();
  for (const CanopyRingSummary& ring : s.rings) {
    Json item = Json::object();
    item["zenith_from"] = JsonNumber(ring.zenithFrom);
    item["zenith_to"] = JsonNumber(ring.zenithTo);
    // A ring without pixels has no gap fraction to report, so it gives null, while its pixel count
    // of 0 is still written.
    item["gap_fraction"] = ring.pixelCount > 0 ? JsonNumber(ring.gapFraction) : Json(nullptr);
    item["pixel_count"] = ring.pixelCount;
    Json sectors = Json::array();
    // A sector without a value still takes its place in the array, so the index remains the
    // sector's number.
    for (const std::optional<double>& p : ring.sectorGapFractions) sectors.push_back(JsonNumber(p));
    item["sector_gap_fractions"] = std::move(sectors);
    rings.push_back(std::move(item));
  }
  o["canopy_rings"] = std::move(rings);
  // Only for a full-frame photo, so that other runs print what they printed.
  if (r.fullFrame) {
    o["full_frame"] = true;
    o["canopy_rings_without_pixels"] = Json(CanopyRingsWithoutPixels(s));
  }
}

// Returns nothing on success and a message on failure. The new table is built in memory from the
// old text and the rows, so a refusal before the write leaves the existing file as it was.
std::optional<std::string> AppendCanopyTable(const std::string& path, const std::vector<std::string>& rows,
                                             const std::vector<std::string>& inputs, bool intervals) {
  // Tested before anything is read or written, so a table path that names an input photo cannot
  // replace the photo.
  if (auto clash = platform::FindOutputOverInput({path}, inputs)) return platform::OutputOverInputMessage(*clash);
  const std::string header = CanopyCsvHeader(intervals);
  std::string text = header + "\n";
  // An existing file whose size cannot be told counts as non-empty (value_or(1)), so it goes
  // through the header check instead of being replaced by a new table.
  const std::optional<std::int64_t> size = platform::FileSize(path);
  // An existing table (an empty file counts as none) takes the rows after its own.
  if (platform::FileExists(path) && size.value_or(1) != 0) {
    // The header must match and be followed by a line feed or the end of the file. Without the
    // second test a longer header that merely begins with the same columns would pass: against
    // "a,b", a file starting "a,b,c" is refused because a comma follows.
    const std::optional<std::string> old = platform::ReadWholeFile(path);
    if (!old) return path + ": the canopy table cannot be read";
    // A table with intervals and one without never share a file: their rows differ in length.
    if (old->compare(0, header.size(), header) != 0 || (old->size() > header.size() && (*old)[header.size()] != '\n'))
      return path + (intervals ? ": is not a canopy table with intervals (its first line is not the header "
                                 "--bootstrap gives the canopy table)"
                               : ": is not a canopy table (its first line is not the canopy table's header)");
    // Replaces the fresh header set above, so the header is not repeated in the middle of the
    // table.
    text = *old;
    // If the last line lacks its line feed, the first new row would otherwise run on from it.
    if (!text.empty() && text.back() != '\n') text += '\n';
  }
  for (const std::string& row : rows) text += row + "\n";
  // Written whole (a temporary beside it, renamed once complete) in binary: the table's lines end
  // in LF everywhere.
  platform::CWholeFile file;
  // A failed open and a failed commit both fall through to the error returned at the end.
  if (file.OpenBinary(path)) {
    file.Write(text);
    if (file.Commit()) return std::nullopt;
  }
  return file.Error();
}

int RunCanopyCommand(const ProcessOptions& options, CommandContext& context, const platform::cli::RunContext& cli) {
  // This one absolute path goes into the table row, the overlap check and the JSON, so all three
  // name the image alike.
  const std::string image = platform::AbsolutePath(options.image, platform::PathForm::kNormal);
  const std::optional<std::string> csv = options.canopy.csv ? std::optional(platform::AbsolutePath(*options.canopy.csv, platform::PathForm::kNormal)) : std::nullopt;
  // Checked before the run is created, so a bad range is reported without processing the photo.
  if (auto conflict = CanopyOptionsConflict(options.canopy, /*ownCommand=*/true)) {
    cli.Error(*conflict);
    return platform::cli::kExitUsage;
  }
  CommandRun run(context.clock, context.err, options.saveSettings);
  ProcessOutcome outcome = RunProcessOptions(options, run, cli);
  // A usage error ends here without a JSON result; other failures go on, so that --json can still
  // report them.
  if (outcome.exitCode == platform::cli::kExitUsage) return outcome.exitCode;
  // Stays empty unless processing succeeded, and the output below uses that to tell whether there
  // are values to show.
  std::optional<CanopyReport> report;
  if (outcome.exitCode == platform::cli::kExitOk) {
    report = CanopyReportOf(run, options.canopy, run.DiscThreshold());
    if (csv) {
      if (auto error = AppendCanopyTable(*csv, {CanopyCsvRow(image, *report)}, {image})) {
        cli.Error(*error);
        // A table that cannot be written changes only the exit code: the report is kept, so its
        // values are still printed.
        outcome.exitCode = platform::cli::kExitFailed;
      }
    }
  }
  if (options.json) {
    platform::cli::CJsonResult json = NewJsonResult(cli);
    json.Set("image", image);
    if (report) {
      SetCanopyValues(json.Values(), *report);
    } else {
      json.SetUndefined("le");
    }
    SetError(json, cli);
    std::vector<std::string> files;
    // The table is listed as a written file only if the exit code is still OK, which a failed
    // append has already changed.
    if (csv && outcome.exitCode == platform::cli::kExitOk) files.push_back(*csv);
    FinishJsonResult(json, run, files, outcome.exitCode);
    json.Print(context.out);
  } else if (report) {
    for (const std::string& line : CanopyTextLines(*report)) context.out << line << "\n";
  }
  return outcome.exitCode;
}

}  // namespace zenora
