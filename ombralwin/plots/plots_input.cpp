/*
 * Fills the PlotsInput records that the plots dialog draws, from a transect data set or from the
 * results of the last run. The PPFD builder walks the readings segment by segment and closes each
 * chosen segment with a separator. The F and W-Omega builders copy rows of the clumping tables,
 * bounded by the table's real size and by kMaxCurvePoints; they do not test NeedsProcessFirst
 * themselves, so the caller asks it beforehand. No builder sets the subject: PlotSubject makes
 * that text separately from the same chosen flags.
 */
#include "ombralwin/plots/plots_input.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/latin1.h"

namespace ombral {
namespace {

// A real as a whole number, truncated and held inside the range of an int.
int TruncatedInt(double value) {
  // Casting NaN or a real outside the int range is undefined, so both are dealt with before the
  // cast at the end.
  if (!(value == value)) return 0;
  const double t = std::trunc(value);
  if (t >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (t <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

// The larger of a and b, where a value that is not a number never wins.
double Larger(double a, double b) { return b > a ? b : a; }

}  // namespace

PlotsInput PpfdPlotInput(const TransectDataSet& data, double ppfdAbove, bool zenoraMode) {
  PlotsInput in;
  in.kind = PlotKind::Ppfd;
  in.zenoraMode = zenoraMode;
  in.referenceLevel = TruncatedInt(ppfdAbove);
  in.plotMax = kNoPlotMax;
  bool anyReading = false;
  const int n = std::min(data.segmentCount, kMaxSegments);
  const int entries = std::min(data.readingCount, static_cast<int>(data.readings.size()));
  in.values.reserve(static_cast<size_t>(std::min(entries + 1, kMaxPlotValues)));
  auto add = [&](int v) {
    if (static_cast<int>(in.values.size()) >= kMaxPlotValues) return false;
    in.values.push_back(v);
    return true;
  };
  int start = 1;
  for (int s = 1; s <= n; ++s) {
    const int length = data.segmentLength[static_cast<size_t>(s)];
    if (data.chosenFlags[static_cast<size_t>(s)] != 0) {
      for (int j = start; j < start + length && j < entries; ++j) {
        const int v = data.readings[static_cast<size_t>(j)];
        // At the limit the separator below is refused too, so a plot cut short ends in a plain
        // reading and plotMax covers just the readings stored.
        if (!add(v)) break;
        // The first reading replaces kNoPlotMax whatever its value: a lone reading of -2000 gives
        // -2000, not -1000.
        if (!anyReading || v > in.plotMax) in.plotMax = v;
        anyReading = true;
      }
      add(kSegmentMarker);
    }
    // Readings start at index 1 and one entry lies between segments: lengths 3 and 2 occupy 1..3
    // and 5..6. Segments not chosen must advance the start as well.
    start += length + 1;
  }
  in.count = static_cast<int>(in.values.size());
  return in;
}

bool NeedsProcessFirst(const AnalysisResults& results) { return results.clumping.clumpingDone == 0; }

PlotsInput FPlotsInput(const AnalysisResults& results) {
  PlotsInput in;
  in.kind = PlotKind::FPlots;
  const int rows = std::min(results.clumping.fPlotLast, static_cast<int>(results.clumping.fPlotFm.size()));
  in.count = std::clamp(rows, 0, kMaxCurvePoints);
  double largest = 0;
  for (int i = 0; i < in.count; ++i) {
    const size_t r = static_cast<size_t>(i);
    in.curveA.push_back(results.clumping.fPlotFm[r]);
    in.curveB.push_back(results.clumping.fPlotFmr[r]);
    in.curveC.push_back(results.clumping.fPlotFr[r]);
    // The running maximum goes first in each call, because Larger drops NaN only as its second
    // argument.
    largest = Larger(Larger(Larger(largest, results.clumping.fPlotFm[r]), results.clumping.fPlotFmr[r]), results.clumping.fPlotFr[r]);
  }
  in.yMax = largest > 1 ? 1.0 : largest;
  return in;
}

PlotsInput WOmegaPlotInput(const AnalysisResults& results) {
  PlotsInput in;
  in.kind = PlotKind::WOmega;
  const int rows = std::min(results.clumping.omegaWRows, static_cast<int>(results.clumping.omegaWTable.size()));
  in.count = std::clamp(rows, 0, kMaxCurvePoints);
  if (rows > 0) in.wOrigin = results.clumping.omegaWTable[static_cast<size_t>(rows - 1)].width * 0.2;
  in.yMax = 1.0;
  for (int i = 0; i < in.count; ++i) {
    const double omega = results.clumping.omegaWTable[static_cast<size_t>(i)].omegaE;
    in.widths.push_back(results.clumping.omegaWTable[static_cast<size_t>(i)].width);
    in.curveA.push_back(omega);
    // PaintCurves skips values of this curve up to 0.01, so 0.001 means "no marker here".
    in.curveB.push_back(i == results.clumping.omegaWLast ? omega : 0.001);
    in.curveC.push_back(0.001);
    in.yMax = Larger(in.yMax, omega);
  }
  return in;
}

std::string PlotSubject(const std::string& fileName, const TransectDataSet& data) {
  std::string list;
  int chosen = 0;
  const int last = std::min(data.segmentCount, kMaxSegments);
  for (int k = 1; k <= last; ++k) {
    if (!data.chosenFlags[static_cast<size_t>(k)]) continue;
    int end = k;
    while (end < last && data.chosenFlags[static_cast<size_t>(end + 1)]) ++end;
    if (!list.empty()) list += ", ";
    list += end == k ? std::to_string(k) : std::to_string(k) + "-" + std::to_string(end);
    chosen += end - k + 1;
    // Resumes after the run just listed: segments 1, 2, 3 and 6 give "1-3, 6". The count is of
    // segments, not of runs, so "1-3" alone still takes the plural.
    k = end;
  }
  // The name is the system's bytes; titles are Latin-1.
  const std::string name = platform::IsUtf8BeyondAscii(fileName) ? platform::Utf8ToLatin1(fileName) : fileName;
  if (chosen == 0) return name;
  return name + (chosen == 1 ? ", segment " : ", segments ") + list;
}

}  // namespace ombral
