// Reading the options of plot, histogram, copy and mean from the arguments; each command then
// runs its options (command_tools.h).
#include <cmath>
#include <functional>

#include "ombralwin/app/command_tools.h"
#include "platform/core/data_exchange.h"

namespace ombral {
namespace {

struct KindName {
  const char* name;
  PlotKind kind;
};
// The message for a bad --kind in ParsePlotOptions spells these names out by hand, so a new entry
// here has to be added there too.
constexpr KindName kKindNames[] = {
    {"ppfd", PlotKind::Ppfd}, {"f", PlotKind::FPlots}, {"w-omega", PlotKind::WOmega}, {"histogram", PlotKind::Histogram}};

// Reads `--name VALUE` options through `take` (which answers false for a name it does not know)
// and the one file argument; false after a message on err.
using TakeOption = std::function<bool(const std::string& name, const std::string& value, bool& known)>;
// The file and the options may come in either order. A callback reports trouble in two ways:
// returning false means it refused the value and has written its own message, while clearing known
// leaves the "unknown option" message to this loop.
bool ParseToolArgs(const CommandArgs& args, ToolSource& source, const TakeOption& take, std::ostream& err) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument lands here as well and leaves source.file empty, so a real file name may
    // still follow; if none does, the check after the loop reports it.
    if (arg.empty() || arg[0] != '-') {
      if (!source.file.empty()) {
        err << "ombralwin: more than one transect file given (" << source.file << ", " << arg << ")\n";
        return false;
      }
      source.file = arg;
      continue;
    }
    if (i + 1 >= args.size()) {
      err << "ombralwin: " << arg << " needs a value\n";
      return false;
    }
    // The value is taken whatever it begins with, so "--reverse -5" yields -5 rather than a
    // missing value. The increment keeps the loop from reading it again as an option.
    const std::string& value = args[++i];
    bool known = true;
    // A repeated --segments replaces the earlier list, while each --append adds one more file in
    // the order given.
    if (arg == "--segments") source.segments = value;
    else if (arg == "--append") source.appends.push_back(value);
    else if (!take(arg, value, known)) return false;
    if (!known) {
      err << "ombralwin: unknown option " << arg << "\n";
      return false;
    }
  }
  if (source.file.empty()) {
    err << "ombralwin: no transect file given\n";
    return false;
  }
  return true;
}

// The finiteness test refuses an infinity or NaN even if the text reader accepts it, so callers
// get an ordinary number whenever this returns true.
bool ParseReal(const std::string& name, const std::string& text, double& value, std::ostream& err) {
  if (platform::ParseExchangedDouble(text, value) && std::isfinite(value)) return true;
  err << "ombralwin: " << name << " needs a number, not '" << text << "'\n";
  return false;
}

// Hands the flag back so that calls can be chained with &&; the chain stops at the first missing
// option and only that one is reported.
bool Required(bool given, const char* name, std::ostream& err) {
  if (!given) err << "ombralwin: " << name << " is required\n";
  return given;
}

// Takes --kind, --png, --zoom and --first out of the arguments; the rest are those of process.
bool ParsePlotOptions(const CommandArgs& args, PlotOptions& o, std::ostream& err) {
  CommandArgs rest;
  bool kindGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool ours = arg == "--kind" || arg == "--png" || arg == "--zoom" || arg == "--first";
    if (!ours) {
      // Everything else, the file name and misspelt options included, is left for
      // ParseProcessOptions to judge.
      rest.push_back(arg);
      continue;
    }
    if (i + 1 >= args.size()) {
      err << "ombralwin: " << arg << " needs a value\n";
      return false;
    }
    const std::string& value = args[++i];
    if (arg == "--kind") {
      // Cleared for each --kind, so a bad name after a good one is still an error; of several good
      // ones the last counts.
      kindGiven = false;
      for (const KindName& k : kKindNames)
        if (value == k.name) {
          o.kind = k.kind;
          kindGiven = true;
        }
      if (!kindGiven) {
        err << "ombralwin: --kind is one of ppfd, f, w-omega, histogram\n";
        return false;
      }
    } else if (arg == "--png") {
      o.png = value;
    } else if (arg == "--zoom") {
      double zoom;
      if (!ParseReal(arg, value, zoom, err)) return false;
      o.zoom = static_cast<float>(zoom);
    } else {
      long long first;
      // The range is tested on the long long, before the value is narrowed to int. When the parse
      // fails, the || chain stops before first is read.
      if (!platform::ParseExchangedInt(value, first) || first < 0 || first > kMaxPlotValues) {
        err << "ombralwin: --first needs a whole number from 0 to " << kMaxPlotValues << "\n";
        return false;
      }
      o.firstIndex = static_cast<int>(first);
    }
  }
  // Order matters for the messages: a missing --kind is reported before a missing --png, and the
  // process options are parsed only once both are present.
  return Required(kindGiven, "--kind", err) && Required(!o.png.empty(), "--png", err) &&
         ParseProcessOptions(rest, o.process, err);
}

// Follows the specific error line with the usage line and returns the exit code, so a command can
// return the call directly.
int UsageError(const char* usage, std::ostream& err) {
  err << "Usage: ombralwin " << usage << "\n";
  return kExitUsage;
}

}  // namespace

int RunPlotCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
  PlotOptions options;
  if (!ParsePlotOptions(args, options, err)) return UsageError(kPlotUsage, err);
  return RunPlotOptions(options, out, err);
}

int RunHistogramCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
  HistogramOptions options;
  const TakeOption take = [&](const std::string& name, const std::string& value, bool& known) {
    // An empty --output value is accepted at this point and then reported as missing by Required
    // below.
    known = name == "--output";
    if (known) options.output = value;
    return true;
  };
  if (!ParseToolArgs(args, options.source, take, err) || !Required(!options.output.empty(), "--output", err))
    return UsageError(kHistogramUsage, err);
  return RunHistogramOptions(options, out, err);
}

int RunCopyCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
  CopyOptions options;
  const TakeOption take = [&](const std::string& name, const std::string& value, bool& known) {
    known = name == "--output" || name == "--reverse";
    if (name == "--output") options.output = value;
    // Only --reverse goes on to the number parse; an unknown name returns true here with known
    // false, and ParseToolArgs reports it.
    if (name != "--reverse") return true;
    double k;
    if (!ParseReal(name, value, k, err)) return false;
    options.reverseBase = k;
    return true;
  };
  if (!ParseToolArgs(args, options.source, take, err) || !Required(options.source.segments.has_value(), "--segments", err) ||
      !Required(!options.output.empty(), "--output", err))
    return UsageError(kCopyUsage, err);
  return RunCopyOptions(options, out, err);
}

int RunMeanCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
  MeanOptions options;
  // There are no options of its own here: whatever ParseToolArgs does not handle itself is
  // unknown. An option at the very end of the line is still reported as needing a value first.
  const TakeOption take = [](const std::string&, const std::string&, bool& known) {
    known = false;
    return true;
  };
  if (!ParseToolArgs(args, options.source, take, err) || !Required(options.source.segments.has_value(), "--segments", err))
    return UsageError(kMeanUsage, err);
  return RunMeanOptions(options, out, err);
}

}  // namespace ombral
