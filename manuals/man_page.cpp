/*
 * Builds the roff source of a program's page and of each command's page as strings; writing them
 * to disk is left to the caller. Both page builders append sections in a fixed order to one
 * string, starting with the header and ending with the shared exit status, files and
 * cross-reference sections. Declared text passes through one escaping step on its way in, while
 * the macros around it are added raw, so text must be escaped exactly once.
 */
#include "manuals/man_page.h"

#include <cctype>

#include "platform/cli/exit_codes.h"

namespace manuals {
namespace {

using platform::cli::CommandDescription;
using platform::cli::OptionDescription;

// Every minus is written \- so that the rendered options stay ASCII hyphen-minus, as typed.
std::string Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

// The cast keeps a byte above 127 from reaching toupper as a negative value, which is undefined.
std::string Upper(const std::string& text) {
  std::string out;
  for (const char c : text) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Escapes its own argument, so callers pass plain text. The closing \fR returns to roman, which
// keeps the font from running on into what follows.
std::string Bold(const std::string& text) { return "\\fB" + Escape(text) + "\\fR"; }
std::string Italic(const std::string& text) { return "\\fI" + Escape(text) + "\\fR"; }

// "\fB\-o\fR, \fB\-\-output\fR \fIPATH\fR": the left column of --help.
std::string OptionTag(const OptionDescription& option) {
  std::string tag;
  for (const std::string& flag : option.flags) tag += (tag.empty() ? "" : ", ") + Bold(flag);
  if (!option.valueName.empty()) tag += " " + Italic(option.valueName);
  return tag;
}

// Ends without a newline after "name \- ", so the caller must append the summary to complete the
// NAME line. The empty quoted date holds its place among the .TH arguments; dropping it would
// shift the version into the date.
std::string Header(const ProgramManual& manual, const std::string& page) {
  // No date: the page is the same whenever it is built.
  return ".TH " + Escape(Upper(page)) + " 1 \"\" \"" + Escape(manual.program.VersionLine()) +
         "\" \"User Commands\"\n.nh\n.SH NAME\n" + Escape(page) + " \\- ";
}

std::string Section(const std::string& title) { return ".SH \"" + title + "\"\n"; }

// The tag must already be roff, while the text is plain and is escaped here. Tags come from Bold
// or Italic and so begin with \f, which means a path starting with a dot is not taken for a
// request.
void AddItem(std::string& out, const std::string& tag, const std::string& text) {
  out += ".TP\n" + tag + "\n" + RoffText(text) + "\n";
}

void AddOptions(std::string& out, const std::vector<OptionDescription>& options) {
  out += Section("OPTIONS");
  for (const OptionDescription& o : options) AddItem(out, OptionTag(o), o.text);
}

void AddExitStatus(std::string& out) {
  out += Section("EXIT STATUS");
  // The sentence of --help, without its title: the section has one.
  std::string status = platform::cli::kExitStatusHelp;
  const std::string title = "Exit status: ";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; a
  // sentence without the title is kept whole.
  if (status.rfind(title, 0) == 0) status = status.substr(title.size());
  out += RoffText(status) + "\n";
  out += ".PP\n" + RoffText(std::to_string(platform::cli::kExitInterrupted) +
                            " stopped by SIGINT or SIGTERM: a command that writes a run of files (a batch, transects, a "
                            "series, process-segments) stops at its next file boundary, any other finishes first; every "
                            "file written is whole.") + "\n";
}

void AddFiles(std::string& out, const ProgramManual& manual) {
  if (manual.files.empty()) return;
  out += Section("FILES");
  for (const auto& [path, what] : manual.files) AddItem(out, Italic(path), what);
}

// The page named by self is left out: the program's page lists its commands, and a command's page
// lists the program, then its sibling commands. Related programs come last on both.
void AddSeeAlso(std::string& out, const ProgramManual& manual, const std::string& self) {
  std::vector<std::string> pages;
  const std::string program = PageName(manual);
  if (self != program) pages.push_back(program);
  for (const CommandDescription& c : manual.commands)
    if (PageName(manual, c.name) != self) pages.push_back(PageName(manual, c.name));
  for (const std::string& other : manual.relatedPrograms) pages.push_back(other);
  out += Section("SEE ALSO");
  // .BR alternates bold and roman, giving a bold name and a roman "(1),"; the last entry has no
  // comma.
  for (std::size_t i = 0; i < pages.size(); ++i)
    out += ".BR " + Escape(pages[i]) + " (1)" + (i + 1 < pages.size() ? "," : "") + "\n";
}

}  // namespace

// Escaping comes first, because a guard added earlier would have its own backslash turned into
// "\e". For example, ".5 mm" becomes "\&.5 mm", and the index then steps past the inserted pair.
std::string RoffText(const std::string& text) {
  std::string out = Escape(text);
  // A line of text never starts with a control character; "\&" is a zero-width guard.
  for (std::size_t i = 0; i < out.size(); ++i)
    if ((i == 0 || out[i - 1] == '\n') && (out[i] == '.' || out[i] == '\'')) out.insert(i++, "\\&");
  return out;
}

// The generator names the page files with this too, so the references in SEE ALSO match the files.
std::string PageName(const ProgramManual& manual, const std::string& command) {
  return command.empty() ? manual.program.name : manual.program.name + "-" + command;
}

std::string ProgramPage(const ProgramManual& manual) {
  const std::string& name = manual.program.name;
  std::string out = Header(manual, name) + RoffText(manual.program.summary) + "\n";
  out += Section("SYNOPSIS");
  out += Bold(name) + " " + Italic("COMMAND") + " [" + Italic("options") + "]\n.br\n";
  out += Bold(name) + " " + Italic("COMMAND") + " " + Bold("--help") + "\n.br\n";
  out += Bold(name) + " " + Bold("--version") + "\n";
  out += Section("DESCRIPTION");
  out += RoffText(manual.program.summary) + ".\n";
  if (!manual.program.notes.empty()) out += ".PP\n" + RoffText(manual.program.notes) + "\n";
  out += Section("COMMANDS");
  for (const CommandDescription& c : manual.commands)
    AddItem(out, Bold(c.name), c.summary + " (see " + PageName(manual, c.name) + "(1))");
  AddOptions(out, platform::cli::CCommandLine::ProgramOptions());
  AddExitStatus(out);
  AddFiles(out, manual);
  AddSeeAlso(out, manual, name);
  return out;
}

std::string CommandPage(const ProgramManual& manual, const CommandDescription& command) {
  const std::string page = PageName(manual, command.name);
  std::string out = Header(manual, page) + RoffText(command.summary) + "\n";
  out += Section("SYNOPSIS");
  out += Bold(manual.program.name + " " + command.name);
  // An optional argument stands in square brackets, a required one bare.
  for (const OptionDescription& a : command.arguments)
    out += " " + (a.required ? Italic(a.valueName) : "[" + Italic(a.valueName) + "]");
  out += " [" + Italic("options") + "]\n";
  out += Section("DESCRIPTION");
  out += RoffText(command.summary) + ".\n";
  for (const std::string& note : command.notes) out += ".PP\n" + RoffText(note) + "\n";
  if (!command.arguments.empty()) {
    out += Section("ARGUMENTS");
    for (const OptionDescription& a : command.arguments) AddItem(out, Italic(a.valueName), a.text);
  }
  AddOptions(out, command.options);
  AddExitStatus(out);
  AddFiles(out, manual);
  AddSeeAlso(out, manual, page);
  return out;
}

}  // namespace manuals
