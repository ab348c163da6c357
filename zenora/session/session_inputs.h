// The input and result structs of the photo session's operations. Each input is what its caller
// reads once from the form (or from the command line's options) before the operation runs.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "zenora/analysis/photo_bootstrap.h"
#include "zenora/analysis/ring_results.h"
#include "zenora/analysis/ring_tables.h"

namespace platform {
class CInputFiles;
}

namespace zenora {

// Where the hemisphere lies in the image: the image size, the disc's centre and the pixels that
// span 180 degrees.
struct HemisphereGeometry {
  int imageWidth = 1000;
  int imageHeight = 1000;
  int centreX = 0;
  int centreY = 0;
  int pixels180 = 500;
  friend bool operator==(const HemisphereGeometry&, const HemisphereGeometry&) = default;
};

// The settings the geometry step reads, and what it leaves. Without the last camera record the
// geometry comes from the image's size; the zenith range comes with it.
struct GeometrySettings {
  HemisphereGeometry geometry;
  float fromAngle = 10.0f;
  float toAngle = 80.0f;
  double gamma = 1.0;
  bool useLastCamera = false;
};

struct PickInput {
  std::string path;      // full path of the image file
  std::string fileName;  // its name and extension, as the file dialog reports it
  bool useRed = false;
  bool useGreen = false;
  bool useBlue = true;
  // The settings as they stand: the geometry step starts from them.
  GeometrySettings settings;
  // Gamma back-correction of the working image right after it is read (1: none).
  double gammaBack = 1.0;
  // Decode only the disc's box of the photo (the command line; the window shows it whole).
  // `placeDisc` does to the geometry step's result what the caller will do before the pass (its
  // options), so that the box is the pass's own; a box that turns out wrong costs a second
  // decode, never a different pixel.
  bool decodeDiscOnly = false;
  std::function<void(HemisphereGeometry&)> placeDisc = {};
};

struct PickResult {
  // False when the image could not be read ("Problem with image"): the session then holds no
  // image and the pick goes no further.
  bool loaded = false;
  std::string resultsPath;  // the image path with its last four characters replaced by ".txt"
  GeometrySettings settings;  // the settings after the pick (the zero size of a failed one)
  // The geometry step found the image's size in no preset and assumed a centred disc as wide as
  // the image (the callers say so; the step itself shows no message there).
  bool discAssumed = false;
};

struct PassInput {
  HemisphereGeometry geometry;
  int ringCount = 10;
  std::string ringList = "1-9";
  double gamma = 1.0;
  bool forceThresholds = false;  // keep the thresholds instead of searching them
  std::string resultsPath;
  // The pass that follows a pick offers the thresholds of the image's earlier results file.
  bool justLoaded = false;
  // A batch pass asks nothing, searches nothing and appends to the batch histogram file.
  bool batchRunning = false;
  // The image view's size as painted (0 before it ever was).
  int viewWidth = 0;
  int viewHeight = 0;
  // Further files the run reads (a batch's other images): the results file is none of them.
  const platform::CInputFiles* inputs = nullptr;
};

struct PassResult {
  bool classified = false;          // the image was classified (its size was usable)
  bool thresholdsSearched = false;  // the automatic search set every ring's thresholds
  bool resultsWritten = false;      // the results file was written
  // The "Force Thresholds" setting after the pass: on after Yes to the earlier results'
  // thresholds and after a written results file.
  bool forceThresholds = false;
  PassResults results;  // valid when resultsWritten
  // The results file was complete in its temporary but not written: "Cannot write FILE: why"
  // (shown as a warning), or the run was asked to stop before it was put in place.
  std::string writeError;
  bool interrupted = false;
};

class CCirclePlans;

struct SeriesSettings {
  HemisphereGeometry geometry;
  int ringCount = 10;
  double gamma = 1.0;
  float fromAngle = 10.0f;
  float toAngle = 80.0f;
  double stepDeg = 1.0;
  unsigned markerInterval = 45;
  bool gammaGap = true;
  // The exchange file is written with every series; a batch leaves it to the end of the run.
  bool exchangeFile = true;
  // The files the run reads (a batch's photos); null: the session's image.
  const platform::CInputFiles* inputs = nullptr;
  // The circles' plans a batch shares between its images; null: each series plans its own.
  CCirclePlans* plans = nullptr;
};

// ---- the batch run ------------------------------------------------------------------------

class CPhotoSession;

// The settings every image of a batch is analysed with, as the main dialog shows them after the
// Batch Settings were confirmed and read back (whole-degree angles and step, gamma to one
// decimal). The thresholds are the session's own: the caller has set all ten rings to the pair of
// the batch settings before the run.
struct BatchSettings {
  int pixels180 = 500;
  int centreX = 0;
  int centreY = 0;
  int ringCount = 10;
  std::string ringList = "1-9";
  double gamma = 1.0;
  float fromAngle = 10.0f;
  float toAngle = 80.0f;
  double stepDeg = 1.0;
  unsigned markerInterval = 45;
  bool gammaGap = true;
  bool useRed = false;
  bool useGreen = false;
  bool useBlue = true;
};

// Called once per analysed image (results file written), on the thread that analysed it, with the
// session that holds the image, its geometry and thresholds; `name` is the image's file name. The
// command line writes the classified photograph here. It must touch only files of its own image.
// It returns the "Cannot write FILE: why" of a file it could not write (empty when none), which
// ends the run at that image as a file of the run's own would.
using BatchImageHook = std::function<std::string(const CPhotoSession& session, const std::string& name)>;

inline constexpr int kMaxBatchJobs = 64;

struct BatchInput {
  BatchSettings settings;
  // The image names in listing order, relative to the working directory, where every output of
  // the run goes (results files, zenith folders, exchange file, batch histogram).
  std::vector<std::string> files;
  // Images decoded and analysed at once (1..kMaxBatchJobs): each further job has its own session
  // and pass scratch, and the files are still written as the serial run writes them.
  int jobs = 1;
  int viewWidth = 0;  // the image view's size as painted (0 before it ever was)
  int viewHeight = 0;
  BatchImageHook afterImage;
  // Each analysed image's PAIe interval from its resampled sectors (none: not computed).
  std::optional<PhotoBootstrapRequest> bootstrap;
  // Decode only the box of the batch geometry's disc (the command line, when nothing after the
  // pass reads the rest of the photo).
  bool decodeDiscOnly = false;
};

// What became of one image of a batch.
struct BatchImageOutcome {
  std::string name;
  bool decoded = false;         // false: the decoder refused it, and the image was skipped
  int imageWidth = 0;
  int imageHeight = 0;
  bool resultsWritten = false;  // its results file was written and its LX entered the sums
  std::string resultsFile;      // the results file's path, relative to the working directory
  int transectFiles = 0;        // transect files written for it
  // The transect files written for it, relative to the working directory, in the order written
  // (the exchange file, which every image of the run shares, is not among them).
  std::vector<std::string> transectPaths;
  bool seriesWritten = false;   // its transect series ran (was not refused)
  double lx = 0;                // ring-7 LX and LXc of the image (when resultsWritten)
  double lxCorrected = kNoCorrectedLx;
  PassResults results;          // the pass's results (when resultsWritten)
  std::optional<PhotoBootstrap> bootstrap;  // when the run asked for it and resultsWritten
  // A file of the image failed to write ("Cannot write FILE: why"), or the run was stopped while
  // its files were written: either way the run goes no further.
  std::string writeError;
  bool interrupted = false;
  // Its results file and every transect file were written.
  bool Complete() const {
    return resultsWritten && seriesWritten && writeError.empty() && !interrupted;
  }
};

struct BatchResult {
  // In listing order: the images the run got to (a stopped run holds fewer than were listed).
  std::vector<BatchImageOutcome> images;
  // The run stopped at a file that could not be written (its "Cannot write FILE: why"), or on
  // a stop request (SIGINT, SIGTERM); the batch histogram and the exchange file are then not
  // written, since they would claim images the run has not done.
  std::string writeError;
  bool interrupted = false;
  int listed = 0;  // images in the listing
};

// The summary of a run: the means of the ring-7 LX estimates over the analysed images. A mean
// with nothing to divide by is undefined (no image analysed; no image with a defined LXc).
struct BatchSummary {
  std::optional<double> lxMean;
  std::optional<double> lxCorrectedMean;
  int lxCorrectedCount = 0;
  int imageCount = 0;
  std::string text;  // "LAI(LX): %6.3f  %6.3f (%2d of %2d)", "   n/a" for an undefined mean
};

}  // namespace zenora
