#include "zenora/app/command_json.h"

#include "platform/core/latin1.h"
#include "zenora/analysis/ring_results.h"

namespace zenora {

using platform::cli::Json;
using platform::cli::JsonNumber;

platform::cli::CJsonResult NewJsonResult(const platform::cli::RunContext& context) {
  return platform::cli::CJsonResult(context.program.name, context.program.versionText, context.command);
}

namespace {

// One ring of a pass: a ring holding no pixels has no gap fraction, so its estimates are null.
Json RingObject(int ring, const RingResult& r, const RingAnalysisTables& tables, int minThreshold, int maxThreshold) {
  const auto k = static_cast<std::size_t>(ring);
  const auto defined = [&r](double value) { return r.hasPixels ? JsonNumber(value) : Json(nullptr); };
  Json o = Json::object();
  o["ring"] = ring + 1;
  o["has_pixels"] = r.hasPixels;
  o["zenith_deg"] = JsonNumber(r.theta);
  o["gap_fraction"] = defined(r.gapFraction);
  o["paie"] = defined(r.paie);
  o["lx"] = defined(r.lx);
  // 9999 is the results file's mark of a ring without a qualifying sector.
  o["lx_corrected"] = r.hasPixels && r.lxCorrected != kNoCorrectedLx ? JsonNumber(r.lxCorrected) : Json(nullptr);
  o["qualifying_sectors"] = r.qualifyingSectors;
  o["g"] = defined(r.g);
  o["g_partial"] = defined(r.gPartial);
  o["gap_sum"] = JsonNumber(tables.ringGapSum[k]);
  o["pixel_count"] = JsonNumber(tables.ringPixelCount[k]);
  o["min_threshold"] = minThreshold;
  o["max_threshold"] = maxThreshold;
  return o;
}

}  // namespace

void SetProcessValues(platform::cli::CJsonResult& json, CommandRun& run, const std::string& image) {
  const FormFields& f = run.fields();
  CPhotoSession& session = run.session();
  json.Set("image", image);
  const std::optional<PassResult>& pass = run.LastWrittenPass();
  if (!pass) {
    json.SetUndefined("results_file");
    json.SetUndefined("summary");
    json.SetUndefined("paie");
    json.SetUndefined("paie_partial");
    json.Set("rings", Json::array());
    return;
  }
  const HemisphereGeometry& g = session.Geometry();
  json.Set("results_file", run.ResultsFilesWritten().back());
  json.Set("image_width", g.imageWidth);
  json.Set("image_height", g.imageHeight);
  json.Set("centre_x", g.centreX);
  json.Set("centre_y", g.centreY);
  json.Set("pixels180", g.pixels180);
  json.Set("gamma", session.Gamma());
  json.Set("ring_count", pass->results.ringCount);
  json.Set("ring_list", platform::Latin1ToUtf8(f.ringList));
  json.Set("summary", platform::Latin1ToUtf8(pass->results.summary));
  json.Set("paie", pass->results.overallDefined ? JsonNumber(pass->results.paie) : Json(nullptr));
  json.Set("paie_partial", pass->results.partialDefined ? JsonNumber(pass->results.paiePartial) : Json(nullptr));
  Json rings = Json::array();
  for (int k = 0; k < pass->results.ringCount; ++k) {
    const auto ki = static_cast<std::size_t>(k);
    rings.push_back(RingObject(k, pass->results.rings[ki], session.Tables(), session.MinThresholds()[ki],
                               session.MaxThresholds()[ki]));
  }
  json.Set("rings", std::move(rings));
}

void SetSeriesValues(platform::cli::CJsonResult& json, CommandRun& run, const std::string& seriesFolder) {
  const FormFields& f = run.fields();
  const SeriesSummary& s = run.session().LastSeries();
  Json series = Json::object();
  series["from_deg"] = JsonNumber(static_cast<double>(f.fromAngle));
  series["to_deg"] = JsonNumber(static_cast<double>(f.toAngle));
  series["step_deg"] = JsonNumber(f.stepDeg);
  series["marker_interval_deg"] = f.markerInterval;
  series["gamma_gap"] = f.gammaGap;
  series["series_folder"] = seriesFolder;
  series["circles"] = s.circles;
  series["transect_files"] = s.transectFiles;
  series["histogram_files"] = s.histogramFiles;
  json.Set("series", std::move(series));
}

void FinishJsonResult(platform::cli::CJsonResult& json, const CommandRun& run,
                      const std::vector<std::string>& otherFiles, int exitCode) {
  for (const std::string& message : run.Messages()) json.AddMessage(message);
  for (const std::string& file : run.ResultsFilesWritten()) json.AddFileWritten(file);
  for (const std::string& file : otherFiles) json.AddFileWritten(file);
  json.SetExitCode(exitCode);
}

}  // namespace zenora
