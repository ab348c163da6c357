#include "zenora/app/command_csv.h"

#include "platform/cli/csv_table.h"
#include "platform/core/filesystem.h"
#include "platform/core/latin1.h"
#include "zenora/analysis/ring_results.h"

namespace zenora {
namespace {

using platform::cli::CsvColumn;
using platform::cli::CsvFlag;
using platform::cli::CsvInteger;
using platform::cli::CsvNumber;
using platform::cli::CsvTable;
using platform::cli::CsvText;

// The settings an image's pass ran with.
struct ImageSettings {
  std::string image;
  std::string resultsFile;  // empty: none written
  int imageWidth = 0, imageHeight = 0, centreX = 0, centreY = 0, pixels180 = 0;
  double gamma = 1;
  std::string ringList;
};

// One ring of an image; `results` null for an image that gave none (its row holds its name).
struct RingRow {
  const ImageSettings* image;
  const PassResults* results = nullptr;
  int ring = 0;  // from 0
  int minThreshold = 0, maxThreshold = 0;
  std::optional<double> pixelCount, gapSum;  // the pass's tables (process and transects only)
};

std::string Of(const RingRow& r, const std::function<std::string(const RingResult&)>& field) {
  return r.results ? field(r.results->rings[static_cast<std::size_t>(r.ring)]) : std::string();
}

// A ring without pixels has no gap fraction, so its estimates are empty.
std::function<std::string(const RingRow&)> Estimate(double RingResult::*value) {
  return [value](const RingRow& r) {
    return Of(r, [value](const RingResult& x) { return x.hasPixels ? CsvNumber(x.*value) : std::string(); });
  };
}

std::function<std::string(const RingRow&)> Setting(int ImageSettings::*value) {
  return [value](const RingRow& r) { return r.results ? CsvInteger(r.image->*value) : std::string(); };
}

const std::vector<CsvColumn<RingRow>>& RingColumns() {
  static const std::vector<CsvColumn<RingRow>> columns = {
      {"image", [](const RingRow& r) { return CsvText(r.image->image); }},
      {"results_file", [](const RingRow& r) { return CsvText(r.image->resultsFile); }},
      {"image_width", Setting(&ImageSettings::imageWidth)},
      {"image_height", Setting(&ImageSettings::imageHeight)},
      {"centre_x", Setting(&ImageSettings::centreX)},
      {"centre_y", Setting(&ImageSettings::centreY)},
      {"pixels180", Setting(&ImageSettings::pixels180)},
      {"gamma", [](const RingRow& r) { return r.results ? CsvNumber(r.image->gamma) : std::string(); }},
      {"ring_count", [](const RingRow& r) { return r.results ? CsvInteger(r.results->ringCount) : std::string(); }},
      {"ring_list", [](const RingRow& r) { return r.results ? CsvText(r.image->ringList) : std::string(); }},
      {"ring", [](const RingRow& r) { return r.results ? CsvInteger(r.ring + 1) : std::string(); }},
      {"zenith_deg", [](const RingRow& r) { return Of(r, [](const RingResult& x) { return CsvNumber(x.theta); }); }},
      {"has_pixels",
       [](const RingRow& r) { return Of(r, [](const RingResult& x) { return CsvFlag(x.hasPixels); }); }},
      {"gap_fraction", Estimate(&RingResult::gapFraction)},
      {"paie", Estimate(&RingResult::paie)},
      {"lx", Estimate(&RingResult::lx)},
      {"lx_corrected",
       [](const RingRow& r) {
         // 9999 is the results file's mark of a ring without a qualifying sector.
         return Of(r, [](const RingResult& x) {
           return x.hasPixels && x.lxCorrected != kNoCorrectedLx ? CsvNumber(x.lxCorrected) : std::string();
         });
       }},
      {"qualifying_sectors",
       [](const RingRow& r) { return Of(r, [](const RingResult& x) { return CsvInteger(x.qualifyingSectors); }); }},
      {"g", Estimate(&RingResult::g)},
      {"g_partial", Estimate(&RingResult::gPartial)},
      {"min_threshold", [](const RingRow& r) { return r.results ? CsvInteger(r.minThreshold) : std::string(); }},
      {"max_threshold", [](const RingRow& r) { return r.results ? CsvInteger(r.maxThreshold) : std::string(); }},
      {"pixel_count", [](const RingRow& r) { return CsvNumber(r.pixelCount); }},
      {"gap_sum", [](const RingRow& r) { return CsvNumber(r.gapSum); }},
      {"image_paie",
       [](const RingRow& r) {
         return r.results && r.results->overallDefined ? CsvNumber(r.results->paie) : std::string();
       }},
      {"image_paie_partial",
       [](const RingRow& r) {
         return r.results && r.results->partialDefined ? CsvNumber(r.results->paiePartial) : std::string();
       }},
  };
  return columns;
}

}  // namespace

std::string ProcessCsv(const std::string& image, CommandRun& run) {
  const std::optional<PassResult>& pass = run.LastWrittenPass();
  if (!pass) return CsvTable(RingColumns(), {});
  CPhotoSession& session = run.session();
  const HemisphereGeometry& g = session.Geometry();
  const ImageSettings settings{image,       run.ResultsFilesWritten().back(), g.imageWidth, g.imageHeight,
                               g.centreX,   g.centreY,                        g.pixels180,  session.Gamma(),
                               platform::Latin1ToUtf8(run.fields().ringList)};
  std::vector<RingRow> rows;
  for (int k = 0; k < pass->results.ringCount; ++k) {
    const auto ki = static_cast<std::size_t>(k);
    rows.push_back({&settings, &pass->results, k, session.MinThresholds()[ki], session.MaxThresholds()[ki],
                    session.Tables().ringPixelCount[ki], session.Tables().ringGapSum[ki]});
  }
  return CsvTable(RingColumns(), rows);
}

std::string BatchCsv(const BatchCommandOutcome& outcome) {
  const BatchFileValues& s = outcome.settings;
  std::vector<ImageSettings> images;
  images.reserve(outcome.images.images.size());  // the rows point into it
  for (const BatchImageOutcome& image : outcome.images.images)
    images.push_back({platform::JoinPath(outcome.folder, image.name),
                      image.resultsWritten ? platform::JoinPath(outcome.folder, image.resultsFile) : std::string(),
                      image.imageWidth, image.imageHeight, s.centreX, s.centreY, s.pixels180,
                      static_cast<double>(s.gamma), std::string()});
  std::vector<RingRow> rows;
  for (std::size_t i = 0; i < images.size(); ++i) {
    const BatchImageOutcome& image = outcome.images.images[i];
    if (!image.resultsWritten) {
      rows.push_back({&images[i], nullptr, 0, 0, 0, std::nullopt, std::nullopt});
      continue;
    }
    for (int k = 0; k < image.results.ringCount; ++k)
      rows.push_back({&images[i], &image.results, k, s.minThreshold, s.maxThreshold, std::nullopt, std::nullopt});
  }
  return CsvTable(RingColumns(), rows);
}

}  // namespace zenora
