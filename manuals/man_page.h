// Manual pages in roff (the man macros): one for the program, one per command, with the words
// of --help.
#pragma once
#include <string>

#include "manuals/program_manual.h"

namespace manuals {

// "zenora" for the program's page, "zenora-batch" for a command's.
std::string PageName(const ProgramManual& manual, const std::string& command = "");

// The program's page: its commands (each a page of its own), --help and --version.
std::string ProgramPage(const ProgramManual& manual);
// A command's page: its usage, summary and notes, arguments and options.
std::string CommandPage(const ProgramManual& manual, const platform::cli::CommandDescription& command);

// Text as roff reads it literally: backslashes and minus signs escaped, and a line that would
// start with a control character (. or ') guarded.
std::string RoffText(const std::string& text);

}  // namespace manuals
