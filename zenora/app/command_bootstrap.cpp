/*
 * Turns the parsed --bootstrap options into a resampling request and renders the results as text
 * or JSON. BootstrapRequestOf converts what DeclareBootstrapOptions collected, and the computed
 * intervals come back through the print and JSON functions. For a batch, BetweenPhotosOf must run
 * first, because its result is an argument of both batch writers. No state is kept between calls.
 * An undefined interval or mean becomes the word "undefined" in text and null in JSON, so no
 * placeholder number reaches the output.
 */
#include "zenora/app/command_bootstrap.h"

#include "platform/core/cformat.h"

namespace zenora {
namespace {

namespace cli = platform::cli;

std::string IntervalText(const EstimateInterval& interval) {
  if (!interval.defined) return "undefined";
  // Each bound is padded to seven characters, so 1.393 takes the same width as 12.393 and the
  // lines align; a wider value is printed whole, not cut.
  return platform::Format("%7.3f - %7.3f", interval.low, interval.high);
}

cli::Json IntervalJson(const EstimateInterval& interval) {
  // The whole interval becomes null, not an object with null bounds, so a reader tests one value
  // before using "low" and "high".
  if (!interval.defined) return nullptr;
  return cli::Json{{"low", cli::JsonNumber(interval.low)}, {"high", cli::JsonNumber(interval.high)},
                   {"values", interval.values}};
}

// The canopy intervals of the photo `name`, when it has them.
const CanopyBootstrap* CanopyOf(const CanopyReports& canopy, const std::string& name) {
  // A matching name without intervals does not end the search, and of several matches the first
  // with intervals wins. The pointer leads into `canopy`, so it holds only while that vector is
  // unchanged.
  for (const auto& [photo, report] : canopy)
    if (photo == name && report.bootstrap) return &*report.bootstrap;
  return nullptr;
}

}  // namespace

void PrintCanopyBootstrap(const CanopyBootstrap& b, std::ostream& out) {
  out << "Canopy Le interval: " << IntervalText(b.le) << "\n";
  out << "Canopy L interval: " << IntervalText(b.l) << "\n";
  out << "Canopy LX interval: " << IntervalText(b.lx) << "\n";
}

cli::Json CanopyBootstrapJson(const CanopyBootstrap& b) {
  return cli::Json{{"le", IntervalJson(b.le)}, {"l", IntervalJson(b.l)}, {"lx", IntervalJson(b.lx)}};
}

// The defaults quoted in the help are not set here: an option left out keeps the value
// PhotoBootstrapRequest starts with, so the texts and that struct must change together.
void DeclareBootstrapOptions(cli::CSubcommand& command, PhotoBootstrapOptions& o) {
  command
      .Integer("--bootstrap", "N",
               "resample the azimuth sectors of each ring N times (1000 is a usual choice) and print the percentile "
               "intervals of PAIe and of the partial (Miller) estimate",
               1, kMaxPhotoResamples, o.resamples)
      .Integer("--seed", "S", "the seed of the resampling (default 20250101: a rerun prints the same intervals)", 0,
               2147483647, o.seed)
      .Number("--level", "L", "the share of the resamples inside each interval (default 0.95)", 0.5, 0.999, o.level);
}

std::optional<PhotoBootstrapRequest> BootstrapRequestOf(const PhotoBootstrapOptions& o) {
  // The resample count is the switch: without it no request is made, even when a seed or a level
  // was given.
  if (!o.resamples) return std::nullopt;
  PhotoBootstrapRequest request;
  request.resamples = *o.resamples;
  // The option's lower bound of 0 keeps this cast from wrapping a negative seed into a huge
  // unsigned one.
  if (o.seed) request.seed = static_cast<std::uint64_t>(*o.seed);
  if (o.level) request.level = *o.level;
  return request;
}

void PrintPhotoBootstrap(const PhotoBootstrap& b, std::ostream& out) {
  // %g drops trailing zeros, so a level of 0.95 prints as 95% and 0.975 as 97.5%.
  out << platform::Format("Bootstrap: %d resamples of the azimuth sectors, %g%% intervals\n", b.resamples,
                          b.level * 100);
  out << "PAIe interval: " << IntervalText(b.paie) << "\n";
  out << "PAIe (Miller) interval: " << IntervalText(b.paiePartial) << "\n";
}

cli::Json PhotoBootstrapJson(const PhotoBootstrap& b) {
  return cli::Json{{"resamples", b.resamples},       {"seed", b.seed},
                   {"level", cli::JsonNumber(b.level)}, {"paie", IntervalJson(b.paie)},
                   {"paie_partial", IntervalJson(b.paiePartial)}};
}

std::string PhotoBootstrapLine(const PhotoBootstrap& b) {
  // With no sectors there was nothing to resample, so the reason replaces two "undefined"
  // intervals.
  if (!b.sectors) return "Bootstrap: no ring holds an azimuth sector with pixels";
  // Unlike IntervalText this does not pad, because the result is a single line with no column to
  // align.
  const auto shown = [](const EstimateInterval& i) {
    return i.defined ? platform::Format("%.3f - %.3f", i.low, i.high) : std::string("undefined");
  };
  return platform::Format("Bootstrap (%d resamples, %g%%): PAIe ", b.resamples, b.level * 100) + shown(b.paie) +
         "  Miller " + shown(b.paiePartial);
}

BetweenPhotos BetweenPhotosOf(const BatchResult& images, const PhotoBootstrapRequest& request) {
  std::vector<ResampledEstimate> photos;
  for (const BatchImageOutcome& image : images.images) {
    // Images whose results were not written are left out, so the list may be shorter than the
    // batch, or empty.
    if (!image.resultsWritten) continue;
    ResampledEstimate e;
    // Each estimate travels with its own defined flag; the number beside a false flag must not be
    // used.
    e.overallDefined = image.results.overallDefined;
    e.paie = image.results.paie;
    e.partialDefined = image.results.partialDefined;
    e.paiePartial = image.results.paiePartial;
    photos.push_back(e);
  }
  return BootstrapBetweenPhotos(photos, request);
}

void PrintBatchBootstrap(const BatchResult& images, const BetweenPhotos& between, const CanopyReports& canopy,
                         std::ostream& out) {
  // The count and level come from the between-photo result, so this heading fits the image lines
  // only when both were computed from the same request.
  out << platform::Format("Bootstrap: %d resamples, %g%% intervals\n", between.resamples, between.level * 100);
  for (const BatchImageOutcome& image : images.images) {
    if (!image.bootstrap) continue;
    out << image.name << ": PAIe " << IntervalText(image.bootstrap->paie) << "  Miller "
        << IntervalText(image.bootstrap->paiePartial) << "\n";
    // Reports are matched by name, not by position, so `canopy` must be keyed by the same names as
    // the images.
    if (const CanopyBootstrap* c = CanopyOf(canopy, image.name))
      out << image.name << ": canopy Le " << IntervalText(c->le) << "  L " << IntervalText(c->l) << "  LX "
          << IntervalText(c->lx) << "\n";
  }
  const auto mean = [](bool defined, double value) {
    return defined ? platform::Format("%7.3f", value) : std::string("undefined");
  };
  out << platform::Format("Between photos (%d): PAIe mean ", between.photos) << mean(between.meanDefined, between.mean)
      << ", interval " << IntervalText(between.paie) << "\n";
  out << platform::Format("Between photos (%d): Miller mean ", between.photosPartial)
      << mean(between.meanPartialDefined, between.meanPartial) << ", interval " << IntervalText(between.paiePartial)
      << "\n";
}

cli::Json BatchBootstrapJson(const BatchResult& images, const BetweenPhotos& between, const CanopyReports& canopy) {
  cli::Json photos = cli::Json::array();
  for (const BatchImageOutcome& image : images.images) {
    if (!image.bootstrap) continue;
    cli::Json photo = PhotoBootstrapJson(*image.bootstrap);
    photo["name"] = image.name;
    // A photo without canopy intervals has no "canopy" key at all, whereas an undefined interval
    // inside one is null.
    if (const CanopyBootstrap* c = CanopyOf(canopy, image.name)) photo["canopy"] = CanopyBootstrapJson(*c);
    photos.push_back(std::move(photo));
  }
  const auto mean = [](bool defined, double value) { return defined ? cli::JsonNumber(value) : cli::Json(nullptr); };
  return cli::Json{{"resamples", between.resamples},
                   {"level", cli::JsonNumber(between.level)},
                   {"photos", std::move(photos)},
                   {"between_photos",
                    cli::Json{{"photos", between.photos},
                              {"photos_partial", between.photosPartial},
                              {"paie_mean", mean(between.meanDefined, between.mean)},
                              {"paie", IntervalJson(between.paie)},
                              {"paie_partial_mean", mean(between.meanPartialDefined, between.meanPartial)},
                              {"paie_partial", IntervalJson(between.paiePartial)}}}};
}

std::vector<std::string> ImagesWithoutSectors(const BatchResult& images) {
  std::vector<std::string> names;
  // An image without a bootstrap result is not listed; only one that was resampled and found to
  // have zero sectors is.
  for (const BatchImageOutcome& image : images.images)
    if (image.bootstrap && !image.bootstrap->sectors) names.push_back(image.name);
  return names;
}

}  // namespace zenora
