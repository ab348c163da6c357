// What each command of the command line was given, as the option declarations store it: the
// texts typed into the main form's edits, the boxes to tick and the radio buttons to check, the
// file, and the output switches. One struct per command; the declarations (command_line.cpp)
// bind every option into one of these, and the command's run function takes it with the run's
// streams (command_runs.h).
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ombral {

// Output switches shared by the computing commands.
struct OutputOptions {
  bool json = false;   // one JSON object on standard output instead of the labels
  bool quiet = false;  // no progress on standard error
  std::optional<std::string> csv;  // --csv FILE, or "-" for standard output (instead of the labels)
};

// The field options, as typed: each text goes into its edit unchanged (an angle's parts into the
// degree, minute and second edits), and the form then reads it back through its own validation.
struct FieldOptions {
  std::optional<std::string> elementWidth, gammaE, alpha, markerSpacing, ppfdAbove, ppfdMinimum;
  std::optional<std::string> latitude, longitude, refLongitude;  // "D[,M[,S]]", "D[,M]"
  std::optional<std::string> zenith;                              // also ticks Forced Zenith Angle
  bool forceAbove = false, forceMinimum = false, wLoop = false;
  bool north = false, south = false, east = false, west = false, refEast = false, refWest = false;
  bool summerTime = false, referenceTime = false;
};

struct InfoOptions {
  std::string file;
  std::vector<std::string> appends;  // --append: further files read onto the data set, as Append does
  OutputOptions output;
};

// --bootstrap and its companions on process and process-segments.
struct BootstrapOptions {
  std::optional<int> resamples;  // given: the intervals are computed
  std::optional<int> seed;
  std::optional<double> level;
  std::optional<int> threads;    // none: as many as the machine has
};

// process and process-segments.
struct ProcessOptions {
  std::string file;
  std::optional<std::string> segments;  // the typed segment list; none: ALL
  std::optional<std::string> report;    // the report path, made absolute before the file is loaded
  FieldOptions fields;
  bool saveSettings = false;            // write the settings file as the dialog does
  std::vector<std::string> appends;     // --append, in the order given
  BootstrapOptions bootstrap;
  OutputOptions output;
};

// plot: the plots dialog as one of its four buttons opens it, written as a PNG picture. The
// process options serve the F and OmegaE plots (which run Process first) and the PPFD plot's
// reference line (--ppfd-above).
struct PlotOptions {
  ProcessOptions process;
  std::string kind;       // ppfd, f, w-omega or histogram
  std::string png;
  std::string svg;
  std::optional<std::string> size;  // WxH; none: the size of the dialog's plot frame
  std::optional<double> zoom;      // a zoom the buttons reach: 1/16 .. 8 by powers of two
  std::optional<int> firstIndex;   // the first entry drawn, as paging sets it
};

// The files and the segments the tool commands start from.
struct ToolSource {
  std::string file;
  std::vector<std::string> appends;
  std::optional<std::string> segments;  // none: ALL
};

struct HistogramOptions {
  ToolSource source;
  std::string table;  // the "Save ..." table
};

struct CopyOptions {
  ToolSource source;
  std::string target;                 // the new transect file
  std::optional<std::string> reverse;  // --reverse K, as typed
  double reverseBase = 0;              // K, read by the option's check
};

struct MeanOptions {
  ToolSource source;
  OutputOptions output;
};

// series: only the canopy fields; the series sets the segments, report names, spacing, site and
// view angle itself.
struct SeriesOptions {
  std::string exchangeFile;
  FieldOptions fields;
  bool saveSettings = false;
  OutputOptions output;
};

// Every command's options, filled by one parse.
struct CommandOptions {
  InfoOptions info;
  ProcessOptions process;
  ProcessOptions processSegments;
  SeriesOptions series;
  PlotOptions plot;
  HistogramOptions histogram;
  CopyOptions copy;
  MeanOptions mean;
};

}  // namespace ombral
