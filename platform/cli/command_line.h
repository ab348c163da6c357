// One way for both programs to declare their command line: a program of subcommands, each with
// its own --help and --version, `--opt value` and `--opt=value`, options whose texts the dialog's
// field exchange judges, and the same help layout and exit codes everywhere.
//
//   CCommandLine cli({"zenora", "Zenora Version 4.5", "hemispherical canopy photo analyser"});
//   ProcessInput input;                      // the session's input struct, with its defaults
//   bool json = false;
//   cli.Add("process", "analyse a photograph and print the results list")
//       .Argument("IMAGE", input.image, "the photograph: JPEG, PNG, BMP, Targa or raw (.raw)")
//       .Integer("--rings", "N", "number of zenith rings", 1, 10, input.ringCount)
//       .Value({"--ring-list", "LIST", "rings of the partial estimate", "e.g. 1-9 or 1-2,3,5; at most 60 characters"},
//              input.ringList, TextField(60))
//       .JsonFlag(json)
//       .OnRun([&](const RunContext& run) { return RunProcess(input, json, run); });
//   return cli.Run(argc, argv, std::cout, std::cerr, StandardErrorIsTerminal());
//
// Parsing refuses, with exit code 2 and one line "PROGRAM: ..." on standard error naming the
// option, and before any command runs: an unknown option or command, a missing value, a value
// repeated (except for an option declared with Values),
// and a text that the option's check refuses ("zenora: --rings: Please enter an integer between
// 1 and 10."). Fields receive their values only once every given option is accepted;
// options not given leave their fields as they were. (A check made with a value pointer, such as
// PairOf(IntegerField(0, 9, &x), ...), writes through it as it accepts; point it at a value the
// run reads, never at state that outlives a refused command.)
#pragma once
#include <deque>
#include <list>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/field_checks.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace platform::cli {

struct ProgramInfo {
  std::string name;         // as typed on the command line, and the prefix of every error line
  std::string versionText;  // the program's version text (the JSON objects' "version")
  std::string summary;      // one line under the program's usage
  std::string notes;        // a paragraph at the end of the program's --help, or empty
  // What --version prints: the program's name and number with the version text
  // ("zenora 4.5 (Zenora Version 4.5)"); the version text alone when empty.
  std::string versionLine;
  const std::string& VersionLine() const { return versionLine.empty() ? versionText : versionLine; }
};

// What a command's run function works with.
struct RunContext {
  const ProgramInfo& program;
  std::string command;
  std::ostream& out;
  std::ostream& err;
  bool errIsTerminal;  // standard error is a terminal (progress then redraws a bar)

  // "PROGRAM: text" and "PROGRAM: FILE: why" on err, one line each.
  void Error(std::string_view text) const;
  void FileError(std::string_view file, std::string_view why) const;
  // The first error of the run: the text, or for a file the "why" (the --json objects' "error").
  // Kept by Error and FileError.
  mutable std::optional<std::string> firstError = std::nullopt;
};

// One value option as --help shows it: "--rings N   number of zenith rings; 1 to 10".
struct OptionHelp {
  std::string flags;      // "--rings", or "-o,--output"
  std::string valueName;  // "N", "X,Y", "FILE"
  std::string help;       // what it sets
  std::string range;      // what the value may be; every value option states one
};

// A declared option or argument; the command line owns them.
struct OptionBinding;

// A declared argument or option as the manual pages and the shell completions describe it, with
// the same words as --help.
struct OptionDescription {
  std::vector<std::string> flags;  // {"-o", "--output"}; for an argument its name, {"IMAGE"}
  std::string valueName;           // "N", "X,Y", "FILE"; empty for a flag
  std::string text;                // the right column of --help: what it sets, then its range
  std::vector<std::string> offers;  // values a shell offers for it (the names its check accepts)
  bool positional = false;
  bool required = false;    // an argument that must be given
  bool repeatable = false;  // an option that may be given more than once
};

struct CommandDescription {
  std::string name;
  std::string summary;
  std::string usage;                          // "process IMAGE [options]"
  std::vector<OptionDescription> arguments;   // in the order they are taken
  std::vector<OptionDescription> options;     // as --help lists them, -h,--help and --version last
  std::vector<std::string> notes;             // the paragraphs after the options
};

class CSubcommand {
 public:
  CSubcommand(CLI::App& app, const ProgramInfo& program);
  ~CSubcommand();
  CSubcommand(const CSubcommand&) = delete;
  CSubcommand& operator=(const CSubcommand&) = delete;

  // A positional argument, stored as typed. Several arguments are taken in declaration order.
  CSubcommand& Argument(const std::string& name, std::string& field, const std::string& help, bool required = true);
  // A value option whose text, when given, goes through `check` (if any) and is then stored.
  CSubcommand& Value(const OptionHelp& help, std::string& field, FieldCheck check = {});
  CSubcommand& Value(const OptionHelp& help, std::optional<std::string>& field, FieldCheck check = {});
  // A value option that may be given more than once (one value each time): every text, in the
  // order given, goes through `check` (if any), then all are stored.
  CSubcommand& Values(const OptionHelp& help, std::vector<std::string>& field, FieldCheck check = {});
  // Numbers read by the field exchange of an edit with that range; --help states the range.
  CSubcommand& Integer(const std::string& flags, const std::string& valueName, const std::string& help, int low,
                       int high, int& field);
  CSubcommand& Integer(const std::string& flags, const std::string& valueName, const std::string& help, int low,
                       int high, std::optional<int>& field);
  CSubcommand& Number(const std::string& flags, const std::string& valueName, const std::string& help, double low,
                      double high, double& field);
  CSubcommand& Number(const std::string& flags, const std::string& valueName, const std::string& help, double low,
                      double high, std::optional<double>& field);
  // An option without a value; given, it sets the field.
  CSubcommand& Flag(const std::string& flags, bool& field, const std::string& help);
  // The two flags every computing command offers, with the same words in both programs.
  CSubcommand& JsonFlag(bool& field);
  CSubcommand& QuietFlag(bool& field);
  // The values a shell offers for the option declared last: the names its check accepts, taken
  // from the same table the check reads ("ppfd", "f", ...). Offered only; the check still judges.
  CSubcommand& Offers(std::vector<std::string> values);
  // A paragraph after the options in this command's --help.
  CSubcommand& Note(const std::string& paragraph);
  CSubcommand& OnRun(std::function<int(const RunContext&)> run);

  // Whether the option named by one of its flags was given in the last parse.
  bool Given(const std::string& flag) const;

  // ---- used by the command line and its help formatter ----
  const std::string& Name() const;
  std::string Summary() const;
  std::string Usage() const;  // "process IMAGE [options]"
  std::string Help() const;
  CommandDescription Describe() const;
  // Value options declared without a range text (a program's test expects none).
  std::vector<std::string> OptionsWithoutRange() const;
  // Checks and stores every given option in declaration order; the first refusal's error line.
  std::optional<std::string> ApplyValues();
  int RunCommand(const RunContext& context) const;

 private:
  OptionBinding& Bind(CLI::Option* option, const std::string& valueName, const std::string& help,
                      const std::string& range);
  CLI::Option* AddValueOption(const std::string& flags, std::string& text);

  CLI::App& app_;
  const ProgramInfo& program_;
  std::list<OptionBinding> bindings_;  // a list keeps each binding's text where CLI11 writes it
  std::vector<std::string> notes_;
  std::function<int(const RunContext&)> run_;
};

class CCommandLine {
 public:
  explicit CCommandLine(ProgramInfo program);
  ~CCommandLine();
  CCommandLine(const CCommandLine&) = delete;
  CCommandLine& operator=(const CCommandLine&) = delete;

  // Declares a subcommand; --help lists them in this order.
  CSubcommand& Add(const std::string& name, const std::string& summary);
  // The same, with the arguments and options declared by `declare` only when they are needed: when
  // the command's name is among the words parsed, for its --help, or when every declaration is
  // described. A run then pays for the declarations of its own command only (a program of many
  // commands starts faster), and parses, helps and refuses as if all had been declared up front.
  void Add(const std::string& name, const std::string& summary, std::function<void(CSubcommand&)> declare);

  // Parses `argv[1..]`, runs the chosen command and returns the exit code. --help and --version
  // print on out and return 0; every refusal is one line on err and returns kExitUsage.
  int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool errIsTerminal = false);
  int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool errIsTerminal = false);

  // The program's help (its commands) and a command's help (its options).
  std::string Help() const;
  std::string Help(const std::string& command) const;
  const ProgramInfo& Program() const { return program_; }
  // Every command as declared, in the order --help lists them.
  std::vector<CommandDescription> Describe() const;
  // The options of the program without a command (-h,--help and --version).
  static std::vector<OptionDescription> ProgramOptions();
  // "COMMAND --option" for every value option declared without a range text; a program's tests
  // expect none, so that --help states what every value may be.
  std::vector<std::string> OptionsWithoutRange() const;

 private:
  // A command as --help lists it; its declaration made at once or when first needed.
  struct Command {
    std::string name;
    std::string summary;
    std::function<void(CSubcommand&)> declare;  // emptied once called
    CSubcommand* declared = nullptr;
  };
  // The command's declaration, made now if it was not yet.
  CSubcommand& Declared(Command& command) const;
  CSubcommand* Find(const std::string& name) const;

  ProgramInfo program_;
  std::unique_ptr<CLI::App> app_;
  // Declaring only gathers what the declarations say, so the const queries may complete it.
  mutable std::deque<CSubcommand> subcommands_;  // in the order declared, which a run may change
  mutable std::vector<Command> commands_;         // in the order added
};

// Whether standard error is a terminal, for RunContext::errIsTerminal.
bool StandardErrorIsTerminal();

}  // namespace platform::cli
