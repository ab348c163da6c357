// Which angle folders a series visits. The exchange file names first, first + step, ... up to the
// last angle; the per-angle tables hold the whole angles 0..90.
#pragma once
#include <string>
#include <vector>

#include "ombralwin/multiangle/exchange_file.h"

namespace ombral {

inline constexpr int kMaxSeriesAngle = 90;
inline constexpr int kAngleTableSize = kMaxSeriesAngle + 1;  // one entry per whole angle 0..90

// A step of 0 or less would name the same angle for ever (an unreadable exchange file gives 0, 0,
// 0): such a series is refused before any folder is entered.
inline constexpr const char* kMsgSeriesStepRefused =
    "Series refused: the step between its angles is %d; it must be at least 1 degree";
// Angles below 0 or above 90 have no place in the tables: they are skipped, with one message.
inline constexpr const char* kMsgSeriesAnglesSkipped =
    "Angles outside 0 to 90 degrees are skipped (series %d to %d by %d)";
// An angle folder that is missing is reported and its angle left out of the table.
inline constexpr const char* kMsgAngleFolderMissing = "Folder %s not found: angle %d skipped";
inline constexpr const char* kMsgNoTransectFiles = "No Ombralfiles in current directory!";

struct SeriesPlan {
  bool refused = false;         // step of 0 or less
  bool skippedOutside = false;  // the series names angles outside 0..90
  std::vector<int> angles;      // the angles visited, increasing, all within 0..90
};

// At most 91 angles, whatever the range (the walk never loops on the raw range).
SeriesPlan PlanSeries(const SeriesRange& range);

// "T0%d" below 10 (T05), "T%d" otherwise (T45).
std::string AngleFolderName(int angle);
// The display names of an angle: "T%d.omb" and "T%d.lai" (T5.omb for the angle 5).
std::string AngleInputName(int angle);
std::string AngleReportName(int angle);

}  // namespace ombral
