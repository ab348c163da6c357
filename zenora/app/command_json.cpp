/*
 * Fills a JSON result object in steps: first the values of the pass, the series or the batch, then
 * an error or early stop, and last the messages, files and exit code. The setters share no state
 * beyond the object passed to them and read the run or outcome after the work is done. A value
 * that does not exist is mostly written as null, so its stored number cannot be mistaken for a
 * result. Keys tied to an option or an event are left out when it did not occur.
 */
#include "zenora/app/command_json.h"

#include "platform/core/filesystem.h"
#include "platform/core/latin1.h"
#include "platform/core/text_file.h"
#include "zenora/transects/exchange_file.h"
#include "zenora/analysis/ring_results.h"

namespace zenora {

using platform::cli::Json;
using platform::cli::JsonNumber;

// The program's name, its version text and the command come from the run context, so the commands
// share one way to start their object.
platform::cli::CJsonResult NewJsonResult(const platform::cli::RunContext& context) {
  return platform::cli::CJsonResult(context.program.name, context.program.versionText, context.command);
}

namespace {

// One ring of a pass: a ring holding no pixels has no gap fraction, so its estimates are null.
Json RingObject(int ring, const RingResult& r, const RingAnalysisTables& tables, int minThreshold, int maxThreshold) {
  // The tables are indexed from 0, while the "ring" key counts from 1: index 6 is printed as ring
  // 7.
  const auto k = static_cast<std::size_t>(ring);
  // Holds the ring by reference, so it is usable only within this call. It turns a number into
  // null when the ring has no pixels.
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
  // Written as it stands, like the two sums below, even for a ring without pixels: a count has a
  // meaning where an estimate does not.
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

// The fitted position and radius go through the number helper, while the geometry taken from them
// and the counts are set directly.
Json DiscObject(const FisheyeDisc& disc) {
  Json circle = Json::object();
  circle["x"] = JsonNumber(disc.x);
  circle["y"] = JsonNumber(disc.y);
  circle["radius"] = JsonNumber(disc.radius);
  circle["centre_x"] = disc.centreX;
  circle["centre_y"] = disc.centreY;
  circle["pixels180"] = disc.pixels180;
  circle["edge_points"] = disc.edgePoints;
  circle["inliers"] = disc.inliers;
  return circle;
}

// Writes the keys about the image and its disc first, since they hold even when no pass wrote
// results, then either the undefined values or the full set. Ring numbers come from the written
// pass, but the geometry, gamma, tables and thresholds come from the session, so call it before
// anything changes the session again.
void SetProcessValues(platform::cli::CJsonResult& json, CommandRun& run, const std::string& image) {
  const FormFields& f = run.fields();
  CPhotoSession& session = run.session();
  json.Set("image", image);
  // Only when the pick assumed the default disc, or --find-circle placed the hemisphere, so that
  // other runs print what they printed.
  if (const std::optional<std::string>& assumed = run.AssumedDisc()) {
    json.Set("geometry_assumed", true);
    // Only the session's message is converted from Latin-1; the hint is appended to the converted
    // text.
    json.Set("geometry_message", platform::Latin1ToUtf8(*assumed) + kAssumedDiscHint);
  }
  if (const std::optional<FisheyeDisc>& disc = run.FoundDisc()) json.Set("circle", DiscObject(*disc));
  const std::optional<PassResult>& pass = run.LastWrittenPass();
  // Readers still find these keys and can loop over an empty "rings". The size, centre, gamma and
  // ring settings are not set at all in this case.
  if (!pass) {
    json.SetUndefined("results_file");
    json.SetUndefined("summary");
    json.SetUndefined("paie");
    json.SetUndefined("paie_partial");
    json.Set("rings", Json::array());
    return;
  }
  const HemisphereGeometry& g = session.Geometry();
  // The last file in the list belongs to the last written pass, provided each written pass adds
  // its file; an empty list here would be undefined behaviour.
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
  // Each of the two estimates has its own flag, so either can be null alone.
  json.Set("paie", pass->results.overallDefined ? JsonNumber(pass->results.paie) : Json(nullptr));
  json.Set("paie_partial", pass->results.partialDefined ? JsonNumber(pass->results.paiePartial) : Json(nullptr));
  Json rings = Json::array();
  for (int k = 0; k < pass->results.ringCount; ++k) {
    const auto ki = static_cast<std::size_t>(k);
    // The same index picks the ring's results, its thresholds and, inside RingObject, its sums.
    rings.push_back(RingObject(k, pass->results.rings[ki], session.Tables(), session.MinThresholds()[ki],
                               session.MaxThresholds()[ki]));
  }
  json.Set("rings", std::move(rings));
}

void SetFullFrameValues(platform::cli::CJsonResult& json, const ProcessOptions& options,
                        const std::vector<int>& ringsWithoutPixels) {
  // Neither key is set without the option; with it an empty list still appears, telling that no
  // ring was left without pixels.
  if (!options.fullFrame) return;
  json.Set("full_frame", true);
  json.Set("rings_without_pixels", Json(ringsWithoutPixels));
}

// The settings are read from the form and the counts from the session's last series, so it
// describes one run only if called before either changes.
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

namespace {

// BatchFilesWritten looks for this name in the batch folder, so it has to equal the name the
// histogram is written under; otherwise the file drops silently out of the list.
constexpr const char* kBatchHistogramFileName = "BatchHisto58_5.txt";

// An image of the batch: the LX estimates are ring 7's, as the summary averages them.
Json BatchImageObject(const std::string& folder, const BatchImageOutcome& image) {
  Json o = Json::object();
  o["name"] = image.name;
  o["decoded"] = image.decoded;
  // An image that could not be decoded has no size, and null keeps a stored 0 from being read as
  // one.
  o["image_width"] = image.decoded ? Json(image.imageWidth) : Json(nullptr);
  o["image_height"] = image.decoded ? Json(image.imageHeight) : Json(nullptr);
  o["results_file"] = image.resultsWritten ? Json(platform::JoinPath(folder, image.resultsFile)) : Json(nullptr);
  // A seventh ring without pixels (the frame cut it away) has no LX.
  const bool hasRing7 = image.resultsWritten && image.results.ringCount >= 7 && image.results.rings[6].hasPixels;
  // The ring count is tested before rings[6] is read. With 5 rings the test stops there, and both
  // LX values are null although the image has results.
  o["lx"] = hasRing7 ? JsonNumber(image.lx) : Json(nullptr);
  o["lx_corrected"] = hasRing7 && image.lxCorrected != kNoCorrectedLx ? JsonNumber(image.lxCorrected) : Json(nullptr);
  // Needs no seventh ring: an image with fewer rings can still have this estimate.
  o["paie"] = image.resultsWritten && image.results.overallDefined ? JsonNumber(image.results.paie) : Json(nullptr);
  o["transect_files"] = image.transectFiles;
  return o;
}

}  // namespace

void SetBatchValues(platform::cli::CJsonResult& json, const BatchCommandOutcome& outcome) {
  json.Set("folder", outcome.folder);
  // A run that was not confirmed has no settings to show, but the image list and the summary keys
  // below are still written.
  if (!outcome.confirmed) {
    json.SetUndefined("batch_file");
    json.SetUndefined("settings");
  } else {
    const BatchFileValues& s = outcome.settings;
    json.Set("batch_file", outcome.batchFile);
    Json settings = Json::object();
    // Text read from the settings is Latin-1 and must become UTF-8 before it goes into JSON.
    settings["type"] = platform::Latin1ToUtf8(s.fileType);
    settings["pixels180"] = s.pixels180;
    settings["centre_x"] = s.centreX;
    settings["centre_y"] = s.centreY;
    settings["min_threshold"] = s.minThreshold;
    settings["max_threshold"] = s.maxThreshold;
    settings["from_deg"] = JsonNumber(static_cast<double>(s.fromAngle));
    settings["to_deg"] = JsonNumber(static_cast<double>(s.toAngle));
    settings["step_deg"] = JsonNumber(static_cast<double>(s.stepDeg));
    settings["marker_interval_deg"] = s.markerInterval;
    settings["gamma"] = JsonNumber(static_cast<double>(s.gamma));
    json.Set("settings", std::move(settings));
  }
  Json images = Json::array();
  // The listing order is kept, and images without results stay in the array with null values.
  for (const BatchImageOutcome& image : outcome.images.images) images.push_back(BatchImageObject(outcome.folder, image));
  json.Set("images", std::move(images));
  const BatchSummary& summary = outcome.summary;
  json.Set("image_count", summary.imageCount);
  json.Set("lx_mean", JsonNumber(summary.lxMean));
  json.Set("lx_corrected_count", summary.lxCorrectedCount);
  json.Set("lx_corrected_mean", JsonNumber(summary.lxCorrectedMean));
  json.Set("summary", summary.text);
}

// Mixes two sources: flags and paths recorded by the run for the images, and a look on disk for
// the files of the whole batch.
std::vector<std::string> BatchFilesWritten(const BatchCommandOutcome& outcome) {
  std::vector<std::string> files;
  if (!outcome.confirmed) return files;
  const auto add = [&files](const std::string& path) {
    // The outcome has no flag consulted here for these files, so one that is not on disk is left
    // out.
    if (platform::FileExists(path)) files.push_back(path);
  };
  add(outcome.batchFile);
  bool anySeries = false;
  // Results and transect files are listed without a look on disk, because the outcome records
  // them.
  for (const BatchImageOutcome& image : outcome.images.images) {
    if (image.resultsWritten) files.push_back(platform::JoinPath(outcome.folder, image.resultsFile));
    for (const std::string& path : image.transectPaths) files.push_back(platform::JoinPath(outcome.folder, path));
    // One image with a series is enough for the exchange file to be looked for after the loop.
    anySeries = anySeries || image.seriesWritten;
  }
  // A stopped run writes neither (a file there is an earlier run's).
  if (outcome.images.interrupted || !outcome.images.writeError.empty()) return files;
  // With no images listed, a histogram found in the folder would not be this run's.
  if (!outcome.images.images.empty()) add(platform::JoinPath(outcome.folder, kBatchHistogramFileName));
  if (anySeries) add(platform::JoinPath(outcome.folder, kExchangeFileName));
  return files;
}

void SetError(platform::cli::CJsonResult& json, const platform::cli::RunContext& context) {
  // Without a reported error the key is absent, not null.
  if (context.firstError) json.Set("error", *context.firstError);
}

// The two keys are independent, so both can appear.
void SetStopped(platform::cli::CJsonResult& json, const std::string& writeError, bool interrupted) {
  if (!writeError.empty()) json.Set("write_error", writeError);
  if (interrupted) json.Set("interrupted", true);
}

// Comes last, when the messages, file lists and exit code are final. The run's results files go
// before the others, whatever order they were written in.
void FinishJsonResult(platform::cli::CJsonResult& json, const CommandRun& run,
                      const std::vector<std::string>& otherFiles, int exitCode) {
  for (const std::string& message : run.Messages()) json.AddMessage(message);
  for (const std::string& file : run.ResultsFilesWritten()) json.AddFileWritten(file);
  for (const std::string& file : otherFiles) json.AddFileWritten(file);
  json.SetExitCode(exitCode);
}

}  // namespace zenora
