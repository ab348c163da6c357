/*
 * Builds a command line of subcommands on top of CLI11, draws its help pages and runs the chosen
 * command. Each declaring call registers a CLI11 option together with a binding; the parse only
 * fills the texts held in the bindings, and ApplyValues later checks them and stores them into the
 * caller's fields. Run goes through a fixed order: plain help and version requests, declaring the
 * commands named, parsing, stray words, values, then the command's run function. The caller's
 * fields are held by reference, so they must live until the run is over.
 */
#include "platform/cli/command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "platform/cli/error_line.h"
#include "platform/cli/exit_codes.h"
#include "platform/cli/help_layout.h"

namespace platform::cli {

// What is kept for one declared option beside CLI11's own record of it. CLI11 writes into text or
// texts through a reference taken at declaration, so a binding must keep its address: the
// container of bindings must not move its elements as it grows.
struct OptionBinding {
  CLI::Option* option = nullptr;
  std::string valueName;
  std::string help;
  std::string range;
  bool positional = false;
  std::string text;  // where CLI11 writes a value option's text
  std::vector<std::string> texts;  // the same for an option that may be repeated
  bool repeatable = false;
  std::vector<std::string> offers;
  // Gives a refusal text, or nothing when the value is accepted. For a numeric option it also
  // leaves the parsed value in the slot that store copies.
  FieldCheck check;
  // A repeatable option sets storeAll and the others set store; ApplyValues calls whichever is
  // set.
  std::function<void(const std::string&)> store;
  std::function<void(const std::vector<std::string>&)> storeAll;
};

namespace {

// Given to the parser and also split up by ProgramOptions, so the help pages show the flags the
// parser really takes.
constexpr const char* kHelpFlags = "-h,--help";
constexpr const char* kHelpText = "show this help and exit";
constexpr const char* kVersionText = "show the program's version and exit";

// {"-o", "--output"} from "-o,--output".
std::vector<std::string> SplitFlags(const std::string& flags) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = flags.find(',', start);
    // The part is pushed before the end is tested, so a text without a comma comes back as its own
    // single part.
    parts.push_back(flags.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

// The name an error line gives an option: its first long flag, else its first flag.
std::string OptionName(const CLI::Option& option) {
  if (!option.get_lnames().empty()) return "--" + option.get_lnames().front();
  if (!option.get_snames().empty()) return "-" + option.get_snames().front();
  // Reached by an option with neither a long nor a short flag, which is a positional argument.
  return option.get_name();
}

// The selected subcommand of the last parse, or nullptr.
CLI::App* Selected(CLI::App& root) {
  // Without a filter, get_subcommands lists the commands the parse has entered, so before a parse
  // this gives nullptr.
  const auto chosen = root.get_subcommands();
  return chosen.empty() ? nullptr : chosen.front();
}

// CLI11 routes --help to the formatter of the command it was given to; this one draws every page
// with the shared layout from the declarations kept by the command line.
class CHelpFormatter : public CLI::FormatterBase {
 public:
  // The formatter keeps a reference, so the command line that installs it must stay at its address
  // for as long as a page may be drawn.
  explicit CHelpFormatter(const CCommandLine& commandLine) : commandLine_(commandLine) {}
  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
    // Only the top-level app has no parent. For a subcommand, the name leads back to its bindings,
    // which hold ranges and value names that CLI11 does not know.
    return app->get_parent() == nullptr ? commandLine_.Help() : commandLine_.Help(app->get_name());
  }

 private:
  const CCommandLine& commandLine_;
};

// One line for each of CLI11's refusals, naming the option where it concerns one.
std::string DescribeParseError(const CLI::ParseError& e, const std::string& where) {
  // Several refusals share the type ArgumentMismatch, so the wording of the message tells them
  // apart. If CLI11 words one differently, the function falls through to its plain message. For
  // example, "--output: At Most 1 required but received 2" becomes "--output given more than
  // once".
  const std::string what = e.what();
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    const std::size_t colon = what.find(": ");
    const std::string name = colon == std::string::npos ? what : what.substr(0, colon);
    if (what.find("At Most") != std::string::npos) return name + " given more than once";
    if (what.find("flag override") != std::string::npos) {
      // This message has no colon after the name, so the flag is cut at the first blank instead. A
      // name that comes without dashes gets them: "json" gives "--json takes no value".
      const std::string flag = what.substr(0, what.find(' '));
      return (flag.rfind("-", 0) == 0 ? flag : "--" + flag) + " takes no value";
    }
    if (what.find("missing") != std::string::npos) return name + " needs a value";
  }
  if (dynamic_cast<const CLI::RequiredError*>(&e)) {
    // Takes the part of where after the first blank: "prog copy" gives "copy". Without a blank,
    // npos + 1 wraps to 0 and the whole text is kept.
    const std::string command = where.substr(where.find(' ') + 1);
    return command + ": " + what + " (see " + where + " --help)";
  }
  return what;
}

}  // namespace

// ---- RunContext ----------------------------------------------------------------------------------

void RunContext::Error(std::string_view text) const {
  // Later errors are printed as well but do not replace the first one kept.
  if (!firstError) firstError = std::string(text);
  PrintError(err, program.name, text);
}

void RunContext::FileError(std::string_view file, std::string_view why) const {
  // Only the reason is kept here; the file's name goes to the printed line alone.
  if (!firstError) firstError = std::string(why);
  PrintFileError(err, program.name, file, why);
}

// ---- CSubcommand ---------------------------------------------------------------------------------

CSubcommand::CSubcommand(CLI::App& app, const ProgramInfo& program) : app_(app), program_(program) {
  app_.allow_extras(true);  // unknown words are reported by the command line, one line each
  // A subcommand inherits the help flag from its parent app but not the version flag, so "COMMAND
  // --version" needs its own.
  app_.set_version_flag("--version", program_.VersionLine(), kVersionText);
}

// Defaulted here because destroying the bindings needs the complete OptionBinding, which is
// defined above.
CSubcommand::~CSubcommand() = default;

// Fills the binding added last, so every declaring method must append its own binding before
// calling this; otherwise the previous option's entry would be overwritten.
OptionBinding& CSubcommand::Bind(CLI::Option* option, const std::string& valueName, const std::string& help,
                                 const std::string& range) {
  OptionBinding& b = bindings_.back();
  b.option = option;
  b.valueName = valueName;
  b.help = help;
  b.range = range;
  return b;
}

CLI::Option* CSubcommand::AddValueOption(const std::string& flags, std::string& text) {
  CLI::Option* option = app_.add_option(flags, text);
  option->expected(1);
  // A second occurrence is an error instead of silently winning over the first; DescribeParseError
  // words it as "given more than once".
  option->multi_option_policy(CLI::MultiOptionPolicy::Throw);
  return option;
}

// Declares a positional argument: a CLI11 name without dashes makes it one, and the same name
// stands for the value on the help page. It has no check, so ApplyValues stores its text as given.
CSubcommand& CSubcommand::Argument(const std::string& name, std::string& field, const std::string& help,
                                   bool required) {
  bindings_.emplace_back();
  CLI::Option* option = app_.add_option(name, bindings_.back().text);
  if (required) option->required();
  OptionBinding& b = Bind(option, name, help, "");
  b.positional = true;
  b.store = [&field](const std::string& text) { field = text; };
  return *this;
}

// The field's initial value serves as the default, because ApplyValues passes over an option that
// was not given.
CSubcommand& CSubcommand::Value(const OptionHelp& help, std::string& field, FieldCheck check) {
  bindings_.emplace_back();
  OptionBinding& b = Bind(AddValueOption(help.flags, bindings_.back().text), help.valueName, help.help, help.range);
  b.check = std::move(check);
  b.store = [&field](const std::string& text) { field = text; };
  return *this;
}

// For options whose absence matters: a field that starts empty stays empty unless the option is
// given, even if the given text is an empty string.
CSubcommand& CSubcommand::Value(const OptionHelp& help, std::optional<std::string>& field, FieldCheck check) {
  bindings_.emplace_back();
  OptionBinding& b = Bind(AddValueOption(help.flags, bindings_.back().text), help.valueName, help.help, help.range);
  b.check = std::move(check);
  b.store = [&field](const std::string& text) { field = text; };
  return *this;
}

CSubcommand& CSubcommand::Values(const OptionHelp& help, std::vector<std::string>& field, FieldCheck check) {
  bindings_.emplace_back();
  // One value per occurrence, so that a repeated option never swallows the argument after it.
  CLI::Option* option = app_.add_option(help.flags, bindings_.back().texts);
  option->expected(1);
  option->allow_extra_args(false);
  // TakeAll gathers the values of all occurrences in order: "--in a --in b" gives the two texts a
  // and b.
  option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  OptionBinding& b = Bind(option, help.valueName, help.help, help.range);
  b.repeatable = true;
  b.check = std::move(check);
  // The given values replace the whole list, including anything the caller put there beforehand;
  // they are not added to it.
  b.storeAll = [&field](const std::vector<std::string>& texts) { field = texts; };
  return *this;
}

namespace {

// A numeric option: the field exchange reads the value into a slot the store then copies, so the
// field changes only after every given option was accepted.
template <typename T, typename Field, typename MakeCheck>
void BindNumber(OptionBinding& b, Field& field, MakeCheck makeCheck) {
  // The store owns the slot through its shared pointer, while the check only gets the raw pointer.
  // Both must therefore stay in the same binding: dropping the store would leave the check writing
  // to freed memory.
  auto slot = std::make_shared<T>();
  b.check = makeCheck(slot.get());
  // The text is ignored because the check has already parsed it into the slot, so the check must
  // run first, as ApplyValues does.
  b.store = [&field, slot](const std::string&) { field = *slot; };
}

}  // namespace

// The same two limits go into the help text and into the check, so changing them here keeps the
// page and the accepted range together.
CSubcommand& CSubcommand::Integer(const std::string& flags, const std::string& valueName, const std::string& help,
                                  int low, int high, int& field) {
  bindings_.emplace_back();
  OptionBinding& b = Bind(AddValueOption(flags, bindings_.back().text), valueName, help, IntegerRangeText(low, high));
  BindNumber<int>(b, field, [&](int* slot) { return IntegerField(low, high, slot); });
  return *this;
}

// Differs from the overload above only in the field's type: an empty field after the run means
// that the option was not given.
CSubcommand& CSubcommand::Integer(const std::string& flags, const std::string& valueName, const std::string& help,
                                  int low, int high, std::optional<int>& field) {
  bindings_.emplace_back();
  OptionBinding& b = Bind(AddValueOption(flags, bindings_.back().text), valueName, help, IntegerRangeText(low, high));
  BindNumber<int>(b, field, [&](int* slot) { return IntegerField(low, high, slot); });
  return *this;
}

CSubcommand& CSubcommand::Number(const std::string& flags, const std::string& valueName, const std::string& help,
                                 double low, double high, double& field) {
  bindings_.emplace_back();
  OptionBinding& b = Bind(AddValueOption(flags, bindings_.back().text), valueName, help, NumberRangeText(low, high));
  BindNumber<double>(b, field, [&](double* slot) { return NumberField(low, high, slot); });
  return *this;
}

CSubcommand& CSubcommand::Number(const std::string& flags, const std::string& valueName, const std::string& help,
                                 double low, double high, std::optional<double>& field) {
  bindings_.emplace_back();
  OptionBinding& b = Bind(AddValueOption(flags, bindings_.back().text), valueName, help, NumberRangeText(low, high));
  BindNumber<double>(b, field, [&](double* slot) { return NumberField(low, high, slot); });
  return *this;
}

CSubcommand& CSubcommand::Flag(const std::string& flags, bool& field, const std::string& help) {
  bindings_.emplace_back();
  // The flag's presence is stored with the values, not by CLI11 during the parse.
  CLI::Option* option = app_.add_flag(flags);
  // Lets a flag be repeated without an error; "-q -q" has the same effect as one "-q".
  option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  option->disable_flag_override();  // "--json=3" is refused rather than read as true
  // The empty value name marks an option that takes no value: the help shows no placeholder, and
  // OptionsWithoutRange passes over it.
  OptionBinding& b = Bind(option, "", help, "");
  b.store = [&field](const std::string&) { field = true; };
  return *this;
}

CSubcommand& CSubcommand::JsonFlag(bool& field) {
  return Flag("--json", field,
              "print the results as one JSON object on one line of standard output instead of the "
              "dialog's texts (numbers at full precision, undefined values as null)");
}

CSubcommand& CSubcommand::QuietFlag(bool& field) {
  return Flag("-q,--quiet", field, "no progress on standard error (errors are still printed)");
}

// Applies to the option declared just before it, so its place in the chain of calls matters. With
// nothing declared yet, the values are dropped.
CSubcommand& CSubcommand::Offers(std::vector<std::string> values) {
  if (!bindings_.empty()) bindings_.back().offers = std::move(values);
  return *this;
}

CSubcommand& CSubcommand::Note(const std::string& paragraph) {
  notes_.push_back(paragraph);
  return *this;
}

CSubcommand& CSubcommand::OnRun(std::function<int(const RunContext&)> run) {
  run_ = std::move(run);
  return *this;
}

// Meaningful only after a parse, since it reads CLI11's counts. Any spelling of the option will
// do, dashes included, so "-o" and "--output" ask about the same option; an unknown flag gives
// false.
bool CSubcommand::Given(const std::string& flag) const {
  for (const OptionBinding& b : bindings_)
    if (b.option->check_name(flag) && b.option->count() > 0) return true;
  return false;
}

const std::string& CSubcommand::Name() const { return app_.get_name(); }

std::string CSubcommand::Summary() const { return app_.get_description(); }

std::string CSubcommand::Usage() const {
  std::string usage = app_.get_name();
  for (const OptionBinding& b : bindings_) {
    if (!b.positional) continue;
    // Brackets mark an argument that may be left out: a required FILE and an optional OUT give
    // "copy FILE [OUT] [options]".
    usage += " " + (b.option->get_required() ? b.valueName : "[" + b.valueName + "]");
  }
  return usage + " [options]";
}

// Collects the command's declarations as plain data, which Help then lays out. Arguments and
// options go into separate lists, each in the order of declaration.
CommandDescription CSubcommand::Describe() const {
  CommandDescription d{Name(), Summary(), Usage(), {}, {}, notes_};
  for (const OptionBinding& b : bindings_) {
    OptionDescription o;
    o.valueName = b.valueName;
    o.offers = b.offers;
    o.repeatable = b.repeatable;
    if (b.positional) {
      o.flags = {b.valueName};
      o.text = b.help;
      o.positional = true;
      o.required = b.option->get_required();
      d.arguments.push_back(std::move(o));
      continue;
    }
    // With these two arguments get_name gives every flag in one comma-separated text, such as
    // "-o,--output", which SplitFlags takes apart.
    o.flags = SplitFlags(b.option->get_name(false, true));
    o.text = b.range.empty() ? b.help : b.help + "; " + b.range;
    d.options.push_back(std::move(o));
  }
  // The help and version flags are set on CLI11 directly and have no binding, so they are added
  // here, after the command's own options.
  for (OptionDescription& o : CCommandLine::ProgramOptions()) d.options.push_back(std::move(o));
  return d;
}

std::string CSubcommand::Help() const {
  const CommandDescription d = Describe();
  HelpPage page;
  page.usage.push_back(program_.name + " " + d.usage);
  page.summary = d.summary;
  HelpSection arguments{"Arguments", {}};
  HelpSection options{"Options", {}};
  for (const OptionDescription& a : d.arguments) arguments.rows.emplace_back(a.valueName, a.text);
  for (const OptionDescription& o : d.options) {
    std::string left;
    // Joins the flags and then the value name: -o and --output with FILE give "-o, --output FILE".
    for (const std::string& flag : o.flags) left += (left.empty() ? "" : ", ") + flag;
    if (!o.valueName.empty()) left += " " + o.valueName;
    options.rows.emplace_back(left, o.text);
  }
  page.sections = {arguments, options};
  page.paragraphs = d.notes;
  return RenderHelp(page);
}

// Names the value-taking options whose help states no range; arguments and flags are left out
// because neither declares one.
std::vector<std::string> CSubcommand::OptionsWithoutRange() const {
  std::vector<std::string> names;
  for (const OptionBinding& b : bindings_)
    if (!b.positional && !b.valueName.empty() && b.range.empty()) names.push_back(OptionName(*b.option));
  return names;
}

// Call it only after a successful parse, which fills the counts and texts read here. The result is
// a finished error line for the first refusal, or nothing once the fields are stored.
std::optional<std::string> CSubcommand::ApplyValues() {
  // Every given value is judged before any field changes, in declaration order, as the dialog's
  // exchange reads its edits in a fixed order.
  for (const OptionBinding& b : bindings_) {
    // An option without a check, such as a flag or an argument, cannot be refused here.
    if (b.option->count() == 0 || !b.check) continue;
    // A single value is wrapped in a list of one so that one loop serves both kinds; each value of
    // a repeated option is checked on its own.
    for (const std::string& text : b.repeatable ? b.texts : std::vector<std::string>{b.text})
      if (auto refusal = b.check(text)) return ErrorLine(program_.name, OptionName(*b.option) + ": " + *refusal);
  }
  for (const OptionBinding& b : bindings_) {
    if (b.option->count() == 0) continue;
    // For a flag b.text is empty, which does no harm because a flag's store ignores its argument.
    if (b.store) b.store(b.text);
    if (b.storeAll) b.storeAll(b.texts);
  }
  return std::nullopt;
}

// A command declared without a run function does nothing and counts as a success.
int CSubcommand::RunCommand(const RunContext& context) const { return run_ ? run_(context) : kExitOk; }

// ---- CCommandLine --------------------------------------------------------------------------------

CCommandLine::CCommandLine(ProgramInfo program)
    : program_(std::move(program)), app_(std::make_unique<CLI::App>(program_.summary, program_.name)) {
  // Set before any subcommand exists: subcommands copy the formatter and the help flag.
  app_->formatter(std::make_shared<CHelpFormatter>(*this));
  app_->set_help_flag(kHelpFlags, kHelpText);
  app_->set_version_flag("--version", program_.VersionLine(), kVersionText);
  // Unknown words are collected instead of thrown, so that Run can tell an unknown option from an
  // unknown command in its own message.
  app_->allow_extras(true);
}

// Defaulted here, where CLI::App and the other member types are complete.
CCommandLine::~CCommandLine() = default;

// Declares the command at once, and the caller chains its options on the result. That reference
// and Command::declared both point into subcommands_, whose elements must therefore stay in place
// when more are added.
CSubcommand& CCommandLine::Add(const std::string& name, const std::string& summary) {
  Command& command = commands_.emplace_back(Command{name, summary, {}, nullptr});
  return Declared(command);
}

void CCommandLine::Add(const std::string& name, const std::string& summary,
                       std::function<void(CSubcommand&)> declare) {
  // A name added twice is refused at once, as the parser refuses it when declaring at once.
  for (const Command& c : commands_)
    if (c.name == name) throw std::logic_error("command \"" + name + "\" added twice");
  // CLI11 hears nothing of the command yet; the declare function waits until Declared first needs
  // it.
  commands_.push_back(Command{name, summary, std::move(declare), nullptr});
}

// Creates the CLI11 subcommand on the first call and returns the same object on later ones. It is
// const so that help and lookups can use it, although it does add to the parser.
CSubcommand& CCommandLine::Declared(Command& command) const {
  if (command.declared) return *command.declared;
  CLI::App* sub = app_->add_subcommand(command.name, command.summary);
  command.declared = &subcommands_.emplace_back(*sub, program_);
  // The function is taken out of the command before it runs, so it cannot run twice, and what it
  // captured is released right after the call. The declared pointer is already set by then, so a
  // lookup of the same command from inside finds it instead of declaring it again.
  if (command.declare) std::exchange(command.declare, {})(*command.declared);
  return *command.declared;
}

// A successful lookup also declares the command, so the result can be used at once; an unknown
// name gives nullptr and declares nothing.
CSubcommand* CCommandLine::Find(const std::string& name) const {
  for (Command& c : commands_)
    if (c.name == name) return &Declared(c);
  return nullptr;
}

std::string CCommandLine::Help() const {
  HelpPage page;
  page.usage = {program_.name + " COMMAND [options]", program_.name + " COMMAND --help",
                program_.name + " --version"};
  page.summary = program_.summary;
  HelpSection commands{"Commands", {}};
  // Names and summaries come from the commands list, so this page declares no command.
  for (const Command& c : commands_) commands.rows.emplace_back(c.name, c.summary);
  page.sections = {commands};
  page.paragraphs.push_back("Run \"" + program_.name + " COMMAND --help\" for the arguments and options of a command.");
  if (!program_.notes.empty()) page.paragraphs.push_back(program_.notes);
  return RenderHelp(page);
}

// An unknown name is no error here: the program's own page is given instead.
std::string CCommandLine::Help(const std::string& command) const {
  if (const CSubcommand* s = Find(command)) return s->Help();
  return Help();
}

// Declares every command that is still waiting, since options are known only after that.
std::vector<CommandDescription> CCommandLine::Describe() const {
  std::vector<CommandDescription> commands;
  for (Command& c : commands_) commands.push_back(Declared(c).Describe());
  return commands;
}

std::vector<OptionDescription> CCommandLine::ProgramOptions() {
  OptionDescription help;
  help.flags = SplitFlags(kHelpFlags);
  help.text = kHelpText;
  OptionDescription version;
  version.flags = {"--version"};
  version.text = kVersionText;
  return {help, version};
}

// Each option is named together with its command, as in "copy --output", since several commands
// may share a flag.
std::vector<std::string> CCommandLine::OptionsWithoutRange() const {
  std::vector<std::string> names;
  for (Command& c : commands_)
    for (const std::string& name : Declared(c).OptionsWithoutRange()) names.push_back(c.name + " " + name);
  return names;
}

int CCommandLine::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Run(args, out, err, errIsTerminal);
}

// Returns kExitOk after a help or version text, kExitUsage when the words are refused, kExitFailed
// when an exception escapes the command, and otherwise the command's own result.
int CCommandLine::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      bool errIsTerminal) {
  const std::string& program = program_.name;
  // "help" and "help COMMAND" as words, as the programs' earlier command lines took them.
  if (!args.empty() && args.front() == "help") {
    // Words after the command's name are ignored, and "help" with an unknown name still ends with
    // kExitOk.
    out << (args.size() > 1 ? Help(args[1]) : Help());
    return kExitOk;
  }
  // The program's help and version alone, as scripts ask for them, are answered as the parser
  // answers them, without its exception.
  if (args.size() == 1 && (args.front() == "--help" || args.front() == "-h")) {
    out << Help();
    return kExitOk;
  }
  if (args.size() == 1 && args.front() == "--version") {
    out << program_.VersionLine() << "\n";
    return kExitOk;
  }
  // CLI11 enters a command only where its name is one of the words, and reads no option of a
  // command it does not enter: declaring the commands named among the words parses as declaring all.
  for (Command& c : commands_)
    if (!c.declared && std::find(args.begin(), args.end(), c.name) != args.end()) Declared(c);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  // CLI11 reports help and version requests as exceptions derived from ParseError, so their
  // handlers must stand before the general one; otherwise "--help" would end as a usage error.
  try {
    app_->parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // The app passes the request on to the subcommand the parse entered, so "prog copy --help"
    // shows the page of copy.
    out << app_->help();
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    const CLI::App* chosen = Selected(*app_);
    // Names the command when the parse got as far as one, so that the hint in the message points
    // to the right help page.
    const std::string where = chosen ? program + " " + chosen->get_name() : program;
    PrintError(err, program, DescribeParseError(e, where));
    return kExitUsage;
  }

  CLI::App* chosen = Selected(*app_);
  // The parser's choice is mapped back by name to the object holding the bindings and the run
  // function.
  CSubcommand* command = chosen ? Find(chosen->get_name()) : nullptr;
  if (!command) {
    const std::vector<std::string> extras = app_->remaining();
    if (extras.empty()) {
      PrintError(err, program, "no command given (see " + program + " --help)");
    } else if (extras.front().size() > 1 && extras.front()[0] == '-') {
      PrintError(err, program, "unknown option " + extras.front() + " (see " + program + " --help)");
    } else {
      PrintError(err, program, "unknown command \"" + extras.front() + "\" (see " + program + " --help)");
    }
    return kExitUsage;
  }
  const std::string where = program + " " + command->Name();
  // Stray words are refused before ApplyValues, so a mistyped option leaves the caller's fields as
  // they were. Only the first such word is reported.
  if (const std::vector<std::string> extras = chosen->remaining(); !extras.empty()) {
    const std::string& first = extras.front();
    if (first.size() > 1 && first[0] == '-')
      PrintError(err, program, "unknown option " + first + " (see " + where + " --help)");
    else
      PrintError(err, program, "unexpected argument \"" + first + "\" (see " + where + " --help)");
    return kExitUsage;
  }
  if (auto refusal = command->ApplyValues()) {
    // The refusal is already a complete line from ErrorLine, so it is written directly and not
    // through PrintError.
    err << *refusal << "\n";
    return kExitUsage;
  }

  // Made only after the values are stored, so the run function finds its fields complete.
  const RunContext context{program_, command->Name(), out, err, errIsTerminal};
  try {
    return command->RunCommand(context);
  } catch (const std::exception& e) {
    // The programs' logic reports through results, not exceptions; one that escapes still ends
    // the command with its own line instead of an abort.
    PrintError(err, program, std::string("internal error: ") + e.what());
    return kExitFailed;
  }
}

// Asks about the process's real standard error, which need not be the stream given to Run. An
// invalid descriptor makes isatty return 0, so it counts as no terminal.
bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace platform::cli
