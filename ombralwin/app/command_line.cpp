#include "ombralwin/app/command_line.h"

#include "ombralwin/analysis/analysis_settings.h"
#include "ombralwin/app/command_fields.h"
#include "ombralwin/app/command_info.h"
#include "ombralwin/app/command_process.h"
#include "ombralwin/app/command_series.h"
#include "ombralwin/session/settings_file.h"

namespace ombral {
namespace {

namespace cli = platform::cli;

constexpr const char* kTransectFileHelp = "the transect file (.omb)";

void DeclareOutput(cli::CSubcommand& command, OutputOptions& output) { command.JsonFlag(output.json); }

// process and process-segments take the same options.
cli::CSubcommand& DeclareProcess(cli::CSubcommand& command, ProcessOptions& o) {
  command.Argument("FILE.omb", o.file, kTransectFileHelp)
      .Value({"--segments", "LIST", "the segments to process, as typed into the segment list",
              "segment numbers and ranges such as 1-3,5; default: all"},
             o.segments)
      .Value({"-o,--output", "PATH", "the report (.lai) path; .fmr and .pfl are written beside it",
              "a file path; default: the transect file's name with .lai"},
             o.report);
  DeclareFieldOptions(command, o.fields, FieldSet::Transect);
  command.Flag("--save-settings", o.saveSettings, "write the settings file, as the window does after a run");
  DeclareOutput(command, o.output);
  return command;
}

std::string SettingsNote() {
  std::string note =
      "Commands drive the same dialog as the window does: its message boxes are printed on standard "
      "error, and the settings file is read at start as the dialog reads it (written only with "
      "--save-settings):";
  for (const std::string& path : DefaultSettingsPaths()) note += " " + path;
  return note;
}

}  // namespace

cli::ProgramInfo OmbralProgram() {
  return {"ombralwin", kVersionText, "light transect analyser: gap fraction, clumping index, PAIe and LAI",
          "Without a command the program opens its window. " + SettingsNote()};
}

void DeclareCommands(cli::CCommandLine& cli, CommandOptions& options) {
  InfoOptions& info = options.info;
  cli.Add("info", "load a transect file; print its counts, date, time span and segments")
      .Argument("FILE.omb", info.file, kTransectFileHelp)
      .JsonFlag(info.output.json)
      .OnRun([&info](const cli::RunContext& run) { return RunInfoCommand(info, run); });

  ProcessOptions& process = options.process;
  DeclareProcess(cli.Add("process", "Process the chosen segments (default: all); print the result labels, write "
                                    "the .lai, .fmr and .pfl reports"),
                 process)
      .OnRun([&process](const cli::RunContext& run) { return RunProcessCommand(process, run); });

  ProcessOptions& segments = options.processSegments;
  DeclareProcess(cli.Add("process-segments", "Process Segments: the chosen segments together and each alone; print "
                                             "the combined labels, write .sts and .sta"),
                 segments)
      .OnRun([&segments](const cli::RunContext& run) { return RunProcessSegmentsCommand(segments, run); });

  SeriesOptions& series = options.series;
  cli::CSubcommand& seriesCommand =
      cli.Add("series", "Zenora mode: analyse the photo series of an exchange file; print the labels and the "
                        ".tab path");
  seriesCommand.Argument("FILE.zen", series.exchangeFile,
                         "the exchange file of a photo series (OmbralWin.zen, written by zenora transects), with "
                         "its angle folders T05, T10 ... beside it");
  DeclareFieldOptions(seriesCommand, series.fields, FieldSet::Series);
  seriesCommand.Flag("--save-settings", series.saveSettings, "write the settings file, as the window does after a run")
      .JsonFlag(series.output.json)
      .QuietFlag(series.output.quiet)
      .Note("The series sets the segments, report names, spacing, site and view angle itself: only the canopy "
            "options are taken. Progress: one line per angle on standard error (a bar on a terminal).")
      .OnRun([&series](const cli::RunContext& run) { return RunSeriesCommand(series, run); });
}

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  cli::CCommandLine cli(OmbralProgram());
  CommandOptions options;
  DeclareCommands(cli, options);
  return cli.Run(argc, argv, out, err, errIsTerminal);
}

}  // namespace ombral
