/*
 * Turns the rows and running sums gathered over the view angles into a summary, a text table and
 * the result labels. The summary has to be computed first, because each row's G(CLX), the closing
 * lines of the table and the labels are all taken from it. Missing data travels as NaN through the
 * divisions instead of being tested at each step. Writing comes last and may settle on another
 * file name, which the labels then show.
 */
#include "ombralwin/multiangle/series_table.h"

#include <cmath>
#include <limits>

#include "ombralwin/analysis/result_format.h"
#include "ombralwin/multiangle/append_text.h"
#include "platform/core/cformat.h"
#include "platform/core/whole_file.h"

namespace ombral {
namespace {

constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// Null for an angle outside the table or one whose row was not analysed, so callers skip both
// cases with one test.
const AngleRow* RowOf(const SeriesTables& tables, int angle) {
  if (angle < 0 || angle > kMaxSeriesAngle) return nullptr;
  const AngleRow& row = tables.rows[static_cast<size_t>(angle)];
  return row.analysed ? &row : nullptr;
}

std::string F(const char* conversion, double value) { return FormatResult(conversion, value); }

}  // namespace

SeriesSummary SummariseSeries(const SeriesTableInput& in, const SeriesTables& tables) {
  const SeriesSums& sums = tables.sums;
  SeriesSummary out;
  const int q = sums.windowCount;
  auto windowMean = [q](double sum) { return q > 0 ? sum / q : kUndefined; };
  out.cc57 = windowMean(sums.cc);
  out.lx57 = windowMean(sums.lx);
  out.clx57 = windowMean(sums.clx);
  out.ccw57 = windowMean(sums.ccw);
  out.paie57 = windowMean(sums.paie);
  // A mean weighted by the sine sum; the guard turns a series without any weight into NaN.
  out.millerLai = sums.sine != 0 ? sums.miller / sums.sine : kUndefined;
  // With alpha 0.2, gammaE 1.5 and a mean PAIe of 2.0, leaf is 2.4; a cc57 of 0.8 then gives
  // laiCC57 3.0. An empty window makes both operands NaN, and so the quotients.
  const double leaf = (1 - in.alpha) * in.gammaE * out.paie57;
  out.laiCC57 = leaf / out.cc57;
  out.laiLX57 = leaf / out.lx57;
  out.laiCLX57 = leaf / out.clx57;
  out.laiCCW57 = leaf / out.ccw57;

  double closure = 0;
  int count = 0;
  for (int a : in.angles)
    if (const AngleRow* row = RowOf(tables, a); row && a < kClosureAngle) {
      // Each analysed angle counts equally, whatever the step of the series: a PAIe of 2 adds 1 -
      // exp(-1), about 0.632.
      closure += 1 - std::exp(-0.5 * row->paie);
      ++count;
    }
  out.crownClosure = count > 0 ? closure / count : kUndefined;
  return out;
}

AngleRowLeafArea DeriveAngleRow(const SeriesTableInput& in, const AngleRow& row, const SeriesSummary& summary) {
  const double l57 = summary.paie57 / summary.clx57;
  const double x = (1 - in.alpha) * row.paie * in.gammaE;
  AngleRowLeafArea d;
  d.laiCC = x / row.cc;
  d.laiLX = x / row.lx;
  d.laiCLX = x / row.clx;
  d.laiCCW = x / row.ccw;
  // An angle whose PAIe over CLX equals the window's gets exactly 0.5; a ratio of 4 against an l57
  // of 2.5 gives 0.8. The test uses the last angle named, not the last analysed, so a series named
  // up to 60 with no row in the window yields NaN here, not 0.
  d.gCLX = in.lastAngle < kWindowReachAngle ? 0.0 : (row.paie / row.clx) * 0.5 / l57;
  return d;
}

std::string SeriesTableText(const SeriesTableInput& in, const SeriesTables& tables, const SeriesSummary& summary) {
  std::string t = platform::Format("File created on %s from file %s \nOmbralWin %s", in.date.c_str(),
                                   in.exchangePath.c_str(), in.versionText.c_str());
  Append(t, "\nAlpha: ", F("%6.3f", in.alpha), "\tGamma: ", F("%6.3f", in.gammaE), kSeriesTableHeader);

  for (int a : in.angles) {
    const AngleRow* row = RowOf(tables, a);
    if (!row) continue;  // a skipped angle is left out rather than shown with another's values
    const AngleRowLeafArea d = DeriveAngleRow(in, *row, summary);
    // "%5.0d": the angle right-aligned in five characters; the precision 0 prints no digit at
    // all for the angle 0, which shows as five blanks.
    Append(t, platform::Format("\n%5.0d", a));
    Append(t, "\t", F("%6.3f", row->gapFraction), "\t", F("%6.3f", row->cc), "\t", F("%6.3f", row->lx), "\t",
           F("%6.3f", row->clx), "\t", F("%6.3f", row->ccw), "\t", F("%6.3f", row->paie));
    Append(t, "\t", F("%6.2f", d.laiCC), "\t", F("%6.2f", d.laiLX), "\t", F("%6.2f", d.laiCLX), "\t",
           F("%6.2f", d.laiCCW), "\t", F("%6.2f", d.gCLX), "\t", F("%6.1f", row->width));
  }

  // The closing lines are printed even when no angle has a row; their means are then undefined.
  Append(t, "\n\nPAIe(57.3) = ", F("%6.2f", summary.paie57));
  Append(t, "\nLAI-CC Miller = ", F("%6.2f", summary.millerLai));
  Append(t, "\nLAI-CC(57.3) = ", F("%6.2f", summary.laiCC57));
  Append(t, "\nLAI-LX(57.3) = ", F("%6.2f", summary.laiLX57));
  Append(t, "\nLAI-CLX(57.3) = ", F("%6.2f", summary.laiCLX57));
  Append(t, "\nLAI-CCW(57.3) = ", F("%6.2f", summary.laiCCW57));
  Append(t, "\n\nClumping Index CC(57.3) = ", F("%6.3f", summary.cc57));
  Append(t, "\nClumping Index LX(57.3) = ", F("%6.3f", summary.lx57));
  Append(t, "\nClumping Index CLX(57.3) = ", F("%6.3f", summary.clx57));
  Append(t, "\nClumping Index CCW(57.3) = ", F("%6.3f", summary.ccw57), "\n");
  Append(t, "\nCrown Closure = ", F("%6.3f", summary.crownClosure), "\n");
  return t;
}

std::optional<std::string> WriteSeriesTable(RunObserver& observer, const std::string& name, const std::string& text) {
  std::string tried = name;
  std::string firstError;
  for (int attempt = 0; attempt < kTableNameTries; ++attempt) {
    std::string error;
    if (platform::WriteWholeFile(tried, text, &error)) return tried;
    // Keeps the message for the name the user expects; failures of the substitute names are not
    // reported.
    if (firstError.empty()) firstError = error;
    // The underscore goes before the ending, so site.tab becomes site_.tab and then site__.tab. A
    // name shorter than four characters has no ending to cut and becomes _.tab.
    tried = (tried.size() >= 4 ? tried.substr(0, tried.size() - 4) : std::string()) + "_.tab";
  }
  observer.Warning(firstError);
  return std::nullopt;
}

// The texts reuse the display's existing places, so a key does not describe its content: the gap
// fraction's place shows the LAI at 57.3 degrees.
ResultTexts SeriesLabels(const SeriesSummary& summary, const std::optional<std::string>& tableFileName) {
  ResultTexts t;
  t[ResultText::GapFraction] = Join("  LAI(57.3):", F("%6.2f", summary.laiCC57), " ");
  t[ResultText::OmegaE] = Join("  LAI(Miller):", F("%6.2f", summary.millerLai), " ");
  t[ResultText::Kmean] = Join("OmegaE(57.3):", F("%6.2f", summary.cc57), " ");
  if (!tableFileName) return t;  // no pointer to a table that is not there
  t[ResultText::WidthEstimate] = "  ";
  t[ResultText::Zenith] = kSeeOutputFile;
  t[ResultText::Paie] = Join(" ", *tableFileName);
  t[ResultText::Lai] = "for more results  ";
  return t;
}

}  // namespace ombral
