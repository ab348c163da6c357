// What the manual pages and the shell completions of one program are made from: the program's
// command line as declared (the same declarations --help reads), and the few facts a page adds.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/cli/command_line.h"

namespace manuals {

struct ProgramManual {
  platform::cli::ProgramInfo program;
  std::vector<platform::cli::CommandDescription> commands;
  std::vector<std::pair<std::string, std::string>> files;  // a path, then what it holds
  std::vector<std::string> relatedPrograms;                 // other programs' pages: "ombralwin"
};

// What a shell offers for a value: the option's own list, files of some types, folders, or
// nothing (a number, a list to type).
struct ValueCompletion {
  enum class Kind { None, Words, Files, Folders };
  Kind kind = Kind::None;
  std::vector<std::string> words;       // Words: the values
  std::vector<std::string> extensions;  // Files: "omb", "png" (empty: any file)
};

// Judged from the declaration: the values the option offers, else its value name ("FOLDER" and
// "DIR" a folder, "FILE.omb" a transect file, "IMAGE" a photograph, "FILE" or "PATH" any file).
ValueCompletion CompletionOf(const platform::cli::OptionDescription& option);

// The file types of a photograph, as the window's file dialog lists them.
const std::vector<std::string>& ImageExtensions();

}  // namespace manuals
