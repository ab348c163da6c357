// The shared command line: what reaches a command's fields, what is refused before it runs, and
// the one-line errors and exit codes a script sees.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/cli/command_line.h"
#include "platform/cli/exit_codes.h"

namespace platform::cli {
namespace {

// A program shaped like the photo analyser's process command, with the defaults of its dialog.
struct DemoInput {
  std::string image;
  int rings = 10;
  // Stays empty unless the option is given, so a test can tell "not given" from a given value; the
  // same holds for from.
  std::optional<std::string> ringList;
  double gamma = 1.0;
  std::optional<double> from;
  // The default lies outside the choices "A" and "B" declared for --camera, so finding it after a
  // run means the option did not set the field.
  std::string camera = "none";
  bool json = false;
  bool quiet = false;
};

// A snapshot of one run, copied out of the Demo, so it stays valid after a temporary Demo() is
// gone.
struct DemoRun {
  int code = -1;
  std::string out, err;
  bool ran = false;
  DemoInput input;  // the fields as the command saw them (or as left when it did not run)
};

// Owns the fields, the command line bound to them and the flag set by the process command. The
// handler captures this and the options refer to members of input_, so a Demo has to stay where it
// was built. Most tests make a new one for each run, because neither the fields nor the flag are
// reset between runs.
class Demo {
 public:
  Demo() : cli_({"demo", "Demo Version 1.0", "a program to try the command line on", "", ""}) {
    cli_.Add("process", "analyse one photograph")
        .Argument("IMAGE", input_.image, "the photograph")
        .Integer("--rings", "N", "number of zenith rings", 1, 10, input_.rings)
        .Value({"--ring-list", "LIST", "rings of the partial estimate", "e.g. 1-9; at most 60 characters"},
               input_.ringList, TextField(60))
        .Number("--gamma", "G", "gamma", 0.999, 3.0, input_.gamma)
        .Number("--from", "DEG", "first zenith angle", 0, 90, input_.from)
        .Value({"--camera", "NAME", "camera preset", "\"A\" or \"B\""}, input_.camera, OneOf({"A", "B"}, "camera"))
        .JsonFlag(input_.json)
        .QuietFlag(input_.quiet)
        .OnRun([this](const RunContext& run) {
          ran_ = true;
          run.out << "ran " << run.command << "\n";
          return kExitOk;
        });
    // Takes no arguments and reports failure, which gives the tests an exit code other than
    // success that comes from the command itself.
    cli_.Add("info", "print what a file holds").OnRun([](const RunContext&) { return kExitFailed; });
  }

  // Feeds the words, without a program name, to the command line and gathers what it left. The
  // flag and the fields are read after the run; on a reused Demo they would still carry what an
  // earlier run set.
  DemoRun Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    DemoRun r;
    r.code = cli_.Run(args, out, err);
    r.out = out.str();
    r.err = err.str();
    r.ran = ran_;
    r.input = input_;
    return r;
  }
  CCommandLine& cli() { return cli_; }

 private:
  // Declared before cli_ so that the fields outlive the command line that refers to them: members
  // are destroyed in reverse order.
  DemoInput input_;
  bool ran_ = false;
  CCommandLine cli_;
};

TEST(CommandLine, ValuesReachTheFieldsInBothSpellings) {
  // Mixes "--name=value" with "--name value" and a short flag. The value 0 sits on the lower bound
  // of --from, so the bound itself has to be accepted.
  const DemoRun ok = Demo().Run({"process", "sky.jpg", "--rings=4", "--gamma", "2.5", "--from=0", "--ring-list=1-2,3",
                                 "--camera", "B", "--json", "-q"});
  ASSERT_EQ(ok.code, kExitOk) << ok.err;
  EXPECT_TRUE(ok.ran);
  EXPECT_EQ(ok.out, "ran process\n");
  EXPECT_EQ(ok.input.image, "sky.jpg");
  EXPECT_EQ(ok.input.rings, 4);
  EXPECT_EQ(ok.input.gamma, 2.5);
  // Comparing an optional with a plain value is false when it is empty, so this checks both that
  // the field was set and what it holds.
  EXPECT_EQ(ok.input.from, 0.0);
  EXPECT_EQ(ok.input.ringList, "1-2,3");
  EXPECT_EQ(ok.input.camera, "B");
  EXPECT_TRUE(ok.input.json);
  EXPECT_TRUE(ok.input.quiet);
}

TEST(CommandLine, OptionsNotGivenKeepTheDefaults) {
  const DemoRun r = Demo().Run({"process", "sky.jpg"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(r.input.rings, 10);
  EXPECT_EQ(r.input.gamma, 1.0);
  EXPECT_FALSE(r.input.from.has_value());
  EXPECT_FALSE(r.input.ringList.has_value());
  EXPECT_FALSE(r.input.json);
}

// Every refusal: exit 2, one line on standard error, nothing on standard output, the command not
// run and no field changed (not even those of options accepted before the refused one).
struct Refusal {
  std::vector<std::string> args;
  std::string line;
};

TEST(CommandLine, RefusalsAreOneLineAndNothingRuns) {
  // The words "-5" and "-0.5" follow their option as separate arguments and must be read as its
  // value, giving a range error and not an unknown option. The ring list of 61 characters is one
  // over its limit of 60.
  const Refusal cases[] = {
      {{"process", "sky.jpg", "--rings", "11"}, "demo: --rings: Please enter an integer between 1 and 10."},
      {{"process", "sky.jpg", "--rings", "abc"}, "demo: --rings: Please enter an integer."},
      {{"process", "sky.jpg", "--rings=4", "--gamma", "5"}, "demo: --gamma: Please enter a number between 0.999 and 3."},
      {{"process", "sky.jpg", "--from", "-5"}, "demo: --from: Please enter a number between 0 and 90."},
      {{"process", "sky.jpg", "--from=500"}, "demo: --from: Please enter a number between 0 and 90."},
      {{"process", "sky.jpg", "--gamma", "nan"}, "demo: --gamma: Please enter a number."},
      {{"process", "sky.jpg", "--from", "-0.5"}, "demo: --from: Please enter a number between 0 and 90."},
      {{"process", "sky.jpg", "--from", "-.0"}, "demo: --from: Please enter a number."},
      {{"process", "sky.jpg", "--ring-list", std::string(61, '1')},
       "demo: --ring-list: Please enter no more than 60 characters."},
      {{"process", "sky.jpg", "--camera", "C"}, "demo: --camera: unknown camera \"C\"; one of: \"A\", \"B\""},
      {{"process", "sky.jpg", "--rings"}, "demo: --rings needs a value"},
      {{"process", "sky.jpg", "--json=3"}, "demo: --json takes no value"},
      {{"process", "sky.jpg", "--rings", "1", "--rings", "2"}, "demo: --rings given more than once"},
      {{"process", "sky.jpg", "--colour", "red"}, "demo: unknown option --colour (see demo process --help)"},
      {{"process", "sky.jpg", "other.jpg"}, "demo: unexpected argument \"other.jpg\" (see demo process --help)"},
      {{"process"}, "demo: process: IMAGE is required (see demo process --help)"},
      {{"procss", "sky.jpg"}, "demo: unknown command \"procss\" (see demo --help)"},
      {{"--rings", "3"}, "demo: unknown option --rings (see demo --help)"},
      {{}, "demo: no command given (see demo --help)"},
  };
  for (const Refusal& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    // A new Demo for each case, so that the defaults checked below cannot be hidden by an earlier
    // case.
    const DemoRun r = Demo().Run(c.args);
    EXPECT_EQ(r.code, kExitUsage);
    // The whole stream is compared, so a second line or a missing line end would fail too.
    EXPECT_EQ(r.err, c.line + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.ran);
    // Carries weight where a valid --rings comes before the refusal: with "--rings=4 --gamma 5"
    // the 4 is accepted first, yet the field must still hold 10.
    EXPECT_EQ(r.input.rings, 10);
    EXPECT_EQ(r.input.gamma, 1.0);
  }
}

TEST(CommandLine, TheCommandsExitCodeIsTheProgramsAndEscapingExceptionsEndInOne) {
  EXPECT_EQ(Demo().Run({"info"}).code, kExitFailed);
  CCommandLine cli({"demo", "Demo Version 1.0", "", "", ""});
  // The return type is spelled out because a body that just throws would be deduced as returning
  // void, while a handler has to give an exit code.
  cli.Add("boom", "throws").OnRun([](const RunContext&) -> int { throw std::runtime_error("lost"); });
  std::ostringstream out, err;
  EXPECT_EQ(cli.Run({"boom"}, out, err), kExitFailed);
  EXPECT_EQ(err.str(), "demo: internal error: lost\n");
}

TEST(CommandLine, VersionAndHelpPrintOnStandardOutputFromEveryLevel) {
  // Asked for after a command name, the version wins although process lacks its required IMAGE.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"process", "--version"}}) {
    const DemoRun r = Demo().Run(args);
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.out, "Demo Version 1.0\n");
    EXPECT_EQ(r.err, "");
  }
  // The words alone are answered before the parser: as the parser answers them after "--".
  for (const char* word : {"--version", "--help", "-h"}) {
    // The added "--" changes the word list without changing its meaning, so the two runs can be
    // compared as the two ways of answering.
    const DemoRun alone = Demo().Run({word});
    const DemoRun parsed = Demo().Run({word, "--"});
    EXPECT_EQ(alone.code, kExitOk) << word;
    EXPECT_EQ(alone.out, parsed.out) << word;
    // Joining both error streams checks in one comparison that each is empty.
    EXPECT_EQ(alone.err + parsed.err, "") << word;
  }
  // --help wins over a missing argument and over a value the command would refuse.
  const DemoRun help = Demo().Run({"process", "--rings", "99", "--help"});
  EXPECT_EQ(help.code, kExitOk);
  EXPECT_FALSE(help.ran);
  // Searching backwards from position 0 can match just at the start, so this asks whether the page
  // begins with the usage line.
  EXPECT_EQ(help.out.rfind("Usage: demo process IMAGE [options]\n", 0), 0u) << help.out;
}

TEST(CommandLine, HelpStatesEveryRangeAndTheExitStatus) {
  Demo demo;
  const std::string help = demo.Run({"process", "-h"}).out;
  // The leading line break ties each row to the start of a line, and the spaces fix the column
  // where the texts begin. Numeric ranges come from the declared bounds, so 3.0 reads as 3, while
  // --ring-list shows its range text as given.
  for (const char* row : {"\n  IMAGE                     the photograph\n",
                          "\n  --rings N                 number of zenith rings; 1 to 10\n",
                          "\n  --gamma G                 gamma; 0.999 to 3\n",
                          "\n  --ring-list LIST          rings of the partial estimate; e.g. 1-9; at most 60 characters\n",
                          "\n  -q, --quiet               no progress on standard error",
                          "\n  -h, --help                show this help and exit\n",
                          "\n  --version                 show the program's version and exit\n",
                          "\nExit status: 0 the command did its work, 1 it could not"})
    EXPECT_NE(help.find(row), std::string::npos) << row << "\n---\n" << help;
  // Empty means that each option taking a value states what it accepts; a new option without a
  // range text would be named here.
  EXPECT_TRUE(demo.cli().OptionsWithoutRange().empty());

  const std::string top = demo.Run({"--help"}).out;
  EXPECT_EQ(top.rfind("Usage: demo COMMAND [options]\n       demo COMMAND --help\n       demo --version\n", 0), 0u)
      << top;
  EXPECT_NE(top.find("\nCommands:\n  process                   analyse one photograph\n  info "), std::string::npos)
      << top;
  EXPECT_EQ(top, demo.cli().Help());
  // The words of the earlier command lines still give the same pages.
  EXPECT_EQ(demo.Run({"help"}).out, top);
  // The page printed by "process -h" is the reference, so both ways of asking must agree to the
  // byte.
  EXPECT_EQ(demo.Run({"help", "process"}).out, help);
}

// A command added with its declaring function is declared once, when a run names it among its
// words, when its help is asked for by the word "help", or when every command is described.
TEST(CommandLine, ACommandIsDeclaredOnlyWhenNeeded) {
  // The counts in declared follow the order of the Add calls below: process first, then info. The
  // pair {1, 0} therefore means that process was declared and info was not.
  const struct {
    std::vector<std::string> args;
    int code;
    std::vector<int> declared;  // times each command was declared
    std::string err;
  } cases[] = {
      {{"--version"}, kExitOk, {0, 0}, ""},
      {{"--help"}, kExitOk, {0, 0}, ""},
      {{}, kExitUsage, {0, 0}, "demo: no command given (see demo --help)\n"},
      {{"inof"}, kExitUsage, {0, 0}, "demo: unknown command \"inof\" (see demo --help)\n"},
      {{"process", "--help"}, kExitOk, {1, 0}, ""},
      {{"help", "info"}, kExitOk, {0, 1}, ""},
      {{"info", "a.txt"}, kExitFailed, {0, 1}, ""},
      {{"info"}, kExitUsage, {0, 1}, "demo: info: FILE is required (see demo info --help)\n"},
      // Named as a value: declared, not entered.
      {{"process", "sky.jpg", "--rings", "info"}, kExitUsage, {1, 1}, "demo: --rings: Please enter an integer.\n"},
  };
  for (const auto& c : cases) {
    // The empty case needs its own label, since front() and back() are undefined on an empty
    // vector.
    SCOPED_TRACE(c.args.empty() ? "no words" : c.args.front() + " " + c.args.back());
    // The counters and fields stand before cli because its declaring functions capture them by
    // reference and may run at any later call on it.
    std::vector<int> declared{0, 0};
    std::string image, file;
    int rings = 10;
    CCommandLine cli({"demo", "Demo Version 1.0", "a program to try the command line on", "", ""});
    // The function is stored by Add and called later, which the counter makes visible. No handler
    // is set, as the process cases below end in help or in a refusal.
    cli.Add("process", "analyse one photograph", [&](CSubcommand& command) {
      ++declared[0];
      command.Argument("IMAGE", image, "the photograph").Integer("--rings", "N", "number of zenith rings", 1, 10, rings);
    });
    cli.Add("info", "print what a file holds", [&](CSubcommand& command) {
      ++declared[1];
      command.Argument("FILE", file, "the file").OnRun([](const RunContext&) { return kExitFailed; });
    });
    std::ostringstream out, err;
    EXPECT_EQ(cli.Run(c.args, out, err), c.code);
    // Compared before the second run, which writes to the same streams and would add its text to
    // this one.
    EXPECT_EQ(err.str(), c.err);
    // Has to come before the help and description calls, since those declare commands themselves
    // and would change the counts.
    EXPECT_EQ(declared, c.declared);
    // Whatever a run declared, the pages and the descriptions are those of every command.
    EXPECT_NE(cli.Help().find("\n  process                   analyse one photograph\n  info "), std::string::npos);
    EXPECT_EQ(cli.Help("process").rfind("Usage: demo process IMAGE [options]\n", 0), 0u);
    // Describing the commands declares those the run left out: after "process --help" the counts
    // go from {1, 0} to {1, 1}, while the one already declared is not declared again.
    const std::vector<CommandDescription> described = cli.Describe();
    ASSERT_EQ(described.size(), 2u);
    // Descriptions come in the order of the Add calls, so index 1 is info.
    EXPECT_EQ(described[1].usage, "info FILE [options]");
    EXPECT_EQ(declared, (std::vector<int>{1, 1}));
    EXPECT_EQ(cli.Run(c.args, out, err), c.code);  // a second run declares nothing again
    EXPECT_EQ(declared, (std::vector<int>{1, 1}));
  }
}

TEST(CommandLine, AValueOptionWithoutARangeIsNamed) {
  CCommandLine cli({"demo", "Demo Version 1.0", "", "", ""});
  std::string a, b;
  // The last text of each option is its range. That of --b is empty, so it is reported, with the
  // command's name in front; --a is not.
  cli.Add("run", "").Value({"--a", "A", "stated", "any text"}, a).Value({"--b", "B", "not stated", ""}, b);
  EXPECT_EQ(cli.OptionsWithoutRange(), std::vector<std::string>{"run --b"});
}

TEST(CommandLine, LongHelpTextsWrapUnderTheirColumn) {
  CCommandLine cli({"demo", "Demo Version 1.0", "", "", ""});
  bool flag = false;
  // With its indent the option name takes 29 characters, one more than the column of 28, so the
  // text has to start on the next line. Two of the words make 61 characters and share a line; the
  // third would make 92 and wraps.
  cli.Add("run", "").Flag("--a-rather-long-option-name", flag, std::string(30, 'x') + " " + std::string(30, 'y') +
                                                                   " " + std::string(30, 'z'));
  std::ostringstream out, err;
  cli.Run({"run", "--help"}, out, err);
  const std::string pad(28, ' ');
  EXPECT_NE(out.str().find("  --a-rather-long-option-name\n" + pad + std::string(30, 'x') + " " +
                           std::string(30, 'y') + "\n" + pad + std::string(30, 'z') + "\n"),
            std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace platform::cli

namespace platform::cli {
namespace {

// An option declared with Values may be repeated: every value in order, one per occurrence, so
// that the argument after it stays an argument; each value goes through the check.
TEST(CommandLine, ARepeatableOptionKeepsEveryValueInOrder) {
  // What one word list must leave behind. A refused list expects empty appends and an empty file,
  // the state before the run.
  struct Case {
    std::vector<std::string> args;
    int code;
    std::vector<std::string> appends;
    std::string file;
  };
  // The third case puts FILE after "--append b.omb": an option that took all the following words
  // would swallow a.omb and leave FILE missing. In the fourth, "toolong.omb" has 11 characters
  // against a limit of 8.
  const Case cases[] = {
      {{"load", "a.omb"}, kExitOk, {}, "a.omb"},
      {{"load", "a.omb", "--append", "b.omb", "--append=c.omb"}, kExitOk, {"b.omb", "c.omb"}, "a.omb"},
      {{"load", "--append", "b.omb", "a.omb"}, kExitOk, {"b.omb"}, "a.omb"},
      {{"load", "a.omb", "--append", "toolong.omb"}, kExitUsage, {}, ""},
      {{"load", "a.omb", "--append"}, kExitUsage, {}, ""},
  };
  for (const Case& c : cases) {
    // The targets are made anew for each case, so values appended by one case cannot show up in
    // the next.
    std::string file;
    std::vector<std::string> appends;
    CCommandLine cli({"demo", "Demo Version 1.0", "a program to try the command line on", "", ""});
    cli.Add("load", "load files")
        .Argument("FILE", file, "the first file")
        .Values({"--append", "MORE", "a further file", "a file name; may be repeated"}, appends, TextField(8))
        .OnRun([](const RunContext&) { return kExitOk; });
    std::ostringstream out, err;
    // The last word labels the case in a failure message; this relies on each case having at least
    // one word.
    EXPECT_EQ(cli.Run(c.args, out, err), c.code) << c.args.back() << ": " << err.str();
    // Checked after refusals as well: in the last case FILE was already read when the missing
    // value is found, and still neither field may change.
    EXPECT_EQ(appends, c.appends) << c.args.back();
    EXPECT_EQ(file, c.file) << c.args.back();
  }
}

}  // namespace
}  // namespace platform::cli
