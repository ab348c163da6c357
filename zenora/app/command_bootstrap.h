// --bootstrap on `process` and `batch`: the options, the request made from them, the text lines
// after the results and the "bootstrap" object of --json.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/cli/command_line.h"
#include "platform/cli/json_result.h"
#include "zenora/analysis/canopy_report.h"
#include "zenora/analysis/photo_bootstrap.h"
#include "zenora/session/session_inputs.h"

namespace zenora {

struct PhotoBootstrapOptions {
  std::optional<int> resamples;  // given: the intervals are computed
  std::optional<int> seed;
  std::optional<double> level;
};

void DeclareBootstrapOptions(platform::cli::CSubcommand& command, PhotoBootstrapOptions& options);
std::optional<PhotoBootstrapRequest> BootstrapRequestOf(const PhotoBootstrapOptions& options);

// The refusal of a photo whose rings hold no sector with pixels.
inline constexpr const char* kMsgBootstrapNoSectors =
    "--bootstrap: no ring holds an azimuth sector with pixels, so there is nothing to resample";

// "Bootstrap: N resamples of the azimuth sectors, 95% intervals" and the two intervals.
void PrintPhotoBootstrap(const PhotoBootstrap& bootstrap, std::ostream& out);
platform::cli::Json PhotoBootstrapJson(const PhotoBootstrap& bootstrap);
// The window's line: "Bootstrap (1000 resamples, 95%): PAIe 1.393 - 1.517  Miller 1.456 - 1.593".
std::string PhotoBootstrapLine(const PhotoBootstrap& bootstrap);

// The canopy summary's intervals: "Canopy Le interval: ..." and L, LX; and their JSON object.
void PrintCanopyBootstrap(const CanopyBootstrap& bootstrap, std::ostream& out);
platform::cli::Json CanopyBootstrapJson(const CanopyBootstrap& bootstrap);

// A batch: each analysed image's intervals, then the between-photo means with theirs.
BetweenPhotos BetweenPhotosOf(const BatchResult& images, const PhotoBootstrapRequest& request);
// (with --canopy, each photo's canopy intervals follow its line and join its object).
using CanopyReports = std::vector<std::pair<std::string, CanopyReport>>;
void PrintBatchBootstrap(const BatchResult& images, const BetweenPhotos& between, const CanopyReports& canopy,
                         std::ostream& out);
platform::cli::Json BatchBootstrapJson(const BatchResult& images, const BetweenPhotos& between,
                                       const CanopyReports& canopy);
// The analysed images whose rings hold no sector to resample.
std::vector<std::string> ImagesWithoutSectors(const BatchResult& images);

}  // namespace zenora
