#include "ombralwin/app/command_line.h"

#include "ombralwin/app/command_process.h"
#include "ombralwin/app/command_series.h"
#include "ombralwin/app/command_tools.h"
#include "ombralwin/session/settings_file.h"

namespace ombral {
namespace {

constexpr Subcommand kSubcommands[] = {
    {"info", kInfoUsage, "load a transect file; print its counts, date, time span and segments", RunInfoCommand},
    {"process", kProcessUsage,
     "Process the chosen segments (default: all); print the result labels, write the reports",
     RunProcessCommand},
    {"process-segments", kProcessSegmentsUsage, "Process Segments: each chosen segment alone too; print the labels, write .sts and .sta", RunProcessSegmentsCommand},
    {"series", kSeriesUsage, "Zenora mode: analyse the photo series of an exchange file; print the labels and the .tab path", RunSeriesCommand},
    {"plot", kPlotUsage, "open the plots dialog (after Process for f and w-omega) and write what it shows as a PNG picture", RunPlotCommand},
    {"histogram", kHistogramUsage, "write the summed histogram of the chosen segments (default: all) as Save ... writes it", RunHistogramCommand},
    {"copy", kCopyUsage, "Copy: write the chosen segments into a new transect file, reversed against K with --reverse", RunCopyCommand},
    {"mean", kMeanUsage, "Mean: print the mean reading of the chosen segments as the Mean PPFD dialog shows it", RunMeanCommand},
};

void PrintHelp(std::ostream& out) {
  out << "Usage: ombralwin                  open the main dialog\n"
         "       ombralwin COMMAND ARGS...  run a command without a window\n"
         "       ombralwin --help           show this help\n"
         "\nCommands:\n";
  for (const Subcommand& c : kSubcommands) out << "  " << c.usage << "\n      " << c.summary << "\n";
  out << "\nEvery command on a transect file also takes --append MORE.omb (repeatable): the data set of\n"
         "FILE.omb with each further file appended, as Append does (the reports take the last file's name).\n"
         "LIST is a segment list as typed in the dialog, e.g. 1-3,5.\n";
  out << "\nCommands drive the same dialog as the window does: message boxes are printed on standard\n"
         "error, and the settings file is read at start as the dialog reads it:\n";
  for (const std::string& path : DefaultSettingsPaths()) out << "  " << path << "\n";
  out << "Exit status: 0 done, 1 the command could not do its work, 2 bad arguments.\n";
}

}  // namespace

int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc < 2) {
    PrintHelp(err);
    return kExitUsage;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintHelp(out);
    return kExitOk;
  }
  CommandArgs args(argv + 2, argv + argc);
  for (const Subcommand& c : kSubcommands) {
    if (name != c.name) continue;
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
      out << "Usage: ombralwin " << c.usage << "\n  " << c.summary << "\n";
      return kExitOk;
    }
    return c.run(args, out, err);
  }
  err << "ombralwin: unknown command '" << name << "' (see ombralwin --help)\n";
  return kExitUsage;
}

}  // namespace ombral
