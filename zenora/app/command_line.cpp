/*
 * Sets up the `zenora` program's commands and hands a parsed command line to the function that
 * carries out the chosen one. The constructor registers each command with a callback that declares
 * its options; that callback binds the options to structs held as members and sets a run handler.
 * Parsing fills the structs and the handler then passes them to the matching Run...Command
 * function, so declaration has to come before parsing and parsing before the run. The analysis
 * itself is done by those functions, and their return value travels back as the process exit code.
 */
#include "zenora/app/command_line.h"
#include "zenora/app/command_chart.h"

#include "platform/cli/exit_codes.h"

namespace zenora {
namespace {

// "zenora 4.5 (Zenora Version 4.5)": the number is the version text's last word.
std::string VersionLine() {
  // With "Zenora Version 4.5" the last space is at index 14, so the substring from 15 is "4.5". A
  // text without a space also works: rfind gives npos, adding 1 wraps it to 0, and the whole text
  // is taken as the number.
  const std::string text = kVersionText;
  return "zenora " + text.substr(text.rfind(' ') + 1) + " (" + text + ")";
}

platform::cli::ProgramInfo ZenoraProgram() {
  return {"zenora", kVersionText, "hemispherical canopy photo analyser (without a command: its window)",
          "Each command works as the window does with the same values typed in, and prints the window's "
          "results list on standard output (with --json one JSON object instead); the message boxes the "
          "window would show go to standard error, with a line \"zenora: ...\" for each error. The settings "
          "file Zenora.ini is read but written only with --save-settings.",
          VersionLine()};
}

// --csv, with what its table holds.
void DeclareCsvOption(platform::cli::CSubcommand& c, std::optional<std::string>& csv, const char* rows) {
  // `rows` completes the help sentence inside its parentheses, for example "(a header and one row
  // per ring)", so pass a phrase without a closing bracket. The std::string around the first
  // literal is what makes the + legal, as two character pointers can't be added.
  c.Value({"--csv", "FILE", std::string("write the results as a CSV table (a header and ") + rows + ")",
           "a file that can be created, or - for standard output (instead of the results list)"},
          csv);
}

}  // namespace

// The callbacks capture `this`, so the object must stay where it was built, which the deleted copy
// operations ensure. `cli_` is the last member in the class: the option structs the callbacks bind
// to are constructed before it and destroyed after it. Keep it last when adding a command's
// struct.
CZenoraCommandLine::CZenoraCommandLine(CommandContext& context) : context_(context), cli_(ZenoraProgram()) {
  // A command's options are declared only when a run needs them (platform/cli/command_line.h).
  cli_.Add("process", "analyse a photograph as \"&Browse Input\" does and print the results list",
           [this](platform::cli::CSubcommand& command) { DeclareProcess(command); });
  cli_.Add("transects", "analyse a photograph, then write its synthetic transects as \"Ombral ...\" does",
           [this](platform::cli::CSubcommand& command) { DeclareTransects(command); });
  cli_.Add("canopy", "analyse a photograph as process does and print the canopy summary of its classified disc",
           [this](platform::cli::CSubcommand& command) { DeclareCanopy(command); });
  cli_.Add("batch", "analyse every image of one type in FOLDER with one set of settings, as \"Batch\" does",
           [this](platform::cli::CSubcommand& command) { DeclareBatch(command); });
  cli_.Add("light", "analyse a photograph, then compute the light under its canopy over a period",
           [this](platform::cli::CSubcommand& command) { DeclareLight(command); });
}

void CZenoraCommandLine::DeclareProcess(platform::cli::CSubcommand& process) {
  // Transects, canopy and light declare the same set through this call, each into its own
  // ProcessOptions, so a change there reaches all of them.
  DeclareProcessOptions(process, process_);
  DeclareClassifiedOption(process, process_);
  // Declared here and not in the shared DeclareProcessOptions, so the other commands that hold a
  // ProcessOptions don't offer it and their field stays false.
  process.Flag("--sensitivity", process_.sensitivity,
               "also print PAIe (and the partial estimate) with every ring's thresholds moved down and up by 5 grey "
               "levels");
  process.Flag("--threshold-sensitivity", process_.thresholdSensitivity,
               "also print PAIe at the thresholds moved by -10, -5, +5 and +10 grey levels");
  // With ownCommand false the summary is optional (--canopy) and its ring count is --canopy-rings,
  // because --rings already belongs to the analysis. There is no DeclareCsvOption call here: --csv
  // is shared with the canopy table, and RingTableOption treats it as the ring table only when
  // --canopy is absent.
  DeclareCanopyOptions(process, process_.canopy, /*ownCommand=*/false);
  DeclareBootstrapOptions(process, process_.bootstrap);
  DeclareChartOptions(process, process_.chart);
  process.Note("The pick places the hemisphere and runs a pass at once, as in the window. --camera, --centre, "
               "--pixels180 and --find-circle take effect in the pick's geometry step, so that pass, its threshold "
               "search included, runs on that geometry; thresholds are searched unless --force-thresholds, "
               "--thresholds or --import-thresholds is given. --results runs one more pass with the thresholds "
               "kept. An image of no known size gets a centred disc as wide as the image, with a line on "
               "standard error. The results file is written beside the photo (its path with the last four "
               "characters replaced by \".txt\").");
  process.OnRun([this](const platform::cli::RunContext& run) { return RunProcessCommand(process_, context_, run); });
}

void CZenoraCommandLine::DeclareTransects(platform::cli::CSubcommand& transects) {
  DeclareProcessOptions(transects, transects_);
  DeclareSeriesOptions(transects, series_);
  DeclareClassifiedOption(transects, transects_);
  DeclareCsvOption(transects, transects_.csv, "one row per ring");
  transects.Note("The series goes into the image's folder (with --results, into that file's folder: the "
                 "window's file dialogs leave the working directory there): folders T10 .. T80 of transect "
                 "files and the exchange file OmbralWin.zen. Progress: one line per circle on standard error, "
                 "or a bar when it is a terminal.");
  // The handler reads the members when it runs, after parsing has filled them, not when it is
  // declared here.
  transects.OnRun([this](const platform::cli::RunContext& run) {
    return RunTransectsCommand(transects_, series_, context_, run);
  });
}

void CZenoraCommandLine::DeclareCanopy(platform::cli::CSubcommand& canopy) {
  // Leaving out --rings and --ring-list frees the name --rings for the canopy summary's own ring
  // count, declared by the next call; with both, one command would have two options of the same
  // name.
  DeclareProcessOptions(canopy, canopy_, /*analysisRings=*/false);
  DeclareCanopyOptions(canopy, canopy_.canopy, /*ownCommand=*/true);
  canopy.Note("The pick and its pass run as in process (the results file is written beside the photo); the "
              "classified disc is then cut into --rings rings over --zenith-range and --sectors azimuth sectors "
              "(clockwise from the image's top), and Le, L, LX, LXG1, LXG2, DIFN, the ellipsoidal leaf-angle "
              "parameter x and the mean tilt angle MTA are printed, one labelled line each, then one line per "
              "ring. A cell without sky counts as the gap fraction 4.53e-5 (a saturated LAI of 10).");
  canopy.OnRun([this](const platform::cli::RunContext& run) { return RunCanopyCommand(canopy_, context_, run); });
}

void CZenoraCommandLine::DeclareBatch(platform::cli::CSubcommand& batch) {
  DeclareBatchOptions(batch, batch_);
  batch.Note("The values are typed into the Batch Settings dialog (or read into it from the batch file) and the "
             "dialog is confirmed; settings not given keep the values it starts with. Without --batch-file the "
             "geometry (--centre and --pixels180, or --find-circle: the disc of the first image, used for every "
             "image) and --thresholds must be given. Every output lands in "
             "FOLDER: one results file per image, folders T10 .. T80 holding the transects of all images, the "
             "exchange file, BatchHisto58_5.txt and, unless --batch-file names one, the batch file "
             "BatchDefault.txt. Progress: one line per image on standard error; the summary \"LAI(LX): ...\" "
             "on standard output. --jobs N analyses up to N images at once and writes the same files.");
  // `batch` is captured by reference because Given can only answer once the arguments are parsed;
  // the subcommand must therefore still exist when the handler runs.
  batch.OnRun([this, &batch](const platform::cli::RunContext& run) {
    bool settingsGiven = batch.Given("--type");
    // These names must match the declared options, and a new dialog setting needs adding here,
    // since --batch-file excludes the settings. `--batch-file b.txt --gamma 1.2` makes the flag
    // true, while `--batch-file b.txt --jobs 4` leaves it false. --from and --to are the
    // transects' zenith angles; the light period uses --light-from and --light-to and doesn't
    // count.
    for (const char* flag : {"--pixels180", "--centre", "--thresholds", "--from", "--to", "--step", "--markers",
                             "--gamma", "--find-circle"})
      settingsGiven = settingsGiven || batch.Given(flag);
    return RunBatchCommand(batch_, settingsGiven, context_, run);
  });
}

void CZenoraCommandLine::DeclareLight(platform::cli::CSubcommand& light) {
  // Two structs feed this command: `lightPhoto_` for the pick and pass, `light_` for the site,
  // period and sky. The light table's --csv is kept in `light_`, so `lightPhoto_.csv` is not bound
  // here.
  DeclareProcessOptions(light, lightPhoto_);
  DeclareLightOptions(light, light_);
  DeclareClassifiedOption(light, lightPhoto_);
  light.Note("The pick and pass of `process` (the results file is written as it writes it), then, from the "
             "pass's sky cells (zenith rings x 5-degree azimuth sectors, each its gap fraction): canopy "
             "openness by solid angle, the indirect site factor under a uniform (uoc) or standard (soc) "
             "overcast sky, the direct site factor of the sun's beam cos(z) t^(1/cos z) at every time step "
             "with the sun up, the global site factor (1 - d) direct + d indirect, and the sunfleck minutes "
             "of each day (the time steps weighed by the gap fraction at the sun). Clock times are local "
             "mean time unless --reference-longitude names the clock's meridian; no summer time. --classified "
             "draws the sun's tracks of the first and the last day over the classified photograph.");
  light.OnRun([this](const platform::cli::RunContext& run) {
    return RunLightCommand(lightPhoto_, light_, context_, run);
  });
}

int CZenoraCommandLine::Run(int argc, const char* const* argv) {
  // errIsTerminal decides whether progress on standard error redraws a bar or prints lines.
  return cli_.Run(argc, argv, context_.out, context_.err, context_.errIsTerminal);
}

int RunCommandLine(int argc, char** argv, CommandContext& context) {
  // The command line lives only for this call, so every call starts from default options and
  // nothing typed earlier carries over. It keeps a reference to `context`, not a copy.
  CZenoraCommandLine commandLine(context);
  return commandLine.Run(argc, argv);
}

}  // namespace zenora
