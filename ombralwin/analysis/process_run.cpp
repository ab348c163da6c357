#include "ombralwin/analysis/process_run.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ombralwin/analysis/clumping.h"
#include "ombralwin/analysis/gap_detection.h"
#include "ombralwin/analysis/gap_tables.h"
#include "ombralwin/analysis/report_files.h"
#include "ombralwin/solar/solar_zenith.h"
#include "platform/core/cformat.h"

namespace ombral {
namespace {

constexpr int kProgressLimit = 32767;  // progress is reported within a 16-bit range
constexpr double kUnsetShade = 9999.0;

// The working data of one run (released when it ends).
struct RunData {
  std::vector<int> chosenNumbers;  // segment numbers, increasing
  CorrectedSequence sequence;      // the chosen readings; corrected in place by Correct
  std::vector<double> runningMax, shade, step;
  std::vector<int> count;
  double reference = 0;  // R
  double meanShade = 0;  // Mbar
  double meanCount = 0;  // cbar
  double meanCorrected = 0;
  int corrected = 0;     // number of corrected readings
  OpenSkyNoise openSky;  // when R is the brightest reading
};

bool AnyChosen(const TransectDataSet& data) {
  const int n = std::clamp(data.segmentCount, 0, kMaxSegments);
  for (int s = 1; s <= n; ++s)
    if (data.chosenFlags[static_cast<size_t>(s)]) return true;
  return false;
}

// The numbered list of what the run still needs; empty when it can go on.
std::string MissingPrerequisites(ProcessHost& host, const TransectDataSet& data, const AnalysisSettings& s) {
  std::string text;
  int k = 0;
  auto add = [&](const char* line) { text += platform::Format(line, ++k); };
  if (data.segmentCount <= 0) add(kMsgNeedData);
  // A typed list that names only numbers past the last segment chooses nothing to analyse.
  const bool named = data.segmentsPreset || host.CollectChosenSegments() != 0;
  if (!named || (data.segmentCount > 0 && !AnyChosen(data))) add(kMsgNeedSegments);
  if (s.elementWidth == 0 && !s.wLoop) add(kMsgNeedWidth);
  const int n = std::clamp(data.segmentCount, 0, kMaxSegments);
  for (int seg = 1; seg <= n; ++seg)
    if (data.chosenFlags[static_cast<size_t>(seg)] && data.segmentLength[static_cast<size_t>(seg)] < kMinSegmentReadings) {
      add(kMsgShortSegments);
      break;
    }
  if (!(s.markerSpacing > 0)) add(kMsgNeedSpacing);
  return text;
}

// The readings of the chosen segments in increasing segment number.
void Gather(RunObserver& observer, const TransectDataSet& data, bool batch, RunData& run) {
  const int n = std::clamp(data.segmentCount, 0, kMaxSegments);
  if (!batch) {
    observer.ProgressRange(1, n + 1);
    observer.ProgressStep(1);
  }
  CorrectedSequence& seq = run.sequence;
  size_t start = 1;
  for (int s = 1; s <= n; ++s) {
    if (!batch) observer.ProgressAdvance();
    const size_t length = static_cast<size_t>(std::max(data.segmentLength[static_cast<size_t>(s)], 0));
    if (data.chosenFlags[static_cast<size_t>(s)]) {
      run.chosenNumbers.push_back(s);
      seq.segmentStart.push_back(seq.values.size());
      const size_t end = std::min(start + length, data.readings.size());
      for (size_t i = std::min(start, end); i < end; ++i) seq.values.push_back(data.readings[i]);
    }
    start += length + 1;
  }
  seq.segmentStart.push_back(seq.values.size());
  if (!batch) {
    const size_t entries = seq.values.size() + run.chosenNumbers.size();
    observer.ProgressRange(1, static_cast<int>(std::min<size_t>(entries, kProgressLimit)));
    observer.ProgressStep(1);
    observer.ProgressPosition(0);
  }
}

// Running maxima (raising the above PPFD unless it is forced) and the first shade guess:
// the fifth smallest reading met so far, never above 300.
void Scan(RunObserver& observer, AnalysisSettings& s, RunData& run) {
  const size_t m = run.chosenNumbers.size();
  run.runningMax.assign(m, 0);
  run.shade.assign(m, kUnsetShade);
  run.count.assign(m, 0);
  std::array<double, 6> smallest;
  smallest.fill(kShadeLimit);
  bool raised = false, warned = false;
  const CorrectedSequence& seq = run.sequence;
  for (size_t seg = 0; seg < m; ++seg) {
    run.runningMax[seg] = s.ppfdAbove;
    for (size_t i = seq.segmentStart[seg]; i < seq.segmentStart[seg + 1]; ++i) {
      const double x = seq.values[i];
      if (x > s.ppfdAbove) {
        if (!s.forceAbove) s.ppfdAbove = x;
        raised = true;
      }
      if (x > run.runningMax[seg]) {
        run.runningMax[seg] = s.forceAbove ? s.ppfdAbove : x;
        if (raised && !warned) {
          if (!s.batchMode) observer.Warning(s.forceAbove ? kMsgWarnForcedAbove : kMsgWarnRaisedAbove);
          warned = true;
        }
        observer.PpfdAboveShown(s.ppfdAbove);
      }
      // x replaces the largest of the six and moves down past every larger neighbour.
      smallest[5] = x;
      for (size_t j = 5; j > 0 && smallest[j - 1] > smallest[j]; --j) std::swap(smallest[j - 1], smallest[j]);
      ++run.count[seg];
      run.shade[seg] = smallest[4];
    }
  }
}

// The shade PPFD of each segment: the most frequent whole reading below a quarter of the
// above PPFD. Negative readings have no histogram bin: they are left out of the count (they
// still take part in the fifth-smallest guess of the scan).
void FindShade(const AnalysisSettings& s, RunData& run) {
  const size_t m = run.chosenNumbers.size();
  const CorrectedSequence& seq = run.sequence;
  std::vector<int> histogram(kHistogramBins + 1, 0);
  const double threshold = 0.25 * s.ppfdAbove;
  std::vector<char> valid(m, 0);
  for (size_t seg = 0; seg < m; ++seg) {
    const size_t from = seq.segmentStart[seg], to = seq.segmentStart[seg + 1];
    for (size_t i = from; i < to; ++i) {
      const double x = seq.values[i];
      if (x >= 0) ++histogram[x < kHistogramBins ? static_cast<size_t>(x) : kHistogramBins];
    }
    int best = -1, bestCount = 0;
    for (int bin = 1; bin < kHistogramBins && bin < threshold; ++bin)
      if (histogram[static_cast<size_t>(bin)] > bestCount) {
        best = bin;
        bestCount = histogram[static_cast<size_t>(bin)];
      }
    if (best >= 0) run.shade[seg] = best;
    for (size_t i = from; i < to; ++i) {
      const double x = seq.values[i];
      if (x >= 0) histogram[x < kHistogramBins ? static_cast<size_t>(x) : kHistogramBins] = 0;
    }
    valid[seg] = run.shade[seg] < kShadeLimit;
    if (s.batchMode && !valid[seg]) {
      run.shade[seg] = kShadeLimit;
      valid[seg] = 1;
    }
  }
  double sum = 0, countSum = 0;
  int members = 0;
  for (size_t seg = 0; seg < m; ++seg) {
    countSum += run.count[seg];
    if (valid[seg]) {
      sum += run.shade[seg];
      ++members;
    }
  }
  if (members > 0) {
    run.meanShade = sum / members;
  } else {
    // No segment has a believable shade PPFD (every one is at or above 300): the mean of the
    // shade levels found is still the best estimate of the shade, and every segment takes it.
    for (size_t seg = 0; seg < m; ++seg) sum += run.shade[seg];
    run.meanShade = m > 0 ? sum / static_cast<double>(m) : 0.0;
  }
  run.meanCount = m > 0 ? countSum / static_cast<double>(m) : 0.0;
  if (!s.batchMode)
    for (size_t seg = 0; seg < m; ++seg)
      if (!valid[seg]) run.shade[seg] = run.meanShade;
  if (s.forceMinimum) {
    std::fill(run.shade.begin(), run.shade.end(), s.ppfdMinimum);
    run.meanShade = s.ppfdMinimum;
  }
}

// The reference (open-sky) PPFD.
void FindReference(const AnalysisSettings& s, bool forceZenith, RunData& run) {
  run.reference = forceZenith ? 50 : 200;
  for (double max : run.runningMax)
    if (max > run.reference) run.reference = s.forceAbove ? s.ppfdAbove : max;
}

// The noise of the open-sky readings, when the reference is the brightest of them (for the
// resampling alone; the run's own indices stand on R).
void MeasureReferenceNoise(const AnalysisSettings& s, RunData& run) {
  const std::vector<double>& v = run.sequence.values;
  if (s.forceAbove || v.empty() || *std::max_element(v.begin(), v.end()) != run.reference) return;
  run.openSky = MeasureOpenSky(v, run.reference);
}

// The sampling step of each segment; a segment whose reading count departs from the mean
// is taken to span half, two, three or four marker spacings.
void SegmentSteps(RunObserver& observer, AnalysisSettings& s, GapAnalysis& results, RunData& run) {
  const size_t m = run.chosenNumbers.size();
  const double spacing = s.markerSpacing;
  const double cbar = run.meanCount;
  const int cbarWhole = static_cast<int>(cbar);
  run.step.assign(m, 0);
  double sum = 0;
  for (size_t seg = 0; seg < m; ++seg) {
    const int c = run.count[seg];
    const int ordinal = static_cast<int>(seg) + 1;
    double d;
    if (c < 0.6 * cbar) {
      d = 500 * spacing / c;
      observer.Warning(platform::Format(kMsgHalfSegment, ordinal));
    } else if (c < 1.65 * cbar) {
      d = 1000 * spacing / c;
    } else if (c < 2.5 * cbar) {
      d = 2000 * spacing / c;
      observer.Warning(platform::Format(kMsgTwoSegments, ordinal, c, cbarWhole));
    } else if (c < 3.5 * cbar) {
      d = 3000 * spacing / c;
      observer.Warning(platform::Format(kMsgThreeSegments, ordinal, c, cbarWhole));
    } else if (c < 4.5 * cbar) {
      d = 4000 * spacing / c;
      observer.Warning(platform::Format(kMsgFourSegments, ordinal, c, cbarWhole));
    } else {
      d = 0;
      observer.Warning(platform::Format(kMsgTooLong, ordinal - 1, c, cbarWhole));
    }
    run.step[seg] = d;
    sum += d;
  }
  results.meanInterval = m > 0 ? sum / static_cast<double>(m) : 0.0;
  run.sequence.step = run.step;
}

// Clip to R, take off the segment's shade PPFD, and measure the transect.
void Correct(GapAnalysis& results, RunData& run) {
  CorrectedSequence& seq = run.sequence;
  double sum = 0;
  for (size_t seg = 0; seg < run.chosenNumbers.size(); ++seg)
    for (size_t i = seq.segmentStart[seg]; i < seq.segmentStart[seg + 1]; ++i) {
      double x = std::min(seq.values[i], run.reference);
      x = x >= run.shade[seg] ? x - run.shade[seg] : 0;
      seq.values[i] = x;
      sum += x;
      ++run.corrected;
      results.totalLength += run.step[seg];
    }
  run.meanCorrected = run.corrected > 0 ? sum / run.corrected : 0.0;
}

// Each segment's share of the run: the gaps that start in it (as the run found them, so a gap
// across a segment end stays whole), its corrected readings and its step, for the resampling.
SegmentTables BuildSegmentTables(const RunData& run, const std::vector<double>& sizes,
                                 const std::vector<size_t>& startSegments) {
  SegmentTables tables;
  tables.reference = run.reference;
  tables.meanShade = run.meanShade;
  tables.openSky = run.openSky;
  const CorrectedSequence& seq = run.sequence;
  tables.segments.resize(run.chosenNumbers.size());
  for (size_t seg = 0; seg < tables.segments.size(); ++seg) {
    SegmentGapTable& table = tables.segments[seg];
    for (size_t i = seq.segmentStart[seg]; i < seq.segmentStart[seg + 1]; ++i) table.correctedSum += seq.values[i];
    table.readings = static_cast<int>(seq.segmentStart[seg + 1] - seq.segmentStart[seg]);
    table.step = run.step[seg];
  }
  for (size_t g = 0; g < sizes.size() && g < startSegments.size(); ++g)
    if (startSegments[g] < tables.segments.size()) tables.segments[startSegments[g]].sizes.push_back(sizes[g]);
  for (SegmentGapTable& table : tables.segments) SortGapSizesDescending(table.sizes);
  return tables;
}

void ResetResults(AnalysisResults& r) {
  r.stage = RunStage::Started;
  r.clumping.omegaWRows = 0;
  r.indices.pai = r.clumping.omegaE = r.gaps.totalLength = 0;
  r.indices.paie = r.indices.lai = r.clumping.omegaEUsed = 0;
  r.indices.branch = IndexBranch::LeafArea;
  // Derived afresh by every run: unknown until an estimate or the W(P(l)) column gives it, and
  // the F plots have nothing to draw until the matching width has been evaluated again.
  r.gaps.wFromData = std::numeric_limits<double>::quiet_NaN();
  r.gaps.widthEstimate.reset();
  r.gaps.widthColumn = WidthColumn{};
  r.gaps.profile = GapAnalysis::Profile{};
  r.clumping.clumpingDone = 0;
  r.clumping.ran = false;
  r.clumping.widthRows.clear();
  r.clumping.fTable = FTableExtent{};
  r.run.chosenNumbers.clear();
  r.gaps.segmentTables = SegmentTables{};
}

}  // namespace

GapFraction ComputeGapFraction(double meanCorrected, double reference, double meanShade) {
  GapFraction g;
  const double range = reference - meanShade;
  // Only an empty light range reads as open sky. A reference below the shade level clips every
  // reading under the shade, so the quotient is 0 (or -0, which adding 0 turns into 0): a fully
  // shaded transect, handled as any gap fraction of 0.
  g.unclamped = range != 0 ? meanCorrected / range + 0.0 : 1.0;
  g.clamped = g.unclamped;
  if (g.clamped < 0) g.clamped = 0;
  if (g.clamped > 1) g.clamped = 1;
  // Adding 0 turns the -0 of -ln 1 into 0, so a gap fraction of 1 prints a contact number of 0.
  g.kme = -std::log(g.unclamped) + 0.0;
  return g;
}

ProcessOutcome RunProcess(ProcessHost& host, TransectDataSet& data, SiteSettings& site, AnalysisSettings& s,
                          AnalysisResults& results) {
  RunObserver& observer = host.observer();
  const bool batch = s.batchMode != 0;
  const bool zenora = s.zenoraMode != 0;
  auto finish = [&](ProcessOutcome outcome) {
    results.outcome = outcome;
    results.run.ppfdAbove = s.ppfdAbove;
    return outcome;
  };

  // Reset, and the fields as the user sees them.
  results.clumping.omegaWRows = 0;
  host.TakeShownFields();
  site.latHemisphere = site.isNorth ? "North" : "South";
  site.longHemisphere = site.lonWest ? "West" : "East";
  site.refHemisphere = site.refWest ? "West" : "East";
  ResetResults(results);
  results.run.time = host.clock().Now();

  host.StoreSettings();

  // What the run still needs is shown also in batch mode.
  const std::string missing = MissingPrerequisites(host, data, s);
  if (!missing.empty()) {
    observer.CannotProcess(missing);
    return finish(ProcessOutcome::CannotProcess);
  }
  // No report may replace a file the readings came from: refused before anything is computed.
  if (const auto clash = ReportsOverInput(ReportFileNames(s.outputPath), batch, data.sourcePaths)) {
    observer.Warning(platform::OutputOverInputMessage(*clash));
    return finish(ProcessOutcome::FileError);
  }

  // The corrected readings of the chosen segments.
  RunData run;
  GapAnalysis& gaps = results.gaps;
  Gather(observer, data, batch, run);
  results.run.chosenNumbers = run.chosenNumbers;
  Scan(observer, s, run);
  FindShade(s, run);
  FindReference(s, site.forceZenith != 0, run);
  MeasureReferenceNoise(s, run);
  SegmentSteps(observer, s, gaps, run);
  Correct(gaps, run);
  const double range = run.reference - run.meanShade;
  const double a = range > 0 ? run.meanCorrected / range : 0.0;

  // Gaps, sizes sorted larger first.
  std::vector<size_t> gapSegments;
  const bool fits = DetectGaps(
      run.sequence, run.reference, run.meanShade, kMaxGaps, gaps.gapList,
      [&] {
        if (!batch) observer.ProgressAdvance();
      },
      &gapSegments);
  if (!fits) {
    observer.Warning(platform::Format(kMsgTooManyGaps, kMaxGaps));
    if (!batch) observer.ProgressPosition(0);
    return finish(ProcessOutcome::CannotProcess);
  }
  std::vector<double> sizes = GapSizes(gaps.gapList);
  gaps.segmentTables = BuildSegmentTables(run, sizes, gapSegments);
  SortGapSizesDescending(sizes);
  gaps.gapCount = static_cast<int>(sizes.size());

  // The gap-size tables and the W(P(l)) column.
  AnalysisContext context{observer, s, results};
  if (!batch) {
    observer.ProgressRange(0, 2501);
    observer.ProgressStep(1);
    observer.ProgressPosition(0);
  }
  double p0 = 0;
  ComputeGapTables(context, 2, p0, a, sizes, run.corrected, 0);
  ComputeGapTables(context, kLastTableRow, p0, a, sizes, run.corrected, 0);
  gaps.widthColumn = ComputeWidthColumn(gaps);
  if (!batch) {
    const auto rows = static_cast<std::ptrdiff_t>(std::clamp(gaps.tableRows, 1, kTableRows));
    gaps.profile.lambda.assign(gaps.lambdaTable.begin(), gaps.lambdaTable.begin() + rows);
    gaps.profile.p.assign(gaps.pTable.begin(), gaps.pTable.begin() + rows);
    gaps.profile.f.assign(gaps.fTable.begin(), gaps.fTable.begin() + rows);
  }
  results.stage = RunStage::Tables;

  // The gap fraction and Kme.
  LeafAreaIndices& indices = results.indices;
  const GapFraction g = ComputeGapFraction(run.meanCorrected, run.reference, run.meanShade);
  indices.gapFraction = g.clamped;
  indices.unclamped = g.unclamped;
  indices.kme = g.kme;
  results.stage = RunStage::GapFraction;

  // Solar zenith angle.
  SolarZenith sun = ComputeSolarZenith(site, data, zenora);
  results.solar.solarZenith = sun.solarZenith;
  results.solar.passes = sun;

  // Clumping, PAIe and LAI.
  if (g.unclamped < 1) {
    std::vector<double> measuredF;
    RemoveGapsAndClump(context, measuredF, g.unclamped, sizes, gaps.totalLength, run.corrected);
    if (site.latitudeDeg == 0 && site.longitudeDeg == 0 && !zenora) {
      indices.branch = IndexBranch::NoSite;
    } else {
      indices.branch = IndexBranch::LeafArea;
      const double theta = batch ? s.batchZenithAngle : results.solar.solarZenith;
      indices.paie = 2 * std::cos(theta) * indices.kme;
      gaps.segmentTables.zenith = theta;
      // An OmegaE of zero (all gap share removed) or one that is not a number leaves LAI
      // undefined; it is printed as the marker, never divided by.
      const double omega = results.clumping.omegaEUsed;
      indices.pai = omega > 0 && std::isfinite(omega) ? indices.paie * s.gammaE / omega
                                                      : std::numeric_limits<double>::quiet_NaN();
      indices.lai = (1 - s.alpha) * indices.pai;
    }
  } else {
    indices.branch = IndexBranch::NoCanopy;
    indices.pai = 0;
    results.clumping.omegaE = 1;
    results.clumping.omegaEUsed = 1;
    indices.gapFraction = 1;
  }
  results.stage = RunStage::Finished;

  if (!batch) observer.ProgressPosition(0);
  return finish(ProcessOutcome::Done);
}

}  // namespace ombral
