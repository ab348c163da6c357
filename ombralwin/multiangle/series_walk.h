// Input File in Zenora mode, once the exchange file is chosen: the walk through the angle
// folders of a photo series, every transect file of a folder loaded as one data set, the
// analysis of each angle, and at the end the series table and the summary texts.
#pragma once
#include <optional>
#include <string>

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
  std::optional<std::string> tablePath;  // the table written (as named in the working folder)
  // What the table reports, at full precision: its input (the angles visited, alpha, gammaE),
  // the rows of the angles analysed, and the results over the series.
  SeriesTableInput tableInput;
  SeriesTables tables;
  SeriesSummary summary;
};

// `exchange` is the file dialog's choice; the working directory is its folder.
SeriesOutcome RunSeries(MultiAngleHost& host, const platform::FileChoice& exchange);

}  // namespace ombral
