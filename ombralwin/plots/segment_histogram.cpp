/*
 * Turns the readings of the chosen segments into a count per whole value, for the histogram plot
 * and for the saved table. HistogramOfChosenSegments runs the two steps: the gathering puts the
 * readings in one sequence with a marker closing each segment, and the counting adds that sequence
 * up segment by segment. Readings that cannot be gathered do not stop the run; they are tallied,
 * reported as messages, and the histogram opens with the rest.
 */
#include "ombralwin/plots/segment_histogram.h"

#include <algorithm>
#include <cmath>

#include "platform/core/cformat.h"
#include "platform/core/text_file.h"
#include "platform/core/whole_file.h"

namespace ombral {

HistogramGathering GatherChosenReadings(const TransectDataSet& data) {
  HistogramGathering g;
  const int entries = std::min(data.readingCount, static_cast<int>(data.readings.size()));
  // Readings and markers share this room, which is also capped at kMaxGatheredValues.
  const size_t room = static_cast<size_t>(std::clamp(data.readingCount, 0, kMaxGatheredValues));
  g.sequence.reserve(room);
  const int n = std::min(data.segmentCount, kMaxSegments);
  int start = 1;
  for (int s = 1; s <= n; ++s) {
    const int length = data.segmentLength[static_cast<size_t>(s)];
    if (data.chosenFlags[static_cast<size_t>(s)] != 0) {
      for (int j = start; j < start + length; ++j) {
        // Tested before the room, so a position past the data is tallied as out of range even when
        // the sequence is full.
        if (j >= entries) ++g.outOfRange;
        else if (g.sequence.size() >= room) ++g.overLimit;
        else g.sequence.push_back(data.readings[static_cast<size_t>(j)]);
      }
      // A full sequence loses its closing marker; CountAndSumSegments makes up for that by adding
      // a segment still open at the end.
      if (g.sequence.size() < room) g.sequence.push_back(kSegmentMarker);
    }
    start += length + 1;
  }
  return g;
}

ReadingsHistogram CountAndSumSegments(const std::vector<double>& sequence) {
  ReadingsHistogram sum;
  std::vector<int> segment(kHistogramBins, 0);
  std::vector<int> touched;  // bins of the segment in progress, so that clearing stays cheap
  long long overflow = 0, underflow = 0;
  auto addSegment = [&] {
    for (int bin : touched) {
      sum.counts[static_cast<size_t>(bin)] += segment[static_cast<size_t>(bin)];
      segment[static_cast<size_t>(bin)] = 0;
    }
    touched.clear();
    sum.overflow += overflow;
    sum.underflow += underflow;
    overflow = underflow = 0;
    ++sum.segments;
  };
  bool open = false;  // a segment has values not yet added
  for (double x : sequence) {
    if (x == kSegmentMarker) {
      addSegment();
      open = false;
      continue;
    }
    open = true;
    if (x >= kHistogramBins) ++overflow;
    else if (x < 0) ++underflow;
    else {
      // A reading of 12.7 counts in bin 12. Negative ones were taken out above, otherwise -0.5
      // would truncate into bin 0.
      const int bin = static_cast<int>(std::trunc(x));
      // The old count is tested, so a bin is listed once per segment, at its first hit.
      if (segment[static_cast<size_t>(bin)]++ == 0) touched.push_back(bin);
    }
  }
  if (open) addSegment();
  for (int v = 0; v < kHistogramBins; ++v) {
    const int c = sum.counts[static_cast<size_t>(v)];
    sum.plotMax = std::max(sum.plotMax, c);
    // Ends as the highest non-empty bin plus one: a top reading of 250 gives 251 rows, 0 to 250.
    if (c != 0) sum.saveCount = v + 1;
  }
  return sum;
}

HistogramRun HistogramOfChosenSegments(const TransectDataSet& data, const std::string& supportContact) {
  HistogramRun run;
  // Returns without setting opened, so the caller gets just the message.
  if (data.segmentCount <= 0) {
    run.messages.push_back(kMsgChooseSegments);
    return run;
  }
  const HistogramGathering g = GatherChosenReadings(data);
  if (g.outOfRange > 0) run.messages.push_back(kMsgGatherPosition);
  if (g.overLimit > 0) run.messages.push_back(kMsgGatherLimitPrefix + supportContact);
  run.histogram = CountAndSumSegments(g.sequence);
  run.opened = true;
  return run;
}

PlotsInput HistogramPlotInput(const ReadingsHistogram& histogram) {
  PlotsInput in;
  in.kind = PlotKind::Histogram;
  in.values = histogram.counts;
  in.count = kHistogramBins;
  in.plotMax = histogram.plotMax;
  in.saveCount = histogram.saveCount;
  in.referenceLevel = kHistogramReference;
  return in;
}

std::string HistogramTableText(const std::vector<int>& counts, int saveCount) {
  std::string text = "\tDN\tN\n";
  // Empty values below the last used one keep their row with N = 0; the clamp keeps a saveCount
  // larger than the table from reading past it.
  const int rows = std::clamp(saveCount, 0, static_cast<int>(counts.size()));
  for (int v = 0; v < rows; ++v) text += platform::Format("\t%d\t%d\n", v, counts[static_cast<size_t>(v)]);
  return text;
}

bool SaveHistogramTable(const std::string& path, const std::vector<int>& counts, int saveCount, std::string* error) {
  return platform::WriteWholeFile(path, HistogramTableText(counts, saveCount), error);
}

}  // namespace ombral
