#include "manuals/completion_script.h"

namespace manuals {
namespace {

using platform::cli::CommandDescription;
using platform::cli::OptionDescription;

// A word in single quotes for bash.
std::string Quoted(const std::string& word) {
  std::string out = "'";
  for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string Joined(const std::vector<std::string>& words, const char* separator) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : separator) + w;
  return out;
}

// The call that offers what a value may be; "return" alone where it is typed (a number).
std::string ValueAction(const std::string& function, const ValueCompletion& c) {
  switch (c.kind) {
    case ValueCompletion::Kind::Words: {
      std::string words;
      for (const std::string& w : c.words) words += " " + Quoted(w);
      return function + "_words" + words;
    }
    case ValueCompletion::Kind::Files: {
      std::string types;
      for (const std::string& e : c.extensions) types += " " + Quoted(e);
      return function + "_files" + types;
    }
    case ValueCompletion::Kind::Folders:
      return function + "_folders";
    case ValueCompletion::Kind::None:
      break;
  }
  return ":";
}

void AddCommand(std::string& out, const std::string& function, const CommandDescription& command) {
  out += "    " + command.name + ")\n";
  std::vector<std::string> flags;
  std::string values;
  for (const OptionDescription& o : command.options) {
    for (const std::string& f : o.flags) flags.push_back(f);
    if (o.valueName.empty()) continue;
    values += "        " + Joined(o.flags, "|") + ") " + ValueAction(function, CompletionOf(o)) + "; return ;;\n";
  }
  if (!values.empty()) out += "      case $prev in\n" + values + "      esac\n";
  out += "      if [[ $cur == -* ]]; then\n        " + function + "_words " + Joined(flags, " ") +
         "\n        return\n      fi\n";
  // Every argument is a file or folder of some kind; the next one not yet given is offered.
  if (!command.arguments.empty()) {
    out += "      case $(" + function + "_arguments_before) in\n";
    for (std::size_t i = 0; i < command.arguments.size(); ++i)
      out += "        " + std::to_string(i) + ") " + ValueAction(function, CompletionOf(command.arguments[i])) + " ;;\n";
    out += "      esac\n";
  }
  out += "      ;;\n";
}

// The value options of every command: the words after them are values, not arguments.
std::string ValueFlags(const ProgramManual& manual) {
  std::vector<std::string> flags;
  for (const CommandDescription& c : manual.commands)
    for (const OptionDescription& o : c.options)
      if (!o.valueName.empty())
        for (const std::string& f : o.flags) {
          bool known = false;
          for (const std::string& k : flags) known = known || k == f;
          if (!known) flags.push_back(f);
        }
  return Joined(flags, "|");
}

}  // namespace

std::string BashCompletion(const ProgramManual& manual) {
  const std::string& program = manual.program.name;
  const std::string function = "_" + program;
  std::vector<std::string> commands;
  for (const CommandDescription& c : manual.commands) commands.push_back(c.name);
  std::string out = "# bash completion for " + program + ": its commands, their options and the values they take.\n"
                    "# Made from the program's command-line declarations at build time; do not edit.\n\n";
  out += function + "_words() {\n"
         "  # The word as typed, without the backslashes that escape its blanks.\n"
         "  local word typed=${cur//\\\\/}\n"
         "  COMPREPLY=()\n"
         "  for word in \"$@\"; do\n"
         "    [[ $word == \"$typed\"* ]] && COMPREPLY+=(\"$(printf '%q' \"$word\")\")\n"
         "  done\n"
         "  # A prefix such as poly: waits for the rest of its value.\n"
         "  if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *: ]]; then compopt -o nospace 2>/dev/null; fi\n"
         "  return 0\n"
         "}\n\n";
  out += function + "_files() {\n"
         "  local IFS=$'\\n' type\n"
         "  compopt -o filenames 2>/dev/null\n"
         "  if [[ $# -eq 0 ]]; then\n"
         "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "    return 0\n"
         "  fi\n"
         "  COMPREPLY=($(compgen -d -- \"$cur\"))\n"
         "  for type in \"$@\"; do\n"
         "    COMPREPLY+=($(compgen -f -X \"!*.$type\" -- \"$cur\") $(compgen -f -X \"!*.${type^^}\" -- \"$cur\"))\n"
         "  done\n"
         "  return 0\n"
         "}\n\n";
  out += function + "_folders() {\n"
         "  local IFS=$'\\n'\n"
         "  compopt -o filenames 2>/dev/null\n"
         "  COMPREPLY=($(compgen -d -- \"$cur\"))\n"
         "  return 0\n"
         "}\n\n";
  out += "# The number of arguments before the word being completed (words after value options are values).\n" +
         function + "_arguments_before() {\n"
         "  local i count=0\n"
         "  for ((i = 2; i < COMP_CWORD; i++)); do\n"
         "    case ${COMP_WORDS[i]} in\n"
         "      " + ValueFlags(manual) + ") ((i++)); [[ ${COMP_WORDS[i]} == = ]] && ((i++)) ;;\n"
         "      --*=* | -*) ;;\n"
         "      *) ((count++)) ;;\n"
         "    esac\n"
         "  done\n"
         "  echo \"$count\"\n"
         "}\n\n";
  out += function + "() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=\"\"\n"
         "  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
         "  # --option=value: bash splits the word at the =.\n"
         "  if [[ $cur == = ]]; then\n"
         "    cur=\"\"\n"
         "  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
         "    prev=${COMP_WORDS[COMP_CWORD - 2]}\n"
         "  fi\n"
         "  if ((COMP_CWORD == 1)); then\n"
         "    " + function + "_words " + Joined(commands, " ") + " --help --version\n"
         "    return 0\n"
         "  fi\n"
         "  case ${COMP_WORDS[1]} in\n";
  for (const CommandDescription& c : manual.commands) AddCommand(out, function, c);
  out += "  esac\n"
         "  return 0\n"
         "}\n\n"
         "complete -F " + function + " " + program + "\n";
  return out;
}

}  // namespace manuals
