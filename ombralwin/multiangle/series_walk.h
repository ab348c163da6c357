// Input File in Zenora mode, once the exchange file is chosen: the walk through the angle
// folders of a photo series, every transect file of a folder loaded as one data set, the
// analysis of each angle, and at the end the series table and the summary texts.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ombralwin/multiangle/angle_analysis.h"
#include "ombralwin/multiangle/multiangle_host.h"
#include "ombralwin/multiangle/series_table.h"
#include "platform/core/file_choice.h"

namespace ombral {

// The view angle of an angle folder as the forced-angle field shows it.
inline constexpr const char* kViewAngleFormat = "%d";

struct SeriesOutcome {
  bool refused = false;                 // the exchange file names no walkable series
  int anglesAnalysed = 0;
  // The angles the exchange file names (first, first + step ... up to the last, at most
  // kMaxNamedAngles of them) and those of them not analysed, in order.
  int anglesNamed = 0;
  std::vector<int> anglesNotAnalysed;
  bool interrupted = false;             // the user asked to stop: ended after the last angle written
  int anglesWritten = 0;                // angles whose files were all written
  std::string writeError;               // "Cannot write FILE: why": the series stopped there
  ResultTexts texts;                    // the series' own result texts (none when it stopped)
  std::optional<std::string> tablePath;  // the table written (as named in the working folder)
  // What the table reports, at full precision: its input (the angles visited, alpha, gammaE),
  // the rows of the angles analysed, and the results over the series.
  SeriesTableInput tableInput;
  SeriesTables tables;
  SeriesSummary summary;
};

// At most this many of the angles an exchange file names are listed as not analysed.
inline constexpr int kMaxNamedAngles = 1000;

// `exchange` is the file dialog's choice; the working directory is its folder. The table is
// written last, once every angle's files are: an earlier table under its name is removed first,
// so that a series that stops (a file that cannot be written, an interruption) leaves no table
// that claims angles it lacks.
SeriesOutcome RunSeries(MultiAngleHost& host, const platform::FileChoice& exchange);

}  // namespace ombral
