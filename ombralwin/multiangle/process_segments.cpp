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
#include "platform/core/text_file.h"

namespace ombral {
namespace {

using Flags = std::array<int, kMaxSegments + 1>;

std::string Base(const std::string& path) { return path.size() >= 4 ? path.substr(0, path.size() - 4) : std::string(); }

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

SegmentsOutcome RunProcessSegments(MultiAngleHost& host, SegmentsFigures* figures) {
  RunObserver& observer = host.observer();
  TransectDataSet& data = host.data();
  AnalysisSettings& s = host.settings();
  AnalysisResults& r = host.results();

  // The choice, typed list included; the saved copy is what the command works from.
  host.CollectChosenSegments();
  const int n = std::clamp(data.segmentCount, 0, kMaxSegments);
  const Flags saved = data.chosenFlags;
  const int savedPreset = data.segmentsPreset;
  for (int i = 1; i <= n; ++i) data.chosenFlags[static_cast<size_t>(i)] = 0;

  // Both files first: when one cannot be created nothing is run, so no result is claimed.
  const std::string base = s.outputPath;
  platform::TextWriter sts, sta;
  for (auto [writer, name] : {std::pair{&sts, SegmentTableName(base)}, std::pair{&sta, SegmentSummaryName(base)}})
    if (!writer->Open(name)) {
      observer.Warning(platform::Format(kMsgUnableToCreate, name.c_str()));
      Restore(host, saved, savedPreset, base);
      return SegmentsOutcome::FileError;
    }

  // The whole selection, with its messages, progress and .pfl file.
  data.chosenFlags = saved;
  s.batchMode = 0;
  if (host.Process() != ProcessOutcome::Done) {
    // Its own message has said why; per-segment rows would only repeat stale results.
    Restore(host, saved, savedPreset, base);
    return SegmentsOutcome::WholeRunFailed;
  }

  // The whole selection's results; the segment runs take its solar angle.
  const double omegaAll = r.omegaE;
  const double gfAll = r.gapFraction;
  s.batchZenithAngle = r.solarZenith;
  const double paieAll = -2 * std::cos(r.solarZenith) * std::log(gfAll);
  for (int i = 1; i <= n; ++i) data.chosenFlags[static_cast<size_t>(i)] = 0;
  observer.ProgressRange(0, n + 1);
  observer.ProgressStep(1);
  observer.ProgressPosition(0);

  sts.Write(kSegmentsTableHeader);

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
    host.Process();
    data.chosenFlags[static_cast<size_t>(i)] = 0;
    const SegmentRun run = CleanSegmentRun({r.omegaE, r.pai, r.gapFraction});
    const double paie = run.omegaE * run.pai / s.gammaE;
    const double lai = (1 - s.alpha) * run.pai;
    sts.Write(Join(s.outputPath, "\t", FormatResult("%6.3f", paie), "\t", FormatResult("%5.3f", run.omegaE), "\t",
                   FormatResult("%5.3f", s.gammaE), "\t", FormatResult("%6.2f", s.alpha), "\t",
                   FormatResult("%6.3f", lai), "\t", FormatResult("%6.3f", run.gapFraction), "\n"));
    if (figures) figures->segments.push_back({i, s.outputPath, paie, run.omegaE, lai, run.gapFraction});
    sumPaie += paie;
    sumPai += run.pai;
    sumOmega += run.omegaE;
  }

  // With no segment processed the means have no members: they, and the indices built on
  // them, print as the undefined marker.
  const double meanPaie = MeanOrUndefined(sumPaie, k);
  const double meanPai = MeanOrUndefined(sumPai, k);
  SegmentSummary summary;
  summary.gapFraction = gfAll;
  summary.paie = paieAll;
  summary.meanPaie = meanPaie;
  summary.meanLai = meanPai;  // the .sts prints the mean pai without the woody correction
  summary.omegaCC = omegaAll;
  summary.omegaLX = paieAll / meanPaie;
  summary.omegaCLX = paieAll / meanPai;
  summary.omegaM = MeanOrUndefined(sumOmega, k);

  if (figures) {
    figures->summary = summary;
    figures->laiCLX = (1 - s.alpha) * meanPai;
  }

  // The closing block of the table and the summary line.
  sts.Write(SegmentSummaryText(summary));
  sta.Write(AngleSummaryLine(host.site().forcedZenithAngle, summary, (1 - s.alpha) * meanPai));

  // The combined results.
  observer.Result(ResultText::Lai, Join("LAI(CLX): ", FormatResult("%6.2f", (1 - s.alpha) * meanPai)));
  observer.Result(ResultText::Paie, Join("PAIe: ", FormatResult("%6.2f", paieAll)));
  observer.Result(ResultText::OmegaE, Join("OmegaCLX:", FormatResult("%6.2f", summary.omegaCLX)));
  observer.Result(ResultText::GapFraction, Join("Gap fraction:  ", FormatResult("%6.3f", gfAll)));
  observer.Result(ResultText::Kmean, "");

  sts.Close();
  sta.Close();
  Restore(host, saved, savedPreset, base);
  return SegmentsOutcome::Done;
}

}  // namespace ombral
