#include "ombralwin/multiangle/process_segments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "ombralwin/analysis/report_files.h"
#include "ombralwin/analysis/result_format.h"
#include "ombralwin/multiangle/append_text.h"
#include "ombralwin/multiangle/segment_rules.h"
#include "platform/core/cformat.h"
#include "platform/core/path_identity.h"
#include "platform/core/path_name.h"

namespace ombral {
namespace {

using Flags = std::array<int, kMaxSegments + 1>;

std::string Base(const std::string& path) { return platform::WithoutFourCharacterEnding(path); }

double MeanOrUndefined(double sum, int k) { return k > 0 ? sum / k : std::numeric_limits<double>::quiet_NaN(); }

// Puts the saved choice back and the flags the command borrowed.
void Restore(MultiAngleHost& host, const Flags& saved, int savedPreset, const std::string& base) {
  TransectDataSet& data = host.data();
  data.chosenFlags = saved;
  data.segmentsPreset = savedPreset;
  host.settings().outputPath = base;
  host.observer().ReportPathSet(base);
  host.settings().batchMode = 0;
  host.observer().ProgressPosition(0);
}

}  // namespace

std::string SegmentTableName(const std::string& reportPath) { return Base(reportPath) + ".sts"; }
std::string SegmentSummaryName(const std::string& reportPath) { return Base(reportPath) + ".sta"; }
std::string SegmentReportName(const std::string& reportPath, int k) {
  return Base(reportPath) + platform::Format("_%d.lai", k);
}

std::string SegmentsTableText(const SegmentsFigures& f) {
  std::string t = kSegmentsTableHeader;
  for (const SegmentFigures& seg : f.segments)
    Append(t, seg.reportPath, "\t", FormatResult("%6.3f", seg.paie), "\t", FormatResult("%5.3f", seg.omegaE), "\t",
           FormatResult("%5.3f", f.gammaE), "\t", FormatResult("%6.2f", f.alpha), "\t", FormatResult("%6.3f", seg.lai),
           "\t", FormatResult("%6.3f", seg.gapFraction), "\n");
  Append(t, SegmentSummaryText(f.summary));
  return t;
}

std::string SegmentsSummaryLineText(const SegmentsFigures& f) {
  return AngleSummaryLine(f.zenithDeg, f.summary, f.laiCLX);
}

ResultTexts SegmentsLabels(const SegmentsFigures& f) {
  ResultTexts t;
  t[ResultText::Lai] = Join("LAI(CLX): ", FormatResult("%6.2f", f.laiCLX));
  t[ResultText::Paie] = Join("PAIe: ", FormatResult("%6.2f", f.summary.paie));
  t[ResultText::OmegaE] = Join("OmegaCLX:", FormatResult("%6.2f", f.summary.omegaCLX));
  t[ResultText::GapFraction] = Join("Gap fraction:  ", FormatResult("%6.3f", f.summary.gapFraction));
  t[ResultText::Kmean] = "";
  return t;
}

SegmentsOutcome RunProcessSegments(MultiAngleHost& host, SegmentsFigures* out) {
  RunObserver& observer = host.observer();
  TransectDataSet& data = host.data();
  AnalysisSettings& s = host.settings();
  AnalysisResults& r = host.results();
  CReportStore& reports = host.reports();
  SegmentsFigures local;
  SegmentsFigures& figures = out ? *out : local;
  figures = SegmentsFigures{};

  // The choice, typed list included; the saved copy is what the command works from.
  host.CollectChosenSegments();
  const int n = std::clamp(data.segmentCount, 0, kMaxSegments);
  const Flags saved = data.chosenFlags;
  const int savedPreset = data.segmentsPreset;
  for (int i = 1; i <= n; ++i) data.chosenFlags[static_cast<size_t>(i)] = 0;
  for (int i = 1; i <= n; ++i) figures.segmentsChosen += saved[static_cast<size_t>(i)] ? 1 : 0;

  // Neither the .sts and .sta files nor the whole selection's reports may replace a file read:
  // checked before anything runs.
  const std::string base = s.outputPath;
  std::optional<platform::PathClash> clash =
      platform::FindOutputOverInput({SegmentTableName(base), SegmentSummaryName(base)}, data.sourcePaths);
  if (!clash) clash = ReportsOverInput(ReportFileNames(base), false, data.sourcePaths);
  if (clash) {
    observer.Warning(platform::OutputOverInputMessage(*clash));
    Restore(host, saved, savedPreset, base);
    return SegmentsOutcome::FileError;
  }
  // A file that cannot be written stops the command there, with its message.
  auto writeFailed = [&](const std::string& error) {
    figures.writeError = error;
    observer.Warning(error);
    Restore(host, saved, savedPreset, base);
    return SegmentsOutcome::FileError;
  };

  // The whole selection, with its messages, progress and .pfl file.
  data.chosenFlags = saved;
  s.batchMode = 0;
  if (host.Process() != ProcessOutcome::Done) {
    // Its own message has said why; per-segment rows would only repeat stale results.
    Restore(host, saved, savedPreset, base);
    return SegmentsOutcome::WholeRunFailed;
  }

  // The whole selection's results; the segment runs take its solar angle.
  figures.whole = {r.gaps.segmentTables, s, r.indices.branch == IndexBranch::LeafArea};
  const double omegaAll = r.clumping.omegaE;
  const double gfAll = r.indices.gapFraction;
  s.batchZenithAngle = r.solar.solarZenith;
  const double paieAll = -2 * std::cos(r.solar.solarZenith) * std::log(gfAll);
  for (int i = 1; i <= n; ++i) data.chosenFlags[static_cast<size_t>(i)] = 0;
  observer.ProgressRange(0, n + 1);
  observer.ProgressStep(1);
  observer.ProgressPosition(0);

  // Each chosen segment alone. The chosen flags are set here, so the runs must not collect the
  // typed list again: the choice counts as preset while they run.
  int k = 0;
  double sumPaie = 0, sumPai = 0, sumOmega = 0;
  for (int i = 1; i <= n; ++i) {
    observer.ProgressAdvance();
    if (!saved[static_cast<size_t>(i)]) continue;
    ++k;
    s.outputPath = SegmentReportName(base, k);
    observer.ReportPathSet(s.outputPath);
    data.chosenFlags[static_cast<size_t>(i)] = 1;
    data.segmentsPreset = 1;
    s.batchMode = 1;
    s.wLoop = 0;
    observer.WLoopSet(false);
    // A segment's report that would replace a file read (a link onto the input) is refused by
    // the run, with its message: the command stops there rather than claim the segment.
    if (host.Process() == ProcessOutcome::FileError) {
      Restore(host, saved, savedPreset, base);
      return SegmentsOutcome::FileError;
    }
    // Each segment's reports have names of their own: written now, not held to the end.
    if (auto error = reports.Flush()) return writeFailed(*error);
    data.chosenFlags[static_cast<size_t>(i)] = 0;
    const SegmentRun run = CleanSegmentRun({r.clumping.omegaE, r.indices.pai, r.indices.gapFraction});
    const double paie = run.omegaE * run.pai / s.gammaE;
    const double lai = (1 - s.alpha) * run.pai;
    figures.segments.push_back({i, s.outputPath, paie, run.omegaE, lai, run.gapFraction});
    sumPaie += paie;
    sumPai += run.pai;
    sumOmega += run.omegaE;
    // Asked to stop: the segments written stay; the .sts and .sta files, which would claim the
    // segments not run, are not written.
    if (observer.StopRequested()) {
      Restore(host, saved, savedPreset, base);
      return SegmentsOutcome::Interrupted;
    }
  }

  // With no segment processed the means have no members: they, and the indices built on
  // them, print as the undefined marker.
  const double meanPaie = MeanOrUndefined(sumPaie, k);
  const double meanPai = MeanOrUndefined(sumPai, k);
  SegmentSummary& summary = figures.summary;
  summary.gapFraction = gfAll;
  summary.paie = paieAll;
  summary.meanPaie = meanPaie;
  summary.meanLai = meanPai;  // the .sts prints the mean pai without the woody correction
  summary.omegaCC = omegaAll;
  summary.omegaLX = paieAll / meanPaie;
  summary.omegaCLX = paieAll / meanPai;
  summary.omegaM = MeanOrUndefined(sumOmega, k);
  figures.laiCLX = (1 - s.alpha) * meanPai;
  figures.gammaE = s.gammaE;
  figures.alpha = s.alpha;
  figures.zenithDeg = host.site().forcedZenithAngle;

  // The table and the summary line, built whole and each written once (the .sta file holds one
  // line per command, replaced by the next command, so nothing is appended across runs).
  reports.Put(SegmentTableName(base), SegmentsTableText(figures));
  reports.Put(SegmentSummaryName(base), SegmentsSummaryLineText(figures));
  if (auto error = reports.Flush()) return writeFailed(*error);

  Restore(host, saved, savedPreset, base);
  return SegmentsOutcome::Done;
}

}  // namespace ombral
