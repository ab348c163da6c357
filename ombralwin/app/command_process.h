// `ombralwin process FILE.omb [options]`: Input File, the fields typed into the form and read
// back with its validation, the segment choice, then the session's Process. The option handling
// is shared with the commands that run Process in other ways: parsing the options (into what
// is typed into which control) is kept apart from building the form's fields from them.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ombralwin/app/command_line.h"
#include "ombralwin/app/command_session.h"

namespace ombral {

inline constexpr const char* kProcessUsage =
    "process FILE.omb [--segments LIST] [--output PATH] [--element-width MM] [--gamma-e R] [--alpha R]\n"
    "          [--spacing M] [--ppfd-above V [--force-above]] [--ppfd-minimum V [--force-minimum]]\n"
    "          [--latitude D[,M[,S]]] [--north|--south] [--longitude D[,M[,S]]] [--east|--west]\n"
    "          [--ref-longitude D[,M]] [--ref-east|--ref-west] [--summer-time|--reference-time]\n"
    "          [--zenith ANGLE] [--w-loop] [--save-settings]";

// What the user asked for, as the typing and the ticks that say it on the form.
struct ProcessOptions {
  std::string file;
  std::optional<std::string> segments;  // the typed segment list; none: ALL
  std::optional<std::string> output;    // the report path, made absolute before the file is loaded
  std::vector<std::pair<int, std::string>> edits;  // control, text
  std::vector<int> checks;                         // check boxes to tick
  std::vector<int> radios;                         // radio buttons to check
  bool saveSettings = false;                       // write the settings file as the dialog does
  std::vector<std::string> appends;                // --append: files appended in this order
};

// Options that info, process and process-segments take besides their own.
inline constexpr const char* kAppendUsage = "--append MORE.omb";

// Reads the options after the command name; false (with a message on err) for a bad option.
bool ParseProcessOptions(const CommandArgs& args, ProcessOptions& options, std::ostream& err);

// Shows the options on the form: the values typed, the boxes ticked, the radio buttons checked.
void TypeOptions(platform::Ui& form, const ProcessOptions& options);

// Paths as the command was given them, made absolute before Input File moves the working
// directory to the transect's folder.
std::string AbsolutePath(const std::string& path);

// Loads the file through Input File and appends every --append file through Append; false (with
// the reason on err) when one is missing.
bool LoadWithAppends(CommandSession& session, const std::string& file, const std::vector<std::string>& appends,
                     std::ostream& err);

enum class Prepared { Ready, MissingFile, Refused };
// Loads the files (LoadWithAppends), shows the options on the form, reads every field back and
// chooses the segments (the typed list, or ALL). `fields` receives what Process is given.
Prepared PrepareProcess(CommandSession& session, const ProcessOptions& options, FormFields& fields, std::ostream& err);
// The exit code of a preparation that did not get ready.
int PreparedExitCode(Prepared prepared);

// Result texts as the labels show them, in the order a user reads them (UTF-8).
void PrintLabels(const platform::Ui& form, std::initializer_list<int> labels, std::ostream& out);
// The labels Process writes: gap fraction, Kmean, W(P), SZA, OmegaE, PAIe, LAI.
void PrintProcessLabels(const platform::Ui& form, std::ostream& out);

int RunProcessCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);

}  // namespace ombral
