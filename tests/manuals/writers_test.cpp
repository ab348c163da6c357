// The writers of the manual pages and completions on small declarations: what roff, bash and zsh
// would misread is escaped, and each value name gets the completion it stands for.
#include <gtest/gtest.h>

#include <sstream>

#include "manuals/completion_script.h"
#include "manuals/man_page.h"

namespace {

using manuals::ValueCompletion;
using platform::cli::CommandDescription;
using platform::cli::OptionDescription;

// A leading dot or quote gets the guard \& at the start of the text and again after each newline,
// while the same characters inside a line pass unchanged. Backslashes and hyphens are escaped
// wherever they stand.
TEST(RoffText, EscapesWhatRoffWouldReadAsControl) {
  const struct {
    const char* text;
    const char* roff;
  } cases[] = {
      {"plain words", "plain words"},
      {".starts with a dot", "\\&.starts with a dot"},
      {"'starts with a quote", "\\&'starts with a quote"},
      {"first line\n.second line", "first line\n\\&.second line"},
      {"a.b and it's", "a.b and it's"},
      {"C:\\Windows", "C:\\eWindows"},
      {"--save-settings", "\\-\\-save\\-settings"},
  };
  for (const auto& c : cases) EXPECT_EQ(manuals::RoffText(c.text), c.roff) << c.text;
}

// Flags and offers are taken by value and moved in, so callers can pass braced lists. Positional
// and required keep their defaults unless the caller sets them afterwards.
OptionDescription Value(std::vector<std::string> flags, std::string valueName, std::string text,
                        std::vector<std::string> offers = {}) {
  OptionDescription o;
  o.flags = std::move(flags);
  o.valueName = std::move(valueName);
  o.text = std::move(text);
  o.offers = std::move(offers);
  return o;
}

TEST(CompletionOf, ValueNamesStandForFilesFoldersOrNothing) {
  using Kind = ValueCompletion::Kind;
  // The extension is what follows the dot in the value name, so FILE.omb expects omb; a bare FILE
  // or PATH expects an empty list, which restricts nothing.
  const struct {
    const char* valueName;
    Kind kind;
    std::vector<std::string> extensions;
  } cases[] = {
      {"FOLDER", Kind::Folders, {}},     {"DIR", Kind::Folders, {}},
      {"FILE.omb", Kind::Files, {"omb"}}, {"OUT.png", Kind::Files, {"png"}},
      {"FILE", Kind::Files, {}},         {"PATH", Kind::Files, {}},
      {"IMAGE", Kind::Files, manuals::ImageExtensions()},
      {"N", Kind::None, {}},             {"X,Y", Kind::None, {}},
      {"D[,M[,S]]", Kind::None, {}},
  };
  for (const auto& c : cases) {
    const ValueCompletion got = manuals::CompletionOf(Value({"--x"}, c.valueName, ""));
    EXPECT_EQ(got.kind, c.kind) << c.valueName;
    EXPECT_EQ(got.extensions, c.extensions) << c.valueName;
  }
  // A list of offers wins over the value name.
  const ValueCompletion offered = manuals::CompletionOf(Value({"--kind"}, "FILE", "", {"a", "b"}));
  EXPECT_EQ(offered.kind, Kind::Words);
  EXPECT_EQ(offered.words, (std::vector<std::string>{"a", "b"}));
}

// The texts carry characters special to one output or another: a leading dot or quote for roff,
// brackets and a colon for zsh, an apostrophe and a blank for both shells. The page and script
// tests match exact strings built from them, so a changed text needs its expectations changed too.
manuals::ProgramManual Fixture() {
  CommandDescription command{"run", ".a summary starting with a dot", "run FILE [options]", {}, {}, {"'quoted note"}};
  OptionDescription argument = Value({"FILE"}, "FILE", "the input");
  argument.positional = true;
  argument.required = true;
  command.arguments = {argument};
  command.options = {Value({"-o", "--output"}, "PATH", "where [it] goes: here; a path"),
                     Value({"--kind"}, "KIND", "which one; a or it's", {"a", "it's", "with blank"})};
  return {{"prog", "Prog Version 1", "a program", "", "prog 1"}, {command}, {{"~/.prog", "settings"}}, {"other"}};
}

TEST(CommandPage, EveryLineIsAMacroOrGuardedText) {
  const manuals::ProgramManual manual = Fixture();
  const std::string page = manuals::CommandPage(manual, manual.commands.front());
  std::istringstream lines(page);
  const std::vector<std::string> macros{".TH ", ".SH ", ".TP", ".PP", ".BR ", ".nh", ".br"};
  for (std::string line; std::getline(lines, line);) {
    // Guarded text begins with a backslash, so it is skipped here; only lines that roff would take
    // as control lines go on to the macro check.
    if (line.empty() || (line[0] != '.' && line[0] != '\'')) continue;
    bool macro = false;
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    for (const std::string& m : macros) macro = macro || line.rfind(m, 0) == 0;
    EXPECT_TRUE(macro) << line;
  }
  EXPECT_NE(page.find("\\fB\\-o\\fR, \\fB\\-\\-output\\fR \\fIPATH\\fR\n"), std::string::npos);
  // The summary's dot is guarded even though it lands in the middle of the line.
  EXPECT_NE(page.find("prog\\-run \\- \\&.a summary"), std::string::npos);
  EXPECT_NE(page.find(".BR prog (1),\n.BR other (1)\n"), std::string::npos);
}

TEST(ZshCompletion, DescriptionsAndValuesAreEscaped) {
  const std::string script = manuals::ZshCompletion(Fixture());
  // Brackets and colons inside the description would end it; a quote would end the word.
  EXPECT_NE(script.find("'(-o --output)'{-o=,--output=}'[where \\[it\\] goes\\: here]:PATH:_files'"),
            std::string::npos)
      << script;
  // The description stops before the semicolon. The apostrophe closes the quoted word, adds an
  // escaped quote and reopens it; the backslash keeps "with blank" one value in a blank-separated
  // list.
  EXPECT_NE(script.find("'--kind=[which one]:KIND:(a it'\\''s with\\ blank)'"), std::string::npos) << script;
}

TEST(BashCompletion, OffersAreQuotedWords) {
  const std::string script = manuals::BashCompletion(Fixture());
  EXPECT_NE(script.find("--kind) _prog_words 'a' 'it'\\''s' 'with blank'; return ;;"), std::string::npos) << script;
  EXPECT_NE(script.find("complete -F _prog prog\n"), std::string::npos);
}

}  // namespace
