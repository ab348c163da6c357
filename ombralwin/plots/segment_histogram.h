// The histogram of the chosen segments: how often each whole reading value occurs, counted per
// segment and summed, for the plots dialog and its "Save ..." table.
//
// Bins run from 0 to 3999. Readings of 4000 and more are counted in the overflow, readings below
// 0 (possible after a reversal with a small K) in the underflow; neither appears in the plot or
// in the saved table.
#pragma once
#include <string>
#include <vector>

#include "ombralwin/plots/plots_input.h"
#include "ombralwin/transect/transect_data.h"

namespace ombral {

inline constexpr int kHistogramBins = 4000;
inline constexpr int kMaxGatheredValues = 350000;

inline constexpr const char* kMsgChooseSegments = "You need to choose segment(s)";
inline constexpr const char* kMsgGatherPosition = "Error 09H";
inline constexpr const char* kMsgGatherLimitPrefix = "Error 02H, Contact ";

struct HistogramGathering {
  std::vector<double> sequence;  // each chosen segment's readings, then the separator 9999
  int outOfRange = 0;   // readings whose position lay beyond the data set's entries
  int overLimit = 0;    // readings that did not fit in the 350000 values
};
// The chosen segments' readings in increasing segment number, each segment closed by 9999;
// room for as many values as the data set holds, never more than 350000.
HistogramGathering GatherChosenReadings(const TransectDataSet& data);

struct ReadingsHistogram {
  std::vector<int> counts = std::vector<int>(kHistogramBins, 0);  // summed over the segments
  long long overflow = 0;   // readings of 4000 and more
  long long underflow = 0;  // readings below 0
  int segments = 0;         // segment histograms summed
  int plotMax = 0;          // the largest count (0 when all are 0)
  int saveCount = 0;        // the highest value with a count, plus 1 (0 when none)
};
// Counts the gathered sequence one segment at a time (a separator closes a segment) and adds
// each segment's histogram to the sum.
ReadingsHistogram CountAndSumSegments(const std::vector<double>& sequence);

struct HistogramRun {
  bool opened = false;  // false: the data set holds no segment (kMsgChooseSegments)
  ReadingsHistogram histogram;
  std::vector<std::string> messages;  // in the order the button shows them
};
// The "Histogram" button without its dialog: the messages, and the sum to plot. A gathering
// that skips readings reports it once ("Error 09H" for positions beyond the data set, "Error
// 02H, Contact " and the support contact for the 350000-value limit), not once per reading.
HistogramRun HistogramOfChosenSegments(const TransectDataSet& data, const std::string& supportContact);

PlotsInput HistogramPlotInput(const ReadingsHistogram& histogram);

// "Save ...": the header "\tDN\tN\n", then "\t%d\t%d\n" for each value below saveCount.
std::string HistogramTableText(const std::vector<int>& counts, int saveCount);
// Written whole (platform/core/whole_file.h): false, the old file kept and *error (when given)
// "Cannot write FILE: why", when it cannot be created or written.
bool SaveHistogramTable(const std::string& path, const std::vector<int>& counts, int saveCount,
                        std::string* error = nullptr);

}  // namespace ombral
