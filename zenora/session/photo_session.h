// CPhotoSession: the photo analyser's state and its operations, below any dialog. It composes
// the parts that hold the state, each with one job: the photo's parameters (CPhotoParameters:
// geometry, rings, thresholds, gamma, the camera record), the image and its decode buffers
// (CPhotoImage), what the last pass left (CPassOutput: ring tables, view buffers), the transect
// output (CSeriesOutput: the last series) and the batch run (CBatchRun). Each
// operation takes an input struct read once by its caller and returns a result struct; progress,
// warnings and questions go through a PhotoObserver.
//
// The operations live in files named for their job: photo_session.cpp (construction, settings,
// thresholds), session_pick.cpp (pick, decode, geometry step), session_pass.cpp (analysis
// pass), session_series.cpp (transect output), session_light.cpp (light
// under the canopy), session_batch.cpp (the batch run) and
// session_batch_jobs.cpp (its parallel form).
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/path_identity.h"
#include "zenora/analysis/light_regime.h"
#include "zenora/analysis/photo_bootstrap.h"
#include "zenora/analysis/ring_pass.h"
#include "zenora/analysis/ring_tables.h"
#include "zenora/analysis/threshold_sensitivity.h"
#include "zenora/batch/batch_file.h"
#include "zenora/image/fisheye_disc.h"
#include "zenora/session/batch_run.h"
#include "zenora/session/pass_output.h"
#include "zenora/session/photo_image.h"
#include "zenora/session/photo_observer.h"
#include "zenora/session/photo_parameters.h"
#include "zenora/session/series_output.h"
#include "zenora/session/session_inputs.h"

namespace zenora {

inline constexpr const char* kVersionText = "Zenora Version 4.5";

// The image path with its last four characters replaced: "img.jpeg" gives "img..txt".
std::string ResultsPathFor(const std::string& inputPath);

class CPhotoSession {
 public:
  // `settingsWritable` off keeps the settings file as it is (the command line writes it only
  // when asked to); the record is still read and kept in memory.
  CPhotoSession(const platform::Clock& clock, PhotoObserver& observer, bool settingsWritable = true);
  CPhotoSession(const CPhotoSession&) = delete;
  CPhotoSession& operator=(const CPhotoSession&) = delete;

  // Reads the last camera record from the settings file (start-up).
  // Returns what the user must be told of the settings file (a stored value no pass can use).
  std::vector<std::string> LoadSettings();
  // Whether the save step writes the settings file from now on (the record in memory is kept
  // either way). The command line holds the write back until its options are all accepted.
  void SetSettingsWritable(bool writable) { parameters_.SetSettingsWritable(writable); }

  // ---- operations ------------------------------------------------------------------------
  // A pick is starting: until a library decode succeeds the image no longer counts as decoded
  // by the library (so a cancelled file dialog leaves it so as well).
  void BeginPick();
  // Decodes the image (or reads it raw) and places the hemisphere by the geometry step. The
  // caller shows the geometry and runs the pass that follows a pick.
  PickResult Pick(const PickInput& input);
  // The size-based geometry step (or the last camera record), ending with the save step.
  GeometrySettings GeometryStep(const GeometrySettings& settings);
  // The fisheye disc of the working image (found = false without an image, or when the image
  // size no longer matches the buffers); and of the image in `path`, decoded with these channels
  // into buffers of its own (the batch finds it in its first image before the run).
  FisheyeDisc FindCircle() const;
  static FisheyeDisc FindCircleInFile(const std::string& path, bool useRed, bool useGreen, bool useBlue);
  // The save step: the last camera record from these values, written to the settings file.
  void SaveCamera(const HemisphereGeometry& geometry, double gamma);
  // One analysis pass: thresholds, classification, results file, running sums.
  PassResult AnalysisPass(const PassInput& input);
  // Reads every "Thresholds:" block of a results file into all ten rings' thresholds ("Cannot
  // Open File" when it does not open). Returns false when the file did not open.
  bool ImportThresholds(const std::string& path);
  // The synthetic transect series of the working image, written relative to the working
  // directory (the image's folder after a pick).
  const SeriesSummary& WriteTransects(const SeriesSettings& settings);

  // The batch run. BeginBatch clears the four batch sums; OpenBatchHistogram creates
  // "BatchHisto58_5.txt" in the working directory with its header ("Cannot Save Histogram
  // information in %s" when it cannot, and the run goes on without it); RunBatch analyses every
  // image of the input with batchRunning set (no control re-read, no question, no threshold
  // search, the batch geometry whatever the image's size), appends each pass's ring-7 histogram,
  // writes each image's results file and transects and skips an image the decoder refuses with
  // its one message; after the last image it puts the histogram file and then the exchange file
  // in place, so that neither exists for a run that did not get through (a file that cannot be
  // written, or a stop request, ends the run at that file). FinishBatch puts the histogram
  // file of a listing without images in place (its header alone), clears batchRunning and gives
  // the summary of the sums (also after a cancelled or failed start). With jobs > 1 the images
  // are analysed by sessions of their own and this session keeps its image and views; the files,
  // the sums and the messages are those of the serial run, in listing order.
  void BeginBatch();
  void SetBatchFile(const std::string& path, const std::string& pattern);
  bool OpenBatchHistogram();
  BatchResult RunBatch(const BatchInput& input);
  BatchSummary FinishBatch();
  bool BatchRunning() const { return batch_.Running(); }

  // The lens of the photographs from now on (none: the equidistant lens): the curve must outlive
  // the session's use of it.
  // `name` heads the results files ("Lens: NAME") while the lens is not the equidistant one.
  void SetLens(const LensCurve* lens, std::string name = "unnamed") {
    parameters_.lens = lens;
    parameters_.lensName = lens ? std::move(name) : std::string();
  }

  // Full-frame fisheye photographs from now on: every results file then starts with a line naming
  // the rings without pixels, the results list shows them as such, and the Miller line's range
  // names the listed rings that hold pixels.
  void SetFullFrame(bool fullFrame) { parameters_.fullFrame = fullFrame; }
  bool FullFrame() const { return parameters_.fullFrame; }

  // The light under the canopy from the sky cells of the last pass (its ring count and sectors);
  // nullopt before a pass has classified the image.
  std::optional<LightResult> Light(const LightSettings& settings) const;

  // Threshold editing of one ring (0..9); values are stored as given.
  void SetRingThresholds(int ring, int minimum, int maximum);
  void SetRingMinimum(int ring, int minimum);
  void SetRingMaximum(int ring, int maximum);

  // ---- what the session holds ------------------------------------------------------------
  bool HasImage() const { return !image_.Empty(); }
  // The working image and the saturation mask of its red channel (saturation_mask.h), addressed
  // y x width + x over the whole image when ImageWhole(), else over the region ImageHeld() (its
  // own width, from its corner).
  const PlaneBytes& WorkImage() const { return image_.Work(); }
  const SaturationMask& SaturatedPixels() const { return image_.Saturated(); }
  bool ImageWhole() const { return image_.Whole(); }
  const ImageRegion& ImageHeld() const { return image_.Held(); }
  const std::string& InputPath() const { return image_.Path(); }
  const std::string& InputFileName() const { return image_.FileName(); }
  const HemisphereGeometry& Geometry() const { return parameters_.geometry; }
  double Gamma() const { return parameters_.gamma; }
  // The ring count of the last analysis pass.
  int PassRingCount() const { return parameters_.passRingCount; }
  const Thresholds& MinThresholds() const { return parameters_.minThreshold; }
  const Thresholds& MaxThresholds() const { return parameters_.maxThreshold; }
  const RingAnalysisTables& Tables() const { return pass_.Tables(); }
  // PAIe of the last classified pass with every ring's thresholds moved by -shift, 0 and +shift.
  ThresholdSensitivity Sensitivity(int shift = kSensitivityShift) const;
  // The interval of PAIe of the last classified pass from resampling the azimuth sectors of each
  // ring (its `sectors` false when no ring has a sector with pixels).
  PhotoBootstrap Bootstrap(const PhotoBootstrapRequest& request) const;
  // The decimated view of the last pass, filled only while FillViews is on (a window's session);
  // otherwise the matrices are never allocated and read as zeros.
  void FillViews(bool fill) { fillViews_ = fill; }
  // The grey-level histogram of the whole image (Tables().imageHistogram), counted only while
  // this is on (a window's session, a chart of it); otherwise it reads as zeros.
  void CountImageHistogram(bool count) { countImageHistogram_ = count; }
  const ViewMatrix& ViewValues() const { return pass_.ViewValues(); }
  const ViewMatrix& ViewRings() const { return pass_.ViewRings(); }
  double ViewScale() const { return pass_.viewScale; }
  bool ImageProcessed() const { return pass_.imageProcessed; }
  bool Classified() const { return pass_.classified; }
  bool LastPassWroteResults() const { return pass_.resultsWritten; }
  const LastCamera& LastCameraRecord() const { return parameters_.LastCameraRecord(); }
  const SeriesSummary& LastSeries() const { return series_.Last(); }
  const std::string& VersionText() const { return versionText_; }
  int AzimuthSectorWidth() const { return parameters_.azimuthSectorWidth; }
  // The lens curve of the photographs (none: the equidistant lens).
  const LensCurve* Lens() const { return parameters_.lens; }
  // The batch run's file and image pattern, kept for its next run.
  const std::string& BatchFilePath() const { return batch_.FilePath(); }
  const std::string& BatchFileType() const { return batch_.FileType(); }

 private:
  // Decodes a file that is not raw into the image ("Problem with image" when it cannot).
  bool DecodeThroughLibrary(const std::string& path, const PickInput& input, const RegionChoice& region = {});
  // The box the pick decodes with decodeDiscOnly: that of the geometry the pass will have.
  RegionChoice PickRegion(const PickInput& input) const;
  // The region of g's disc that the pass and the transects read, made held (a second decode
  // when it is not); whole images are left as they are.
  void ReachDisc(const HemisphereGeometry& g);
  bool EnsureImageBuffers();
  void ForgetImage();
  // Image `index` of a batch, from its decode to its transects (the shared exchange file is left
  // to the end of the run); the ring-7 histogram goes into `histogram` instead of the batch
  // histogram file when that file is not open here. No file written is one of `inputs`. The
  // transects read the circles through the run's `plans`.
  BatchImageOutcome AnalyseBatchImage(int index, const BatchInput& input, const platform::CInputFiles& inputs,
                                      CCirclePlans& plans, AzimuthHistogram* histogram);
  BatchResult RunBatchJobs(const BatchInput& input, const platform::CInputFiles& inputs, CCirclePlans& plans);
  // A write into the batch histogram's temporary failed (a full disk): its error taken into
  // `result` and shown, once; the run then stops.
  bool BatchHistogramFailed(BatchResult& result);
  // The run's shared files once every image is done: the batch histogram, then the exchange file.
  void WriteBatchEndFiles(const BatchInput& input, bool anySeries, BatchResult& result);
  // Offers the thresholds of the image's earlier results file; true after Yes.
  bool OfferPreviousThresholds(const PassInput& input);

  const platform::Clock& clock_;
  PhotoObserver& observer_;
  std::string versionText_ = kVersionText;

  CPhotoParameters parameters_;
  CPhotoImage image_;
  CPassOutput pass_;
  CSeriesOutput series_;
  CBatchRun batch_;
  bool fillViews_ = false;
  bool countImageHistogram_ = false;
};

}  // namespace zenora
