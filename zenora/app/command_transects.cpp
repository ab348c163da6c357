// `zenora transects IMAGE [options]`: the pick and the pass of `zenora process`, then the
// transect output of "Ombral ...": the synthetic transect series lands in the working directory
// as the window leaves it, the image's folder.
#include <ostream>

#include "platform/core/filesystem.h"
#include "zenora/app/command_line.h"
#include "zenora/app/control_ids.h"
#include "zenora/transects/series_names.h"

namespace zenora {

const char* const kTransectsOptionsHelp =
    "  --from A                  first zenith angle of the series (0..90, start 10)\n"
    "  --to B                    last zenith angle of the series (0..90, start 80)\n"
    "  --step S                  degrees between the circles (at least 1, start 1)\n"
    "  --markers M               degrees of azimuth between segment markers (14..360, start 45)\n"
    "  --no-gamma-gap            write grey levels instead of gap fractions (\"Gamma GAP\" off)\n"
    "The series goes into the image's folder (with --results, into that file's folder: the window's\n"
    "file dialogs leave the working directory there).\n";

namespace {

struct SeriesOptions {
  std::optional<std::string> from, to, step, markers;
  bool noGammaGap = false;
};

// Takes the series options out of `args`, leaving the image and the options of `process`.
std::optional<std::string> TakeSeriesOptions(std::vector<std::string>& args, SeriesOptions& o) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::optional<std::string>* target = a == "--from"      ? &o.from
                                         : a == "--to"      ? &o.to
                                         : a == "--step"    ? &o.step
                                         : a == "--markers" ? &o.markers
                                                            : nullptr;
    if (target) {
      if (i + 1 >= args.size()) return a + " needs a value";
      *target = args[++i];
    } else if (a == "--no-gamma-gap") {
      o.noGammaGap = true;
    } else {
      rest.push_back(a);
    }
  }
  args = std::move(rest);
  return std::nullopt;
}

}  // namespace

int RunTransectsCommand(const std::vector<std::string>& args, CommandContext& context) {
  std::vector<std::string> processArgs = args;
  SeriesOptions series;
  ProcessOptions options;
  std::optional<std::string> error = TakeSeriesOptions(processArgs, series);
  if (!error) error = ParseProcessOptions(processArgs, options);
  if (error) {
    context.err << "zenora transects: " << *error << "\n";
    return 2;
  }

  const std::string png = options.classified ? AbsolutePath(*options.classified) : std::string();
  CommandRun run(context.clock, context.err, options.saveSettings);
  const bool analysed = RunProcessOptions(options, run);
  const bool pictured = !analysed || WriteClassifiedOption(options, png, run);
  if (!run.session().HasImage()) {  // the pick found no image to sample
    run.PrintResultsList(context.out);
    return 1;
  }

  // The values of "Output to Ombralwin" go into their edits as typed and are read back with
  // their validations, as "Ombral ..." does; a refused value shows its message and the output
  // goes on. Then the camera record is saved and the series written.
  platform::Ui& form = run.form();
  FormFields& fields = run.fields();
  if (series.from) form.SetText(ids::kFromAngle, *series.from);
  if (series.to) form.SetText(ids::kToAngle, *series.to);
  if (series.step) form.SetText(ids::kStep, *series.step);
  if (series.markers) form.SetText(ids::kMarkerInterval, *series.markers);
  if (series.noGammaGap) SetFormCheck(form, ids::kGammaGap, fields.gammaGap, false);
  run.ReadFields();
  run.session().SaveCamera(GeometryOf(fields), fields.gamma);
  run.session().WriteTransects(SeriesSettingsOf(fields));

  run.PrintResultsList(context.out);
  const SeriesSummary& written = run.session().LastSeries();
  context.out << "Series folder: " << platform::CurrentDirectory() << "\n";
  context.out << "Transect files written: " << written.transectFiles;
  if (!written.circles.empty())
    context.out << " (" << CircleFolderName(written.circles.front()) << " .. "
                << CircleFolderName(written.circles.back()) << ")";
  context.out << "\n";
  const bool complete = !written.refused && !written.circles.empty() &&
                        written.transectFiles == static_cast<int>(written.circles.size());
  return complete && pictured ? 0 : 1;
}

}  // namespace zenora
