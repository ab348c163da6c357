#include "manuals/completion_script.h"

namespace manuals {
namespace {

using platform::cli::CommandDescription;
using platform::cli::OptionDescription;

// Text inside single quotes for zsh.
std::string InQuotes(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out;
}

// A description inside _arguments' brackets: its first clause, brackets and colons escaped.
std::string Description(const std::string& text) {
  const std::string clause = text.substr(0, text.find("; "));
  std::string out;
  for (const char c : clause) {
    if (c == '[' || c == ']' || c == ':' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// A word of a value list "(a b\ c)", spaces and parentheses escaped.
std::string ListWord(const std::string& word) {
  std::string out;
  for (const char c : word) {
    if (c == ' ' || c == '(' || c == ')' || c == '\\' || c == ':') out += '\\';
    out += c;
  }
  return out;
}

std::string Action(const ValueCompletion& c) {
  switch (c.kind) {
    case ValueCompletion::Kind::Words: {
      std::string words;
      for (const std::string& w : c.words) words += (words.empty() ? "" : " ") + ListWord(w);
      return "(" + words + ")";
    }
    case ValueCompletion::Kind::Files: {
      if (c.extensions.empty()) return "_files";
      std::string types;
      for (const std::string& e : c.extensions) types += (types.empty() ? "" : "|") + e;
      // The trailing (-.) keeps the extension group from being read as glob qualifiers.
      return "_files -g \"*.(#i)(" + types + ")(-.)\"";
    }
    case ValueCompletion::Kind::Folders:
      return "_files -/";
    case ValueCompletion::Kind::None:
      break;
  }
  return " ";
}

// The value's message: its name, without the colons _arguments splits at.
std::string Message(const std::string& valueName) {
  std::string out;
  for (const char c : valueName) out += c == ':' ? '-' : c;
  return out;
}

std::string OptionSpec(const OptionDescription& o) {
  std::string value;
  if (!o.valueName.empty()) value = ":" + Message(o.valueName) + ":" + Action(CompletionOf(o));
  const std::string desc = "[" + Description(o.text) + "]";
  const std::string repeat = o.repeatable ? "*" : "";
  const std::string assign = o.valueName.empty() ? "" : "=";
  if (o.flags.size() == 1) return "'" + repeat + o.flags[0] + assign + InQuotes(desc + value) + "'";
  std::string exclusive = "(";
  std::string braces = "{";
  for (std::size_t i = 0; i < o.flags.size(); ++i) {
    exclusive += (i ? " " : "") + o.flags[i];
    braces += (i ? "," : "") + o.flags[i] + assign;
  }
  return "'" + exclusive + ")'" + braces + "}'" + InQuotes(desc + value) + "'";
}

}  // namespace

std::string ZshCompletion(const ProgramManual& manual) {
  const std::string& program = manual.program.name;
  std::string out = "#compdef " + program + "\n"
                    "# zsh completion for " + program + ": its commands, their options and the values they take.\n"
                    "# Made from the program's command-line declarations at build time; do not edit.\n\n";
  out += "_" + program + "() {\n"
         "  local -a commands\n"
         "  commands=(\n";
  for (const CommandDescription& c : manual.commands)
    out += "    '" + InQuotes(c.name + ":" + c.summary) + "'\n";
  out += "  )\n"
         "  if (( CURRENT == 2 )); then\n"
         "    _describe -t commands '" + program + " command' commands\n"
         "    compadd -- --help --version\n"
         "    return\n"
         "  fi\n"
         "  local command=$words[2]\n"
         "  shift words\n"
         "  (( CURRENT-- ))\n"
         "  case $command in\n";
  for (const CommandDescription& c : manual.commands) {
    out += "    " + c.name + ")\n      _arguments -S";
    for (const OptionDescription& o : c.options) out += " \\\n        " + OptionSpec(o);
    for (const OptionDescription& a : c.arguments)
      out += " \\\n        '" + std::string(a.required ? ":" : "::") + InQuotes(Message(a.valueName)) + ":" +
             InQuotes(Action(CompletionOf(a))) + "'";
    out += "\n      ;;\n";
  }
  out += "  esac\n"
         "}\n\n"
         "_" + program + " \"$@\"\n";
  return out;
}

}  // namespace manuals
