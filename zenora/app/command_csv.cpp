/*
 * Builds CSV text for one analysed photo or for a folder of them, from one shared row type and
 * lists of columns. Each column pairs a heading with a function that reads a row, so a table is
 * made by choosing column lists, filling rows and handing both to the table writer. The rows hold
 * plain pointers to settings, results and intervals owned elsewhere, which must stay in place
 * until the text is made. A value that does not exist becomes an empty cell, so the columns stay
 * aligned.
 */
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
  // The path as the table prints it: ProcessCsv takes it from its caller, BatchCsv joins the
  // folder and the listed name.
  std::string image;
  std::string resultsFile;  // empty: none written
  int imageWidth = 0, imageHeight = 0, centreX = 0, centreY = 0, pixels180 = 0;
  double gamma = 1;
  // In UTF-8, converted from the form's Latin-1 text; a batch leaves it empty.
  std::string ringList;
};

// One ring of an image; `results` null for an image that gave none (its row holds its name).
struct RingRow {
  // Not owned. Several rows of one image share the same settings object.
  const ImageSettings* image;
  const PassResults* results = nullptr;
  int ring = 0;  // from 0
  // Per ring in ProcessCsv; a batch has one pair of thresholds, repeated on each of its rows.
  int minThreshold = 0, maxThreshold = 0;
  std::optional<double> pixelCount, gapSum;  // the pass's tables (process and transects only)
  const PhotoBootstrap* bootstrap = nullptr;  // the photo's intervals (--bootstrap)
  const BetweenPhotos* between = nullptr;     // a batch's between-photo intervals (--bootstrap)
};

// An undefined interval gives an empty cell, so its stored bounds are not mistaken for results.
std::string Low(const EstimateInterval& i) { return i.defined ? CsvNumber(i.low) : std::string(); }
std::string High(const EstimateInterval& i) { return i.defined ? CsvNumber(i.high) : std::string(); }

// The photo's intervals; empty on a row without them (an image without results, or whose rings
// hold no sector to resample).
std::function<std::string(const RingRow&)> PhotoEnd(EstimateInterval PhotoBootstrap::*estimate, bool high) {
  // The member pointer and the side are captured by value, since the returned function lives on in
  // a static column list. The null tests come first because the last line dereferences the
  // bootstrap.
  return [estimate, high](const RingRow& r) {
    if (!r.results || !r.bootstrap || !r.bootstrap->sectors) return std::string();
    return high ? High(r.bootstrap->*estimate) : Low(r.bootstrap->*estimate);
  };
}

// The resample count, level and seed need only a bootstrap, while the interval ends also need
// results and sectors. A photo with a bootstrap but no sectors therefore shows its settings beside
// four empty cells.
const std::vector<CsvColumn<RingRow>>& PhotoIntervalColumns() {
  // Built on the first call and shared afterwards; callers copy the entries into their own list.
  static const std::vector<CsvColumn<RingRow>> columns = {
      {"bootstrap_resamples",
       [](const RingRow& r) { return r.bootstrap ? CsvInteger(r.bootstrap->resamples) : std::string(); }},
      {"bootstrap_level", [](const RingRow& r) { return r.bootstrap ? CsvNumber(r.bootstrap->level) : std::string(); }},
      {"bootstrap_seed",
       [](const RingRow& r) {
         return r.bootstrap ? CsvInteger(static_cast<long long>(r.bootstrap->seed)) : std::string();
       }},
      {"image_paie_lo", PhotoEnd(&PhotoBootstrap::paie, false)},
      {"image_paie_hi", PhotoEnd(&PhotoBootstrap::paie, true)},
      {"image_paie_partial_lo", PhotoEnd(&PhotoBootstrap::paiePartial, false)},
      {"image_paie_partial_hi", PhotoEnd(&PhotoBootstrap::paiePartial, true)},
  };
  return columns;
}

// These functions read `between` without a null test, so the columns may be added only to a table
// whose rows all carry one. BatchCsv keeps this by adding them under the same condition.
const std::vector<CsvColumn<RingRow>>& BetweenColumns() {
  static const std::vector<CsvColumn<RingRow>> columns = {
      {"between_photos", [](const RingRow& r) { return CsvInteger(r.between->photos); }},
      {"between_paie_mean",
       [](const RingRow& r) { return r.between->meanDefined ? CsvNumber(r.between->mean) : std::string(); }},
      {"between_paie_lo", [](const RingRow& r) { return Low(r.between->paie); }},
      {"between_paie_hi", [](const RingRow& r) { return High(r.between->paie); }},
      {"between_photos_partial", [](const RingRow& r) { return CsvInteger(r.between->photosPartial); }},
      {"between_paie_partial_mean",
       [](const RingRow& r) {
         // The mean has its own flag apart from the interval's, so a row can show a mean with
         // empty ends beside it.
         return r.between->meanPartialDefined ? CsvNumber(r.between->meanPartial) : std::string();
       }},
      {"between_paie_partial_lo", [](const RingRow& r) { return Low(r.between->paiePartial); }},
      {"between_paie_partial_hi", [](const RingRow& r) { return High(r.between->paiePartial); }},
  };
  return columns;
}

// Reads a field of the row's ring, or gives an empty cell for a row without results. The ring
// counts from 0 and must lie within the results' rings, as the index is not checked.
std::string Of(const RingRow& r, const std::function<std::string(const RingResult&)>& field) {
  return r.results ? field(r.results->rings[static_cast<std::size_t>(r.ring)]) : std::string();
}

// A ring without pixels has no gap fraction, so its estimates are empty.
std::function<std::string(const RingRow&)> Estimate(double RingResult::*value) {
  return [value](const RingRow& r) {
    // Two cases lead to an empty cell: Of catches the image without results, this test the ring
    // without pixels.
    return Of(r, [value](const RingResult& x) { return x.hasPixels ? CsvNumber(x.*value) : std::string(); });
  };
}

// Empty without results, even where the image's size is known, so that such a row does not suggest
// a pass ran with these settings.
std::function<std::string(const RingRow&)> Setting(int ImageSettings::*value) {
  return [value](const RingRow& r) { return r.results ? CsvInteger(r.image->*value) : std::string(); };
}

// The order here is the order of the columns in the table. Cells that describe the image, such as
// its size or image_paie, repeat on each of its ring rows, so summing them over rows would count
// them once per ring. The ring is printed from 1: the first row of an image holds ring 0 and shows
// 1.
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
           // Both tests are needed: a ring can hold pixels and still have no qualifying sector,
           // and the mark must not reach the table as a number.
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
         // The whole image's estimate has its own flag, independent of whether this row's ring
         // holds pixels.
         return r.results && r.results->overallDefined ? CsvNumber(r.results->paie) : std::string();
       }},
      {"image_paie_partial",
       [](const RingRow& r) {
         // Tested apart from the estimate above, so one of the two can be empty while the other is
         // filled.
         return r.results && r.results->partialDefined ? CsvNumber(r.results->paiePartial) : std::string();
       }},
  };
  return columns;
}

}  // namespace

std::string ProcessCsv(const std::string& image, CommandRun& run, const PhotoBootstrap* bootstrap) {
  std::vector<CsvColumn<RingRow>> columns = RingColumns();
  // Interval columns go after the ring columns, so the leading columns keep their places with and
  // without the option.
  if (bootstrap) columns.insert(columns.end(), PhotoIntervalColumns().begin(), PhotoIntervalColumns().end());
  const std::optional<PassResult>& pass = run.LastWrittenPass();
  // The columns are chosen before this return, so the header is the same whether or not rows
  // follow.
  if (!pass) return CsvTable(columns, {});
  CPhotoSession& session = run.session();
  const HemisphereGeometry& g = session.Geometry();
  // Taking the last results file relies on a written pass having put its file in that list. The
  // rows point at this local object, which is why the table is rendered before the function
  // returns.
  const ImageSettings settings{image,       run.ResultsFilesWritten().back(), g.imageWidth, g.imageHeight,
                               g.centreX,   g.centreY,                        g.pixels180,  session.Gamma(),
                               platform::Latin1ToUtf8(run.fields().ringList)};
  std::vector<RingRow> rows;
  for (int k = 0; k < pass->results.ringCount; ++k) {
    const auto ki = static_cast<std::size_t>(k);
    // `between` stays null here, which is fine because this table never gets the between-photo
    // columns.
    rows.push_back({&settings, &pass->results, k, session.MinThresholds()[ki], session.MaxThresholds()[ki],
                    session.Tables().ringPixelCount[ki], session.Tables().ringGapSum[ki], bootstrap});
  }
  return CsvTable(columns, rows);
}

std::string BatchCsv(const BatchCommandOutcome& outcome, const BetweenPhotos* between) {
  std::vector<CsvColumn<RingRow>> columns = RingColumns();
  // One argument switches on both groups: the photo intervals are not shown in a batch without the
  // between-photo ones.
  if (between) {
    columns.insert(columns.end(), PhotoIntervalColumns().begin(), PhotoIntervalColumns().end());
    columns.insert(columns.end(), BetweenColumns().begin(), BetweenColumns().end());
  }
  const BatchFileValues& s = outcome.settings;
  std::vector<ImageSettings> images;
  // Growing the vector while rows held pointers would move the settings; it is filled completely
  // before the first row is made.
  images.reserve(outcome.images.images.size());  // the rows point into it
  for (const BatchImageOutcome& image : outcome.images.images)
    images.push_back({platform::JoinPath(outcome.folder, image.name),
                      image.resultsWritten ? platform::JoinPath(outcome.folder, image.resultsFile) : std::string(),
                      image.imageWidth, image.imageHeight, s.centreX, s.centreY, s.pixels180,
                      static_cast<double>(s.gamma), std::string()});
  std::vector<RingRow> rows;
  // `images` was filled in listing order, so the same index finds an image's settings and its
  // outcome.
  for (std::size_t i = 0; i < images.size(); ++i) {
    const BatchImageOutcome& image = outcome.images.images[i];
    // A photo without a bootstrap of its own keeps the interval columns and leaves their cells
    // empty.
    const PhotoBootstrap* bootstrap = between && image.bootstrap ? &*image.bootstrap : nullptr;
    if (!image.resultsWritten) {
      // With null results the ring, settings and estimate cells come out empty. For example, two
      // images, one with 7 rings and one without results, give 7 + 1 = 8 rows.
      rows.push_back({&images[i], nullptr, 0, 0, 0, std::nullopt, std::nullopt, bootstrap, between});
      continue;
    }
    // The thresholds come from the batch settings, and the two empty optionals leave pixel_count
    // and gap_sum blank, as a batch does not supply these sums here.
    for (int k = 0; k < image.results.ringCount; ++k)
      rows.push_back({&images[i], &image.results, k, s.minThreshold, s.maxThreshold, std::nullopt, std::nullopt,
                      bootstrap, between});
  }
  return CsvTable(columns, rows);
}

}  // namespace zenora
