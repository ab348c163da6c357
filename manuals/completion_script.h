// Shell completion of a program's commands, options and the values they take, made from the
// same declarations as --help.
#pragma once
#include <string>

#include "manuals/program_manual.h"

namespace manuals {

// A bash completion file (completions/PROGRAM): it defines _PROGRAM and registers it with
// `complete`; it needs no completion library.
std::string BashCompletion(const ProgramManual& manual);

// A zsh completion function (site-functions/_PROGRAM), autoloaded through its #compdef line.
std::string ZshCompletion(const ProgramManual& manual);

}  // namespace manuals
