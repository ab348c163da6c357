// `ombralwin process FILE.omb [options]`: Input File, the segment choice, the fields typed into
// their controls, then Process, all on the main dialog driven without a window. The option
// handling is shared with the commands that run Process in other ways.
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

// What the user asked for, as the clicks and the typing that do it.
struct ProcessOptions {
  std::string file;
  std::optional<std::string> segments;  // typed into edit 1171; none: ALL
  std::optional<std::string> output;    // edit 1002, made absolute before the file is loaded
  std::vector<std::pair<int, std::string>> edits;  // control, text
  std::vector<int> checks;                         // check boxes to tick
  std::vector<int> radios;                         // radio buttons to click
  bool saveSettings = false;                       // write the settings file as the dialog does
};

// Reads the options after the command name; false (with a message on err) for a bad option.
bool ParseProcessOptions(const CommandArgs& args, ProcessOptions& options, std::ostream& err);

// Loads the file through Input File, types the fields, chooses the segments and reads every
// field back; false (with the reason on err) when the file is missing or a field is refused.
bool PrepareProcess(CommandSession& session, const ProcessOptions& options, std::ostream& err);

// The labels Process writes, in the order a user reads them (UTF-8): gap fraction, Kmean, W(P),
// SZA, OmegaE, PAIe, LAI.
void PrintProcessLabels(const platform::Ui& ui, std::ostream& out);

int RunProcessCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);

}  // namespace ombral
