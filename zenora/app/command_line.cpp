#include "zenora/app/command_line.h"

#include <array>
#include <ostream>

namespace zenora {
namespace {

// One row per subcommand; a new subcommand adds its row here and its Run function in its own
// command_*.cpp file.
const std::array<Subcommand, 3> kSubcommands{{
    {"process", "IMAGE [options]", "analyse a photograph as \"&Browse Input\" does and print the results list",
     &RunProcessCommand},
    {"transects", "IMAGE [series options] [options]",
     "analyse a photograph, then write its synthetic transects as \"Ombral ...\" does", &RunTransectsCommand},
    {"batch", "FOLDER [batch options]",
     "analyse every image of one type in FOLDER with one set of settings, as \"Batch\" does", &RunBatchCommand},
}};

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h" || arg == "help"; }

}  // namespace

std::span<const Subcommand> Subcommands() { return kSubcommands; }

void PrintUsage(std::ostream& out) {
  out << "usage: zenora                 open the photo analyser's window\n";
  for (const Subcommand& s : Subcommands()) out << "       zenora " << s.name << " " << s.usage << "\n";
  out << "       zenora --help\n\n";
  for (const Subcommand& s : Subcommands()) out << "  " << s.name << ": " << s.summary << "\n";
  out << "\noptions of process:\n" << kProcessOptionsHelp;
  out << "\nseries options of transects (it takes the options of process too):\n" << kTransectsOptionsHelp;
  out << "\noptions of batch:\n" << kBatchOptionsHelp;
  out << "\nMessage boxes go to standard error; the exit code is 1 when the image could not be analysed.\n";
}

int RunCommandLine(int argc, char** argv, CommandContext& context) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  if (args.empty() || IsHelp(args[0])) {
    PrintUsage(args.empty() ? context.err : context.out);
    return args.empty() ? 2 : 0;
  }
  for (const Subcommand& s : Subcommands()) {
    if (args[0] != s.name) continue;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    for (const std::string& a : rest) {
      if (a == "--help" || a == "-h") {
        PrintUsage(context.out);
        return 0;
      }
    }
    return s.run(rest, context);
  }
  context.err << "zenora: unknown subcommand \"" << args[0] << "\"\n";
  PrintUsage(context.err);
  return 2;
}

}  // namespace zenora
