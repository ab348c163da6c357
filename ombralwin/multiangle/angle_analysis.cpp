#include "ombralwin/multiangle/angle_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ombralwin/analysis/result_format.h"
#include "ombralwin/multiangle/append_text.h"
#include "ombralwin/multiangle/process_segments.h"
#include "ombralwin/multiangle/segment_rules.h"
#include "ombralwin/solar/solar_zenith.h"
#include "platform/core/cformat.h"

namespace ombral {
namespace {

double MeanOrUndefined(double sum, int k) { return k > 0 ? sum / k : std::numeric_limits<double>::quiet_NaN(); }

bool Believed(double area) { return area >= 0 && area <= kMaxBelievedArea; }

// The angle's choice back from the saved copy, which is then cleared.
void RestoreChoice(MultiAngleHost& host, int n) {
  TransectDataSet& data = host.data();
  for (int i = 0; i <= n; ++i) {
    const size_t u = static_cast<size_t>(i);
    data.chosenFlags[u] = data.savedFlags[u] ? 1 : 0;
    data.savedFlags[u] = 0;
  }
  host.settings().batchMode = 0;
  host.observer().ProgressPosition(0);
}

}  // namespace

std::string AngleSegmentsTableText(const AngleReport& a) {
  std::string t = kAngleSegmentsTableHeader;
  for (const AngleSegmentRow& row : a.rows) {
    const AngleSegment& seg = row.figures;
    Append(t, a.report, "\t", platform::Format("%d", row.segment), "\t", FormatResult("%6.3f", seg.paie), "\t",
           FormatResult("%5.3f", seg.omegaE), "\t", FormatResult("%5.3f", a.gammaE), "\t",
           FormatResult("%6.2f", a.alpha), "\t", FormatResult("%6.3f", (1 - a.alpha) * seg.pai), "\t",
           FormatResult("%6.3f", seg.gapFraction), "\n");
  }
  Append(t, SegmentSummaryText(a.summary));
  return t;
}

std::string AngleSummaryText(const AngleReport& a) { return AngleSummaryLine(a.thetaDeg, a.summary, a.summary.meanLai); }

void EnterAngle(const AngleFigures& f, double gammaE, double alpha, AngleRow& row, SeriesSums& sums) {
  // A circle without canopy has nothing to clump.
  row.analysed = true;
  row.gapFraction = f.gapFraction;
  row.cc = f.gapFraction == 1 ? 1 : f.omegaE;
  if (f.gapFraction == 1) {
    row.paie = 0;
    row.lx = row.clx = row.ccw = 1;
    row.width = kSmallestWidth;
  } else {
    row.paie = f.paie;
    row.lx = f.paie / f.meanPaie;
    row.clx = f.paie / f.meanPai;
    row.ccw = f.omegaESimple;
    row.width = f.width;
  }

  // The leaf area of Miller's sum. A width at its smallest means the clumping had nothing to
  // resolve: the area comes from PAIe with OmegaE held at 0.4 or above.
  double omega = f.omegaE;
  double h;
  if (f.width == kSmallestWidth) {
    if (omega < 0.4) omega = 0.4;
    h = f.paie * gammaE / omega;
  } else {
    h = f.pai;
  }
  if (!Believed(h)) h = 0;
  const double paie = Believed(f.paie) ? f.paie : 0;

  // Miller's sine-weighted sum.
  const double sine = std::sin(f.thetaDeg * kDegToRad);
  sums.sine += sine;
  sums.miller += h * (1 - alpha) * sine;

  // The 57.3 degree window.
  if (f.thetaDeg > kWindowLow && f.thetaDeg < kWindowHigh && f.segments > 0) {
    sums.cc += omega;
    sums.ccw += f.omegaESimple;
    sums.lx += f.meanPaie == 0 ? 1 : paie / f.meanPaie;
    sums.clx += f.meanPai == 0 ? 1 : paie / f.meanPai;
    sums.paie += paie;
    ++sums.windowCount;
  }
}

AngleOutcome AnalyseAngle(MultiAngleHost& host, int angle, SeriesTables& tables) {
  RunObserver& observer = host.observer();
  TransectDataSet& data = host.data();
  AnalysisSettings& s = host.settings();
  AnalysisResults& r = host.results();
  const int n = std::clamp(data.segmentCount, 0, kMaxSegments);

  AngleFigures f;
  f.thetaDeg = host.site().forcedZenithAngle;
  const double cosTheta = std::cos(f.thetaDeg * kDegToRad);

  // The whole circle, with the W loop estimating the element width.
  s.batchMode = 0;
  s.wLoop = 1;
  observer.WLoopSet(true);
  if (host.Process() != ProcessOutcome::Done) {
    RestoreChoice(host, n);
    return AngleOutcome::Skipped;
  }

  // The circle's figures; the segment runs take its solar angle.
  f.gapFraction = r.indices.gapFraction;
  f.paie = -2 * cosTheta * std::log(r.indices.gapFraction);
  f.omegaE = r.clumping.omegaE;
  f.pai = r.indices.pai;
  f.width = s.elementWidth;
  s.batchZenithAngle = r.solar.solarZenith;

  for (int i = 0; i <= n; ++i) data.chosenFlags[static_cast<size_t>(i)] = 0;
  observer.ProgressRange(0, n + 1);
  observer.ProgressStep(1);
  observer.ProgressPosition(0);

  // The segment table and summary, in the angle's folder, named from its report (T45.sts and T45.sta).
  AngleReport report;
  report.report = s.outputPath;
  report.gammaE = s.gammaE;
  report.alpha = s.alpha;
  report.thetaDeg = f.thetaDeg;

  // Each segment alone, at the circle's angle; the choice is set here, not collected again.
  double sumPaie = 0, sumPai = 0, sumOmega = 0;
  const int savedPreset = data.segmentsPreset;
  for (int i = 1; i <= n; ++i) {
    observer.ProgressAdvance();
    if (!data.savedFlags[static_cast<size_t>(i)]) continue;
    ++f.segments;
    data.chosenFlags[static_cast<size_t>(i)] = 1;
    data.segmentsPreset = 1;
    s.batchMode = 1;
    s.wLoop = 0;
    observer.WLoopSet(false);
    const ProcessOutcome outcome = host.Process();
    data.chosenFlags[static_cast<size_t>(i)] = 0;
    // A run that ended early left no result of its own (its message said why): the segment is
    // entered as one without canopy rather than with the gap fraction of an earlier run.
    SegmentRun run{r.clumping.omegaE, r.indices.pai, outcome == ProcessOutcome::Done ? r.indices.gapFraction : 1.0};
    const AngleSegment seg = CleanAngleSegment(run, cosTheta, s.gammaE, s.markerSpacing);
    report.rows.push_back({i, seg});
    sumPaie += seg.paie;
    sumPai += seg.pai;
    sumOmega += seg.omegaE;
  }
  data.segmentsPreset = savedPreset;
  f.omegaESimple = r.clumping.omegaESimple;

  // The means over the segments and the clumping indices built on them.
  f.meanPaie = MeanOrUndefined(sumPaie, f.segments);
  f.meanPai = MeanOrUndefined(sumPai, f.segments);
  f.meanOmega = MeanOrUndefined(sumOmega, f.segments);
  SegmentSummary& summary = report.summary;
  summary.gapFraction = f.paie == 0 ? 1.0 : f.gapFraction;
  summary.paie = f.paie;
  summary.meanPaie = f.meanPaie;
  summary.meanLai = (1 - s.alpha) * f.meanPai;
  summary.omegaCC = f.omegaE;
  summary.omegaLX = f.paie / f.meanPaie;
  summary.omegaCLX = f.paie / f.meanPai;
  summary.omegaM = f.meanOmega;

  // The closing block of the table and the summary line, kept for the angle's files.
  host.reports().Put(SegmentTableName(report.report), AngleSegmentsTableText(report));
  host.reports().Put(SegmentSummaryName(report.report), AngleSummaryText(report));

  // The angle's row and its share of the series sums.
  EnterAngle(f, s.gammaE, s.alpha, tables.rows[static_cast<size_t>(angle)], tables.sums);

  RestoreChoice(host, n);
  return AngleOutcome::Done;
}

}  // namespace ombral
