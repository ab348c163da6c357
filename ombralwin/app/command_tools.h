// The commands of the plots and the segment tools, each an options struct and the code that
// carries the options to the session (command_plot.cpp, command_histogram.cpp, command_copy.cpp,
// command_mean.cpp); reading the options from the arguments is kept apart
// (command_tool_parsing.cpp).
//
//   plot FILE.omb --kind ppfd|f|w-omega|histogram [--segments LIST] [options of process]
//        --png OUT.png [--zoom Z] [--first N]
//   histogram FILE.omb [--segments LIST] --output TABLE.txt
//   copy FILE.omb --segments LIST --output NEW.omb [--reverse K]
//   mean FILE.omb --segments LIST
//
// Every one also takes --append MORE.omb (repeatable). The listed segments are chosen as their
// boxes would be ticked (without --segments: ALL); the F and OmegaE plots run Process first,
// on the options of process, as the window's buttons need a run before them.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ombralwin/app/command_line.h"
#include "ombralwin/app/command_process.h"
#include "ombralwin/plots/plots_input.h"

namespace ombral {

inline constexpr const char* kPlotUsage =
    "plot FILE.omb --kind ppfd|f|w-omega|histogram [--segments LIST] [options of process]\n"
    "          --png OUT.png [--zoom Z] [--first N]";
inline constexpr const char* kHistogramUsage = "histogram FILE.omb [--segments LIST] --output TABLE.txt";
inline constexpr const char* kCopyUsage = "copy FILE.omb --segments LIST --output NEW.omb [--reverse K]";
inline constexpr const char* kMeanUsage = "mean FILE.omb --segments LIST";

struct PlotOptions {
  ProcessOptions process;  // the file, the appends, the segments and the fields of Process
  PlotKind kind = PlotKind::Ppfd;
  std::string png;
  float zoom = 1.0f;   // a zoom the buttons reach: 1/16 .. 8 by powers of two
  int firstIndex = 0;  // the first entry drawn, as paging would set it
};
int RunPlotOptions(const PlotOptions& options, std::ostream& out, std::ostream& err);

// The files and the segments every tool command starts from.
struct ToolSource {
  std::string file;
  std::vector<std::string> appends;
  std::optional<std::string> segments;  // none: ALL
};

struct HistogramOptions {
  ToolSource source;
  std::string output;
};
int RunHistogramOptions(const HistogramOptions& options, std::ostream& out, std::ostream& err);

struct CopyOptions {
  ToolSource source;
  std::string output;
  std::optional<double> reverseBase;  // --reverse K
};
int RunCopyOptions(const CopyOptions& options, std::ostream& out, std::ostream& err);

struct MeanOptions {
  ToolSource source;
};
int RunMeanOptions(const MeanOptions& options, std::ostream& out, std::ostream& err);

// Loads the source (Input File, then Append for each further file) and chooses its segments
// as the tools see them: the listed ones ticked as boxes, or ALL.
Prepared PrepareTool(CommandSession& session, const ProcessOptions& options, FormFields& fields, std::ostream& err);
ProcessOptions SourceOptions(const ToolSource& source);

// The commands as the command line calls them: parse, then run the options.
int RunPlotCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunHistogramCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunCopyCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunMeanCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);

}  // namespace ombral
