// The input and result structs of the photo session's operations. Each input is what its caller
// reads once from the form (or from the command line's options) before the operation runs.
#pragma once
#include <cstdint>
#include <string>

#include "zenora/analysis/ring_results.h"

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
};

struct PickResult {
  // False when the image could not be read ("Problem with image"): the session then holds no
  // image and the pick goes no further.
  bool loaded = false;
  std::string resultsPath;  // the image path with its last four characters replaced by ".txt"
  GeometrySettings settings;  // the settings after the pick (the zero size of a failed one)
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
};

struct PassResult {
  bool classified = false;          // the image was classified (its size was usable)
  bool thresholdsSearched = false;  // the automatic search set every ring's thresholds
  bool resultsWritten = false;      // the results file was written
  // The "Force Thresholds" setting after the pass: on after Yes to the earlier results'
  // thresholds and after a written results file.
  bool forceThresholds = false;
  PassResults results;  // valid when resultsWritten
};

struct SeriesSettings {
  HemisphereGeometry geometry;
  int ringCount = 10;
  double gamma = 1.0;
  float fromAngle = 10.0f;
  float toAngle = 80.0f;
  double stepDeg = 1.0;
  unsigned markerInterval = 45;
  bool gammaGap = true;
};

}  // namespace zenora
