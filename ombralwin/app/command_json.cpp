/*
 * Fills the --json objects of the transect commands from the session and result structs. A command
 * begins with StartJson, adds its figures through the Set functions and ends with FinishJson,
 * which adds errors, messages and written files and prints the object. Figures without a meaning
 * are marked undefined by SetUndefined instead of being given a number.
 */
#include "ombralwin/app/command_json.h"

#include "ombralwin/analysis/analysis_settings.h"
#include "ombralwin/solar/solar_zenith.h"
#include "platform/core/cformat.h"

namespace ombral {
namespace {

using platform::cli::Json;
using platform::cli::JsonNumber;

// Pads with zeros to a fixed width, so stamps sort as text: 5 July 2024, 9:03:00 becomes
// "2024-07-05 09:03:00".
std::string StampText(const SegmentTime& t) {
  return platform::Format("%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

}  // namespace

platform::cli::CJsonResult StartJson(const platform::cli::RunContext& run) {
  return platform::cli::CJsonResult(run.program.name, run.program.versionText, run.command);
}

// Must come last, since it prints the object and later values would be lost. The exit code is both
// stored and returned, so a command can return this call directly and the two agree. With neither
// an input problem nor an error line, no "error" is set.
int FinishJson(platform::cli::CJsonResult& json, CommandSession& cs, const std::vector<std::string>& files,
               int exitCode) {
  // The input's problem, else the run's first error line (its "why" for a file), as zenora's.
  if (cs.InputProblem())
    json.Set("error", *cs.InputProblem());
  else if (cs.run().firstError)
    json.Set("error", *cs.run().firstError);
  for (const std::string& m : cs.Messages()) json.AddMessage(m);
  for (const std::string& f : files) json.AddFileWritten(f);
  json.SetExitCode(exitCode);
  json.Print(cs.run().out);
  return exitCode;
}

void SetReadExtent(platform::cli::CJsonResult& json, const TransectReadExtent& e) {
  json.Set("cut_by_limits", e.cut);
  // The totals of the file are added only when the reading was cut short.
  if (!e.cut) return;
  json.Set("segments_in_file", e.segmentsInFile);
  json.Set("readings_in_file", e.readingsInFile);
}

void SetDataSet(platform::cli::CJsonResult& json, const TransectDataSet& data) {
  // One entry per segment is taken off the count: 1005 readings in 5 segments give 1000
  // datapoints.
  json.Set("datapoints", data.readingCount - data.segmentCount);
  json.Set("segment_count", data.segmentCount);
  // Without readings there is no first time to show, so both values are marked undefined.
  if (data.readingCount > 0) {
    json.Set("first_marker", StampText(data.segmentTime[0]));
    json.Set("month", data.monthName);
  } else {
    json.SetUndefined("first_marker");
    json.SetUndefined("month");
  }
  Json segments = Json::array();
  // The two arrays are indexed differently: segment 1 has its length at 1 but its start time at 0.
  for (int s = 1; s <= data.segmentCount; ++s) {
    Json segment = Json::object();
    segment["segment"] = s;
    segment["readings"] = data.segmentLength[static_cast<size_t>(s)];
    segment["start"] = StampText(data.segmentTime[static_cast<size_t>(s - 1)]);
    segments.push_back(segment);
  }
  json.Set("segments", segments);
}

void SetProcessResults(platform::cli::CJsonResult& json, const CTransectSession& session) {
  const AnalysisResults& r = session.results();
  const AnalysisSettings& s = session.settings();
  const SiteSettings& site = session.site();
  const TransectDataSet& data = session.data();
  Json chosen = Json::array();
  // Stays an empty array when no segment is chosen.
  for (int i = 1; i <= data.segmentCount; ++i)
    if (data.chosenFlags[static_cast<size_t>(i)]) chosen.push_back(i);
  json.Set("segments_chosen", chosen);
  json.Set("gap_fraction", r.gapFraction);
  // The contact number has no value where its label is blank (a gap fraction of 0 or none).
  if (r.gapFraction > 0 && r.gapFraction <= 1)
    json.Set("kmean", r.kme);
  else
    json.SetUndefined("kmean");
  json.Set("w_from_data_mm", r.wFromData);
  json.Set("zenith_angle_deg", r.solarZenith * kRadToDeg);
  json.Set("zenith_forced", site.forceZenith != 0);
  // OmegaE at the grid width that matched the element width (its label), and the one the leaf
  // area used (the nearest width's when none matched).
  if (r.clumpingDone)
    json.Set("omega_e", r.omegaE);
  else
    json.SetUndefined("omega_e");
  json.Set("omega_e_used", r.omegaEUsed);
  json.Set("element_width_mm", s.elementWidth);
  json.Set("mean_width_used_mm", r.meanWidthUsed);
  // Without a site position (latitude and longitude 0) the window shows no PAIe and no LAI.
  const bool noSite = site.latitudeDeg == 0 && site.longitudeDeg == 0 && !s.zenoraMode;
  // The same test as NoSite of the CSV tables, so both outputs leave out the same three figures.
  if (noSite) {
    for (const char* key : {"paie", "pai", "lai"}) json.SetUndefined(key);
  } else {
    json.Set("paie", r.paie);
    json.Set("pai", r.pai);
    json.Set("lai", r.lai);
  }
}

void SetSegmentsResults(platform::cli::CJsonResult& json, const SegmentsFigures& f) {
  Json segments = Json::array();
  for (const SegmentFigures& seg : f.segments) {
    Json row = Json::object();
    row["segment"] = seg.segment;
    row["report"] = seg.reportPath;
    row["paie"] = JsonNumber(seg.paie);
    row["omega_e"] = JsonNumber(seg.omegaE);
    row["lai"] = JsonNumber(seg.lai);
    row["gap_fraction"] = JsonNumber(seg.gapFraction);
    segments.push_back(row);
  }
  json.Set("segments", segments);
  // The totals describe the whole selection and come from the summary, except lai_clx, which the
  // figures hold themselves.
  const SegmentSummary& s = f.summary;
  json.Set("gap_fraction", s.gapFraction);
  json.Set("paie", s.paie);
  json.Set("mean_paie", s.meanPaie);
  json.Set("mean_pai", s.meanLai);
  json.Set("omega_cc", s.omegaCC);
  json.Set("omega_lx", s.omegaLX);
  json.Set("omega_clx", s.omegaCLX);
  json.Set("omega_m", s.omegaM);
  json.Set("lai_clx", f.laiCLX);
}

void SetSeriesResults(platform::cli::CJsonResult& json, const SeriesOutcome& o) {
  Json angles = Json::array();
  for (int a : o.tableInput.angles) {
    // The same filter as in SeriesCsv: the range is tested before the angle is used as an index,
    // and angles not analysed are dropped, so both outputs list the same angles.
    if (a < 0 || a > kMaxSeriesAngle) continue;
    const AngleRow& row = o.tables.rows[static_cast<size_t>(a)];
    if (!row.analysed) continue;
    const AngleRowLeafArea d = DeriveAngleRow(o.tableInput, row, o.summary);
    Json entry = Json::object();
    entry["angle"] = a;
    entry["gap_fraction"] = JsonNumber(row.gapFraction);
    entry["ci_cc"] = JsonNumber(row.cc);
    entry["ci_lx"] = JsonNumber(row.lx);
    entry["ci_clx"] = JsonNumber(row.clx);
    entry["ci_ccw"] = JsonNumber(row.ccw);
    entry["paie"] = JsonNumber(row.paie);
    entry["lai_cc"] = JsonNumber(d.laiCC);
    entry["lai_lx"] = JsonNumber(d.laiLX);
    entry["lai_clx"] = JsonNumber(d.laiCLX);
    entry["lai_ccw"] = JsonNumber(d.laiCCW);
    entry["g_clx"] = JsonNumber(d.gCLX);
    entry["w"] = JsonNumber(row.width);
    angles.push_back(entry);
  }
  // Taken from the outcome, not counted from the array above.
  json.Set("angles_analysed", o.anglesAnalysed);
  json.Set("angles", angles);
  const SeriesSummary& s = o.summary;
  json.Set("paie_57", s.paie57);
  json.Set("lai_miller", s.millerLai);
  json.Set("lai_cc_57", s.laiCC57);
  json.Set("lai_lx_57", s.laiLX57);
  json.Set("lai_clx_57", s.laiCLX57);
  json.Set("lai_ccw_57", s.laiCCW57);
  json.Set("ci_cc_57", s.cc57);
  json.Set("ci_lx_57", s.lx57);
  json.Set("ci_clx_57", s.clx57);
  json.Set("ci_ccw_57", s.ccw57);
  json.Set("crown_closure", s.crownClosure);
}

}  // namespace ombral
