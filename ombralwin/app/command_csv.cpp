/*
 * Builds the CSV text for four kinds of result: a Process run, Process Segments, a series and a
 * Mean. Each table is a vector of columns, a header name paired with a function that turns a row
 * into field text, and rows that mostly hold pointers to the caller's results, which must outlive
 * the call. The Process and Segments tables open with the same settings columns and can end with
 * the same bootstrap columns; small accessor functions tell those shared templates where a row
 * keeps its settings and intervals. Undefined figures become empty fields, so the columns stay
 * aligned.
 */
#include "ombralwin/app/command_csv.h"

#include "ombralwin/analysis/analysis_settings.h"
#include "ombralwin/solar/solar_zenith.h"
#include "platform/cli/csv_table.h"

namespace ombral {
namespace {

using platform::cli::CsvColumn;
using platform::cli::CsvFlag;
using platform::cli::CsvInteger;
using platform::cli::CsvNumber;
using platform::cli::CsvTable;
using platform::cli::CsvText;

// Degrees, minutes and seconds as one signed number of degrees (north and east positive); 0 west
// is 0, not -0.
double SignedDegrees(double deg, double min, double sec, bool negative) {
  // The sign is applied to the finished sum, so the three parts must come unsigned: 49, 30, 36
  // gives 49 + 0.5 + 0.01 = 49.51, and -49.51 when negative is set.
  const double value = deg + min / 60 + sec / 3600;
  return negative && value != 0 ? -value : value;
}

// Appended piece by piece: GCC 12 misreads " " + a temporary as an overlapping copy.
void AppendNumber(std::string& list, int number) {
  // The space goes in front of each number but the first, so the list never ends in a separator.
  if (!list.empty()) list += ' ';
  list += std::to_string(number);
}

// The chosen segments as "1 2 5": a list without commas, so the field needs no quotes.
std::string ChosenSegments(const TransectDataSet& data) {
  // Segments count from 1 and chosenFlags is indexed by that number, so entry 0 is not read. With
  // segments 1 and 3 of three chosen the text is "1 3"; with none chosen it is empty.
  std::string list;
  for (int i = 1; i <= data.segmentCount; ++i)
    if (data.chosenFlags[static_cast<size_t>(i)]) AppendNumber(list, i);
  return list;
}

// The settings of the run, columns every Process table starts with.
struct RunSettings {
  // The file name is copied, but the two pointers are borrowed from the session and dereferenced
  // without a null test, so both must be set before a column function runs.
  std::string file;
  const AnalysisSettings* analysis;
  const SiteSettings* site;
};

// Each column function captures the accessor by value, so the columns stay usable after this
// returns. The accessor returns a reference, which must lead to settings kept in the row, not to a
// temporary.
template <typename Row>
std::vector<CsvColumn<Row>> SettingsColumns(const RunSettings& (*of)(const Row&)) {
  return {
      {"file", [of](const Row& r) { return CsvText(of(r).file); }},
      {"element_width_mm", [of](const Row& r) { return CsvNumber(of(r).analysis->elementWidth); }},
      {"gamma_e", [of](const Row& r) { return CsvNumber(of(r).analysis->gammaE); }},
      {"alpha", [of](const Row& r) { return CsvNumber(of(r).analysis->alpha); }},
      {"marker_spacing_m", [of](const Row& r) { return CsvNumber(of(r).analysis->markerSpacing); }},
      {"ppfd_above", [of](const Row& r) { return CsvNumber(of(r).analysis->ppfdAbove); }},
      {"ppfd_above_forced", [of](const Row& r) { return CsvFlag(of(r).analysis->forceAbove != 0); }},
      {"ppfd_minimum", [of](const Row& r) { return CsvNumber(of(r).analysis->ppfdMinimum); }},
      {"ppfd_minimum_forced", [of](const Row& r) { return CsvFlag(of(r).analysis->forceMinimum != 0); }},
      {"w_loop", [of](const Row& r) { return CsvFlag(of(r).analysis->wLoop != 0); }},
      {"latitude_deg",
       [of](const Row& r) {
         const SiteSettings& s = *of(r).site;
         return CsvNumber(SignedDegrees(s.latitudeDeg, s.latitudeMin, s.latitudeSec, s.isSouth != 0));
       }},
      {"longitude_deg",
       [of](const Row& r) {
         const SiteSettings& s = *of(r).site;
         return CsvNumber(SignedDegrees(s.longitudeDeg, s.longitudeMin, s.longitudeSec, s.lonWest != 0));
       }},
      {"reference_longitude_deg",
       [of](const Row& r) {
         const SiteSettings& s = *of(r).site;
         // The reference longitude has no seconds, hence the fixed 0: 75 degrees 30 minutes west
         // becomes -75.5.
         return CsvNumber(SignedDegrees(s.refLongitudeDeg, s.refLongitudeMin, 0, s.refWest != 0));
       }},
      {"summer_time", [of](const Row& r) { return CsvFlag(of(r).site->summerTime != 0); }},
      {"zenith_forced", [of](const Row& r) { return CsvFlag(of(r).site->forceZenith != 0); }},
  };
}

// Columns are written in vector order, so the order of the Append calls fixes the table's layout.
// The second vector is taken by value, which lets its elements be moved out without touching the
// caller's.
template <typename Row>
void Append(std::vector<CsvColumn<Row>>& columns, std::vector<CsvColumn<Row>> more) {
  for (CsvColumn<Row>& c : more) columns.push_back(std::move(c));
}

// Without a site position (latitude and longitude 0) the window shows no PAIe and no LAI.
bool NoSite(const CTransectSession& session) {
  // Only the degree fields are tested, not minutes or seconds, and zenoraMode keeps the figures
  // even when both are 0. SetProcessResults makes the same test for --json, so a change here
  // belongs there too.
  const SiteSettings& site = session.site();
  return site.latitudeDeg == 0 && site.longitudeDeg == 0 && !session.settings().zenoraMode;
}

// Borrows the session and the intervals; a null intervals pointer means a run without resampling.
struct ProcessRow {
  RunSettings run;
  const CTransectSession* session;
  const BootstrapResults* intervals;
};

// The resampling's columns, after every other: its size, then each index's low and high end
// (empty where the interval is undefined). `of` gives a row's intervals, null for a row without.
template <typename Row>
std::vector<CsvColumn<Row>> IntervalColumns(const BootstrapResults* (*of)(const Row&)) {
  // Makes one column function per interval end: the member pointer picks the index and the flag
  // picks the high or low side. The inner function copies all three captures, so it does not
  // depend on this helper, which is gone once the columns are returned. The brackets around
  // b->*index are needed because the dot binds tighter than ->*.
  auto end = [of](PercentileInterval BootstrapResults::*index, bool high) {
    return [of, index, high](const Row& r) {
      const BootstrapResults* b = of(r);
      if (!b || !(b->*index).defined) return std::string();
      return CsvNumber(high ? (b->*index).high : (b->*index).low);
    };
  };
  // The counts, the level and the seed depend only on the row having intervals, so they are filled
  // even where an index is undefined and its two ends are blank.
  auto count = [of](int BootstrapResults::*field) {
    return [of, field](const Row& r) { return of(r) ? CsvInteger(of(r)->*field) : std::string(); };
  };
  return {
      {"bootstrap_resamples", count(&BootstrapResults::resamples)},
      {"bootstrap_undefined", count(&BootstrapResults::undefined)},
      {"bootstrap_level", [of](const Row& r) { return of(r) ? CsvNumber(of(r)->level) : std::string(); }},
      {"bootstrap_seed",
       [of](const Row& r) { return of(r) ? CsvInteger(static_cast<long long>(of(r)->seed)) : std::string(); }},
      {"gap_fraction_lo", end(&BootstrapResults::gapFraction, false)},
      {"gap_fraction_hi", end(&BootstrapResults::gapFraction, true)},
      {"omega_e_lo", end(&BootstrapResults::omegaE, false)},
      {"omega_e_hi", end(&BootstrapResults::omegaE, true)},
      {"paie_lo", end(&BootstrapResults::paie, false)},
      {"paie_hi", end(&BootstrapResults::paie, true)},
      {"lai_lo", end(&BootstrapResults::lai, false)},
      {"lai_hi", end(&BootstrapResults::lai, true)},
  };
}

// Returns a reference into the row, so reading a setting for a cell does not copy the file name
// each time.
const RunSettings& ProcessRunOf(const ProcessRow& r) { return r.run; }
const BootstrapResults* ProcessIntervalsOf(const ProcessRow& r) { return r.intervals; }

}  // namespace

// Assembles the settings, then the results, then the intervals, and fills a single row. Without
// intervals their columns are left out altogether, header included, so the table's width depends
// on the argument.
std::string ProcessCsv(const std::string& file, const CTransectSession& session, const BootstrapResults* intervals) {
  std::vector<CsvColumn<ProcessRow>> columns = SettingsColumns<ProcessRow>(&ProcessRunOf);
  auto results = [](const ProcessRow& r) -> const AnalysisResults& { return r.session->results(); };
  Append<ProcessRow>(
      columns,
      {{"report", [](const ProcessRow& r) { return CsvText(r.session->settings().outputPath); }},
       {"segments", [](const ProcessRow& r) { return ChosenSegments(r.session->data()); }},
       {"gap_fraction", [results](const ProcessRow& r) { return CsvNumber(results(r).indices.gapFraction); }},
       {"kmean",
        [results](const ProcessRow& r) {
          // The contact number has no value where its label is blank (a gap fraction of 0 or none).
          const LeafAreaIndices& i = results(r).indices;
          return i.gapFraction > 0 && i.gapFraction <= 1 ? CsvNumber(i.kme) : std::string();
        }},
       {"w_from_data_mm", [results](const ProcessRow& r) { return CsvNumber(results(r).gaps.wFromData); }},
       {"zenith_angle_deg",
        [results](const ProcessRow& r) { return CsvNumber(results(r).solar.solarZenith * kRadToDeg); }},
       {"omega_e",
        [results](const ProcessRow& r) {
          // Blank until a clumping result exists, whereas omega_e_used in the next column is
          // written in either case.
          const ClumpingResults& c = results(r).clumping;
          return c.clumpingDone ? CsvNumber(c.omegaE) : std::string();
        }},
       {"omega_e_used", [results](const ProcessRow& r) { return CsvNumber(results(r).clumping.omegaEUsed); }},
       {"mean_width_used_mm", [results](const ProcessRow& r) { return CsvNumber(results(r).clumping.meanWidthUsed); }},
       {"paie",
        [results](const ProcessRow& r) {
          // The three leaf area columns go blank together when there is no site position; their
          // headers remain, so later columns keep their place.
          return NoSite(*r.session) ? std::string() : CsvNumber(results(r).indices.paie);
        }},
       {"pai",
        [results](const ProcessRow& r) {
          return NoSite(*r.session) ? std::string() : CsvNumber(results(r).indices.pai);
        }},
       {"lai", [results](const ProcessRow& r) {
          return NoSite(*r.session) ? std::string() : CsvNumber(results(r).indices.lai);
        }}});
  if (intervals) Append<ProcessRow>(columns, IntervalColumns<ProcessRow>(&ProcessIntervalsOf));
  return CsvTable(columns, {ProcessRow{{file, &session.settings(), &session.site()}, &session, intervals}});
}

namespace {

// A segment's row, or the combined row (segment null) of the whole selection.
struct SegmentRow {
  // Every row carries the same figures and intervals; the segment pointer alone decides which kind
  // of row it is, and the column functions branch on it.
  RunSettings run;
  const SegmentFigures* segment;
  const SegmentsFigures* figures;
  const BootstrapResults* intervals;  // the combined row's
};

const RunSettings& SegmentRunOf(const SegmentRow& r) { return r.run; }
// A segment's row hides the intervals it carries, since they describe the whole selection. The
// null makes the functions of IntervalColumns return empty fields there.
const BootstrapResults* SegmentIntervalsOf(const SegmentRow& r) { return r.segment ? nullptr : r.intervals; }

// A column the combined row alone fills.
std::function<std::string(const SegmentRow&)> CombinedOnly(double SegmentSummary::*field) {
  // The member pointer is captured by value, so one helper serves every summary column; mean_pai,
  // for example, reads meanLai.
  return [field](const SegmentRow& r) { return r.segment ? std::string() : CsvNumber(r.figures->summary.*field); };
}

}  // namespace

// Writes the segments in the order of the figures and the combined row last: two segments give
// three rows, and no segments give the combined row alone.
std::string SegmentsCsv(const std::string& file, const CTransectSession& session, const SegmentsFigures& figures,
                        const BootstrapResults* intervals) {
  std::vector<CsvColumn<SegmentRow>> columns = SettingsColumns<SegmentRow>(&SegmentRunOf);
  Append<SegmentRow>(
      columns,
      {{"row", [](const SegmentRow& r) { return std::string(r.segment ? "segment" : "combined"); }},
       {"segment", [](const SegmentRow& r) { return r.segment ? CsvInteger(r.segment->segment) : std::string(); }},
       {"segments",
        [](const SegmentRow& r) {
          // The combined row lists the segments that have figures, taken from those figures and
          // not from the session's chosen flags.
          if (r.segment) return CsvInteger(r.segment->segment);
          std::string list;
          for (const SegmentFigures& seg : r.figures->segments)
            AppendNumber(list, seg.segment);
          return list;
        }},
       {"report", [](const SegmentRow& r) { return r.segment ? CsvText(r.segment->reportPath) : std::string(); }},
       {"gap_fraction",
        [](const SegmentRow& r) {
          return CsvNumber(r.segment ? r.segment->gapFraction : r.figures->summary.gapFraction);
        }},
       {"paie",
        [](const SegmentRow& r) { return CsvNumber(r.segment ? r.segment->paie : r.figures->summary.paie); }},
       {"omega_e", [](const SegmentRow& r) { return r.segment ? CsvNumber(r.segment->omegaE) : std::string(); }},
       {"lai", [](const SegmentRow& r) { return CsvNumber(r.segment ? r.segment->lai : r.figures->laiCLX); }},
       {"mean_paie", CombinedOnly(&SegmentSummary::meanPaie)},
       {"mean_pai", CombinedOnly(&SegmentSummary::meanLai)},
       {"omega_cc", CombinedOnly(&SegmentSummary::omegaCC)},
       {"omega_lx", CombinedOnly(&SegmentSummary::omegaLX)},
       {"omega_clx", CombinedOnly(&SegmentSummary::omegaCLX)},
       {"omega_m", CombinedOnly(&SegmentSummary::omegaM)}});
  if (intervals) Append<SegmentRow>(columns, IntervalColumns<SegmentRow>(&SegmentIntervalsOf));
  // Copied into each row, so the file name is repeated, while the settings pointers in all the
  // copies lead to the same session objects.
  const RunSettings run{file, &session.settings(), &session.site()};
  std::vector<SegmentRow> rows;
  // The address of an element of figures.segments is stored, which holds because the vector is
  // const here and cannot reallocate before CsvTable reads the rows.
  for (const SegmentFigures& seg : figures.segments) rows.push_back({run, &seg, &figures, intervals});
  rows.push_back({run, nullptr, &figures, intervals});
  return CsvTable(columns, rows);
}

namespace {

// The derived leaf areas are held by value, computed once when the row is made and then read by
// several columns; the other parts are borrowed from the outcome.
struct AngleCsvRow {
  const std::string* file;
  int angle;
  const AngleRow* row;
  AngleRowLeafArea derived;
  const SeriesTableInput* input;
};

}  // namespace

// Rows follow the order of the angles in the table input, not a sorted order. If no angle was
// analysed, CsvTable gets the columns and no rows.
std::string SeriesCsv(const std::string& exchangeFile, const SeriesOutcome& o) {
  const std::vector<CsvColumn<AngleCsvRow>> columns = {
      {"file", [](const AngleCsvRow& r) { return CsvText(*r.file); }},
      {"angle", [](const AngleCsvRow& r) { return CsvInteger(r.angle); }},
      {"alpha", [](const AngleCsvRow& r) { return CsvNumber(r.input->alpha); }},
      {"gamma_e", [](const AngleCsvRow& r) { return CsvNumber(r.input->gammaE); }},
      {"gap_fraction", [](const AngleCsvRow& r) { return CsvNumber(r.row->gapFraction); }},
      {"ci_cc", [](const AngleCsvRow& r) { return CsvNumber(r.row->cc); }},
      {"ci_lx", [](const AngleCsvRow& r) { return CsvNumber(r.row->lx); }},
      {"ci_clx", [](const AngleCsvRow& r) { return CsvNumber(r.row->clx); }},
      {"ci_ccw", [](const AngleCsvRow& r) { return CsvNumber(r.row->ccw); }},
      {"paie", [](const AngleCsvRow& r) { return CsvNumber(r.row->paie); }},
      {"lai_cc", [](const AngleCsvRow& r) { return CsvNumber(r.derived.laiCC); }},
      {"lai_lx", [](const AngleCsvRow& r) { return CsvNumber(r.derived.laiLX); }},
      {"lai_clx", [](const AngleCsvRow& r) { return CsvNumber(r.derived.laiCLX); }},
      {"lai_ccw", [](const AngleCsvRow& r) { return CsvNumber(r.derived.laiCCW); }},
      {"g_clx", [](const AngleCsvRow& r) { return CsvNumber(r.derived.gCLX); }},
      {"w", [](const AngleCsvRow& r) { return CsvNumber(r.row->width); }},
  };
  std::vector<AngleCsvRow> rows;
  for (int a : o.tableInput.angles) {
    // The range test must come before the index: a negative angle cast to size_t would turn into a
    // huge position, and one above kMaxSeriesAngle has no place in the table. Angles that were not
    // analysed are dropped, not written as blanks.
    if (a < 0 || a > kMaxSeriesAngle) continue;
    const AngleRow& row = o.tables.rows[static_cast<size_t>(a)];
    if (!row.analysed) continue;
    rows.push_back({&exchangeFile, a, &row, DeriveAngleRow(o.tableInput, row, o.summary), &o.tableInput});
  }
  return CsvTable(columns, rows);
}

namespace {

struct MeanRow {
  std::string file, segments;
  double mean;
  long long readings;
};

}  // namespace

// Both texts are the caller's and may hold any characters, so they go through CsvText, unlike the
// list of digits and spaces that ChosenSegments builds itself.
std::string MeanCsv(const std::string& file, const std::string& segments, double mean, long long readings) {
  const std::vector<CsvColumn<MeanRow>> columns = {
      {"file", [](const MeanRow& r) { return CsvText(r.file); }},
      {"segments", [](const MeanRow& r) { return CsvText(r.segments); }},
      {"mean", [](const MeanRow& r) { return CsvNumber(r.mean); }},
      {"readings", [](const MeanRow& r) { return CsvInteger(r.readings); }},
  };
  return CsvTable(columns, {MeanRow{file, segments, mean, readings}});
}

}  // namespace ombral
