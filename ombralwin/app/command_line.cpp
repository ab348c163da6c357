/*
 * Builds the command line of the program: eight commands, their arguments and options, and the
 * texts that help and version output show. RunCommandLine makes the parser and one CommandOptions,
 * has DeclareCommands tie them together, then hands argv to the parser. Parsed values land
 * directly in the command's own options struct, and the run function receives that struct with the
 * run's context. The lambdas registered here hold references into CommandOptions, so it must stay
 * alive and in place until the parser's Run returns. Static helpers declare what several commands
 * share, so that wording and limits agree between them.
 */
#include "ombralwin/app/command_line.h"

#include "ombralwin/analysis/analysis_settings.h"
#include "ombralwin/analysis/bootstrap.h"
#include "ombralwin/app/command_fields.h"
#include "ombralwin/app/command_info.h"
#include "ombralwin/app/command_process.h"
#include "ombralwin/app/command_series.h"
#include "ombralwin/app/command_tools.h"
#include "ombralwin/plots/plots_input.h"
#include "platform/headless/picture_output.h"
#include "ombralwin/session/settings_file.h"

namespace ombral {
namespace {

namespace cli = platform::cli;

constexpr const char* kTransectFileHelp = "the transect file (.omb)";

// --csv, with what its table holds.
void DeclareCsv(cli::CSubcommand& command, OutputOptions& output, const char* rows) {
  // The std::string in the middle makes the pieces join, since two char pointers cannot be added.
  // With rows "one row" the help reads "(a header and one row)".
  command.Value({"--csv", "FILE", std::string("write the results as a CSV table (a header and ") + rows + ")",
                 "a file that can be created, or - for standard output (instead of the labels)"},
                output.csv);
}

// Binds --json alone. --csv has its own helper because its help depends on the command's rows, and
// only series declares the quiet flag, so output.quiet stays false for the other commands.
void DeclareOutput(cli::CSubcommand& command, OutputOptions& output) { command.JsonFlag(output.json); }

// Append, as many times as the option is given.
void DeclareAppend(cli::CSubcommand& command, std::vector<std::string>& appends) {
  command.Values({"--append", "MORE.omb", "a further transect file read onto the data set, as Append does",
                  "a transect file; may be given more than once (the reports then take the last file's name)"},
                 appends);
}

// Returned by value, so a caller can change its own copy, as DeclareSource does with the range
// text.
cli::OptionHelp SegmentsHelp() {
  return {"--segments", "LIST", "the segments to take, as typed into the segment list",
          "segment numbers and ranges such as 1-3,5; default: all"};
}

// The source of a tool command: the file, its appends and the segments (chosen as ticked boxes).
cli::CSubcommand& DeclareSource(cli::CSubcommand& command, ToolSource& source, bool segmentsRequired) {
  command.Argument("FILE.omb", source.file, kTransectFileHelp);
  cli::OptionHelp segments = SegmentsHelp();
  // Changes the help text only; the parser still accepts a run without --segments. The run
  // function has to test the empty optional itself, as RunMeanCommand does through MissingOption.
  if (segmentsRequired) segments.range = "segment numbers and ranges such as 1-3,5; required";
  command.Value(segments, source.segments);
  DeclareAppend(command, source.appends);
  // Handed back so that a caller can chain the options its command has beyond the shared ones.
  return command;
}

// process and process-segments take the same options.
cli::CSubcommand& DeclareProcess(cli::CSubcommand& command, ProcessOptions& o, const char* csvRows) {
  // The defaults named in these help texts are not stored here. The optionals for segments and
  // report stay empty when the option is absent, and the code that reads them applies the default.
  command.Argument("FILE.omb", o.file, kTransectFileHelp)
      .Value({"--segments", "LIST", "the segments to process, as typed into the segment list",
              "segment numbers and ranges such as 1-3,5; default: all"},
             o.segments)
      .Value({"-o,--output", "PATH", "the report (.lai) path; .fmr and .pfl are written beside it",
              "a file path; default: the transect file's name with .lai"},
             o.report);
  DeclareFieldOptions(command, o.fields, FieldSet::Transect);
  command.Flag("--save-settings", o.saveSettings, "write the settings file, as the window does after a run");
  DeclareAppend(command, o.appends);
  // Giving --bootstrap is what asks for the intervals; seed, level and threads only tune them. All
  // four are optionals, so the defaults quoted in the help (20250101, 0.95) must be kept in step
  // with the code that fills in an empty value. The seed's upper bound is the largest 32-bit
  // signed int, matching the int it is stored in.
  command
      .Integer("--bootstrap", "N",
               "resample the chosen segments N times (1000 is a usual choice) and print the percentile intervals of "
               "the gap fraction, OmegaE, PAIe and LAI",
               1, kMaxResamples, o.bootstrap.resamples)
      .Integer("--seed", "S", "the seed of the resampling (default 20250101: a rerun prints the same intervals)", 0,
               2147483647, o.bootstrap.seed)
      .Number("--level", "L",
              "the confidence level of each interval (default 0.95; its percentiles are widened for few segments)",
              0.5, 0.999, o.bootstrap.level)
      .Integer("--threads", "T", "threads for the resamples (default: the machine's); the intervals are the same",
               1, kMaxBootstrapThreads, o.bootstrap.threads);
  DeclareOutput(command, o.output);
  DeclareCsv(command, o.output, csvRows);
  return command;
}

std::string SettingsNote() {
  std::string note =
      "Commands drive the same dialog as the window does: its message boxes are printed on standard "
      "error, and the settings file is read at start as the dialog reads it (written only with "
      "--save-settings):";
  // Each path follows after one space, so two paths a and b end the note with ": a b". An empty
  // list would leave the note ending at the colon.
  for (const std::string& path : DefaultSettingsPaths()) note += " " + path;
  return note;
}

}  // namespace

// "ombralwin 3.9.1 (OmbralWin Windows Version 3.9.1)": the number is the version text's last word.
std::string VersionLine() {
  const std::string text = kVersionText;
  // For "Windows Version 3.9.1" the last space is at index 15, and substr(16) gives "3.9.1".
  // Without a space rfind returns npos, and adding 1 wraps to 0, so the whole text is taken.
  return "ombralwin " + text.substr(text.rfind(' ') + 1) + " (OmbralWin " + text + ")";
}

cli::ProgramInfo OmbralProgram() {
  // The values are matched to ProgramInfo's members by position, so their order here must follow
  // that struct.
  return {"ombralwin", kVersionText, "light transect analyser: gap fraction, clumping index, PAIe and LAI",
          "Without a command the program opens its window. " + SettingsNote(), VersionLine()};
}

// The parameter cli has the same name as the namespace alias. Lookup before :: ignores variables,
// so cli::CSubcommand still names the namespace while cli.Add uses the parser.
void DeclareCommands(cli::CCommandLine& cli, CommandOptions& options) {
  // Each command's arguments and options are declared only when a run needs them
  // (platform/cli/command_line.h).
  InfoOptions& info = options.info;
  // The outer lambda runs later, when the command's options are needed, and the inner one after
  // the parse. Capturing the local reference info by reference binds to the InfoOptions inside
  // options, not to the local name, so it remains valid after this function returns. The other
  // commands rely on the same rule.
  cli.Add("info", "load a transect file; print its counts, date, time span and segments",
          [&info](cli::CSubcommand& infoCommand) {
            infoCommand.Argument("FILE.omb", info.file, kTransectFileHelp);
            DeclareAppend(infoCommand, info.appends);
            infoCommand.JsonFlag(info.output.json)
                .OnRun([&info](const cli::RunContext& run) { return RunInfoCommand(info, run); });
          });

  ProcessOptions& process = options.process;
  cli.Add("process",
          "Process the chosen segments (default: all); print the result labels, write the .lai, .fmr and .pfl reports",
          [&process](cli::CSubcommand& command) {
            DeclareProcess(command, process, "one row").OnRun([&process](const cli::RunContext& run) {
              return RunProcessCommand(process, run);
            });
          });

  // The same type as for process but a separate object, so the two commands never write to each
  // other's values.
  ProcessOptions& segments = options.processSegments;
  cli.Add("process-segments",
          "Process Segments: the chosen segments together and each alone; print the combined labels, write .sts and "
          ".sta",
          [&segments](cli::CSubcommand& command) {
            DeclareProcess(command, segments, "one row per segment, then the combined row")
                .OnRun([&segments](const cli::RunContext& run) { return RunProcessSegmentsCommand(segments, run); });
          });

  SeriesOptions& series = options.series;
  cli.Add("series", "Zenora mode: analyse the photo series of an exchange file; print the labels and the .tab path",
          [&series](cli::CSubcommand& seriesCommand) {
            seriesCommand.Argument("FILE.zen", series.exchangeFile,
                                   "the exchange file of a photo series (OmbralWin.zen, written by zenora transects), "
                                   "with its angle folders T05, T10 ... beside it");
            // The Series set leaves out fields that the series determines for itself, such as
            // spacing, site and view angle.
            DeclareFieldOptions(seriesCommand, series.fields, FieldSet::Series);
            seriesCommand
                .Flag("--save-settings", series.saveSettings, "write the settings file, as the window does after a run")
                .JsonFlag(series.output.json)
                .QuietFlag(series.output.quiet);
            DeclareCsv(seriesCommand, series.output, "one row per angle analysed");
            seriesCommand
                .Note("The series sets the segments, report names, spacing, site and view angle itself: only the "
                      "canopy options are taken. Progress: one line per angle on standard error (a bar on a "
                      "terminal).")
                .OnRun([&series](const cli::RunContext& run) { return RunSeriesCommand(series, run); });
          });

  PlotOptions& plot = options.plot;
  cli.Add(
      "plot",
      "open the plots dialog as its button does (after Process for f and w-omega) and write what it shows, labels "
      "and legends included, as a PNG picture",
      [&plot](cli::CSubcommand& plotCommand) {
        // One list serves both the check and the offered choices. It must agree with KindNamed in
        // command_plot.cpp, which turns a name it does not know into the PPFD plot: a kind added
        // only here would be accepted and drawn as PPFD.
        const std::vector<std::string> plotKinds{"ppfd", "f", "w-omega", "histogram"};
        // Some checks are completed in RunPlotCommand: that --kind and one of --png or --svg were
        // given, and that the zoom is a power of two. A zoom of 3 lies within 0.0625 to 8 and
        // passes here, but is left for PlotZoomReachable. The size check must stay, because
        // RunPlotCommand dereferences the result of ParsePictureSize without testing it.
        plotCommand.Argument("FILE.omb", plot.process.file, kTransectFileHelp)
            .Value({"--kind", "KIND",
                    "the plot: the readings (PPFD Plot), the F curves (F Plots), OmegaE per element width (W-Omega) "
                    "or the histogram of the readings",
                    "ppfd, f, w-omega or histogram; required"},
                   plot.kind, cli::OneOf(plotKinds, "plot kind"))
            .Offers(plotKinds)
            .Value({"--png", "OUT.png", "the picture to write", "a file path; --png or --svg is required"}, plot.png)
            .Value({"--svg", "OUT.svg", "the chart as SVG, drawn by the same painter", "a file path"}, plot.svg)
            .Value({"--size", "WxH", "the picture's size in pixels", "e.g. 1200x600; default: the dialog's plot frame"},
                   plot.size, platform::PictureSizeError)
            .Number("--zoom", "Z", "horizontal zoom, as Zoom In and Zoom Out set it (a power of two)", 0.0625, 8,
                    plot.zoom)
            .Integer("--first", "N", "the first entry drawn, as the paging buttons move it", 0, kMaxPlotValues,
                     plot.firstIndex)
            .Value(SegmentsHelp(), plot.process.segments)
            .Value({"-o,--output", "PATH", "the report (.lai) path of the Process run of f and w-omega",
                    "a file path; default: the transect file's name with .lai"},
                   plot.process.report);
        // The fields go into plot.process because f and w-omega run Process first with those
        // options. For ppfd they supply the reference line.
        DeclareFieldOptions(plotCommand, plot.process.fields, FieldSet::Transect);
        DeclareAppend(plotCommand, plot.process.appends);
        plotCommand.OnRun([&plot](const cli::RunContext& run) { return RunPlotCommand(plot, run); });
      });

  HistogramOptions& histogram = options.histogram;
  cli.Add("histogram",
          "write the summed histogram of the chosen segments as the plots dialog's \"Save ...\" writes it",
          [&histogram](cli::CSubcommand& command) {
            // False keeps --segments optional in the help; an empty optional stands for all
            // segments.
            DeclareSource(command, histogram.source, false)
                .Value({"-o,--output", "TABLE.txt", "the table to write", "a file path; required"}, histogram.table)
                .OnRun([&histogram](const cli::RunContext& run) { return RunHistogramCommand(histogram, run); });
          });

  CopyOptions& copy = options.copy;
  cli.Add("copy",
          "Copy: write the chosen segments into a new transect file, each reading r turned into K - r with --reverse",
          [&copy](cli::CSubcommand& command) {
            // --reverse fills two fields: the optional text records that the option was given, and
            // NumberField puts the parsed K into reverseBase. Test the optional, not the number,
            // since 0 is both the initial value and a possible K. With K = 100 a reading of 30
            // becomes 70; with K = 0 it becomes -30.
            DeclareSource(command, copy.source, true)
                .Value({"-o,--output", "NEW.omb", "the transect file to write", "a file path; required"}, copy.target)
                .Value({"--reverse", "K", "turn every copied reading r into K - r (in the file and the data set)",
                        "any number"},
                       copy.reverse, cli::NumberField(&copy.reverseBase))
                .OnRun([&copy](const cli::RunContext& run) { return RunCopyCommand(copy, run); });
          });

  MeanOptions& mean = options.mean;
  cli.Add("mean", "Mean: print the mean reading of the chosen segments as the Mean PPFD dialog shows it",
          [&mean](cli::CSubcommand& command) {
            DeclareSource(command, mean.source, true).JsonFlag(mean.output.json);
            // A clash between --csv and --json is not caught in the declarations. RunMeanCommand
            // asks CsvJsonClash before it opens a session and returns the usage exit code.
            DeclareCsv(command, mean.output, "one row");
            command.OnRun([&mean](const cli::RunContext& run) { return RunMeanCommand(mean, run); });
          });
}

// The caller supplies errIsTerminal because a std::ostream cannot tell whether it writes to a
// terminal; series shows its progress as a bar there and as lines elsewhere.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  cli::CCommandLine cli(OmbralProgram());
  CommandOptions options;
  // Must come before Run, which can only find commands already added. Both objects live in this
  // frame, so the references held by the lambdas last for the whole run.
  DeclareCommands(cli, options);
  return cli.Run(argc, argv, out, err, errIsTerminal);
}

}  // namespace ombral
